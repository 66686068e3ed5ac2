// How the user chooses a colour: the panel opens below the face (inside the
// screen's available area), a swatch pressed and released anywhere, the
// preview, or the colour dialog chooses; the face follows the pointer; the
// poll watches the pointer while the panel is open; the keys.
#include "widgets/color_picker/ColorPicker.h"

#include "platform/core/ColorDialogService.h"
#include "platform/core/InputCodes.h"
#include "platform/core/Services.h"
#include "platform/core/Twips.h"
#include "widgets/color_picker/ColorBox.h"
#include "widgets/color_picker/ColorPickerPanel.h"
#include "widgets/color_picker/ComboColors.h"
#include "widgets/color_picker/ComboEdit.h"
#include "widgets/color_picker/PointerProbe.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace tavimo {

namespace {

constexpr std::int16_t kKeyF4 = InputCodes::KeyF1 + 3;
// The panel's height per list row, and its gap below the face, in twips.
constexpr int kRowTwips = 300;
constexpr int kGapTwips = 21;

bool ignoredFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// One pixel up and to the left of a swatch: where its frames go.
QPoint frameSpot(const QWidget& swatch) { return swatch.pos() - QPoint(1, 1); }

} // namespace

void ColorPicker::buildPanel()
{
    panel_ = new ColorPickerPanel(this);
    panel_->setBackColor(listColor_);
    panel_->swatchHovered = [this](int index) { swatchHovered(index); };
    panel_->swatchPressed = [this](int index) { swatchPressed(index); };
    panel_->swatchReleased = [this](int index) { swatchReleased(index); };
    panel_->partHovered = [this] { panel_->hideHoverFrame(); };
    panel_->previewReleased = [this] { previewReleased(); };
    panel_->moreColorClicked = [this] { moreColorClicked(); };
    panel_->clicked = [this] {
        if (newIndex_ > 0)
            takeItem();
    };
    connect(panel_->scrollBar(), &QScrollBar::actionTriggered, this, [this] { PaintListRows(); });
}

bool ColorPicker::isDropped() const { return panel_->isVisible(); }

void ColorPicker::onMouseDown(std::int16_t button, std::int16_t /*shift*/, float /*x*/, float /*y*/)
{
    pressCombo(button);
}

void ColorPicker::onMouseMove(std::int16_t /*button*/, std::int16_t /*shift*/, float x, float /*y*/)
{
    applyPointer(static_cast<int>(x));
}

void ColorPicker::pressCombo(std::int16_t button)
{
    if (!isDropped() && button == InputCodes::LeftButton)
        openPanel();
    else
        closeFromCombo();
}

void ColorPicker::closeFromCombo()
{
    PaintCombo(appearanceCombo_, StateHot);
    hot_ = true;
    outsideClick_ = false;
}

void ColorPicker::openPanel()
{
    outsideClick_ = true;
    hotRow_ = -1;
    keyboardRow_ = ListIndex();
    prepareListScroll();
    closingLock_ = false;
    pollTimer_.stop();

    const std::int32_t shown = NumberItemsToShow();
    const std::int32_t count = ListCount();
    int heightTwips = 2010;
    if (count > shown)
        heightTwips = shown * kRowTwips;
    else if (count >= 1)
        heightTwips = count * kRowTwips;
    panel_->resize(ColorPickerPanel::Width, std::max(1, twipsToPixels(heightTwips)));
    panel_->setColorPartsVisible(count < 1);
    placePanel();

    PaintCombo(appearanceCombo_, StateDropped);
    const int look = appearanceCombo_;
    if (look == 2 || look == 8 || (look == 3 && xpAppearance_ != 7))
        PaintCombo(look, StateNormal);

    QScrollBar& scroll = *panel_->scrollBar();
    scroll.setGeometry(width() - 16, 1, 16, std::max(1, panel_->height() - 1));
    scroll.setVisible(newIndex_ > 0 && shown < MaxListLength());
    PaintListRows();
    panel_->show();
    pollTimer_.start();
}

