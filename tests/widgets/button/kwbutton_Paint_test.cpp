/*
 * Checks the button's drawing pixel by pixel, against literal colours and against gradients
 * recomputed with integer arithmetic. Colours are in OLE order, so 0xCA9E61 has 0xCA as blue and
 * 0x61 as red. Tests bring the button into a state through setters, mouse events or window
 * activation and then read its surface through colourAt. The fixture first moves the focus off the
 * button, because a focused one can wear a different frame.
 */
#include "ButtonTestSupport.h"

#include "platform/gui/StdFont.h"
#include "platform/gui/TextEngine.h"
#include "widgets/button/ButtonPaint.h"

#include <QPainter>

using buttontest::ButtonWindow;
using buttontest::colourAt;
using tavimo::kwbutton;
using tavimo::PropertyBag;
using tavimo::StdPicture;
namespace ButtonPaint = tavimo::ButtonPaint;

namespace {

// Per channel first + (second - first) x i / (n - 1), truncated toward zero.
std::uint32_t rampEntry(std::uint32_t first, std::uint32_t second, int i, int n)
{
    // For 0xF0 to 0xE3 with n = 25, entry 1 is 240 + (-13 x 1) / 24 = 240 and entry 2 is 240 +
    // (-26) / 24 = 239. n has to be at least 2, since n - 1 divides.
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((first >> shift) & 0xFF);
        const int b = static_cast<int>((second >> shift) & 0xFF);
        result |= static_cast<std::uint32_t>(a + (b - a) * i / (n - 1)) << shift;
    }
    return result;
}

// A picture of four coloured quadrants.
QImage quadrants(int size, QColor tl, QColor tr, QColor bl, QColor br)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // With an odd size the right and bottom quadrants get the extra column and row: size 5 splits
    // into 2 and 3.
    const int h = size / 2;
    painter.fillRect(0, 0, h, h, tl);
    painter.fillRect(h, 0, size - h, h, tr);
    painter.fillRect(0, h, h, size - h, bl);
    painter.fillRect(h, h, size - h, size - h, br);
    return image;
}

// Red goes into the low byte, as in colourAt, so the two compare directly: Qt::red is 0x0000FF.
std::uint32_t ole(QColor c) { return static_cast<std::uint32_t>(c.red() | c.green() << 8 | c.blue() << 16); }

// The leftmost inked column of text drawn by the engine at x = 0.
int inkLeftOf(const QFont& font, const QString& text)
{
    QImage image(300, 60, QImage::Format_ARGB32_Premultiplied);
    // On a white ground any other pixel counts as ink, the soft edges of glyphs included.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    tavimo::TextEngine::drawText(painter, font, text, QRect(0, 0, 300, 60), {.mnemonic = true});
    painter.end();
    // Columns are the outer loop, so the first hit is the leftmost one at any height.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    // No ink at all, as for an empty text.
    return -1;
}

class ButtonPaintTest : public ButtonWindow {
public:
    void SetUp() override
    {
        ButtonWindow::SetUp();
        // Nothing holds the focus, so no focus frame is drawn.
        window->setFocus();
        // Both are preconditions of the expected pixels: the focus changes the frame, and the
        // focus and default frames show only in an active window.
        ASSERT_FALSE(button->hasFocus());
        ASSERT_TRUE(button->ParentActive());
    }
};

} // namespace

