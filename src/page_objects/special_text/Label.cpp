// The special text's life cycle and its properties.
#include "page_objects/special_text/Label.h"

#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"

#include <QPointer>

namespace tavimo {

// Sets the control up and takes in its property values, most of them along one path: assign()
// stores, then changed() reports and runs the layout pass, so a listener to the report reads the
// new value while the old picture still stands. BorderSize, EdgeSpace, OutlineColor and
// ShadowDepth check the value first and join at changed(). Enabled, the mouse pointer and its icon
// are reported without a pass.
Label::Label(QWidget* parent) : HostControl(parent)
{
    text_ = QStringLiteral("KAVENORIX");
    surface().setAutoRedraw(true);
    // The control's own font object is its Font: one object, not a copy.
    font_ = surface().Font();
    font_->setSize(20.0);
    // AutoSize starts on, so this pass measures the text and must come after the font size is set.
    UpdateLayout();
}

Label::~Label() = default;

void Label::changed(const char* propertyName)
{
    PropertyChanged(QLatin1String(propertyName));
    UpdateLayout();
}

template <typename T> void Label::assign(T& field, T value, const char* propertyName)
{
    field = value;
    changed(propertyName);
}

void Label::setText(const QString& text) { assign(text_, text, "Text"); }

void Label::setAutoSize(bool on) { assign(autoSize_, on, "AutoSize"); }

void Label::setBackColor(std::uint32_t oleColor) { assign(backColor_, oleColor, "BackColor"); }

void Label::setForeColor(std::uint32_t oleColor) { assign(foreColor_, oleColor, "ForeColor"); }

void Label::setEnabled(bool on)
{
    // The qualifier matters: a plain setEnabled(on) would call this method again without end.
    HostControl::setEnabled(on);
    PropertyChanged(QStringLiteral("Enabled"));
}

void Label::setBorderColor(std::uint32_t oleColor) { assign(borderColor_, oleColor, "BorderColor"); }

void Label::setBorderSize(std::int32_t pixels)
{
    // Under border style 3 a stored 7 lasts only until the pass below draws the border, which puts
    // 2 back and reports BorderSize again.
    if (pixels >= 0)
        borderSize_ = pixels;
    changed("BorderSize");
}

void Label::setFont(std::shared_ptr<StdFont> font)
{
    // Keeps font_ non-null, as the layout pass dereferences it unchecked; a refused font is not
    // reported.
    if (!font)
        return;
    font_ = std::move(font);
    PropertyChanged(QStringLiteral("Font"));
    // Passes font_ because the parameter is empty after the move.
    surface().setFont(font_);
    UpdateLayout();
}

void Label::setWordWrap(bool on) { assign(wordWrap_, on, "WordWrap"); }

void Label::setTiengViet(bool on) { assign(tiengViet_, on, "TiengViet"); }

void Label::setBorderStyle(std::int32_t style) { assign(borderStyle_, style, "BorderStyle"); }

void Label::setTransparent(bool on) { assign(transparent_, on, "Transparent"); }

void Label::setEdgeSpace(std::int32_t pixels)
{
    if (pixels >= 0)
        edgeSpace_ = pixels;
    changed("EdgeSpace");
}

void Label::setOutlineColor(std::uint32_t oleColor)
{
    if (!SystemColors::isSystemColor(oleColor))
        outlineColor_ = oleColor;
    changed("OutlineColor");
}

void Label::setShadow(bool on) { assign(shadow_, on, "Shadow"); }

void Label::setShadowDepth(std::int16_t layers)
{
    // The depth takes room only while Shadow is on: with 5 layers auto-size adds 5 pixels to the
    // height, and to the width unless WordWrap is on.
    if (layers >= 0)
        shadowDepth_ = layers;
    changed("ShadowDepth");
}

void Label::setShadowStyle(std::int32_t direction) { assign(shadowStyle_, direction, "ShadowStyle"); }

void Label::setShadowColorStart(std::uint32_t oleColor)
{
    assign(shadowColorStart_, oleColor, "ShadowColorStart");
}

void Label::setShadowColorEnd(std::uint32_t oleColor) { assign(shadowColorEnd_, oleColor, "ShadowColorEnd"); }

void Label::setAlignment(std::int32_t alignment) { assign(alignment_, alignment, "Alignment"); }

void Label::setBackColorStyle(std::int32_t style) { assign(backColorStyle_, style, "BackColorStyle"); }

void Label::setGradientBackColorStyle(std::int32_t layout)
{
    assign(gradientBackColorStyle_, layout, "GradientBackColorStyle");
}

void Label::setGradientBackColorStart(std::uint32_t oleColor)
{
    assign(gradientBackColorStart_, oleColor, "GradientBackColorStart");
}

void Label::setGradientBackColorEnd(std::uint32_t oleColor)
{
    assign(gradientBackColorEnd_, oleColor, "GradientBackColorEnd");
}

void Label::Refresh()
{
    // After false the control may be gone, so no member may be touched. A pass put off by a layout
    // hold answers true, and update() then shows the earlier picture.
    if (!UpdateLayout())
        return;
    update();
}

void Label::setMousePointer(std::int16_t code)
{
    surface().setMousePointer(code);
    PropertyChanged(QStringLiteral("MousePointer"));
}

void Label::setMouseIcon(const QImage& icon)
{
    surface().setMouseIcon(icon);
    PropertyChanged(QStringLiteral("MouseIcon"));
}

} // namespace tavimo
