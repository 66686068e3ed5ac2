// The selection handles: eight squares around the selected object, coloured
// for the page, and the resize drag, in which the pressed handle follows the
// pointer within its guard and the outline shows the new rectangle, which
// the release gives the object. The Edit menu's kind-specific items follow
// the selection here too.
#include "editor/frmMain.h"

#include "editor/CanvasRules.h"
#include "editor/PageOverlay.h"
#include "platform/core/vb.h"

#include <QAction>
#include <QPointer>

#include <algorithm>

namespace tavimo {

using CanvasRules::wholeTwips;

namespace {

// Where a handle stands on one axis of the selection: before its start
// (L - s), at its middle (L + W/2 - s/2) or after its end (L + W). A handle
// before or after drags that edge; one in the middle stays on that axis.
enum class Side { Before, Middle, After };

struct HandleRule {
    Side x, y;
    // The guard on each dragged edge: a start edge stops this far before the
    // end edge (the outline keeps at least this less 90 twips), an end
    // edge this far after the start edge.
    int xLimit, yLimit;
};

// In the order of frmMain::selectionHandles(). The names do not follow the
// places.
constexpr HandleRule Rules[8] = {
    {Side::After, Side::After, 10, 10},     // ImgResizeLeftTop: bottom-right
    {Side::Middle, Side::Before, 0, 100},   // ImgResizeCenterTop: top
    {Side::Before, Side::After, 100, 100},  // ImgResizeRightTop: bottom-left
    {Side::Before, Side::Middle, 100, 0},   // ImgResizeCenterLeft: left
    {Side::After, Side::Middle, 10, 0},     // ImgResizeCenterRight: right
    {Side::Before, Side::Before, 100, 100}, // ImgResizeLeftDown: top-left
    {Side::Middle, Side::After, 0, 10},     // ImgResizeCenterDown: bottom
    {Side::After, Side::Before, 100, 100},  // ImgResizeRightDown: top-right
};

float placeOn(Side side, float start, float length, float size)
{
    switch (side) {
    case Side::Before:
        return start - size;
    case Side::Middle:
        return start + length / 2 - size / 2;
    case Side::After:
        break;
    }
    return start + length;
}

// The guard holds (the outline stays) while the handle at `at` stands past
// its limit.
bool guarded(Side side, int limit, float at, float start, float length)
{
    switch (side) {
    case Side::Before:
        return at > start + length - float(limit);
    case Side::After:
        return at < start + float(limit);
    case Side::Middle:
        break;
    }
    return false;
}

void setFrame(HostControl* object, ObjectKind kind, const QString& value)
{
    if (object == nullptr)
        return;
    if (kind == ObjectKind::Pic)
        static_cast<tavimo::ZuImage*>(object)->setBorder(value);
    else if (kind == ObjectKind::Calendar)
        static_cast<tavimo::PCalendar*>(object)->setBorder(value);
}

} // namespace

std::array<PageAid*, 8> frmMain::selectionHandles()
{
    return {&ImgResizeLeftTop,     &ImgResizeCenterTop, &ImgResizeRightTop,   &ImgResizeCenterLeft,
            &ImgResizeCenterRight, &ImgResizeLeftDown,  &ImgResizeCenterDown, &ImgResizeRightDown};
}

bool frmMain::readSelection()
{
    const std::optional<ObjectKind> kind = kindOfWord(lblObjectType.text());
    if (!kind)
        return false;
    const HostControl* selected = elementOf(*kind, vb::toInteger(lblValue.text()).valueOr(-1));
    if (selected == nullptr)
        return false;
    ResizeWidth = selected->Width();
    ResizeHeight = selected->Height();
    ResizeLeft = selected->Left();
    ResizeTop = selected->Top();
    return true;
}

// With the page (or an index of nothing loaded) selected the handles stay
// hidden rather than showing around an earlier selection's rectangle.
void frmMain::PlaceSelectionHandles()
{
    HideSelectionHandles();
    const QString kind = lblObjectType.text();
    if (kindOfWord(kind))
        showEditExtras(kind);
    if (!readSelection())
        return;
    if (CalendarMove.Visible) {
        CalendarMove.Left = ResizeLeft;
        CalendarMove.Top = ResizeTop;
        CalendarMove.Width = ResizeWidth;
        CalendarMove.Height = ResizeHeight;
    }
    const std::array<PageAid*, 8> handles = selectionHandles();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        PageAid& handle = *handles[i];
        handle.Left = placeOn(Rules[i].x, ResizeLeft, ResizeWidth, handle.Width);
        handle.Top = placeOn(Rules[i].y, ResizeTop, ResizeHeight, handle.Height);
    }
    BringHandlesToFront();
    ShowSelectionHandles();
}

