// The page canvas: the mouse on the bare page (the page becomes the
// selection, an armed add tool's rubber band, the marquee, the Edit pop-up),
// the ruler with its pointer mark, the page's anchoring under the ruler, and
// the overlays that paint the editing aids above the objects and the ruler.
#include "editor/frmMain.h"

#include "editor/CanvasRules.h"
#include "editor/MainWindowLink.h"
#include "editor/PageAidTarget.h"
#include "editor/PageOverlay.h"
#include "platform/core/InputCodes.h"
#include "platform/core/Twips.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace tavimo {

using CanvasRules::wholeTwips;

namespace {

constexpr std::uint32_t WindowBackground = 0x80000005;
constexpr double TwipsPerMillimetre = TwipsPerInch / 25.4;
constexpr double TwipsPerCentimetre = TwipsPerInch / 2.54;

// A pointer position as the page's handlers take it: a whole twip.
float whole(float twips) { return static_cast<float>(wholeTwips(twips)); }

int pixelsAt(double twips) { return twipsToPixels(twips); }

} // namespace

void frmMain::setUpCanvas()
{
    pageOverlay_ = new PageOverlay(*this, *PicMain);
    // Back to front, until an aid is brought to the front.
    PageAidTarget& overlay = pageOverlay_->takeMouse(CalendarMove);
    for (const PageAid& strip : PicLine)
        pageOverlay_->paint(strip);
    for (const PageLine* side : {&Line1, &Line2, &Line3, &Line4})
        pageOverlay_->paint(*side);
    for (PageAid* handle : selectionHandles()) {
        PageAidTarget& target = pageOverlay_->takeMouse(*handle);
        target.MouseDown.connect(this, [this, handle](std::int16_t b, std::int16_t s, float x, float y) {
            handle_MouseDown(*handle, b, s, x, y);
        });
        target.MouseMove.connect(this, [this, handle](std::int16_t b, std::int16_t s, float x, float y) {
            handle_MouseMove(*handle, b, s, x, y);
        });
        target.MouseUp.connect(this, [this, handle](std::int16_t b, std::int16_t s, float x, float y) {
            handle_MouseUp(*handle, b, s, x, y);
        });
    }
    overlay.MouseDown.connect(
        this, [this](std::int16_t b, std::int16_t, float x, float y) { CalendarMove_MouseDown(b, x, y); });
    overlay.MouseMove.connect(
        this, [this](std::int16_t b, std::int16_t, float x, float y) { CalendarMove_MouseMove(b, x, y); });
    overlay.MouseUp.connect(
        this, [this](std::int16_t b, std::int16_t, float x, float y) { CalendarMove_MouseUp(b, x, y); });
    overlay.DblClick.connect(this, [this] { CalendarMove_DblClick(); });
    // The overlay covers its calendar, not what lies above it nor beside
    // it: the mouse over an object stacked higher goes to that object, and
    // an overlay left on another selection's rectangle, or laid over no
    // calendar yet, takes nothing that is not its calendar's.
    overlay.setHitTest([this, &overlay](float x, float y) {
        const tavimo::PCalendar* calendar = OverlayCalendar >= 1 ? PCalendar1(OverlayCalendar) : nullptr;
        if (calendar == nullptr || calendar->isHidden())
            return false;
        const QPoint onPage = overlay.pos() - PicMain->pos()
            + QPoint(int(std::floor(x / TwipsPerPixel)), int(std::floor(y / TwipsPerPixel)));
        if (!calendar->geometry().contains(onPage))
            return false;
        const QObjectList& stack = PicMain->children();
        for (auto i = stack.size() - 1; i >= 0 && stack.at(i) != calendar; --i) {
            auto* object = qobject_cast<HostControl*>(stack.at(i));
            if (object != nullptr && !object->isHidden() && object->geometry().contains(onPage)
                && object->hitsAt(QPointF(onPage - object->pos()) + QPointF(0.5, 0.5)))
                return false;
        }
        return true;
    });

    PicCentiMeter->setBackColor(WindowBackground);
    rulerOverlay_ = new PageOverlay(*this, *PicCentiMeter);
    Line6.Y1 = 0;
    Line6.Y2 = 360;
    Line6.Visible = true;
    rulerOverlay_->paint(Line6);

    PicMain->MouseDown.connect(
        this, [this](std::int16_t b, std::int16_t s, float x, float y) { PicMain_MouseDown(b, s, x, y); });
    PicMain->MouseMove.connect(
        this, [this](std::int16_t b, std::int16_t s, float x, float y) { PicMain_MouseMove(b, s, x, y); });
    PicMain->MouseUp.connect(
        this, [this](std::int16_t b, std::int16_t s, float x, float y) { PicMain_MouseUp(b, s, x, y); });
    PicMain->Click.connect(this, [this] { PicMain_Click(); });
    PicMain->Resize.connect(this, [this] { PicMain_Resize(); });
    setMouseTracking(true);
    refreshAids();
}