TEST(ButtonPaintRoutines, ColourShiftsAndOneEntryGradients)
{
    // The expected values fit adding 255 x fraction, rounded, to each channel and limiting the
    // result to 0 to 255. For 0xE3 and 0.05 that is 227 + 12.75, rounded to 240 or 0xF0; for 0x05
    // and -0.5 the result would be negative and becomes 0.
    struct Shift {
        std::uint32_t colour;
        float fraction;
        std::uint32_t expected;
    };
    // The faces of the dialog button of every window, BackColor 0xE3E3E3.
    const Shift shifts[] = {
        {0xCA9E61, 0.3f, 0xFFEBAE}, // 76.500003 rounds up: the product is taken in double
        {0xE3E3E3, 0.05f, 0xF0F0F0},  {0xE3E3E3, -0.02f, 0xDEDEDE}, {0xE3E3E3, -0.15f, 0xBDBDBD},
        {0xE3E3E3, 0.03f, 0xEBEBEB},  {0xE3E3E3, -0.25f, 0xA3A3A3}, {0xE3E3E3, 0.25f, 0xFFFFFF},
        {0xE3E3E3, -0.03f, 0xDBDBDB}, {0x050A05, -0.5f, 0x000000},  {0xFDE1AC, 0.01f, 0xFFE4AF},
    };
    for (const Shift& s : shifts)
        EXPECT_EQ(ButtonPaint::ShiftColor(s.colour, s.fraction), s.expected) << std::hex << s.colour;

    // Black everywhere, so the pixels beside the filled column show whether the fill kept to its
    // rectangle.
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    // n = 1: each colour's half, truncated on its own (11/2 + 21/2 = 15, not 16).
    ButtonPaint::FillLinearGradient(image, 1, 0, 1, 4, 0x0A0B0C, 0x131517, 0);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(image.pixel(1, y), ButtonPaint::rgbOf(0x0E0F11));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 0));

    // Diagonals: direction 2 from the top left, 3 from the bottom left.
    ButtonPaint::FillLinearGradient(image, 0, 0, 4, 4, 0x000000, 0x606060, 2);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0x60, 0x60, 0x60));
    // A 4 x 4 diagonal has 4 + 4 - 1 = 7 entries, and this corner lies on entry 3: 96 x 3 / 6 =
    // 48, or 0x30 per channel.
    EXPECT_EQ(image.pixel(3, 0), ButtonPaint::rgbOf(rampEntry(0, 0x606060, 3, 7)));
    ButtonPaint::FillLinearGradient(image, 0, 0, 4, 4, 0x000000, 0x606060, 3);
    EXPECT_EQ(image.pixel(0, 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 0), qRgb(0x60, 0x60, 0x60));
}

