#pragma once

#include "imaging/bitmap/StdPicture.h"
#include "platform/core/Event.h"
#include "platform/host/HostControl.h"
#include "widgets/color_picker/ComboCanvas.h"
#include "widgets/color_picker/ComboItem.h"

#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QLineEdit;

namespace tavimo {

class ColorPickerPanel;
class ComboEdit;
class PointerProbe;
class StdFont;

// Why a list member refused its index.
enum class ListError : std::uint8_t {
    None,
    IndexOutOfRange, // not a slot of the list (List, ChangeItem) or past its last item (ListIndex)
};

std::string_view ListErrorText(ListError error);

// The text of a list item, or the error raised in its place.
struct ListEntry {
    QString text;
    ListError error = ListError::None;
    bool ok() const { return error == ListError::None; }
};

// The colour chooser of every dialog and of the property panel: a one-line
// combo whose face shows the chosen colour, with a drop-down panel of 48
// swatches, a preview and a "More Color..." button that opens the colour
// dialog of services(). The chosen colour is BackColor: writing it shows it at
// once and raises nothing; a colour the user chooses raises SelectionMade,
// with BackColor already holding it and the panel closed.
//
// The chooser is built on a general owner-drawn combo: it draws its closed
// face in one of 20 looks (AppearanceCombo; the windows use look 3, scheme 1),
// and keeps a list of text items that no window fills, so the panel always
// shows the swatches.
//
// Colours are 0x00BBGGRR. Every colour property stores what it is given
// translated: system colour codes as the plain colour they name now, and a
// value that names no colour as black. Property writes store, then (where the
// member says) repaint the face in the current state, which closes an open
// panel, report the change under the property's bag key and refresh.
//
// The hover look of the closed face follows the pointer entering and leaving
// it; the 15 ms poll (tmrFocus) runs only while the panel is open, so a closed
// chooser keeps no timer.
//
// Aspects: ColorPicker.cpp (life cycle, properties), ColorPicker_Persist.cpp
// (property bag), ColorPicker_Panel.cpp (opening, choosing, the poll, mouse
// and keys), ColorPicker_Paint.cpp (the face: common steps, look 3, text and
// item pictures), ColorPicker_Looks.cpp (the other looks), ColorPicker_List.cpp
// (the item list, auto-complete and list rows).
class ColorPicker : public HostControl {
    Q_OBJECT

public:
    // States of the face.
    enum FaceState : int { StateNormal = 1, StateHot = 2, StateDropped = 3, StateDisabled = -1 };
    static constexpr int PollInterval = 15; // ms

    explicit ColorPicker(QWidget* parent = nullptr);
    ~ColorPicker() override;

    // --- Public members in their order -----------------------------------