void frmMain::refreshAids()
{
    if (pageOverlay_ != nullptr)
        pageOverlay_->sync();
    if (rulerOverlay_ != nullptr)
        rulerOverlay_->sync();
}

void frmMain::PopupMenu(QMenu& menu)
{
    if (menuPopup_)
        menuPopup_(menu);
    else
        menu.exec(QCursor::pos());
}

void frmMain::ShowMarquee()
{
    for (PageLine* side : {&Line1, &Line2, &Line3, &Line4})
        side->Visible = true;
    refreshAids();
}

void frmMain::HideMarquee()
{
    for (PageLine* side : {&Line1, &Line2, &Line3, &Line4})
        side->Visible = false;
    refreshAids();
}

void frmMain::anchorPage() { PicMain->Move(0, PicCentiMeter->Visible() ? PicCentiMeter->Height() : 0); }

// A band from the page or from an object starts parked, its outline laid on
// it: a press that draws no band creates nothing at the release, and shows
// no outline left from an earlier band.
void frmMain::parkBand()
{
    Shape1.Left = PageAid::Parked;
    Shape1.Top = 0;
    Shape1.Width = 0;
    Shape1.Height = 0;
    layOutline(Shape1.Left, Shape1.Top, Shape1.Width, Shape1.Height);
}

// Top and bottom strips along the width, left and right strips along the
// height; the right and bottom strips stand just past the rectangle.
void frmMain::layOutline(float left, float top, float width, float height)
{
    PicLine[0].Left = left;
    PicLine[0].Top = top;
    PicLine[0].Width = width;
    PicLine[1].Left = left;
    PicLine[1].Top = top;
    PicLine[1].Height = height;
    PicLine[2].Left = left + width;
    PicLine[2].Top = top;
    PicLine[2].Height = height;
    PicLine[3].Left = left;
    PicLine[3].Top = top + height;
    PicLine[3].Width = width;
}

void frmMain::PicMain_MouseDown(std::int16_t Button, std::int16_t /*Shift*/, float X, float Y)
{
    LoadIndex = -1;
    lblObjectType.setText(QStringLiteral("Form"));
    HideSelectionHandles();
    mainWindow().setPageColour(PicMain->BackColor(), false);
    mainWindow().setStatusPanel(5, QStringLiteral(" "));
    HideSelectionHandles();
    PressX = wholeTwips(X);
    PressY = wholeTwips(Y);
    lblCreate.setText(QStringLiteral("None"));
    parkBand();
    if (Button == InputCodes::LeftButton) {
        PagePressX = wholeTwips(X);
        PagePressY = wholeTwips(Y);
        if (CanvasRules::anyToolArmed(mainWindow())) {
            const std::optional<std::uint32_t> colour = CanvasRules::outlineColour(PicMain->BackColor());
            for (PageAid& strip : PicLine) {
                if (colour)
                    strip.BackColor = *colour;
                pageOverlay_->bringToFront(strip);
                strip.Visible = true;
            }
        }
    }
    refreshAids();
}

