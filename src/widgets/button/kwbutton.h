#pragma once

#include "imaging/bitmap/StdPicture.h"
#include "platform/core/Event.h"
#include "platform/host/HostControl.h"

#include <QMetaObject>
#include <QString>

#include <cstdint>
#include <memory>

class QImage;

namespace tavimo {

class StdFont;

// The push button of every window: command buttons, toolbar buttons, two-state
// tools and toggles, drawn entirely by itself into its surface's persistent
// image in one of sixteen styles (only 4, the dialog button, and 8, the
// toolbar button, paint a face; the others show the plain surface under their
// picture and caption).
//
// Sizes of the drawing are client pixels; placement is the host's, in twips.
// Colours are OLE colours. Every setter that the window may call repaints at
// once where it says so and reports the persisted property's name.
//
// A new button holds what an empty property bag reads; the container then
// places it anew (initNew) or from its design values (readProperties).
//
// Aspects: kwbutton.cpp (properties, style defaults, access key),
// kwbutton_Persist.cpp (property bag), kwbutton_Input.cpp (mouse, keys,
// access keys, focus, hover and window activation), kwbutton_Paint.cpp
// (faces, region, picture and caption); ButtonPaint holds the pixel routines.
class kwbutton : public HostControl {
    Q_OBJECT

public:
    // Look states.
    enum LookState : std::int32_t { StateNormal = 0, StateHot = 1, StatePressed = 2 };
    // Styles the windows use: the dialog button and the toolbar button.
    static constexpr std::int32_t DialogStyle = 4;
    static constexpr std::int32_t ToolbarStyle = 8;
    // Neither side of a button is smaller than this.
    static constexpr float MinimumTwips = 220.0f;
    static constexpr std::uint32_t DefaultMaskColor = 0xE0E0E0;

    explicit kwbutton(QWidget* parent = nullptr);
    ~kwbutton() override;

    // --- Members in slot order -------------------------------------------

    // A message box crediting the control; no window calls it.
    void About();
    // The colour the faces are painted from. Repaints.
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t oleColor);
    // 0 ... 15; applies the style's colours and focus-rectangle default,
    // rebuilds the region and repaints. Other values draw as "any other"
    // style.
    std::int32_t ButtonStyle() const { return buttonStyle_; }
    void setButtonStyle(std::int32_t style);
    // The text; an "&" marks the access key (Alt and the key click it).
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 left, 1 centre, 2 right.
    std::int32_t CaptionAlign() const { return captionAlign_; }
    void setCaptionAlign(std::int32_t align);
    // A toggle: a click flips Value before Click. Turning it off resets the
    // look and keeps Value.
    bool CheckBoxMode() const { return checkBoxMode_; }
    void setCheckBoxMode(bool on);
    // The button's own flag (HostControl::Enabled); off greys the button
    // and stops all mouse and keyboard input to it.
    void setEnabled(bool on);
    // The surface's font object, shared: a change made through it repaints.
    const std::shared_ptr<StdFont>& Font() const;
    void setFont(std::shared_ptr<StdFont> font);
    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t oleColor);
    // Shows the hand pointer over the button, but only when it was set at
    // the time the button was read from its design values.
    bool HandPointer() const { return handPointer_; }
    void setHandPointer(bool on);
    // The colour drawn see-through in bitmap pictures while UseMaskColor.
    std::uint32_t MaskColor() const { return maskColor_; }
    void setMaskColor(std::uint32_t oleColor);
    // The surface's custom pointer: a picture sets MousePointer to 99, none
    // to 0.
    const StdPicture& MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const StdPicture& icon);
    // The pointer codes of ControlSurface; other codes are ignored.
    std::int16_t MousePointer() const;
    void setMousePointer(std::int16_t code);
    // An icon or bitmap drawn on the face.
    const StdPicture& Picture() const { return picture_; }
    void setPicture(const StdPicture& picture);
    // 0 ... 8: picture left, left of a centred caption, right, right of it,
    // centred under the caption, top, above a centred caption, bottom, below
    // it. Other values put the picture at (1, 1) and the caption at (0, 0).
    std::int32_t PictureAlign() const { return pictureAlign_; }
    void setPictureAlign(std::int32_t align);
    // 0 the picture's own size, 1 16 x 16, 2 24 x 24, 3 32 x 32; other
    // values keep the box of the previous draw.
    std::int32_t PictureSize() const { return pictureSize_; }
    void setPictureSize(std::int32_t size);
    // Shown while hot or pressed and on a checked toggle, when of the same
    // kind as Picture; it also becomes Picture when there is none.
    const StdPicture& PictureHover() const { return pictureHover_; }
    void setPictureHover(const StdPicture& picture);
    // The system focus rectangle of a focused dialog button. No repaint.
    bool ShowFocusRect() const { return showFocusRect_; }
    void setShowFocusRect(bool on);
    bool UseMaskColor() const { return useMaskColor_; }
    void setUseMaskColor(bool on);
    // The checked state of a toggle, kept only in CheckBoxMode. A write
    // raises nothing and repaints at once.
    bool Value() const { return value_; }
    void setValue(bool on);

    // Events, numbered in declaration order. Mouse positions are pixels of
    // the button; every argument is passed by reference.
    Event<1> Click;
    Event<2> DblClick;
    Event<3> MouseEnter;
    Event<4> MouseLeave;
    Event<5, std::int16_t&, std::int16_t&, float&, float&> MouseMove;
    Event<6, std::int16_t&, std::int16_t&, float&, float&> MouseUp;
    // The left button only.
    Event<7, std::int16_t&, std::int16_t&, float&, float&> MouseDown;
    // Every key while focused, except Alt+Space.
    Event<8, std::int16_t&, std::int16_t&> KeyDown;
    // Space only.
    Event<9, std::int16_t&, std::int16_t&> KeyUp;

    // --- The run-time look, for the windows and tests ---------------------

    std::int32_t State() const { return state_; }
    bool IsOver() const { return isOver_; }
    bool ParentActive() const { return parentActive_; }
    // The lower-cased access key, or an empty text for none.
    QString AccessKey() const { return accessKey_; }