void frmMain::ShowSelectionHandles()
{
    const std::optional<std::uint32_t> colour = CanvasRules::handleColour(PicMain->BackColor());
    for (PageAid* handle : selectionHandles()) {
        if (colour)
            handle->BackColor = *colour;
        handle->Visible = true;
    }
    refreshAids();
}

void frmMain::HideSelectionHandles()
{
    for (PageAid* handle : selectionHandles())
        handle->Visible = false;
    refreshAids();
}

void frmMain::BringHandlesToFront()
{
    for (PageAid* handle : selectionHandles())
        pageOverlay_->bringToFront(*handle);
    refreshAids();
}

// The outline starts on the selection, so that a release without a move
// gives the object the rectangle it has.
void frmMain::BeginResize()
{
    const std::optional<ObjectKind> kind = kindOfWord(lblObjectType.text());
    readSelection();
    layOutline(ResizeLeft, ResizeTop, ResizeWidth, ResizeHeight);
    for (PageAid& strip : PicLine) {
        strip.Visible = true;
        pageOverlay_->bringToFront(strip);
    }
    if (kind)
        setFrame(elementOf(*kind, vb::toInteger(lblValue.text()).valueOr(-1)), *kind, QStringLiteral("0"));
    refreshAids();
}

void frmMain::EndResize()
{
    const std::optional<ObjectKind> kind = kindOfWord(lblObjectType.text());
    HostControl* selected = kind ? elementOf(*kind, vb::toInteger(lblValue.text()).valueOr(-1)) : nullptr;
    const QPointer<HostControl> object(selected);
    if (object)
        object->Move(PicLine[1].Left, PicLine[0].Top, PicLine[2].Left - PicLine[1].Left,
                     PicLine[3].Top - PicLine[0].Top);
    for (PageAid& strip : PicLine)
        strip.Visible = false;
    if (object)
        setFrame(object, *kind, QStringLiteral("1"));
    PlaceSelectionHandles();
}

void frmMain::handle_MouseDown(PageAid& /*handle*/, std::int16_t /*Button*/, std::int16_t /*Shift*/, float X,
                               float Y)
{
    HideSelectionHandles();
    MouseHeld = true;
    PressX = wholeTwips(X);
    PressY = wholeTwips(Y);
    BeginResize();
}

void frmMain::handle_MouseMove(PageAid& handle, std::int16_t /*Button*/, std::int16_t /*Shift*/, float X,
                               float Y)
{
    MoveX = wholeTwips(X - float(PressX));
    MoveY = wholeTwips(Y - float(PressY));
    if (!MouseHeld)
        return;
    const std::array<PageAid*, 8> handles = selectionHandles();
    const auto at = std::find(handles.begin(), handles.end(), &handle);
    if (at == handles.end())
        return;
    const HandleRule& rule = Rules[at - handles.begin()];
    // The handle follows the pointer on the axes it drags, so the offset is
    // the pointer's movement since the last move.
    if (rule.x != Side::Middle)
        handle.Left += float(MoveX);
    if (rule.y != Side::Middle)
        handle.Top += float(MoveY);
    const float hx = handle.Left;
    const float hy = handle.Top;
    const float s = handle.Width;
    if (guarded(rule.x, rule.xLimit, hx, ResizeLeft, ResizeWidth)
        || guarded(rule.y, rule.yLimit, hy, ResizeTop, ResizeHeight)) {
        refreshAids();
        return;
    }
    float left = ResizeLeft;
    float right = ResizeLeft + ResizeWidth;
    float top = ResizeTop;
    float bottom = ResizeTop + ResizeHeight;
    if (rule.x == Side::Before)
        left = hx + s;
    else if (rule.x == Side::After)
        right = hx;
    if (rule.y == Side::Before)
        top = hy + s;
    else if (rule.y == Side::After)
        bottom = hy;
    layOutline(left, top, right - left, bottom - top);
    refreshAids();
}

void frmMain::handle_MouseUp(PageAid& /*handle*/, std::int16_t /*Button*/, std::int16_t /*Shift*/,
                             float /*X*/, float /*Y*/)
{
    MouseHeld = false;
    ShowSelectionHandles();
    EndResize();
}

} // namespace tavimo