TEST_F(ButtonPaintTest, TheDialogFaceInItsFourStates)
{
    // The dialog buttons' colour (reading design values applies no style defaults).
    button->setBackColor(0xE3E3E3);
    const int half = 12; // nearest(25 / 2) with halves to even
    // The pixel one step in from each corner has a colour of its own, different from both rings.
    const auto corners = [&](std::uint32_t c) {
        EXPECT_EQ(colourAt(*button, 1, 1), c);
        EXPECT_EQ(colourAt(*button, 1, H - 2), c);
        EXPECT_EQ(colourAt(*button, W - 2, 1), c);
        EXPECT_EQ(colourAt(*button, W - 2, H - 2), c);
    };
    // The samples stay at least three pixels from the ends of each side, clear of the rounded
    // corners.
    const auto rings = [&](std::uint32_t outer, std::uint32_t inner) {
        for (const int x : {3, 50, W - 4}) {
            EXPECT_EQ(colourAt(*button, x, 0), outer) << x;
            EXPECT_EQ(colourAt(*button, x, H - 1), outer) << x;
            EXPECT_EQ(colourAt(*button, x, 1), inner) << x;
            EXPECT_EQ(colourAt(*button, x, H - 2), inner) << x;
        }
        for (const int y : {3, 12, 20}) {
            EXPECT_EQ(colourAt(*button, 0, y), outer) << y;
            EXPECT_EQ(colourAt(*button, W - 1, y), outer) << y;
            EXPECT_EQ(colourAt(*button, 1, y), inner) << y;
            EXPECT_EQ(colourAt(*button, W - 2, y), inner) << y;
        }
    };

    {
        SCOPED_TRACE("normal");
        ASSERT_EQ(button->State(), kwbutton::StateNormal);
        // Upper band from 0xF0F0F0 to 0xE3E3E3 over the height, lower band
        // from 0xDEDEDE to 0xBDBDBD from row 12.
        for (int y = 2; y < half; ++y)
            EXPECT_EQ(colourAt(*button, 10, y), rampEntry(0xF0F0F0, 0xE3E3E3, y - 1, H)) << y;
        // The two bands count differently. Row 2 is entry 1 of 25 in the upper one, while row 12
        // is entry 0 of 23 in the lower one. Entry 22, the full 0xBDBDBD, would fall on row 34,
        // below the button, so the face stops short of it.
        for (int y = half; y < H - 2; ++y)
            EXPECT_EQ(colourAt(*button, 10, y), rampEntry(0xDEDEDE, 0xBDBDBD, y - half, H - 2)) << y;
        EXPECT_EQ(colourAt(*button, 10, half), 0xDEDEDEu);
        rings(0x707070, 0xFFFFFF);
        corners(0xBE965F);
    }
    {
        SCOPED_TRACE("hot");
        moveTo({60, 20});
        ASSERT_EQ(button->State(), kwbutton::StateHot);
        // The upper ramp is only 12 entries long here, not the full height as in the normal state,
        // so rows 2 to 11 show entries 1 to 10.
        for (int y = 2; y < half; ++y)
            EXPECT_EQ(colourAt(*button, 10, y), rampEntry(0xFFF7E4, 0xFFF3DA, y - 1, half)) << y;
        for (int y = half; y < H - 2; ++y)
            EXPECT_EQ(colourAt(*button, 10, y), rampEntry(0xFFE9C1, 0xFDE1AE, y - half, H - 2)) << y;
        // The five-pixel side strips run across, mirrored on the right; the
        // inner ring covers their outermost column.
        for (int i = 1; i < 5; ++i) {
            // The left strip starts at x = 1 with entry 0, which the ring hides, so the loop
            // begins with entry 1 at x = 2.
            EXPECT_EQ(colourAt(*button, 1 + i, 5), rampEntry(0xFFEECD, 0xFFF7E4, i, 5)) << i;
            EXPECT_EQ(colourAt(*button, 1 + i, 15), rampEntry(0xFAD68F, 0xFFE4AF, i, 5)) << i;
            // The right strip starts at x = 94 with entry 0 and the colours swapped. Its entry 4
            // would be x = 98, under the ring, so the loop ends at x = 97.
            EXPECT_EQ(colourAt(*button, W - 7 + i, 5), rampEntry(0xFFF7E4, 0xFFEECD, i - 1, 5)) << i;
            EXPECT_EQ(colourAt(*button, W - 7 + i, 15), rampEntry(0xFFE4AF, 0xFAD68F, i - 1, 5)) << i;
        }
        rings(0xA77532, 0xFFFFFF);
        corners(0xBE965F);
    }
    {
        SCOPED_TRACE("pressed");
        press({60, 20});
        ASSERT_EQ(button->State(), kwbutton::StatePressed);
        // Rows 1 to 3 lighten step by step towards the tone read at row 6, like a shadow under the
        // top edge.
        EXPECT_EQ(colourAt(*button, 10, 1), 0xB39C71u);
        EXPECT_EQ(colourAt(*button, 10, 2), 0xD6C6A9u);
        EXPECT_EQ(colourAt(*button, 10, 3), 0xECD9B9u);
        EXPECT_EQ(colourAt(*button, 10, 6), 0xF6E4C2u);
        EXPECT_EQ(colourAt(*button, 10, 16), 0xF0D29Au);
        EXPECT_EQ(colourAt(*button, 1, 6), 0xEBCD96u);      // the strips cover the left lines
        EXPECT_EQ(colourAt(*button, 50, 0), 0x5C411Du);     // outline
        EXPECT_EQ(colourAt(*button, 50, H - 2), 0xF0D29Au); // no inner ring when pressed
        corners(0xBE965F);
        // Ends the press while the button is still enabled.
        release({60, 20});
    }
    {
        SCOPED_TRACE("disabled");
        button->setEnabled(false);
        // One flat tone replaces both bands. It matches BackColor shifted by 0.03: 227 + 7.65
        // rounds to 235, or 0xEB. The outline matches a shift of -0.25 and the corners one of
        // -0.03.
        EXPECT_EQ(colourAt(*button, 10, 5), 0xEBEBEBu);
        EXPECT_EQ(colourAt(*button, 10, 18), 0xEBEBEBu);
        rings(0xA3A3A3, 0xFFFFFF);
        corners(0xDBDBDB);
    }
}

