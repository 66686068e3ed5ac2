/*
 * Runs a control in a real window and checks what its surface paints, what shape it takes, and
 * which control receives the mouse. The fixture places a probe control of 40 by 20 pixels at (10,
 * 10) over a blue window, and the tests read the grabbed window, the surface's image or the
 * probe's event log. Points in the window are therefore 10 more in both directions than points in
 * the control or its image. The mouse tests add a second control beneath, whose log shows what
 * fell through.
 */
#include "platform/host/ProbeControl.h"

#include "platform/gui/StdFont.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <memory>

using tavimo::ControlSurface;
using tavimo::HostControl;
using test::ProbeControl;

namespace {

// The alpha byte is 0xFF because this is compared with whole pixels, alpha included.
constexpr QRgb buttonFace = 0xFFC0C0C0; // system colour 15 of the fixed table

// gtest makes a new fixture object for each test, so no colour, picture or log entry carries over
// from one to the next.
class Surface : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        window->setAutoFillBackground(true);
        QPalette palette;
        // Blue is used by neither the control nor the drawings, so a blue pixel means that the
        // window shows through.
        palette.setColor(QPalette::Window, Qt::blue);
        window->setPalette(palette);
        // The window is the parent and deletes the control with itself, so the plain pointer must
        // not be deleted or used after the window is gone.
        control = new ProbeControl(window.get());
        control->setGeometry(10, 10, 40, 20);
        window->show();
        // Grabs and mouse events need a window that is on the screen. If the wait fails here,
        // gtest does not run the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // A second control under the transparent one, which hits only from
    // x = 20 on; both logs start empty.
    ProbeControl* seeThroughLeftHalfOverAnother()
    {
        auto* beneath = new ProbeControl(window.get());
        beneath->setGeometry(control->geometry());
        // A child added after its window was shown stays hidden until it is shown itself.
        beneath->show();
        // A newer sibling lies on top, so the first control has to be raised above it.
        control->raise();
        control->log.clear();
        beneath->log.clear();
        control->surface().setBackStyle(ControlSurface::Transparent);
        // For x below 20 the result is left as the control passed it in, and the tests rely on
        // that meaning no hit.
        control->hitTest = [](float x, float, HostControl::HitResult& result) {
            if (x >= 20)
                result = HostControl::HitResult::Hit;
        };
        return beneath;
    }

    // What the window shows at a point of its client area.
    QRgb shown(QPoint at) const { return window->grab().toImage().pixel(at); }

    std::unique_ptr<QWidget> window;
    ProbeControl* control = nullptr;
};

} // namespace

TEST_F(Surface, AutoRedrawKeepsTheDrawingAcrossRepaintsAndResizes)
{
    control->surface().setAutoRedraw(true);
    // This reference is used only up to the resize. Afterwards image() is called again, as the
    // surface may then hold another image.
    QImage& image = control->surface().image();
    ASSERT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.pixel(5, 5), buttonFace);
    // The temporary painter ends with this statement, so the drawing is finished before the
    // repaint.
    QPainter(&image).fillRect(QRect(0, 0, 10, 10), Qt::red);
    control->update();

    control->repaint();
    // Window point (15, 15) is image pixel (5, 5), inside the red square, and (30, 25) is pixel
    // (20, 15), outside it.
    EXPECT_EQ(shown({15, 15}), qRgb(255, 0, 0));
    EXPECT_EQ(shown({30, 25}), buttonFace);

    // Move takes twips, 15 to a pixel: 150 keeps the control at 10, and 900 by 450 makes it 60 by
    // 30 pixels.
    control->Move(150, 150, 900, 450);
    EXPECT_EQ(control->surface().image().size(), QSize(60, 30));
    control->repaint();
    EXPECT_EQ(shown({15, 15}), qRgb(255, 0, 0));
    // This is image pixel (55, 25), in the part gained by growing, which must be filled with the
    // back colour.
    EXPECT_EQ(shown({65, 35}), buttonFace);

    control->surface().Cls();
    control->repaint();
    EXPECT_EQ(shown({15, 15}), buttonFace);

    control->surface().setAutoRedraw(false);
    EXPECT_TRUE(control->surface().image().isNull());
}

TEST_F(Surface, AControlShrunkToNothingKeepsNoDrawingAndGrowsAgain)
{
    // The message handler has to be a plain function, so its lambda can capture nothing and counts
    // in a static variable. The reset covers a repeated run in one process.
    static int warnings = 0;
    warnings = 0;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
              if (type != QtDebugMsg)
                  ++warnings;
          });
    control->surface().setAutoRedraw(true);
    control->Move(150, 150, 0, 0);
    EXPECT_TRUE(control->surface().image().isNull());
    control->Move(150, 150, 300, 150);
    // The previous handler goes back before the ASSERT below, which could otherwise leave the test
    // early with the counting handler installed.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0); // no painter on a null picture
    ASSERT_EQ(control->surface().image().size(), QSize(20, 10));
    EXPECT_EQ(control->surface().image().pixel(5, 5), buttonFace);
}