void ColorPicker::placePanel()
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QSize size = panel_->size();
    QPoint place(origin.x(), origin.y() + height() + twipsToPixels(kGapTwips));
    // A panel that would run past the screen's edge could not be reached:
    // it opens above the face when there is no room below, and is kept
    // inside the available area.
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        if (place.y() + size.height() > area.bottom() + 1 && origin.y() - size.height() - 1 >= area.top())
            place.setY(origin.y() - size.height() - 1);
        place.setX(
            std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        place.setY(
            std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    panel_->move(place);
}

void ColorPicker::hidePanel()
{
    pollTimer_.stop();
    if (panel_ != nullptr)
        panel_->hide();
}

void ColorPicker::Taking()
{
    if (newIndex_ > 0) {
        takeItem();
        return;
    }
    PaintCombo(appearanceCombo_, StateNormal);
    panel_->scrollBar()->hide();
    followPointer();
}

void ColorPicker::followPointer()
{
    hot_ = false;
    if (underMouse() && Enabled() && isEnabled() && !isDropped()) {
        PaintCombo(appearanceCombo_, StateHot);
        hot_ = true;
    }
}

void ColorPicker::swatchHovered(int index)
{
    const ColorBox* swatch = panel_->swatch(index);
    if (swatch == nullptr)
        return;
    panel_->preview()->setColor(swatch->color());
    panel_->showHoverFrame(frameSpot(*swatch));
}

void ColorPicker::swatchPressed(int index)
{
    if (const ColorBox* swatch = panel_->swatch(index))
        panel_->moveSelectionFrame(frameSpot(*swatch));
}

void ColorPicker::swatchReleased(int index)
{
    const ColorBox* swatch = panel_->swatch(index);
    if (swatch == nullptr)
        return;
    backColor_ = swatch->color();
    panel_->preview()->setColor(backColor_);
    lastSwatch_ = index;
    Taking();
    raiseSelectionMade();
}

void ColorPicker::previewReleased()
{
    // The preview's colour is a choice like any other: it is stored as a
    // plain colour (before any hover the preview holds a system colour code)
    // and the windows hear of it, so the object gets the colour the face shows.
    backColor_ = ComboColors::translated(panel_->preview()->color());
    Taking();
    raiseSelectionMade();
}

void ColorPicker::moreColorClicked()
{
    Taking();
    ColorDialogService* dialog = services().colorDialog;
    if (dialog == nullptr)
        return;
    const QPointer<ColorPicker> self(this);
    const std::optional<std::uint32_t> chosen = dialog->choose(dialogColor_);
    if (!self || !chosen)
        return;
    dialogColor_ = *chosen;
    setBackColor(*chosen);
    panel_->preview()->setColor(backColor_);
    panel_->hideHoverFrame();
    // Hidden for good: later presses only move it.
    panel_->setSelectionFrameVisible(false);
    raiseSelectionMade();
}

bool ColorPicker::raiseSelectionMade() { return SelectionMade.raise(); }

void ColorPicker::pollTick()
{
    const bool over = IsMouseOverCombo();
    if (over && !isDropped()) {
        if (!hot_)
            PaintCombo(appearanceCombo_, StateHot);
        hot_ = true;
    } else if (hot_ && !isDropped()) {
        RepaintState();
        hot_ = false;
    }
    // A closed face follows the pointer by its enter and leave events.
    if (!isDropped())
        pollTimer_.stop();
}

bool ColorPicker::IsMouseOverCombo()
{
    const QPoint cursor = probe_->position();
    const Qt::MouseButtons buttons = probe_->buttons();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    applyPointer(cursor.x() - origin.x());
    const bool inside = cursor.x() >= origin.x() && cursor.x() <= origin.x() + width()
        && cursor.y() >= origin.y() && cursor.y() <= origin.y() + height();
    if (inside) {
        outsideClick_ = false;
        return true;
    }
    const bool left = buttons.testFlag(Qt::LeftButton);
    const bool right = buttons.testFlag(Qt::RightButton);
    if ((left || (right && !outsideClick_)) && hotRow_ >= 0 && !closingLock_) {
        outsideClick_ = true;
        hidePanel();
    }
    return false;
}

void ColorPicker::applyPointer(int x)
{
    surface().setMousePointer(mousePointer_);
    const bool overArrow = x > width() - 18 && x < width();
    surface().setMouseIcon(overArrow ? mouseIcon_.image() : QImage());
}

void ColorPicker::enterEvent(QEnterEvent* event)
{
    HostControl::enterEvent(event);
    if (!Enabled() || !isEnabled())
        return;
    outsideClick_ = false;
    if (isDropped())
        return;
    if (!hot_)
        PaintCombo(appearanceCombo_, StateHot);
    hot_ = true;
}

void ColorPicker::leaveEvent(QEvent* event)
{
    HostControl::leaveEvent(event);
    if (!hot_ || isDropped())
        return;
    hot_ = false;
    RepaintState();
}

void ColorPicker::onKeyDown(std::int16_t& keyCode, std::int16_t& /*shift*/)
{
    switch (keyCode) {
    case InputCodes::KeyReturn:
        if (isDropped())
            closeFromCombo();
        break;
    case kKeyF4:
        pressCombo(InputCodes::LeftButton);
        break;
    case InputCodes::KeyUp:
    case InputCodes::KeyDown:
    case InputCodes::KeyPageUp:
    case InputCodes::KeyPageDown:
    case InputCodes::KeyHome:
    case InputCodes::KeyEnd:
        listKey(keyCode);
        break;
    default:
        break;
    }
}

void ColorPicker::onLostFocus() { controlLostFocus(Qt::OtherFocusReason); }

void ColorPicker::controlLostFocus(Qt::FocusReason reason)
{
    if (ignoredFocusReason(reason))
        return;
    // The focus moving between the chooser and its own edit field stays inside.
    const QWidget* next = QApplication::focusWidget();
    if (next != nullptr && (next == this || isAncestorOf(next)))
        return;
    RepaintState();
}

} // namespace tavimo