TEST_F(ButtonPaintTest, TheFocusAndDefaultFramesShowOnlyWhileTheWindowIsActive)
{
    button->setBackColor(0xE3E3E3);
    button->setShowFocusRect(true);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(colourAt(*button, 50, 0), 0xA77532u);
    EXPECT_EQ(colourAt(*button, 50, 1), 0xFBD848u);
    // The dotted focus rectangle from (2, 2) inverts every other pixel.
    const std::uint32_t row2 = rampEntry(0xF0F0F0, 0xE3E3E3, 1, H);
    EXPECT_EQ(colourAt(*button, 2, 2), row2 ^ 0xFFFFFFu);
    EXPECT_EQ(colourAt(*button, 3, 2), row2);
    EXPECT_EQ(colourAt(*button, 4, 2), row2 ^ 0xFFFFFFu);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // With another window active, the outline, the inner ring and the pixel under the first dot
    // all return to the plain normal face.
    EXPECT_EQ(colourAt(*button, 50, 0), 0x707070u);
    EXPECT_EQ(colourAt(*button, 50, 1), 0xFFFFFFu);
    EXPECT_EQ(colourAt(*button, 2, 2), rampEntry(0xF0F0F0, 0xE3E3E3, 1, H));

    // Back with the window, the button that held the focus shows it again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(colourAt(*button, 50, 1), 0xFBD848u);

    // The window's default button wears the frame without the focus.
    kwbutton* ok = place(PropertyBag{{"ButtonStyle", 4}, {"Caption", "OK"}}, {10, 60});
    // Read before setDefault, so the change below can come only from that call.
    EXPECT_EQ(colourAt(*ok, 50, 1), 0xFFFFFFu);
    ok->setDefault(true);
    EXPECT_EQ(colourAt(*ok, 50, 0), 0xA77532u);
    EXPECT_EQ(colourAt(*ok, 50, 1), 0xFBD848u);
}

TEST_F(ButtonPaintTest, ToolbarFaces)
{
    // The face colour the button has when its design values name no BackColor.
    constexpr std::uint32_t B = 0xC0C0C0;
    button->setButtonStyle(kwbutton::ToolbarStyle);
    // Without a caption the sampled middle column shows nothing but the face.
    button->setCaption(QString());
    // Normal: flat BackColor everywhere, corners and edges included.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(50, 0), QPoint(50, 12), QPoint(W - 1, H - 1)})
        EXPECT_EQ(colourAt(*button, p.x(), p.y()), B) << p.x() << "," << p.y();

    // A checked tool is drawn pressed, whatever the pointer does.
    button->setCheckBoxMode(true);
    button->setValue(true);
    // The first pass ends by moving the pointer over the button, so the second checks the same
    // pixels while it hovers.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        for (int y = 2; y < H - 2; ++y)
            EXPECT_EQ(colourAt(*button, 50, y), rampEntry(0xF1DEB0, 0xF9F1DB, y - 1, H - 2)) << y;
        EXPECT_EQ(colourAt(*button, 50, 0), 0xCA9E61u);
        EXPECT_EQ(colourAt(*button, 50, 1), 0xFFFFFFu);
        EXPECT_EQ(colourAt(*button, 1, 1), 0xFFEBAEu);
        EXPECT_EQ(colourAt(*button, W - 2, H - 2), 0xFFEBAEu);
        moveTo({30, 10});
    }

    // Hot: the gradient, then the flat lower part from row nearest(25 / 1.7) = 15.
    button->setValue(false);
    moveTo({31, 10});
    ASSERT_EQ(button->State(), kwbutton::StateHot);
    EXPECT_EQ(colourAt(*button, 50, 5), rampEntry(0xFDF9F1, 0xF8ECD0, 4, H - 2));
    // The flat part has the ramp's end colour. The ramp has 23 entries and is cut off at row 14,
    // on entry 13, so there is a visible step between the two.
    EXPECT_EQ(colourAt(*button, 50, 15), 0xF8ECD0u);
    EXPECT_EQ(colourAt(*button, 50, 20), 0xF8ECD0u);
    EXPECT_EQ(colourAt(*button, 50, 0), 0xCA9E61u);

    // A checked style-3 toggle without a hover picture looks unchecked.
    kwbutton* format
        = place(PropertyBag{{"ButtonStyle", 3}, {"Caption", "B"}, {"CheckBoxMode", true}}, {10, 60});
    // A deep copy, kept for comparison with the drawing made after the value changes.
    const QImage unchecked = format->surface().image().copy();
    format->setValue(true);
    EXPECT_EQ(format->surface().image(), unchecked);
}

