#pragma once

#include "page_objects/special_text/TextCoverage.h"
#include "platform/core/Event.h"
#include "platform/host/HostControl.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tavimo {

class StdFont;

// The special text of a page: a block of text painted off-screen with a
// solid or gradient back, a border in one of five looks (a sixth, the double
// frame, only by value), an outline, a shadow of several layers and an
// optional see-through back.
//
// Every change of a drawing property runs one layout pass (UpdateLayout):
// the control sizes itself to its text when AutoSize is on, paints the whole
// picture anew on the hidden surface tPic (back, shadow layers from far to
// near, text, border), makes that the picture of its own surface and raises
// Change. With Transparent on, tPic is painted on button face and every
// pixel of that colour is see-through. Colours are OLE colours.
//
// While the layout is held (HostControl::LayoutHold), a pass that neither
// sizes the control nor settles its border size (styles 3 to 5) waits, and
// the last one runs when the hold ends: a pass changes nothing that a later
// one reads, so the picture is the one the last pass would have painted.
//
// Mouse events report positions relative to the control in the parent's
// unit (twips on a page), as the page's other objects do.
//
// Aspects: Label.cpp (life cycle, properties), Label_Layout.cpp (the layout
// pass and auto-size), Label_Paint.cpp (the picture), Label_Persist.cpp
// (property bag), Label_Input.cpp (events).
class Label : public HostControl {
    Q_OBJECT

public:
    static constexpr std::uint32_t ButtonFace = 0x8000000F;
    static constexpr std::uint32_t WindowText = 0x80000008;
    // tPic is not painted beyond these (the paint fails), and auto-size
    // does not grow the control past them.
    static constexpr int MaxSurfaceSide = 8192;
    static constexpr std::int64_t MaxSurfaceArea = std::int64_t(16) << 20;
    // Wider than any text: a wrap width beyond it changes nothing.
    static constexpr std::int64_t WidestLayout = std::int64_t(1) << 23;

    explicit Label(QWidget* parent = nullptr);
    ~Label() override;

    // --- Members in slot order -------------------------------------------
    // Setters of drawing properties store the value, report it under the
    // member's name and run the layout pass, also for the value held.

    QString Text() const { return text_; }
    void setText(const QString& text);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t oleColor);
    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t oleColor);
    // The control's own flag; reported, no repaint.
    void setEnabled(bool on);
    std::uint32_t BorderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t oleColor);
    // Rectangle count (style 1) or outline radius (style 2) in pixels, and
    // part of the text's margin. A negative value is not stored (it is still
    // reported and laid out).
    std::int32_t BorderSize() const { return borderSize_; }
    void setBorderSize(std::int32_t pixels);
    // The stored font object itself: attribute changes made through it show
    // at the next layout pass. Setting one shares it (no copy) with the
    // control's surface; a null font is refused.
    const std::shared_ptr<StdFont>& Font() const { return font_; }
    void setFont(std::shared_ptr<StdFont> font);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Kept and stored; painting is the same either way.
    bool TiengViet() const { return tiengViet_; }
    void setTiengViet(bool on);
    // 0 none, 1 nested rectangles, 2 text outline, 3 sunken bevel, 4 etched
    // frame, 5 double frame; other values draw no border. Styles 3 and 4
    // set BorderSize to 2 and style 5 to 3 when they are painted.
    std::int32_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(std::int32_t style);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    // Pixels between border and text; negative values as BorderSize.
    std::int32_t EdgeSpace() const { return edgeSpace_; }
    void setEdgeSpace(std::int32_t pixels);
    // A system colour code (negative as a 32-bit value) is not stored.
    std::uint32_t OutlineColor() const { return outlineColor_; }
    void setOutlineColor(std::uint32_t oleColor);
    bool Shadow() const { return shadow_; }
    void setShadow(bool on);
    // Shadow layers, one pixel apart; negative values as BorderSize.
    std::int16_t ShadowDepth() const { return shadowDepth_; }
    void setShadowDepth(std::int16_t layers);
    // 0 left and up, 1 right and up, 2 left and down, 3 right and down.
    std::int32_t ShadowStyle() const { return shadowStyle_; }
    void setShadowStyle(std::int32_t direction);
    // The ramp of the layers: ShadowColorEnd on the farthest, running
    // toward ShadowColorStart next to the text.
    std::uint32_t ShadowColorStart() const { return shadowColorStart_; }
    void setShadowColorStart(std::uint32_t oleColor);
    std::uint32_t ShadowColorEnd() const { return shadowColorEnd_; }
    void setShadowColorEnd(std::uint32_t oleColor);
    // 0 left, 1 right, any other value centred.
    std::int32_t Alignment() const { return alignment_; }
    void setAlignment(std::int32_t alignment);
    // 0 solid BackColor, 1 gradient (only while Transparent is off).
    std::int32_t BackColorStyle() const { return backColorStyle_; }
    void setBackColorStyle(std::int32_t style);
    // Gradient layouts 0 to 9; others leave the solid back.
    std::int32_t GradientBackColorStyle() const { return gradientBackColorStyle_; }
    void setGradientBackColorStyle(std::int32_t layout);
    std::uint32_t GradientBackColorStart() const { return gradientBackColorStart_; }
    void setGradientBackColorStart(std::uint32_t oleColor);
    std::uint32_t GradientBackColorEnd() const { return gradientBackColorEnd_; }
    void setGradientBackColorEnd(std::uint32_t oleColor);
    // Lines drawn at the last paint (0 when it drew no text).
    std::int32_t LineCount() const { return lineCount_; }
    // The layout pass, then a repaint.
    void Refresh();
    // The surface's pointer codes; reported, no repaint. An unknown code is
    // not taken.
    std::int16_t MousePointer() const { return surface().MousePointer(); }
    void setMousePointer(std::int16_t code);
    const QImage& MouseIcon() const { return surface().MouseIcon(); }
    void setMouseIcon(const QImage& icon);

    // --- Events, numbered in declaration order ---------------------------
    Event<1> Change;
    Event<2> Click;
    Event<3> DblClick;
    Event<4, std::int16_t, std::int16_t, float, float> MouseDown;
    Event<5, std::int16_t, std::int16_t, float, float> MouseMove;
    Event<6, std::int16_t, std::int16_t, float, float> MouseUp;
    Event<7> MouseLeave; // declared, never raised
    Event<8, std::int16_t&, std::int16_t&> KeyDown;
    Event<9, std::int16_t&> KeyPress;
    Event<10, std::int16_t&, std::int16_t&> KeyUp;
    Event<11> Resize;

