// The selection handles under the mouse: their places around the
// selection, the resize drag of each with its guard, their colours, and
// what they do while the page is selected.
#include "editor/ShownPageFixture.h"

using pagetest::ShownPage;
using tavimo::ObjectKind;
using tavimo::PageAid;

namespace {

class Handles : public ShownPage {
protected:
    // Presses the object and lets it go where it was: it is selected with
    // its handles shown.
    void select(const tavimo::HostControl& object)
    {
        pagetest::Mouse mouse(*page);
        mouse.click(at(&object, 40, 40));
    }
    // The pointer's point on a handle, its middle.
    QPointF middleOf(const PageAid& handle) const
    {
        return onPage(handle.Left + handle.Width / 2, handle.Top + handle.Height / 2);
    }
    // Press on the handle, moves by each offset in turn (twips from the
    // press) and the release after the last.
    void dragHandle(const PageAid& handle, std::initializer_list<QPointF> offsets)
    {
        pagetest::Mouse mouse(*page);
        const QPointF from = middleOf(handle);
        QPointF to = from;
        mouse.press(from);
        for (const QPointF offset : offsets) {
            to = from + offset / tavimo::TwipsPerPixel;
            mouse.move(to);
        }
        mouse.release(to);
    }
};

TEST_F(Handles, EightHandlesStandOutsideTheSelectionsCornersAndEdges)
{
    const tavimo::HostControl& shape = add(ObjectKind::Shape, {2000, 1000, 3000, 1000});
    select(shape);
    EXPECT_EQ(page->lblObjectType.text(), "Shape");

    const struct {
        const PageAid& handle;
        QPointF place;
    } places[] = {
        {page->ImgResizeLeftDown, {1910, 910}},     {page->ImgResizeCenterTop, {3455, 910}},
        {page->ImgResizeRightDown, {5000, 910}},    {page->ImgResizeCenterLeft, {1910, 1455}},
        {page->ImgResizeCenterRight, {5000, 1455}}, {page->ImgResizeRightTop, {1910, 2000}},
        {page->ImgResizeCenterDown, {3455, 2000}},  {page->ImgResizeLeftTop, {5000, 2000}},
    };
    for (const auto& [handle, place] : places) {
        EXPECT_EQ(placeOf(handle), QRectF(place, QSizeF(90, 90)));
        EXPECT_TRUE(handle.Visible);
    }
    // What the Edit menu offers follows the selection's kind.
    EXPECT_FALSE(page->mnuSetPicture->isVisible());
    EXPECT_FALSE(page->mnuEditText->isVisible());
    EXPECT_FALSE(page->mnuCalendarEdit->isVisible());
    EXPECT_FALSE(page->mnuLine11->isVisible());
    const tavimo::HostControl& picture = add(ObjectKind::Pic, {8000, 1000, 2000, 2000});
    select(picture);
    EXPECT_TRUE(page->mnuSetPicture->isVisible());
    EXPECT_TRUE(page->mnuLine11->isVisible());
    EXPECT_FALSE(page->mnuEditText->isVisible());
}

// Each handle drags its own edges; past its guard the outline stays where it
// last stood. A normal text keeps any size, so the least rectangles show.
TEST_F(Handles, EachHandleResizesItsEdgesWithinItsGuard)
{
    const struct {
        const char* name;
        PageAid tavimo::frmMain::*handle;
        std::initializer_list<QPointF> moves;
        QRectF result;
    } cases[] = {
        {"top-left", &tavimo::frmMain::ImgResizeLeftDown, {{-200, -100}}, {1800, 900, 3200, 1100}},
        {"top", &tavimo::frmMain::ImgResizeCenterTop, {{300, -200}}, {2000, 800, 3000, 1200}},
        {"top-right", &tavimo::frmMain::ImgResizeRightDown, {{500, -100}}, {2000, 900, 3500, 1100}},
        {"left", &tavimo::frmMain::ImgResizeCenterLeft, {{400, 50}}, {2400, 1000, 2600, 1000}},
        {"right", &tavimo::frmMain::ImgResizeCenterRight, {{-500, 70}}, {2000, 1000, 2500, 1000}},
        {"bottom-left", &tavimo::frmMain::ImgResizeRightTop, {{-100, 200}}, {1900, 1000, 3100, 1200}},
        {"bottom", &tavimo::frmMain::ImgResizeCenterDown, {{40, 300}}, {2000, 1000, 3000, 1300}},
        {"bottom-right", &tavimo::frmMain::ImgResizeLeftTop, {{500, 300}}, {2000, 1000, 3500, 1300}},
        // At a guard's limit the outline still follows (the tests are strict).
        {"top-left at its limits", &tavimo::frmMain::ImgResizeLeftDown, {{2990, 990}}, {4990, 1990, 10, 10}},
        {"top at its limit", &tavimo::frmMain::ImgResizeCenterTop, {{0, 990}}, {2000, 1990, 3000, 10}},
        {"top-right at its limit",
         &tavimo::frmMain::ImgResizeRightDown,
         {{-2900, 0}},
         {2000, 1000, 100, 1000}},
        {"left at its limit", &tavimo::frmMain::ImgResizeCenterLeft, {{2990, 0}}, {4990, 1000, 10, 1000}},
        {"right at its limit", &tavimo::frmMain::ImgResizeCenterRight, {{-2990, 0}}, {2000, 1000, 10, 1000}},
        {"bottom-left at its limit",
         &tavimo::frmMain::ImgResizeRightTop,
         {{0, -900}},
         {2000, 1000, 3000, 100}},
        {"bottom at its limit", &tavimo::frmMain::ImgResizeCenterDown, {{0, -990}}, {2000, 1000, 3000, 10}},
        {"bottom-right at its limits",
         &tavimo::frmMain::ImgResizeLeftTop,
         {{-2990, -990}},
         {2000, 1000, 10, 10}},
        // One twip past it the outline stays where it stood.
        {"top-left past its limit",
         &tavimo::frmMain::ImgResizeLeftDown,
         {{2991, 0}},
         {2000, 1000, 3000, 1000}},
        {"top past its limit", &tavimo::frmMain::ImgResizeCenterTop, {{0, 991}}, {2000, 1000, 3000, 1000}},
        {"top-right past its limit",
         &tavimo::frmMain::ImgResizeRightDown,
         {{-2901, 0}},
         {2000, 1000, 3000, 1000}},
        {"left past its limit", &tavimo::frmMain::ImgResizeCenterLeft, {{2991, 0}}, {2000, 1000, 3000, 1000}},
        {"right past its limit",
         &tavimo::frmMain::ImgResizeCenterRight,
         {{-2991, 0}},
         {2000, 1000, 3000, 1000}},
        {"bottom-left past its limit",
         &tavimo::frmMain::ImgResizeRightTop,
         {{0, -901}},
         {2000, 1000, 3000, 1000}},
        {"bottom past its limit",
         &tavimo::frmMain::ImgResizeCenterDown,
         {{0, -991}},
         {2000, 1000, 3000, 1000}},
        {"bottom-right past its limit",
         &tavimo::frmMain::ImgResizeLeftTop,
         {{-2991, 0}},
         {2000, 1000, 3000, 1000}},
        // Dragged on past the left edge, the right handle's outline keeps
        // the last width it was allowed; back within the guard, it follows.
        {"right, on past the left edge",
         &tavimo::frmMain::ImgResizeCenterRight,
         {{-1000, 0}, {-2000, 0}, {-3000, 0}, {-4000, 0}},
         {2000, 1000, 1000, 1000}},
        {"right, past the edge and back",
         &tavimo::frmMain::ImgResizeCenterRight,
         {{-4000, 0}, {-2500, 0}},
         {2000, 1000, 500, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tavimo::HostControl& text = add(ObjectKind::LabelClassic, {2000, 1000, 3000, 1000});
        select(text);
        const PageAid& handle = (*page).*(c.handle);
        dragHandle(handle, c.moves);
        EXPECT_EQ(placeOf(text), c.result);
        EXPECT_FALSE(page->PicLine[0].Visible) << "the outline goes at the release";
        EXPECT_TRUE(handle.Visible);
        EXPECT_EQ(placeOf(page->ImgResizeLeftTop).topLeft(), c.result.bottomRight())
            << "the handles stand around the new rectangle";
        text.hide();
    }
}

TEST_F(Handles, AHandleDragHidesTheHandlesAndShowsTheOutline)
{
    tavimo::HostControl& text = add(ObjectKind::LabelClassic, {2000, 1000, 3000, 1000});
    select(text);
    pagetest::Mouse mouse(*page);
    const QPointF from = middleOf(page->ImgResizeLeftTop);
    mouse.press(from);
    EXPECT_TRUE(page->MouseHeld);
    EXPECT_FALSE(page->ImgResizeLeftTop.Visible);
    EXPECT_TRUE(page->PicLine[3].Visible);
    mouse.move(from + QPointF(600, 150) / 15.0);
    EXPECT_EQ(placeOf(page->PicLine[3]), QRectF(2000, 2150, 3600, 20));
    EXPECT_EQ(placeOf(page->PicLine[2]), QRectF(5600, 1000, 20, 1150));
    EXPECT_EQ(placeOf(page->ImgResizeLeftTop).topLeft(), QPointF(5600, 2150))
        << "the pressed handle follows the pointer, hidden";
    mouse.release(from + QPointF(600, 150) / 15.0);
    EXPECT_FALSE(page->MouseHeld);
    EXPECT_EQ(placeOf(text), QRectF(2000, 1000, 3600, 1150));
}

// A picture's frame hides while its outline shows.
TEST_F(Handles, APicturesFrameHidesDuringTheDrag)
{
    auto& picture = static_cast<tavimo::ZuImage&>(add(ObjectKind::Pic, {2000, 1000, 3000, 2000}));
    picture.setBorder(QStringLiteral("1"));
    select(picture);
    pagetest::Mouse mouse(*page);
    const QPointF from = middleOf(page->ImgResizeCenterDown);
    mouse.press(from);
    EXPECT_EQ(picture.Border(), "0");
    mouse.move(from + QPointF(0, 450) / 15.0);
    mouse.release(from + QPointF(0, 450) / 15.0);
    EXPECT_EQ(picture.Border(), "1");
    EXPECT_EQ(placeOf(picture), QRectF(2000, 1000, 3000, 2450));
}

// The outline is laid on the selection at the press: an outline left from an
// earlier band does not move the object.
TEST_F(Handles, APressAndReleaseWithoutAMoveLeavesTheObjectWhereItWas)
{
    tavimo::HostControl& text = add(ObjectKind::LabelClassic, {2000, 1000, 3000, 1000});
    select(text);
    for (PageAid& strip : page->PicLine)
        strip = {7000, 5000, 400, 400, false};
    pagetest::Mouse mouse(*page);
    mouse.click(middleOf(page->ImgResizeCenterRight));
    EXPECT_EQ(placeOf(text), QRectF(2000, 1000, 3000, 1000));
    EXPECT_TRUE(page->ImgResizeCenterRight.Visible);
}

TEST_F(Handles, ThePageSelectedHidesTheHandlesWhateverPlacesThem)
{
    tavimo::HostControl& shape = add(ObjectKind::Shape, {2000, 1000, 3000, 1000});
    select(shape);
    ASSERT_TRUE(page->ImgResizeLeftTop.Visible);
    pagetest::Mouse mouse(*page);
    mouse.click(onPage(9000, 8000));
    EXPECT_EQ(page->lblObjectType.text(), "Form");
    page->MoveResize.setText(QStringLiteral("0"));
    page->MoveResize.setText(QStringLiteral("1"));
    page->PlaceSelectionHandles();
    for (const PageAid* handle :
         {&page->ImgResizeLeftTop, &page->ImgResizeCenterTop, &page->ImgResizeRightTop,
          &page->ImgResizeCenterLeft, &page->ImgResizeCenterRight, &page->ImgResizeLeftDown,
          &page->ImgResizeCenterDown, &page->ImgResizeRightDown})
        EXPECT_FALSE(handle->Visible);
    // Nor does a press where a hidden handle stood reach it: the page takes it.
    mouse.click(onPage(5045, 2045));
    EXPECT_EQ(placeOf(shape), QRectF(2000, 1000, 3000, 1000));
}

TEST_F(Handles, TheHandlesTakeTheirColourFromThePage)
{
    tavimo::HostControl& shape = add(ObjectKind::Shape, {2000, 1000, 3000, 1000});
    const struct {
        std::uint32_t page, handles;
    } cases[] = {
        {0x400000, 0xFFFFFF}, {0xC0E0FF, 0x800000},
        {0x00FFFF, 0x800000}, // neither dark nor light: the colour last given
        {0x000000, 0xFFFFFF}, {0x00FF00, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        page->PicMain->setBackColor(c.page);
        select(shape);
        EXPECT_EQ(page->ImgResizeCenterDown.BackColor, c.handles) << std::hex << c.page;
    }
}

} // namespace