    // Kept in the image part, which lies outside the face: never seen.
    const StdPicture& Picture() const { return picture_; }
    void setPicture(const StdPicture& picture);
    // Of the list rows' text: 0 left, 1 right, 2 centred.
    std::int16_t Alignment() const { return alignment_; }
    void setAlignment(std::int16_t alignment);
    // 1 ... 20; 0 or less is stored as 1. A look above 20 draws only the
    // parts common to every look.
    std::int16_t AppearanceCombo() const { return appearanceCombo_; }
    void setAppearanceCombo(std::int16_t look);
    std::uint32_t ArrowColor() const { return arrowColor_; }
    void setArrowColor(std::uint32_t color);
    bool AutoCompleteWord() const { return autoCompleteWord_; }
    void setAutoCompleteWord(bool on);
    // The chosen colour. A write closes an open panel and raises nothing.
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t color);
    // The colour of disabled text, as stored; it is painted lightened by 94.
    std::uint32_t DisabledColor() const { return disabledColor_; }
    void setDisabledColor(std::uint32_t color);
    const StdPicture& DisabledPictureUser() const { return disabledPicture_; }
    void setDisabledPictureUser(const StdPicture& picture);
    // Enabled() is the host's own flag. A disabled chooser is drawn greyed
    // and cannot be opened.
    void setEnabled(bool on);
    const StdPicture& FocusPictureUser() const { return focusPicture_; }
    void setFocusPictureUser(const StdPicture& picture);
    // The kept font; its name is the edit field's and the face text's.
    const std::shared_ptr<StdFont>& Font() const { return font_; }
    // Copies name, size and styles of font into the kept font object (an
    // attribute it refuses is skipped); none changes nothing.
    void setFont(const StdFont* font);
    std::uint32_t GradientColor1() const { return gradientColor1_; }
    void setGradientColor1(std::uint32_t color);
    std::uint32_t GradientColor2() const { return gradientColor2_; }
    void setGradientColor2(std::uint32_t color);
    std::uint32_t HighLightBorderColor() const { return highLightBorderColor_; }
    void setHighLightBorderColor(std::uint32_t color);
    std::uint32_t HighLightColorText() const { return highLightColorText_; }
    void setHighLightColorText(std::uint32_t color);
    const StdPicture& HighLightPictureUser() const { return highLightPicture_; }
    void setHighLightPictureUser(const StdPicture& picture);
    // "" when the index is not an item.
    QString ItemTag(std::int32_t ListIndex) const;
    // Also the panel's back colour.
    std::uint32_t ListColor() const { return listColor_; }
    void setListColor(std::uint32_t color);
    // The number of items; -1 when the list has never held one or was cleared.
    std::int32_t ListCount() const { return newIndex_ > 0 ? newIndex_ : -1; }
    // The selected item (-1 for none). Reading it with an item selected
    // writes that item's text into Text again.
    std::int32_t ListIndex();
    // 1 ... newIndex selects that item and writes its text into Text; -1
    // applies the selection again; other values below 1 change nothing.
    ListError setListIndex(std::int32_t value);
    // A stored value below 0 reads as ListCount.
    std::int32_t MaxListLength() const;
    // Stores a value in 1 ... ListCount, else ListCount.
    void setMaxListLength(std::int32_t value);
    const StdPicture& MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const StdPicture& icon) { mouseIcon_ = icon; }
    // Shown over the face while the panel is open (ControlSurface codes).
    std::int16_t MousePointer() const { return mousePointer_; }
    void setMousePointer(std::int16_t code) { mousePointer_ = code; }
    // The item count when above 0, else -1.
    std::int32_t newIndex() const { return ListCount(); }
    std::uint32_t NormalBorderColor() const { return normalBorderColor_; }
    void setNormalBorderColor(std::uint32_t color);
    const StdPicture& NormalPictureUser() const { return normalPicture_; }
    void setNormalPictureUser(const StdPicture& picture);
    // A stored value below 0 is first replaced (7 when MaxListLength is above
    // 8, else MaxListLength) and the replacement stored.
    std::int32_t NumberItemsToShow();
    // Stores a value in 2 ... MaxListLength - 1, else MaxListLength - 8 when
    // MaxListLength is above 8, else ListCount.
    void setNumberItemsToShow(std::int32_t value);
    std::uint32_t SelectBorderColor() const { return selectBorderColor_; }
    void setSelectBorderColor(std::uint32_t color);
    std::uint32_t SelectListBorderColor() const { return selectListBorderColor_; }
    void setSelectListBorderColor(std::uint32_t color);
    std::uint32_t SelectListColor() const { return selectListColor_; }
    void setSelectListColor(std::uint32_t color);
    // 0: the edit field is shown and can be typed in; 1: list style, the
    // text is drawn on the face.
    std::int16_t style() const { return style_; }
    void setStyle(std::int16_t style);
    // The edit field's text.
    QString Text() const;
    void setText(const QString& text);
    // Colour scheme of look 3, 1 ... 7.
    std::int16_t XpAppearance() const { return xpAppearance_; }
    void setXpAppearance(std::int16_t scheme);

    // Appends an item. Its number is IndexItem when that lies in 1 ...
    // newIndex - 1 and no item has it, else newIndex; a disabled item's text
    // is painted in the disabled colour.
    void AddItem(const QString& Item, std::uint32_t ColorTextItem = 0, const StdPicture& ImageItem = {},
                 bool EnabledItem = true, const QString& ToolTipTextItem = {}, std::int32_t IndexItem = 0,
                 const QString& ItemTag = {}, const StdPicture& MouseIcon = {}, bool SeparatorLine = false);
    // Overwrites slot Index (0 ... newIndex); the number changes only to a
    // free one in 1 ... newIndex - 1. Nothing is repainted.
    ListError ChangeItem(std::int32_t Index, const QString& Item, std::uint32_t ColorTextItem = 0,
                         const StdPicture& ImageItem = {}, bool EnabledItem = true,
                         const QString& ToolTipTextItem = {}, std::int32_t IndexItem = 0,
                         const QString& ItemTag = {}, const StdPicture& MouseIcon = {},
                         bool SeparatorLine = false);
    // Empties the list; the selection, Text and MaxListLength stay.
    void Clear();
    // The first item whose text matches, else -1. Compare 0: contains,
    // ignoring case; 1: equal ignoring case; 2: equal. An empty text or
    // another Compare gives -1.
    std::int32_t FindItemText(const QString& Text, std::int32_t Compare) const;
    // A one-line credit followed by the current year and a full stop.
    QString GetControlVersion() const;
    // An index that is not an item is ignored.
    void ItemEnabled(std::int32_t ListIndex, bool ItemEnabled);
    // Makes slot ListIndex (0 ... newIndex) the hot row and the selection and
    // repaints the face, which then shows it; Text is not changed.
    ListEntry List(std::int32_t ListIndex);
    // 1 ascending, 2 descending by exact text; any other value nothing. Item
    // numbers stay with their positions; the selection is not adjusted.
    void OrderList(std::int32_t Order);
    // Removes item Index; an index that is not an item changes nothing.
    void RemoveItem(std::int32_t Index);

    // Events, numbered in declaration order.
    // A list item was taken: its text and its slot. Never with an empty list.
    tavimo::Event<1, QString, std::int32_t> Click;
    // The user chose a colour; BackColor holds it and the panel is closed.
    tavimo::Event<2> SelectionMade;

    // --- Painting, and what it leaves for the next paint ------------------

    // Draws the face in a look and a state (FaceState); every state but 3
    // hides the panel.
    void PaintCombo(int look, int state);
    // The current look, in state 1 when enabled, else -1.
    void RepaintState();
    // The arrow-button rectangle recorded by the last paint (empty before).
    GdiRect arrowButtonRect() const { return buttonRect_; }
    std::uint32_t frameColor() const { return frameColor_; }
    // The colour the panel is framed in when it opens; black before any paint.
    std::uint32_t panelBorderColor() const { return panelBorderColor_; }

    // --- What the panel holds, for the windows and tests ------------------

    ColorPickerPanel& panel() { return *panel_; }
    bool isDropped() const;
    bool isHot() const { return hot_; }
    bool isPolling() const { return pollTimer_.isActive(); }
    // The swatch of the last choice (0 at start); it sets the face's text colour.
    int lastSwatch() const { return lastSwatch_; }
    // The colour the dialog starts from: the one it last returned here.
    std::uint32_t dialogColor() const { return dialogColor_; }
    QLineEdit& editField();
    // The probe the poll reads; none puts the desktop's back.
    void setPointerProbe(PointerProbe* probe);

