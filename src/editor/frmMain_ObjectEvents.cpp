// The objects' mouse and keys: a press selects the object and starts its
// drag, a move drags it (or, with an add tool armed, draws a band over a
// picture, a shape or a calendar), a release shows the handles, enables the
// object commands and pops up the Edit menu on the right button; the arrow
// keys nudge the selection by 10 twips; a resize keeps the object's least
// size and shows it on the panel; a double click opens the object's editor.
// A calendar takes the mouse through the drag overlay laid over it.
#include "editor/frmMain.h"

#include "editor/CanvasRules.h"
#include "editor/MainWindowLink.h"
#include "editor/ObjectEditorLink.h"
#include "editor/PageOverlay.h"
#include "platform/core/FileDialogService.h"
#include "platform/core/InputCodes.h"
#include "platform/core/Services.h"
#include "platform/core/Twips.h"
#include "platform/core/vb.h"

#include <QAction>
#include <QPointer>

#include <algorithm>

namespace tavimo {

using CanvasRules::wholeTwips;

namespace {

using Box = MainWindowLink::GeometryBox;

constexpr std::int16_t MovePointer = 5;
constexpr float TextLeast = 100;
constexpr float CalendarLeast = 1000;

float whole(float twips) { return static_cast<float>(wholeTwips(twips)); }

// The control reports the mouse from its first whole pixel, which its exact
// place (twips) only comes near; the handlers take it from the exact place,
// so that a dragged object keeps the press point under the pointer.
float fromLeft(const HostControl& object, float x) { return x + pixelsToTwips(object.x()) - object.Left(); }
float fromTop(const HostControl& object, float y) { return y + pixelsToTwips(object.y()) - object.Top(); }

// Status panel 4 while the object is pressed.
QString selectedText(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Label:
        return QStringLiteral("Selected Object:") + QStringLiteral(" Custom Text ");
    case ObjectKind::LabelClassic:
        return QStringLiteral("Selected Object:") + QStringLiteral(" Text ");
    case ObjectKind::Pic:
        return QStringLiteral("Selected Object: ") + QStringLiteral("Picture");
    case ObjectKind::Shape:
        return QStringLiteral("Selected Object:") + QStringLiteral(" Shape ");
    case ObjectKind::Calendar:
        break;
    }
    return QStringLiteral("Selected Object: ") + QStringLiteral("Calendar");
}

void setPointer(ObjectKind kind, HostControl& object, std::int16_t code)
{
    switch (kind) {
    case ObjectKind::Calendar:
        static_cast<tavimo::PCalendar&>(object).setMousePointer(code);
        break;
    case ObjectKind::Label:
        static_cast<tavimo::Label&>(object).setMousePointer(code);
        break;
    case ObjectKind::LabelClassic:
        static_cast<tavimo::LabelAngle&>(object).setMousePointer(code);
        break;
    case ObjectKind::Pic:
        static_cast<tavimo::ZuImage&>(object).setMousePointer(code);
        break;
    case ObjectKind::Shape:
        static_cast<tavimo::ZuShape&>(object).setMousePointer(code);
        break;
    }
}

// One dimension per resize; the correction's own resize sees to the other.
void keepLeastSize(HostControl& object, float least)
{
    if (object.Width() < least)
        object.setWidth(least);
    else if (object.Height() < least)
        object.setHeight(least);
}

void selectZOrderEntry(ZOrderList& list, const QString& name)
{
    for (int i = 0; i <= list.ListCount(); ++i)
        if (list.List(i) == name)
            list.setListIndex(i);
}

} // namespace

