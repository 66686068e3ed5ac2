// The bare page under the mouse: a press selects the page, a drag draws the
// armed tool's band (which the release makes an object) or the marquee, the
// right button pops up the Edit menu; the ruler and its pointer mark.
#include "editor/ShownPageFixture.h"

using pagetest::ShownPage;
using tavimo::MainWindowLink;
using tavimo::ObjectKind;
using tavimo::PageAid;

namespace {

using AddTool = MainWindowLink::AddTool;
using Button = MainWindowLink::Button;

class Canvas : public ShownPage {
protected:
    // Press at `from`, a move to each point, and no release.
    void pressAndMove(QPointF from, std::initializer_list<QPointF> to)
    {
        mouse.press(onPage(from.x(), from.y()));
        for (const QPointF point : to)
            mouse.move(onPage(point.x(), point.y()));
    }
    void releaseAt(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse.release(onPage(at.x(), at.y()), button);
    }

    pagetest::Mouse mouse{*page};
};

TEST_F(Canvas, APressAndReleaseOnThePageSelectsItAndDisablesTheObjectCommands)
{
    add(ObjectKind::Shape, {2000, 1000, 3000, 1000});
    page->mnuDeleet->setEnabled(true);
    main.buttons[Button::CmdCopy] = true;
    page->PicMain->setBackColor(0xC0FFC0);
    mouse.click(onPage(9000, 6000));

    EXPECT_EQ(page->lblObjectType.text(), "Form");
    EXPECT_EQ(page->lblCreate.text(), "None");
    EXPECT_FALSE(page->ImgResizeLeftTop.Visible);
    EXPECT_EQ(main.pageColour, 0xC0FFC0u) << "the page's colour goes to the panel";
    EXPECT_EQ(status(5), " ");
    EXPECT_EQ(status(4), " ") << "the click after the release";
    EXPECT_EQ(page->LoadIndex, -1);
    for (const QAction* command :
         {page->mnuDeleet, page->mnuCut, page->mnuCopy, page->mnuSendToBack, page->mnuSendToFront})
        EXPECT_FALSE(command->isEnabled()) << command->text().toStdString();
    EXPECT_FALSE(main.buttons[Button::CmdCopy]);
    EXPECT_FALSE(main.buttons[Button::cmdQuickInfo]);
    EXPECT_EQ(page->objectCount(), 1) << "nothing created";
    EXPECT_TRUE(popups.empty());
}

TEST_F(Canvas, TheBandFollowsThePointerFromThePress)
{
    const struct {
        const char* name;
        QPointF from;
        std::initializer_list<QPointF> moves;
        QRectF band;
    } cases[] = {
        {"down and right", {1000, 500}, {{2000, 1000}, {3000, 2000}}, {1000, 500, 2000, 1500}},
        {"up and left", {3000, 2000}, {{2000, 1000}, {1000, 500}}, {1000, 500, 2000, 1500}},
        {"up and right", {1000, 2000}, {{3000, 500}}, {1000, 500, 2000, 1500}},
        {"down and left", {3000, 500}, {{1000, 2000}}, {1000, 500, 2000, 1500}},
        // Straight up from the press only the top and height follow; left
        // and width keep the last values, here those of the parked band.
        {"straight up", {3000, 2000}, {{3000, 1200}}, {PageAid::Parked, 1200, 0, 800}},
        {"right, then straight up", {3000, 2000}, {{3600, 2300}, {3000, 1200}}, {3000, 1200, 600, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main.armed = {AddTool::cmdAddShape};
        pressAndMove(c.from, c.moves);
        EXPECT_EQ(placeOf(page->Shape1), c.band);
        const QRectF band = c.band;
        if (band.left() != PageAid::Parked) {
            EXPECT_EQ(placeOf(page->PicLine[0]), QRectF(band.left(), band.top(), band.width(), 20));
            EXPECT_EQ(placeOf(page->PicLine[1]), QRectF(band.left(), band.top(), 20, band.height()));
            EXPECT_EQ(placeOf(page->PicLine[2]), QRectF(band.right(), band.top(), 20, band.height()));
            EXPECT_EQ(placeOf(page->PicLine[3]), QRectF(band.left(), band.bottom(), band.width(), 20));
            EXPECT_TRUE(page->PicLine[2].Visible);
        }
        main.armed.clear(); // so that the release makes nothing
        mouse.release(mouse.position());
    }
}

TEST_F(Canvas, TheReleaseOfABandCreatesTheArmedToolsObjectThere)
{
    main.armed = {AddTool::cmdAddShape};
    pressAndMove({3000, 2000}, {{2000, 1000}, {1000, 500}});
    releaseAt({1000, 500});

    const tavimo::ZuShape* shape = page->ZuShape1(1);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(placeOf(*shape), QRectF(1000, 500, 2000, 1500));
    EXPECT_TRUE(main.armed.empty()) << "the tool is disarmed";
    EXPECT_FALSE(page->PicLine[0].Visible);
    // The page's click after the release selects the page again, as the
    // press and release on it ask.
    EXPECT_EQ(page->lblObjectType.text(), "Form");

    // A band drawn straight up stays parked and makes nothing.
    main.armed = {AddTool::cmdAddShape};
    pressAndMove({3000, 4000}, {{3000, 3000}});
    releaseAt({3000, 3000});
    EXPECT_EQ(page->objectCount(), 1);
    EXPECT_FALSE(main.armed.empty());
}

TEST_F(Canvas, WithoutAToolADragDrawsADottedMarqueeThatSelectsNothing)
{
    tavimo::HostControl& shape = add(ObjectKind::Shape, {2000, 1000, 1000, 1000});
    pressAndMove({1000, 500}, {{2500, 1500}, {4000, 3000}});
    for (const tavimo::PageLine* side : {&page->Line1, &page->Line2, &page->Line3, &page->Line4}) {
        EXPECT_TRUE(side->Visible);
        EXPECT_EQ(side->BorderStyle, tavimo::PageLine::Dot);
    }
    const auto ends = [](const tavimo::PageLine& line) { return QLineF(line.X1, line.Y1, line.X2, line.Y2); };
    EXPECT_EQ(ends(page->Line1), QLineF(1000, 500, 1000, 3000));
    EXPECT_EQ(ends(page->Line2), QLineF(1000, 500, 4000, 500));
    EXPECT_EQ(ends(page->Line3), QLineF(4000, 500, 4000, 3000));
    EXPECT_EQ(ends(page->Line4), QLineF(1000, 3000, 4000, 3000));
    EXPECT_FALSE(page->PicLine[0].Visible);
    releaseAt({4000, 3000});

    EXPECT_FALSE(page->Line1.Visible);
    EXPECT_FALSE(page->Line4.Visible);
    EXPECT_EQ(page->lblObjectType.text(), "Form");
    EXPECT_EQ(page->objectCount(), 1);
    EXPECT_EQ(placeOf(shape), QRectF(2000, 1000, 1000, 1000));
}

TEST_F(Canvas, TheRightButtonsReleasePopsUpTheEditMenuForAPasteThere)
{
    page->mnuEditText->setVisible(true);
    mouse.click(onPage(4200, 3300), Qt::RightButton);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(
        popups[0],
        QStringList({"(Cut)", "(Copy)", "(Past)", "(Deleet)", "-", "(Send to front)", "(Send to back)"}))
        << "the three context items and their separator hidden";
    EXPECT_EQ(page->MoveX, 4200);
    EXPECT_EQ(page->MoveY, 3300);
    EXPECT_EQ(page->lblObjectType.text(), "Form");
}

TEST_F(Canvas, AMoveWithoutAButtonTellsItsOffsetAndMovesTheRulerMark)
{
    mouse.click(onPage(1000, 1000));
    mouse.move(onPage(1600, 1450));
    EXPECT_EQ(page->MoveX, 600);
    EXPECT_EQ(page->MoveY, 450);
    EXPECT_EQ(page->Line6.X1, 1600);
    EXPECT_EQ(page->Line6.X2, 1600);
    EXPECT_FALSE(page->Line1.Visible) << "no marquee without the button";
}

TEST_F(Canvas, ABandsOutlineTakesAColourForThePage)
{
    const struct {
        std::uint32_t page, outline;
    } cases[] = {
        {0x404000, 0xFFFFFF}, {0xFFFFC0, 0x000000},
        {0x00FF00, 0x000000}, // neither dark nor light: the colour last given
        {0x400040, 0xFFFFFF}, {0xABCDEF, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        page->PicMain->setBackColor(c.page);
        main.armed = {AddTool::cmdAddLabelClassic};
        mouse.press(onPage(1000, 1000));
        for (const PageAid& strip : page->PicLine) {
            EXPECT_TRUE(strip.Visible);
            EXPECT_EQ(strip.BackColor, c.outline) << std::hex << c.page;
        }
        mouse.release(onPage(1000, 1000));
    }
    // Without a tool the press shows no outline.
    main.armed.clear();
    for (PageAid& strip : page->PicLine)
        strip.Visible = false;
    mouse.press(onPage(1000, 1000));
    EXPECT_FALSE(page->PicLine[0].Visible);
    mouse.release(onPage(1000, 1000));
}

TEST_F(Canvas, TheRulerNumbersEveryCentimetreAcrossThePage)
{
    page->PicCentiMeter->setVisible(true);
    page->PicMain->Move(0, 1500, 11906, 8000); // 21 cm, shifted as a page capture leaves it
    mouse.move(onPage(100, 100));
    EXPECT_EQ(page->PicMain->Top(), 375) << "the page sits under the ruler";
    const QImage strip = page->PicCentiMeter->surface().image();
    ASSERT_FALSE(strip.isNull());
    EXPECT_EQ(strip.width(), tavimo::twipsToPixels(11906.5));

    // A tick in the strip's lowest row at every millimetre, grey, and a
    // longer one at every centimetre.
    const int bottom = strip.height() - 1;
    for (int mm = 1; mm < 210; mm += 3) {
        const int x = tavimo::twipsToPixels(mm * 1440 / 25.4);
        EXPECT_EQ(strip.pixelColor(x, bottom),
                  mm % 10 == 0 ? QColor(0x80, 0x80, 0xC0) : QColor(0x80, 0x80, 0x80))
            << mm;
    }
    // A number's blue ink about every centimetre line (the 0 stands mostly
    // before the strip's start), and none past the last.
    const auto inkNear = [&strip](double cm) {
        const int line = tavimo::twipsToPixels(cm * 1440 / 2.54);
        for (int x = std::max(line - 7, 0); x < std::min(line + 7, strip.width()); ++x)
            for (int y = 0; y < strip.height() / 2; ++y) {
                const QColor c = strip.pixelColor(x, y);
                if (c.blue() > c.red() + 100)
                    return true;
            }
        return false;
    };
    for (int cm = 1; cm <= 21; ++cm)
        EXPECT_TRUE(inkNear(cm)) << cm;
    EXPECT_FALSE(inkNear(20.5));

    // Without the ruler the page goes back to the top.
    page->PicCentiMeter->setVisible(false);
    mouse.move(onPage(200, 100));
    EXPECT_EQ(page->PicMain->Top(), 0);
}

} // namespace