TEST_F(ButtonPaintTest, PictureSizeCropsABitmapAndScalesAnIcon)
{
    // Each quadrant is 16 x 16, exactly the picture box used below. Cropping therefore leaves only
    // red, while scaling keeps all four colours.
    const QImage four = quadrants(32, Qt::red, Qt::green, Qt::blue, Qt::yellow);
    button->setButtonStyle(9); // no face, no offsets
    button->setCaption(QString());
    button->setPictureSize(1);
    // Centred: ((100 - 16 - 0) / 2, (25 - 16) / 2).
    const QPoint at(42, 4);

    button->setPicture(StdPicture::fromImage(four, StdPicture::Bitmap));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(colourAt(*button, at.x() + x, at.y() + y), ole(Qt::red)) << x << "," << y;
    // The first column past the box. Red here would mean that the bitmap was not cropped.
    EXPECT_NE(colourAt(*button, at.x() + 16, at.y()), ole(Qt::red));

    button->setPicture(StdPicture::fromImage(four, StdPicture::Icon));
    // Scaled to 16 pixels, each quadrant is 8 wide. Offsets 2 and 13 keep away from the seams,
    // where scaling may blend neighbours.
    EXPECT_EQ(colourAt(*button, at.x() + 2, at.y() + 2), ole(Qt::red));
    EXPECT_EQ(colourAt(*button, at.x() + 13, at.y() + 2), ole(Qt::green));
    EXPECT_EQ(colourAt(*button, at.x() + 2, at.y() + 13), ole(Qt::blue));
    EXPECT_EQ(colourAt(*button, at.x() + 13, at.y() + 13), ole(Qt::yellow));

    // Disabled: the icon greyed, a bitmap as it is.
    button->setEnabled(false);
    // The grey is the plain mean of the channels, not a weighted brightness: pure red becomes 85.
    const int grey = (255 + 0 + 0) / 3;
    EXPECT_EQ(colourAt(*button, at.x() + 2, at.y() + 2), ole(QColor(grey, grey, grey)));
    button->setPicture(StdPicture::fromImage(four, StdPicture::Bitmap));
    EXPECT_EQ(colourAt(*button, at.x() + 2, at.y() + 2), ole(Qt::red));
}

TEST_F(ButtonPaintTest, TheMaskColourMakesBitmapPixelsSeeThrough)
{
    // Only the top left 8 x 8 pixels have the colour to be masked. The test sets no mask colour,
    // so it relies on the one the button already has.
    QImage bitmap = quadrants(16, QColor(0xE0, 0xE0, 0xE0), Qt::red, Qt::red, Qt::red);
    button->setButtonStyle(8);
    button->setCaption(QString());
    button->setPicture(StdPicture::fromImage(bitmap, StdPicture::Bitmap));
    // A 16-pixel picture, centred as in the test above.
    const QPoint at(42, 4);
    EXPECT_EQ(colourAt(*button, at.x() + 2, at.y() + 2), 0xE0E0E0u);
    button->setUseMaskColor(true);
    EXPECT_EQ(colourAt(*button, at.x() + 2, at.y() + 2), 0xC0C0C0u); // the face shows through
    // A pixel of another colour stays opaque with the mask on.
    EXPECT_EQ(colourAt(*button, at.x() + 12, at.y() + 2), ole(Qt::red));
}

