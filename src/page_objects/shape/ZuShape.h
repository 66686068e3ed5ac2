#pragma once

#include "imaging/bitmap/StdPicture.h"
#include "page_objects/shape/ShapeItem.h"
#include "platform/core/Event.h"
#include "platform/host/HostControl.h"

#include <cstdint>

namespace tavimo {

class PropertyBag;

// The shape object of a page: one platform shape, Shape1, kept the size of
// the control, in front of the control's own back colour (BGColor). The
// border and fill properties pass straight through to Shape1; the control
// keeps no fields of its own. Mouse events report twips.
//
// With back style 0 both the shape's inside and the control's back are
// see-through, and the mouse reaches the control only where the shape
// paints (its border, and its inside when that is filled).
class ZuShape : public HostControl {
    Q_OBJECT

public:
    explicit ZuShape(QWidget* parent = nullptr);

    // --- Members in slot order -------------------------------------------
    // Each setter passes the value on and reports the change under the
    // member's name. A value Shape1 refuses (out of its range) is dropped and
    // not reported, except for BorderWidth, which reports it all the same.

    std::uint32_t BackColor() const { return shape1_.BackColor(); }
    void setBackColor(std::uint32_t oleColor);
    // Set gives the style to both Shape1 and the control's back; get answers
    // the control's back style.
    std::int16_t BackStyle() const { return static_cast<std::int16_t>(surface().BackStyle()); }
    void setBackStyle(std::int16_t style);
    std::int16_t BorderStyle() const { return shape1_.BorderStyle(); }
    void setBorderStyle(std::int16_t style);
    void Refresh();
    std::uint32_t BorderColor() const { return shape1_.BorderColor(); }
    void setBorderColor(std::uint32_t oleColor);
    // The control's own flag.
    void setEnabled(bool on);
    std::int16_t BorderWidth() const { return shape1_.BorderWidth(); }
    void setBorderWidth(std::int16_t pixels);
    std::int16_t DrawMode() const { return shape1_.DrawMode(); }
    void setDrawMode(std::int16_t mode);
    std::uint32_t FillColor() const { return shape1_.FillColor(); }
    void setFillColor(std::uint32_t oleColor);
    std::int16_t FillStyle() const { return shape1_.FillStyle(); }
    void setFillStyle(std::int16_t style);
    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle,
    // 5 rounded square.
    std::int16_t Shape() const { return shape1_.Shape(); }
    void setShape(std::int16_t kind);
    std::uint32_t BGColor() const { return surface().BackColor(); }
    void setBGColor(std::uint32_t oleColor);
    // The pointer codes of ControlSurface; an invalid code keeps the pointer
    // and is still reported.
    std::int16_t MousePointer() const { return surface().MousePointer(); }
    void setMousePointer(std::int16_t code);
    const StdPicture& MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const StdPicture& icon);

    // The platform shape, for reading what it holds.
    const ShapeItem& Shape1() const { return shape1_; }

    // --- Events in declaration order --------------------------------------
    Event<1> Click;
    Event<2> DblClick;
    Event<3, std::int16_t&, std::int16_t&, float&, float&> MouseDown;
    Event<4, std::int16_t&, std::int16_t&, float&, float&> MouseMove;
    Event<5, std::int16_t&, std::int16_t&, float&, float&> MouseUp;
    Event<6, const PropertyBag&> ReadProperties;
    Event<7> Resize;
    Event<8, PropertyBag&> WriteProperties;
    Event<9, std::int16_t&, std::int16_t&> KeyDown;
    Event<10, std::int16_t&> KeyPress;
    Event<11, std::int16_t&, std::int16_t&> KeyUp;

protected:
    void onReadProperties(const PropertyBag& bag) override;
    void onWriteProperties(PropertyBag& bag) override;
    void onResize() override;
    void onPaint(QPainter& painter) override;
    void onHitTest(float x, float y, HitResult& result) override;
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onClick() override;
    void onDblClick() override;
    void onKeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
    void onKeyPress(std::int16_t& keyAscii) override;
    void onKeyUp(std::int16_t& keyCode, std::int16_t& shift) override;
    void onGotFocus() override;

private:
    void fitShape();
    // Reports and redraws after Shape1 took a value.
    void changed(const char* member, bool taken);

    ShapeItem shape1_;
    StdPicture mouseIcon_;
};

} // namespace tavimo