TEST_F(Surface, ClsUsesTheBackColourAndBackgroundPicture)
{
    control->surface().setAutoRedraw(true);
    control->surface().setBackColor(0x0000FF); // OLE red
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    control->surface().setPicture(picture);
    // Cls has not been called yet, so the setters themselves must have refreshed the image. The 4
    // by 4 picture appears once at the top left: if it were tiled, pixel (10, 10) would be green
    // too.
    const QImage& image = control->surface().image();
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));

    control->surface().setBackStyle(ControlSurface::Transparent);
    control->surface().Cls();
    // Clearing a transparent surface leaves fully transparent pixels and no back colour.
    EXPECT_EQ(qAlpha(control->surface().image().pixel(10, 10)), 0);
}

TEST_F(Surface, WithoutAutoRedrawTheControlPaintsOverItsBackColour)
{
    control->surface().setBackColor(0x80000005); // window: white
    control->repaint();
    EXPECT_EQ(shown({30, 25}), qRgb(255, 255, 255));
}

TEST_F(Surface, TheMaskPictureShapesASeeThroughControl)
{
    QImage mask(40, 20, QImage::Format_RGB32);
    mask.fill(qRgb(0, 255, 0));
    // The left half stays in the mask colour and is cut away, while the red right half keeps the
    // control visible.
    QPainter(&mask).fillRect(QRect(20, 0, 20, 20), Qt::red);
    control->surface().setMaskColor(0x00FF00);
    control->surface().setMaskPicture(mask);
    // An empty QWidget mask means that none is set, so the control is whole here and not hidden.
    EXPECT_TRUE(control->mask().isEmpty()); // opaque: no shape yet

    control->surface().setBackStyle(ControlSurface::Transparent);
    EXPECT_FALSE(control->mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(control->mask().contains(QPoint(25, 5)));
    // Window x 15 is control x 5, in the half cut away, and x 35 is control x 25, in the half that
    // remains.
    EXPECT_EQ(window->childAt(15, 15), nullptr);
    EXPECT_EQ(window->childAt(35, 15), control);
    control->repaint();
    EXPECT_EQ(shown({15, 15}), qRgb(0, 0, 255));

    // Everything the mask colour: nothing of the control remains.
    mask.fill(qRgb(0, 255, 0));
    control->surface().setMaskPicture(mask);
    // In Qt an empty mask region stands for no mask, so a control that is masked away completely
    // is a case of its own.
    EXPECT_EQ(window->childAt(35, 15), nullptr);

    control->surface().setBackStyle(ControlSurface::Opaque);
    EXPECT_TRUE(control->mask().isEmpty());
    EXPECT_FALSE(control->surface().setBackStyle(2));
}

TEST_F(Surface, MouseInputAtPointsThatDoNotHitGoesToTheControlBeneath)
{
    ProbeControl* beneath = seeThroughLeftHalfOverAnother();

    EXPECT_FALSE(control->hitsAt({5, 5}));
    EXPECT_TRUE(control->hitsAt({25, 5}));

    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 6));
    // The coordinates are the receiver's own. They equal the clicked point because both controls
    // have the same geometry. The focus arrives before the press is reported.
    EXPECT_EQ(beneath->log, QStringList({"GotFocus", "MouseDown 1 0 5 6", "MouseUp 1 0 5 6", "Click"}));
    EXPECT_TRUE(control->log.filter("Mouse").isEmpty());

    beneath->log.clear();
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(25, 6));
    EXPECT_EQ(control->log.filter("Mouse"), QStringList({"MouseDown 1 0 25 6", "MouseUp 1 0 25 6"}));
    EXPECT_EQ(control->log.last(), "Click");
    // The second click moves the focus to the upper control, and losing it is all the one beneath
    // notices.
    EXPECT_EQ(beneath->log, QStringList({"LostFocus"}));
}

TEST_F(Surface, APressThatFallsThroughGivesTheFocusBeneath)
{
    ProbeControl* beneath = seeThroughLeftHalfOverAnother();
    window->activateWindow();
    // Keyboard focus takes effect only in an active window, so the test waits for that before it
    // clicks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(QApplication::focusWidget(), beneath);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(25, 6));
    EXPECT_EQ(QApplication::focusWidget(), control);
}