protected:
    void onReadProperties(const PropertyBag& bag) override;
    void onWriteProperties(PropertyBag& bag) override;
    void onResize() override;
    void onLayoutReleased() override;
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onClick() override;
    void onDblClick() override;
    void onKeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
    void onKeyPress(std::int16_t& keyAscii) override;
    void onKeyUp(std::int16_t& keyCode, std::int16_t& shift) override;

private:
    // Reports the property and runs the layout pass.
    void changed(const char* propertyName);
    // Stores the value, then as changed().
    template <typename T> void assign(T& field, T value, const char* propertyName);
    // Answers false when a handler destroyed the control.
    bool UpdateLayout();
    bool sizeToText();
    void PaintText(const QString& text);
    // Clears what the control shows: nothing is drawn.
    void clearPicture();
    bool FillGradientBack(QImage& surface, std::int32_t layout) const;
    bool DrawShadow(QImage& surface, const TextCoverage& text) const;
    bool DrawOutline(QImage& surface, const TextCoverage& text, std::int32_t radius);
    bool drawBorder(QImage& surface, const TextCoverage& text);
    float toParentUnit(float pixels) const;

    // A layout pass left while the layout was held.
    bool layoutPending_ = false;
    // The auto-size is setting the control's size.
    bool sizing_ = false;
    QImage tPic_;
    TextCoverage::Scratch scratch_;
    bool autoSize_ = true;
    std::uint32_t backColor_ = ButtonFace;
    std::uint32_t foreColor_ = 0;
    std::uint32_t borderColor_ = 0;
    std::int32_t borderStyle_ = 0;
    std::int32_t borderSize_ = 1;
    QString text_;
    std::shared_ptr<StdFont> font_;
    bool wordWrap_ = false;
    bool tiengViet_ = true;
    bool transparent_ = true;
    std::int32_t edgeSpace_ = 1;
    std::uint32_t outlineColor_ = 0xFFFFFF;
    bool shadow_ = false;
    std::int16_t shadowDepth_ = 0;
    std::int32_t shadowStyle_ = 0;
    std::uint32_t shadowColorStart_ = 0;
    std::uint32_t shadowColorEnd_ = 0;
    std::int32_t alignment_ = 0;
    std::int32_t lineCount_ = 0;
    std::int32_t backColorStyle_ = 0;
    std::int32_t gradientBackColorStyle_ = 0;
    std::uint32_t gradientBackColorStart_ = 0;
    std::uint32_t gradientBackColorEnd_ = 0;
};

} // namespace tavimo