void frmMain::PicMain_MouseMove(std::int16_t Button, std::int16_t /*Shift*/, float pointerX, float pointerY)
{
    const float X = whole(pointerX);
    const float Y = whole(pointerY);
    const float dx = X - float(PressX);
    const float dy = Y - float(PressY);
    if (Button == InputCodes::LeftButton) {
        if (CanvasRules::anyToolArmed(mainWindow())) {
            // The rectangle between the press and the pointer; straight up
            // or down from the press, only Top and Height follow.
            if (dx > 0) {
                Shape1.Left = float(PagePressX);
                Shape1.Top = float(PagePressY);
                Shape1.Width = dx;
                if (dy >= 0) // a negative height is refused
                    Shape1.Height = dy;
            }
            if (dy < 0) {
                Shape1.Top = Y;
                Shape1.Height = -dy;
            }
            if (dx < 0) {
                Shape1.Left = X;
                Shape1.Top = float(PagePressY);
                Shape1.Width = -dx;
                Shape1.Height = std::abs(dy);
                if (dy < 0) {
                    Shape1.Top = Y;
                    Shape1.Height = -dy;
                }
            }
            layOutline(Shape1.Left, Shape1.Top, Shape1.Width, Shape1.Height);
        } else {
            for (PageAid& strip : PicLine)
                strip.Visible = false;
            ShowMarquee();
            const auto x0 = float(PagePressX);
            const auto y0 = float(PagePressY);
            for (PageLine* side : {&Line1, &Line2, &Line3, &Line4})
                side->BorderStyle = PageLine::Dot;
            Line1 = {x0, y0, x0, Y, true, Line1.BorderColor, PageLine::Dot, Line1.invert};
            Line2 = {x0, y0, X, y0, true, Line2.BorderColor, PageLine::Dot, Line2.invert};
            Line3 = {X, y0, X, Y, true, Line3.BorderColor, PageLine::Dot, Line3.invert};
            Line4 = {x0, Y, X, Y, true, Line4.BorderColor, PageLine::Dot, Line4.invert};
        }
    }
    Line6.X1 = X;
    Line6.X2 = X;
    MoveX = wholeTwips(dx);
    MoveY = wholeTwips(dy);
    CalendarMove.Visible = false;
    anchorPage();
    MouseHeld = false;
    refreshAids();
}

void frmMain::PicMain_MouseUp(std::int16_t Button, std::int16_t /*Shift*/, float X, float Y)
{
    if (Button == InputCodes::LeftButton)
        CreateFromBand();
    HideMarquee();
    for (QAction* command : {mnuDeleet, mnuCut, mnuCopy, mnuSendToBack, mnuSendToFront})
        command->setEnabled(false);
    showEditExtras(QString());
    mainWindow().setButtonEnabled(MainWindowLink::Button::cmdQuickInfo, false);
    mainWindow().setButtonEnabled(MainWindowLink::Button::CmdCopy, false);
    // Where a Paste chosen from the pop-up puts its copy.
    MoveX = wholeTwips(X);
    MoveY = wholeTwips(Y);
    refreshAids();
    if (Button == InputCodes::RightButton)
        PopupMenu(*mnuEdit);
}

void frmMain::PicMain_Click()
{
    LoadIndex = -1;
    lblObjectType.setText(QStringLiteral("Form"));
    HideSelectionHandles();
    mainWindow().setPageColour(PicMain->BackColor(), false);
    mainWindow().setStatusPanel(4, QStringLiteral(" "));
    mainWindow().setStatusPanel(5, QStringLiteral(" "));
}

// The ruler: a tick every millimetre, a longer line and the number at
// every centimetre, across the page's width.
void frmMain::PicMain_Resize()
{
    PicCentiMeter->Cls();
    PicCentiMeter->setWidth(PicMain->Width() + 0.5f);
    QImage& strip = PicCentiMeter->surface().image();
    if (strip.isNull())
        return;
    const double width = PicCentiMeter->Width();
    const int bottom = strip.height();
    QPainter painter(&strip);
    const QColor tick = SystemColors::toQColor(0x808080);
    for (int mm = 0; mm * TwipsPerMillimetre <= width; ++mm) {
        const int x = pixelsAt(mm * TwipsPerMillimetre);
        painter.fillRect(x, pixelsAt(4 * TwipsPerMillimetre), 1, bottom, tick);
    }
    const QColor line = SystemColors::toQColor(0xC08080);
    const QColor number = SystemColors::toQColor(0xCC3300);
    FontDescription small = PicCentiMeter->surface().Font()->description();
    small.sizeUnits = 8 * FontDescription::SizeScale;
    const QFont font = StdFont::toQFont(small);
    painter.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    for (int cm = 0; cm * TwipsPerCentimetre <= width; ++cm) {
        const int x = pixelsAt(cm * TwipsPerCentimetre);
        painter.fillRect(x, pixelsAt(0.3 * TwipsPerCentimetre), 1, bottom, line);
        painter.setPen(number);
        // A number printed as the platform prints one: a blank for its sign.
        painter.drawText(QPoint(pixelsAt((cm - 0.2) * TwipsPerCentimetre), ascent),
                         QStringLiteral(" ") + QString::number(cm));
    }
    painter.end();
    PicCentiMeter->update();
}

void frmMain::Form_MouseMove()
{
    anchorPage();
    PicMain->Move(PicMain->Left(), PicMain->Top(), Width(), Height());
    MouseHeld = false;
}

void frmMain::mouseMoveEvent(QMouseEvent* /*event*/) { Form_MouseMove(); }

} // namespace tavimo