TEST_F(Surface, APressThatFellThroughKeepsGoingBeneathUntilReleased)
{
    ProbeControl* beneath = seeThroughLeftHalfOverAnother();
    // Sends events straight to the upper control, as Qt does during a drag, when the pressed
    // widget keeps the mouse.
    const auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons held) {
        QMouseEvent event(type, pos, control->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    };
    send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    // x 30 lies in the half that hits, yet the drag must still go beneath, because the press at x
    // 5 fell through.
    QMouseEvent drag(QEvent::MouseMove, QPointF(30, 5), control->mapToGlobal(QPointF(30, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &drag);
    send(QEvent::MouseButtonRelease, {30, 5}, Qt::NoButton);
    EXPECT_EQ(beneath->log,
              QStringList({"MouseDown 1 0 5 5", "MouseMove 1 0 30 5", "MouseUp 1 0 30 5", "Click"}));
    EXPECT_TRUE(control->log.isEmpty());

    // Without a button held, a move goes to whatever lies under it.
    beneath->log.clear();
    // The helper names the left button even for a move, but the log shows 0: a move reports the
    // buttons held down, and here there are none.
    send(QEvent::MouseMove, {4, 5}, Qt::NoButton);
    send(QEvent::MouseMove, {24, 5}, Qt::NoButton);
    EXPECT_EQ(beneath->log, QStringList({"MouseMove 0 0 4 5"}));
    EXPECT_EQ(control->log, QStringList({"MouseMove 0 0 24 5"}));
}

TEST_F(Surface, AChangeMadeThroughTheFontObjectReachesTheWidget)
{
    const auto font = tavimo::StdFont::create({"Tahoma", 120000, false, false, false, false});
    control->surface().setFont(font);
    EXPECT_EQ(control->font().family(), "Tahoma");
    // Bold and size are changed only on the font object, so the surface must follow its change
    // signal to keep the widget up to date.
    font->setBold(true);
    font->setSize(9);
    EXPECT_TRUE(control->font().bold());
    EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 9.0);

    // Setting another font must end the link to the first one, or its italic would still reach the
    // widget.
    control->surface().setFont(tavimo::StdFont::create());
    font->setItalic(true);
    EXPECT_FALSE(control->font().italic());
}

TEST(SurfaceUnits, PixelsConvertToEachUnit)
{
    struct Case {
        int unit;
        float expected;
    };
    // 96 pixels make one inch at 96 dots per inch, so the expected values are an inch in each
    // unit, such as 1440 twips, 72 points or 25.4 millimetres. Units 9 and 0 give the same results
    // as 1 and 3.
    const Case cases[] = {{1, 1440}, {2, 72}, {3, 96}, {5, 1}, {6, 25.4f}, {7, 2.54f}, {9, 1440}, {0, 96}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ControlSurface::convertPixels(96, c.unit), c.expected) << c.unit;
}

TEST_F(Surface, MousePointerCodesPickQtShapes)
{
    struct Case {
        std::int16_t code;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {1, Qt::ArrowCursor},      {2, Qt::CrossCursor},    {3, Qt::IBeamCursor},      {5, Qt::SizeAllCursor},
        {6, Qt::SizeBDiagCursor},  {7, Qt::SizeVerCursor},  {8, Qt::SizeFDiagCursor},  {9, Qt::SizeHorCursor},
        {10, Qt::UpArrowCursor},   {11, Qt::WaitCursor},    {12, Qt::ForbiddenCursor}, {13, Qt::BusyCursor},
        {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor},
    };
    ControlSurface& surface = control->surface();
    for (const Case& c : cases) {
        ASSERT_TRUE(surface.setMousePointer(c.code)) << c.code;
        EXPECT_EQ(control->cursor().shape(), c.shape) << c.code;
    }

    for (const std::int16_t refused : {-1, 16, 98, 100}) {
        EXPECT_FALSE(surface.setMousePointer(refused)) << refused;
        // 15 is the last code the loop above set, and a refused code must leave it in place.
        EXPECT_EQ(surface.MousePointer(), 15) << refused;
    }

    surface.setMousePointer(0);
    // Qt sets this attribute while a widget has a cursor of its own. Code 0 must clear it, so that
    // the parent's cursor applies again, and not set an arrow.
    EXPECT_FALSE(control->testAttribute(Qt::WA_SetCursor));

    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::black);
    // The icon is given while the code is still 0 and comes into use once the custom pointer is
    // chosen.
    surface.setMouseIcon(icon);
    ASSERT_TRUE(surface.setMousePointer(ControlSurface::CustomPointer));
    EXPECT_EQ(control->cursor().shape(), Qt::BitmapCursor);
    // Taking the icon away while the custom pointer is chosen must also remove the widget's
    // cursor, or the old bitmap would stay.
    surface.setMouseIcon(QImage());
    EXPECT_FALSE(control->testAttribute(Qt::WA_SetCursor));
}