protected:
    void onInitProperties() override;
    void onReadProperties(const PropertyBag& bag) override;
    void onWriteProperties(PropertyBag& bag) override;
    void onResize() override;
    void onShow() override;
    void onHide() override;
    void onTerminate() override;
    void onAmbientChanged(const QString& name) override;
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onKeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
    void onLostFocus() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // ColorPicker.cpp
    // Repaints (when asked), reports the change and refreshes.
    void changed(const char* bagKey, bool repaint);
    void setColorProperty(std::uint32_t& field, std::uint32_t color, const char* bagKey, bool repaint);
    void setPictureProperty(StdPicture& field, const StdPicture& picture, const char* bagKey, bool repaint);
    // The disabled colour as the face and the rows paint it.
    std::uint32_t disabledPaintColor() const;
    void applyEditFont(const QString& name);

    // ColorPicker_Panel.cpp
    void buildPanel();
    void pressCombo(std::int16_t button);
    void closeFromCombo();
    void openPanel();
    void placePanel();
    void hidePanel();
    // The common end of every choice: the panel closes.
    void Taking();
    void swatchHovered(int index);
    void swatchPressed(int index);
    void swatchReleased(int index);
    void previewReleased();
    void moreColorClicked();
    void pollTick();
    bool IsMouseOverCombo();
    // The pointer and, over the arrow strip, the mouse icon; x in pixels of the face.
    void applyPointer(int x);
    // Paints the hot look when the pointer is over the closed face.
    void followPointer();
    void controlLostFocus(Qt::FocusReason reason);
    // Stops the work of a raise whose handler destroyed the chooser.
    bool raiseSelectionMade();

    // ColorPicker_Paint.cpp
    void ensureMinimumSize(int look);
    void placeEditField(int state, std::uint32_t backColor);
    void paintLook3(ComboCanvas& canvas, int state);
    void paintTextAndPicture(int look);
    void chooseNextTextColor();
    void showEditTextColor(bool disabled);
    // Draws picture over backColor at target of image, greyed when disabled.
    void DrawItemPicture(QImage& image, const StdPicture& picture, const QRect& target,
                         std::uint32_t backColor, bool disabled) const;

    // ColorPicker_Looks.cpp
    void paintLook(ComboCanvas& canvas, int look, int state);
    void paintFlat(ComboCanvas& canvas, int state);
    void paintSunken(ComboCanvas& canvas, int state);
    void paintStandard(ComboCanvas& canvas, int state);
    void paintThin(ComboCanvas& canvas, int state);
    void paintGradient(ComboCanvas& canvas, int state);
    void paintGlossy(ComboCanvas& canvas, int state);
    void paintFramed(ComboCanvas& canvas, int state);
    void paintPale(ComboCanvas& canvas, int state);
    void paintPictures(ComboCanvas& canvas, int state);
    void paintBevel(ComboCanvas& canvas, int state);
    void paintRound(ComboCanvas& canvas, int state);
    void paintGradientButton(ComboCanvas& canvas, int look, int state);
    void paintSpin(ComboCanvas& canvas, int state);
    void paintLight(ComboCanvas& canvas, int state);
    void paintLineGradient(ComboCanvas& canvas, int look, int state);
    void paintMixed(ComboCanvas& canvas, int state);
    // The border colour of looks that use the three border colours by state.
    std::uint32_t borderByState(int state, std::uint32_t disabled) const;

    // ColorPicker_List.cpp
    bool isItem(std::int32_t index) const { return index >= 1 && index <= newIndex_; }
    bool IndexItemInUse(std::int32_t number) const;
    // Every field but the number; a picture marks the list as having pictures.
    void setItemFields(ComboItem& item, const QString& Item, std::uint32_t ColorTextItem,
                       const StdPicture& ImageItem, bool EnabledItem, const QString& ToolTipTextItem,
                       const QString& ItemTag, const StdPicture& MouseIcon, bool SeparatorLine);
    std::int32_t SelectItemIndex(std::int32_t value);
    void SwapItems(ComboItem& a, ComboItem& b);
    void takeItem();
    void prepareListScroll();
    void PaintListRows();
    void listKey(std::int16_t keyCode);
    void autoComplete();

    // Properties.
    StdPicture picture_;
    std::int16_t alignment_ = 0;
    std::int16_t appearanceCombo_ = 1;
    std::uint32_t arrowColor_ = 0xC56A31;
    bool autoCompleteWord_ = false;
    std::uint32_t backColor_ = 0xFFFFFF;
    std::uint32_t disabledColor_ = 0x808080;
    StdPicture disabledPicture_;
    StdPicture focusPicture_;
    std::shared_ptr<StdFont> font_;
    std::uint32_t gradientColor1_ = 0xFF90FF;
    std::uint32_t gradientColor2_ = 0xC0E0FF;
    std::uint32_t highLightBorderColor_ = 0xC56A31;
    std::uint32_t highLightColorText_ = 0xFFFFFF;
    StdPicture highLightPicture_;
    std::uint32_t listColor_ = 0xFFFFFF;
    std::int32_t maxListLength_ = 10;
    StdPicture mouseIcon_;
    std::int16_t mousePointer_ = 0;
    std::uint32_t normalBorderColor_ = 0xDEEDEF;
    StdPicture normalPicture_;
    std::int32_t numberItemsToShow_ = 7;
    std::uint32_t selectBorderColor_ = 0xC56A31;
    std::uint32_t selectListBorderColor_ = 0x6B2408;
    std::uint32_t selectListColor_ = 0xC56A31;
    std::int16_t style_ = 0;
    std::int16_t xpAppearance_ = 1;

    // The item list: slot 0 is never an item; items are slots 1 ... newIndex_.
    std::vector<ComboItem> items_;
    std::int32_t newIndex_ = 0;
    std::int32_t selected_ = 0; // 0 or -1 for none
    std::int32_t hotRow_ = -1;  // set only by ListIndex and List; -1 after opening
    std::int32_t keyboardRow_ = 0;
    bool anyPicture_ = false;
    QString longestText_;
    bool closingLock_ = false; // set once list rows are painted
    bool completing_ = false;

    // The panel and the face.
    ComboEdit* txtCombo_ = nullptr;
    ColorPickerPanel* panel_ = nullptr;
    QTimer pollTimer_;
    PointerProbe* probe_ = nullptr;
    bool hot_ = false;
    bool outsideClick_ = false;
    int lastSwatch_ = 0;
    std::uint32_t dialogColor_ = 0;
    // The text colour of the enabled face, as the last choice left it.
    std::uint32_t editTextColor_ = 0;
    GdiRect buttonRect_;
    std::uint32_t frameColor_ = 0;
    std::uint32_t panelBorderColor_ = 0;
};

} // namespace tavimo