protected:
    void onInitProperties() override;
    void onReadProperties(const PropertyBag& bag) override;
    void onWriteProperties(PropertyBag& bag) override;
    void onResize() override;
    void onShow() override;
    void onTerminate() override;
    void onAmbientChanged(const QString& name) override;
    void onAccessKeyPress(std::int16_t keyAscii) override;
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onDblClick() override;
    void onKeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
    void onKeyUp(std::int16_t& keyCode, std::int16_t& shift) override;
    void onGotFocus() override;
    void onLostFocus() override;

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // kwbutton.cpp
    void ApplyStyleDefaults();
    void UpdateAccessKey();
    // Minimum size, region, repaint.
    void resizeStep();
    void watchFont();
    void mFont_FontChanged(const QString& propertyName);
    bool hasPicture() const { return picture_.Type() != StdPicture::None; }

    // kwbutton_Input.cpp
    void showHandPointer();
    bool insideClient(float x, float y) const;
    // The pointer came over the button, or left it.
    bool hoverEnter();
    bool hoverLeave();
    void activationChanged(bool active);
    void takeSpaceCapture();
    void releaseSpaceCapture();

    // kwbutton_Paint.cpp
    void DrawButton();
    void ApplyButtonRegion();
    void PaintDialogFace(QImage& image, std::int32_t s);
    void PaintToolbarFace(QImage& image, std::int32_t s);
    void DrawPictureAndCaption(QImage& image);

    // Persisted.
    std::int32_t buttonStyle_ = 1;
    bool showFocusRect_ = false;
    std::uint32_t backColor_;
    QString caption_ = QStringLiteral("kwbutton");
    bool value_ = false;
    bool handPointer_ = false;
    StdPicture mouseIcon_;
    StdPicture picture_;
    StdPicture pictureHover_;
    std::int32_t pictureSize_ = 0;
    std::uint32_t maskColor_ = DefaultMaskColor;
    bool useMaskColor_ = false;
    bool checkBoxMode_ = false;
    std::int32_t pictureAlign_ = 1;
    std::int32_t captionAlign_ = 1;
    std::uint32_t foreColor_;

    // Run time.
    std::int32_t state_ = StateNormal;
    bool isOver_ = false;
    bool leftDown_ = false;
    bool spaceDown_ = false;
    bool hasFocus_ = false;
    bool parentActive_ = false;
    bool isDefault_ = false;
    // The hand pointer was loaded at the run-mode start.
    bool handCursorLoaded_ = false;
    bool spaceCapture_ = false;
    bool inResizeStep_ = false;
    QString accessKey_;
    std::int32_t pictureWidth_ = 0;
    std::int32_t pictureHeight_ = 0;
    std::int16_t lastButton_ = 0;
    std::int16_t lastShift_ = 0;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    QMetaObject::Connection fontConnection_;
};

} // namespace tavimo