TEST_F(ButtonPaintTest, APictureBoxWiderThanTheRoomLeftShrinksToTheClientWidthLessEight)
{
    kwbutton* narrow
        = place(PropertyBag{{"ButtonStyle", 9}, {"Caption", ""}, {"PictureAlign", 0}, {"PictureSize", 3}});
    // Sizes are given at 15 units to a pixel, so the button becomes 30 pixels wide.
    narrow->setWidth(30 * 15);
    QImage red(32, 32, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    narrow->setPicture(StdPicture::fromImage(red, StdPicture::Bitmap));
    // From x = 4, 30 - 8 = 22 pixels wide.
    EXPECT_EQ(colourAt(*narrow, 4, 10), ole(Qt::red));
    // 22 columns from x = 4 end at x = 25, so columns 3 and 26 are the nearest ones that must not
    // be red.
    EXPECT_EQ(colourAt(*narrow, 25, 10), ole(Qt::red));
    EXPECT_NE(colourAt(*narrow, 26, 10), ole(Qt::red));
    EXPECT_NE(colourAt(*narrow, 3, 10), ole(Qt::red));
}

TEST_F(ButtonPaintTest, ACaptionWithAnAccessKeyIsDrawnThreePixelsRightOfItsPlace)
{
    const QFont font = button->Font()->toQFont();
    button->setCaption(QString());
    // The face without a caption is the reference: any pixel that later differs from it belongs to
    // the text, whatever gradient lies behind.
    const QImage face = button->surface().image().copy();
    // The first column where the caption changed the face.
    const auto inkLeft = [&] {
        const QImage& drawn = button->surface().image();
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                if (drawn.pixel(x, y) != face.pixel(x, y))
                    return x;
        return -1;
    };
    // An access key on the first letter, none, and one inside the word.
    for (const char* caption : {"&Close", "Close", "Cl&ose"}) {
        SCOPED_TRACE(caption);
        button->setCaption(QString::fromUtf8(caption));
        // The ampersand counts in the width that centres the caption.
        const int tw = tavimo::TextEngine::textWidth(font, button->Caption());
        const int shift = button->AccessKey().isEmpty() ? 0 : 3;
        // Both halves are cut separately: a width of 31 gives 50 - 15 = 35, or 38 with an access
        // key. inkLeftOf adds the blank columns in front of the first glyph, since the search
        // finds ink and not the text's origin.
        EXPECT_EQ(inkLeft(), W / 2 - tw / 2 + shift + inkLeftOf(font, button->Caption()));
    }
}

TEST_F(ButtonPaintTest, TheRoundedRegionFollowsTheSizeAndTheStyle)
{
    // Cut corners do not shrink the bounding box, so the region is also compared with the full
    // rectangle.
    EXPECT_EQ(button->mask().boundingRect(), QRect(0, 0, W, H));
    EXPECT_NE(button->mask(), QRegion(0, 0, W, H)); // the corners are cut
    // In pixels this is position (10, 10) and size 60 x 30. The mask has to follow without any
    // other call.
    button->Move(150, 150, 60 * 15, 30 * 15);
    EXPECT_EQ(button->mask().boundingRect(), QRect(0, 0, 60, 30));
    button->setButtonStyle(0);
    // An empty mask means that none is set, so the widget is a full rectangle again.
    EXPECT_TRUE(button->mask().isEmpty());
    button->setButtonStyle(14);
    EXPECT_EQ(button->mask().boundingRect(), QRect(0, 0, 61, 31)); // two pixels larger
}