void frmMain::connectObjectEvents(ObjectKind kind, HostControl& element, int index)
{
    const auto connectMouse = [this, kind, index](auto& control) {
        control.MouseDown.connect(this, [this, kind, index](auto button, auto, auto x, auto y) {
            object_MouseDown(kind, index, button, x, y);
        });
        control.MouseMove.connect(this, [this, kind, index](auto button, auto, auto x, auto y) {
            object_MouseMove(kind, index, button, x, y);
        });
        control.MouseUp.connect(this, [this, kind, index](auto button, auto, auto x, auto y) {
            object_MouseUp(kind, index, button, x, y);
        });
    };
    const auto connectRest = [this, kind, index](auto& control) {
        control.KeyDown.connect(
            this, [this, kind, index](auto& keyCode, auto&) { object_KeyDown(kind, index, keyCode); });
        control.Resize.connect(this, [this, kind, index] { object_Resize(kind, index); });
    };
    const auto connectDblClick = [this, kind, index](auto& control) {
        control.DblClick.connect(this, [this, kind, index](auto...) { object_DblClick(kind, index); });
    };
    switch (kind) {
    case ObjectKind::Label: {
        auto& text = static_cast<tavimo::Label&>(element);
        connectMouse(text);
        connectRest(text);
        connectDblClick(text);
        break;
    }
    case ObjectKind::LabelClassic: {
        auto& text = static_cast<tavimo::LabelAngle&>(element);
        connectMouse(text);
        connectRest(text);
        connectDblClick(text);
        break;
    }
    case ObjectKind::Pic: {
        auto& picture = static_cast<tavimo::ZuImage&>(element);
        connectMouse(picture);
        connectRest(picture);
        connectDblClick(picture);
        break;
    }
    case ObjectKind::Shape:
        connectMouse(static_cast<tavimo::ZuShape&>(element));
        connectRest(static_cast<tavimo::ZuShape&>(element));
        break;
    case ObjectKind::Calendar: {
        // Presses, releases and double clicks go through the overlay.
        auto& calendar = static_cast<tavimo::PCalendar&>(element);
        calendar.Click.connect(this, [this, index] { PCalendar1_Click(index); });
        calendar.MouseMove.connect(this, [this, index](auto&&...) { PCalendar1_Click(index); });
        connectRest(calendar);
        break;
    }
    }
}

void frmMain::object_MouseDown(ObjectKind kind, int index, std::int16_t /*Button*/, float X, float Y)
{
    const QPointer<HostControl> object = elementOf(kind, index);
    if (!object)
        return;
    const QString n = QString::number(index);
    switch (kind) {
    case ObjectKind::Label:
    case ObjectKind::LabelClassic:
        lblObjectType.setText(kindWord(kind));
        lblValue.setText(n);
        break;
    case ObjectKind::Pic:
        // Through "" so that the kind's handler runs also when it was "Pic".
        lblObjectType.setText(QString());
        lblObjectType.setText(kindWord(kind));
        lblValue.setText(n);
        break;
    case ObjectKind::Shape:
        lblValue.setText(n);
        lblObjectType.setText(kindWord(kind));
        break;
    case ObjectKind::Calendar:
        return;
    }
    MouseHeld = true;
    PressX = wholeTwips(fromLeft(*object, X));
    PressY = wholeTwips(fromTop(*object, Y));
    if (object)
        setPointer(kind, *object, MovePointer);
    selectZOrderEntry(LstZOrder, zOrderName(kind, index));
    if (kind == ObjectKind::Pic)
        SendPicProperties();
    if (kind == ObjectKind::Shape)
        SendShapeProperties();
    if (kind != ObjectKind::Pic) {
        PlaceSelectionHandles();
        HideSelectionHandles();
    }
    mainWindow().setStatusPanel(4, selectedText(kind));
    mainWindow().setObjectListText(displayName(kind, index));
    if (kind == ObjectKind::Label || kind == ObjectKind::LabelClassic)
        HideSelectionHandles();
    if (kind == ObjectKind::Pic) {
        lblValue.setText(n);
        PlaceSelectionHandles();
        HideSelectionHandles();
    }
    // Pictures and shapes hand a band drawn over them to the release.
    if (kind == ObjectKind::Pic || kind == ObjectKind::Shape)
        parkBand();
    refreshAids();
}

void frmMain::object_MouseMove(ObjectKind kind, int index, std::int16_t Button, float pointerX,
                               float pointerY)
{
    HostControl* object = elementOf(kind, index);
    if (object == nullptr || kind == ObjectKind::Calendar)
        return;
    const float X = whole(fromLeft(*object, pointerX));
    const float Y = whole(fromTop(*object, pointerY));
    const bool text = kind == ObjectKind::Label || kind == ObjectKind::LabelClassic;
    const bool leftAlone = Button == InputCodes::LeftButton;
    const bool armed = CanvasRules::anyToolArmed(mainWindow());
    if (kind != ObjectKind::Shape || (leftAlone && !armed))
        CalendarMove.Visible = false;
    MoveX = wholeTwips(X - float(PressX));
    MoveY = wholeTwips(Y - float(PressY));
    MoveX = wholeTwips(object->Left() + X);
    Line6.X1 = float(MoveX);
    Line6.X2 = float(MoveX);
    // Texts follow any button; pictures and shapes the left button alone,
    // and with a tool armed that button draws a band instead.
    const bool drag = MouseHeld && (text || (leftAlone && !armed));
    if (drag) {
        object->Move(object->Left() + X - float(PressX), object->Top() + Y - float(PressY));
        mainWindow().setStatusPanel(5, CanvasRules::positionText(object->Left(), object->Top()));
    } else if (!text && leftAlone && armed) {
        setPointer(kind, *object, 0);
        bandOverObject(object->Left(), object->Top(), X, Y);
    }
    refreshAids();
}

