#pragma once

#include "imaging/bitmap/StdPicture.h"
#include "platform/core/Event.h"
#include "platform/host/HostControl.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tavimo {

class PropertyBag;
class StdFont;

// The plain text of a page: a one-line caption turned by any angle
// (counter-clockwise), on an opaque back or on a see-through one. With
// AutoSize on, the control takes the size of the turned text's bounding box
// and places the text's origin so that all of it lies inside.
//
// The caption is measured with the text engine in the same font it is drawn
// with, and drawn through a turned painter, so the box auto-size measures is
// the box that is painted. The see-through back is a key colour, one shade
// off the fore colour, masked out of the control's shape: only the drawn
// text (and the border) shows, and takes the mouse.
//
// While the layout is held (HostControl::LayoutHold), a paint without the
// auto-size waits and the last one runs when the hold ends.
//
// Twips throughout: PosX, PosY, the size and the mouse events. With the
// border on, the client area starts 2 pixels in and the mouse events report
// client coordinates.
//
// Aspects: LabelAngle.cpp (life cycle, members, events), LabelAngle_Paint.cpp
// (PaintRotated and its arithmetic), LabelAngle_Persist.cpp (property bag).
class LabelAngle : public HostControl {
    Q_OBJECT

public:
    static constexpr std::uint32_t ButtonFace = 0x8000000F;
    // The width of the border, in pixels on each side.
    static constexpr int BorderPixels = 2;

    explicit LabelAngle(QWidget* parent = nullptr);
    ~LabelAngle() override;

    // --- Members in slot order -------------------------------------------
    // Unless said otherwise a setter stores the value, reports the change
    // under the member's name and repaints.

    // Degrees, counter-clockwise; painted as the whole number ReduceAngle()
    // gives.
    float Angle() const { return angle_; }
    void setAngle(float degrees);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // 0 own colours, 1 the container's back colour, 2 the container's fore
    // and back colours.
    std::int32_t ColorStyle() const { return colorStyle_; }
    void setColorStyle(std::int32_t style);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t oleColor);
    // Also the base of the see-through key colour, whatever ColorStyle says.
    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t oleColor);
    // The control's own flag; reported, no repaint. Not the persisted
    // "Enabled" value, which only travels through the property bag.
    void setEnabled(bool on);
    // The stored object itself; a change made through it shows at the next
    // repaint. A font without a name is drawn, and kept, as "Arial" with
    // its other attributes; none is the creation font.
    const std::shared_ptr<StdFont>& Font() const { return font_; }
    void setFont(std::shared_ptr<StdFont> font);
    // 0 see-through, 1 opaque.
    std::int32_t BackStyle() const { return backStyle_; }
    void setBackStyle(std::int32_t style);
    // 0 none, 1 a single border.
    std::int32_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(std::int32_t style);
    // The text's origin (the top-left corner of the turned text's cell) in
    // twips of the client area. AutoSize overwrites both, unreported.
    std::int32_t PosX() const { return posX_; }
    void setPosX(std::int32_t twips);
    // Stored as the nearest whole number (halves to even); a value beyond
    // 32 bits or not finite is ignored.
    float PosY() const { return static_cast<float>(posY_); }
    void setPosY(float twips);
    // Clears the drawing; no repaint.
    void Cls();
    // The pointer codes of ControlSurface; an invalid code keeps the pointer
    // and is still reported. No repaint.
    std::int16_t MousePointer() const { return surface().MousePointer(); }
    void setMousePointer(std::int16_t code);
    const StdPicture& MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const StdPicture& icon);
    void Refresh();

    // --- Events in declaration order --------------------------------------
    Event<1> Click; // declared, never raised
    Event<2> DblClick;
    Event<3, std::int16_t&, std::int16_t&> KeyDown;
    Event<4, std::int16_t&> KeyPress;
    Event<5, std::int16_t&, std::int16_t&> KeyUp;
    Event<6, std::int16_t&, std::int16_t&, float&, float&> MouseDown;
    Event<7, std::int16_t&, std::int16_t&, float&, float&> MouseMove;
    Event<8, std::int16_t&, std::int16_t&, float&, float&> MouseUp;
    Event<9> Resize;

    // --- The paint's arithmetic, open for its callers' tests --------------

    // The angle as painted: a whole number of degrees from -180 to 180, 180
    // painted as -180 and -180 as 180, halves to even. None when not finite.
    static std::optional<int> ReduceAngle(float degrees);
    struct Placement {
        std::int32_t posX, posY;    // the text's origin, twips
        std::int32_t width, height; // the control's size, twips
    };
    // Where AutoSize puts the origin of a text w by h twips turned by a
    // reduced angle, and the size it gives the control.
    static Placement AutoSizePlacement(int reducedAngle, std::int32_t w, std::int32_t h, bool border);

    // The font the caption is measured and drawn with: the font object's
    // face and attributes at a whole-pixel height, nearest(size x 20 / 15).
    QFont captionFont() const;

protected:
    void onInitProperties() override;
    void onReadProperties(const PropertyBag& bag) override;
    void onWriteProperties(PropertyBag& bag) override;
    void onResize() override;
    void onLayoutReleased() override;
    void onAmbientChanged(const QString& name) override;
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onDblClick() override;
    void onKeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
    void onKeyPress(std::int16_t& keyAscii) override;
    void onKeyUp(std::int16_t& keyCode, std::int16_t& shift) override;

private:
    void PaintRotated();
    // Gives a font without a name the face "Arial", keeping the rest.
    void ensureFont();
    void drawBorder();
    // The mouse position in the client area (inside the border).
    float clientX(float x) const;
    float clientY(float y) const;
    int borderInset() const { return borderStyle_ == 1 ? BorderPixels : 0; }
    void changed(const char* member);

    float angle_ = 90.0f;
    QString caption_;
    bool autoSize_ = true;
    std::int32_t colorStyle_ = 0;
    std::uint32_t backColor_ = ButtonFace;
    std::uint32_t foreColor_ = 0;
    bool storedEnabled_ = true;
    std::shared_ptr<StdFont> font_;
    std::int32_t backStyle_ = 0;
    std::int32_t borderStyle_ = 0;
    std::int32_t posX_ = 100;
    std::int32_t posY_ = 1000;
    StdPicture mouseIcon_;
    // Counts paints, so that a paint whose auto-size resize painted anew
    // leaves the drawing to that paint.
    unsigned paints_ = 0;
    // A paint left while the layout was held.
    bool paintPending_ = false;
};

} // namespace tavimo