// The outline around the rectangle between the press and the pointer, given
// to the band for the release; a pointer on the press point's row or column
// draws none.
void frmMain::bandOverObject(float left, float top, float X, float Y)
{
    for (PageAid& strip : PicLine)
        strip.Visible = true;
    if (X == float(PressX) || Y == float(PressY))
        return;
    const float x0 = left + float(PressX);
    const float y0 = top + float(PressY);
    const float x1 = left + X;
    const float y1 = top + Y;
    layOutline(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
    Shape1.Left = PicLine[0].Left;
    Shape1.Top = PicLine[0].Top;
    Shape1.Height = PicLine[1].Height;
    Shape1.Width = PicLine[3].Width;
}

void frmMain::enableObjectCommands()
{
    for (QAction* command : {mnuDeleet, mnuCopy, mnuCut, mnuSendToBack, mnuSendToFront})
        command->setEnabled(true);
    using Button = MainWindowLink::Button;
    for (const Button button : {Button::cmdDelete, Button::CmdCopy, Button::cmdQuickInfo})
        mainWindow().setButtonEnabled(button, true);
}

void frmMain::object_MouseUp(ObjectKind kind, int index, std::int16_t Button, float pointerX, float pointerY)
{
    QPointer<HostControl> object = elementOf(kind, index);
    if (!object || kind == ObjectKind::Calendar)
        return;
    const float X = fromLeft(*object, pointerX);
    const float Y = fromTop(*object, pointerY);
    MouseHeld = false;
    if (kind == ObjectKind::Pic || kind == ObjectKind::Shape)
        ShowSelectionHandles();
    setPointer(kind, *object, 0);
    PlaceSelectionHandles();
    ShowSelectionHandles();
    if (kind == ObjectKind::Label)
        SendLabelProperties();
    else if (kind == ObjectKind::LabelClassic)
        SendLabelClassicProperties();
    if (!object)
        return;
    enableObjectCommands();
    mnuLine11->setVisible(kind != ObjectKind::Shape);
    // Where a Paste from the pop-up puts its copy.
    if (kind != ObjectKind::Pic || Button == InputCodes::RightButton) {
        MoveX = wholeTwips(object->Left() + X);
        MoveY = wholeTwips(object->Top() + Y);
    }
    if (kind == ObjectKind::Pic) {
        mainWindow().setGeometryBox(Box::txtHeight, vb::singleText(object->Height()));
        mainWindow().setGeometryBox(Box::TxtWidth, vb::singleText(object->Width()));
        mainWindow().setGeometryBox(Box::txtTop, vb::singleText(object->Top()));
        mainWindow().setGeometryBox(Box::txtLeft, vb::singleText(object->Left()));
    }
    refreshAids();
    if (Button == InputCodes::RightButton)
        PopupMenu(*mnuEdit);
    if (kind == ObjectKind::Shape)
        BringHandlesToFront();
    if (Button == InputCodes::LeftButton && (kind == ObjectKind::Pic || kind == ObjectKind::Shape))
        CreateFromBand();
    refreshAids();
}

void frmMain::object_KeyDown(ObjectKind kind, int index, std::int16_t KeyCode)
{
    const int selectedIndex = vb::toInteger(lblValue.text()).valueOr(-1);
    if (lblObjectType.text() == kindWord(kind)) {
        if (HostControl* selected = elementOf(kind, selectedIndex)) {
            if (KeyCode == InputCodes::KeyDown)
                selected->setTop(selected->Top() + 10);
            if (KeyCode == InputCodes::KeyUp)
                selected->setTop(selected->Top() - 10);
            if (KeyCode == InputCodes::KeyRight)
                selected->setLeft(selected->Left() + 10);
            if (KeyCode == InputCodes::KeyLeft)
                selected->setLeft(selected->Left() - 10);
        }
        PlaceSelectionHandles();
    }
    // The shape tells where it stands itself; the others tell where their
    // kind's element of the selection's index stands; the calendar nothing.
    const HostControl* told = nullptr;
    if (kind == ObjectKind::Shape)
        told = elementOf(kind, index);
    else if (kind != ObjectKind::Calendar)
        told = elementOf(kind, selectedIndex);
    if (told != nullptr)
        mainWindow().setStatusPanel(5, CanvasRules::positionText(told->Left(), told->Top()));
}

// The least size goes to the object resized, whatever the selection; the
// panel shows the selected object.
void frmMain::object_Resize(ObjectKind kind, int index)
{
    HostControl* resized = elementOf(kind, index);
    if (resized == nullptr)
        return;
    const bool selectedKind = lblObjectType.text() == kindWord(kind);
    if (kind == ObjectKind::Calendar)
        keepLeastSize(*resized, CalendarLeast);
    if (!selectedKind)
        return;
    if (kind == ObjectKind::Label || kind == ObjectKind::Shape)
        keepLeastSize(*resized, TextLeast);
    if (kind != ObjectKind::Shape && kind != ObjectKind::Calendar)
        PlaceSelectionHandles();
    const HostControl* selected = elementOf(kind, vb::toInteger(lblValue.text()).valueOr(-1));
    if (selected == nullptr)
        return;
    const QString width = vb::singleText(selected->Width());
    const QString height = vb::singleText(selected->Height());
    switch (kind) {
    case ObjectKind::Label:
        mainWindow().setGeometryBox(Box::TxtWidth, width);
        mainWindow().setGeometryBox(Box::txtHeight, height);
        break;
    case ObjectKind::LabelClassic:
    case ObjectKind::Pic:
    case ObjectKind::Shape:
        mainWindow().setGeometryBox(Box::txtHeight, height);
        mainWindow().setGeometryBox(Box::TxtWidth, width);
        break;
    case ObjectKind::Calendar:
        mainWindow().setGeometryBox(Box::txtLeft, vb::singleText(selected->Left()));
        mainWindow().setGeometryBox(Box::txtTop, vb::singleText(selected->Top()));
        mainWindow().setGeometryBox(Box::TxtWidth, width);
        mainWindow().setGeometryBox(Box::txtHeight, height);
        break;
    }
}

void frmMain::object_DblClick(ObjectKind kind, int index)
{
    if (kind == ObjectKind::Label || kind == ObjectKind::LabelClassic) {
        if (objectEditors_ != nullptr)
            objectEditors_->editText(kind);
        return;
    }
    if (kind != ObjectKind::Pic)
        return;
    lblObjectType.setText(kindWord(kind));
    lblValue.setText(QString::number(index));
    cd.FileName = QString();
    cd.DialogTitle = QStringLiteral("Select a picture");
    cd.Filter = QStringLiteral("All image type (*.*) |*.png;*.jpg;*.gif;*.bmp;*.ttf;*.ico;*.cur|JPG File "
                               "|*.jpg|PNG File |*.png|GIF File |*.gif|Icon File |*.ico;*.cur|All Files "
                               "(*.*)|*.*");
    FileDialogService* dialog = services().fileDialog;
    if (dialog == nullptr)
        return;
    FileDialogRequest request;
    request.title = cd.DialogTitle;
    request.filter = cd.Filter;
    const std::optional<QString> chosen = dialog->choose(request);
    if (!chosen)
        return;
    cd.FileName = *chosen;
    // A file the picture cannot show keeps the picture and its path, so the
    // document never names a picture the page does not show.
    tavimo::ZuImage* picture = ZuImage(index);
    if (picture != nullptr && picture->LoadImage_FromFile(cd.FileName))
        setPicAddress(index, cd.FileName);
    HideSelectionHandles();
}

// --- The calendar's drag overlay -------------------------------------------

void frmMain::PCalendar1_Click(int index)
{
    const tavimo::PCalendar* calendar = PCalendar1(index);
    if (calendar == nullptr)
        return;
    CalendarMove.Left = calendar->Left();
    CalendarMove.Top = calendar->Top();
    CalendarMove.Width = calendar->Width();
    CalendarMove.Height = calendar->Height();
    pageOverlay_->bringToFront(CalendarMove);
    CalendarMove.Visible = true;
    OverlayCalendar = index;
    refreshAids();
}

void frmMain::CalendarMove_MouseDown(std::int16_t /*Button*/, float X, float Y)
{
    const int n = OverlayCalendar;
    lblValue.setText(QString::number(n));
    lblObjectType.setText(kindWord(ObjectKind::Calendar));
    MouseHeld = true;
    PressX = wholeTwips(X);
    PressY = wholeTwips(Y);
    CalendarMove.MousePointer = MovePointer;
    selectZOrderEntry(LstZOrder, zOrderName(ObjectKind::Calendar, n));
    PlaceSelectionHandles();
    HideSelectionHandles();
    mainWindow().setStatusPanel(4, selectedText(ObjectKind::Calendar));
    mainWindow().setObjectListText(displayName(ObjectKind::Calendar, n));
    if (tavimo::PCalendar* calendar = PCalendar1(n)) {
        calendar->Move(CalendarMove.Left, CalendarMove.Top);
        // The press stands for one on the calendar, which takes the keys.
        calendar->setFocus(Qt::MouseFocusReason);
    }
    HideSelectionHandles();
    parkBand();
    refreshAids();
}

void frmMain::CalendarMove_MouseMove(std::int16_t Button, float pointerX, float pointerY)
{
    const float X = whole(pointerX);
    const float Y = whole(pointerY);
    const bool leftAlone = Button == InputCodes::LeftButton;
    const bool armed = CanvasRules::anyToolArmed(mainWindow());
    MoveX = wholeTwips(X - float(PressX));
    MoveY = wholeTwips(Y - float(PressY));
    MoveX = wholeTwips(CalendarMove.Left + X);
    Line6.X1 = float(MoveX);
    Line6.X2 = float(MoveX);
    if (leftAlone && !armed) {
        // A button held over the overlay without a drag of its own: the
        // overlay gives way to a picture under the pointer.
        if (ViewCalMove.text() == QLatin1String("1") && !MouseHeld) {
            const QPointF onPage(CalendarMove.Left + X, CalendarMove.Top + Y);
            for (const int i : ZuImage.objectIndices()) {
                const HostControl* picture = ZuImage(i);
                const QRectF place(picture->Left(), picture->Top(), picture->Width(), picture->Height());
                if (picture->Visible() && place.contains(onPage)) {
                    CalendarMove.Visible = false;
                    ViewCalMove.setText(QStringLiteral("0"));
                    refreshAids();
                    return;
                }
            }
        }
        ViewCalMove.setText(QStringLiteral("1"));
        if (MouseHeld) {
            CalendarMove.Left += X - float(PressX);
            CalendarMove.Top += Y - float(PressY);
            if (tavimo::PCalendar* calendar = PCalendar1(OverlayCalendar))
                calendar->Move(CalendarMove.Left, CalendarMove.Top);
            mainWindow().setStatusPanel(5, CanvasRules::positionText(CalendarMove.Left, CalendarMove.Top));
        }
    }
    if (leftAlone && armed) {
        CalendarMove.MousePointer = 0;
        bandOverObject(CalendarMove.Left, CalendarMove.Top, X, Y);
    }
    refreshAids();
}

void frmMain::CalendarMove_MouseUp(std::int16_t Button, float X, float Y)
{
    MouseHeld = false;
    PlaceSelectionHandles();
    ShowSelectionHandles();
    CalendarMove.MousePointer = 0;
    SendCalendarProperties();
    enableObjectCommands();
    mnuLine11->setVisible(true);
    MoveX = wholeTwips(CalendarMove.Left + X);
    MoveY = wholeTwips(CalendarMove.Top + Y);
    refreshAids();
    if (Button == InputCodes::RightButton)
        PopupMenu(*mnuEdit);
    CalendarMove.Visible = false;
    if (Button == InputCodes::LeftButton)
        CreateFromBand();
    // With the overlay gone the pointer stands over the calendar again,
    // which lays the overlay at once, as its next move would: a second
    // click there is the overlay's double click.
    const QPointF released(CalendarMove.Left + X, CalendarMove.Top + Y);
    if (const tavimo::PCalendar* calendar = PCalendar1(OverlayCalendar); OverlayCalendar >= 1
        && calendar != nullptr && !calendar->isHidden()
        && QRectF(calendar->Left(), calendar->Top(), calendar->Width(), calendar->Height())
               .contains(released))
        PCalendar1_Click(OverlayCalendar);
    refreshAids();
}

void frmMain::CalendarMove_DblClick()
{
    if (objectEditors_ != nullptr)
        objectEditors_->editCalendar();
}

} // namespace tavimo
