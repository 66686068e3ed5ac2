// The special text's life cycle and its properties.
#include "page_objects/special_text/Label.h"

#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"

#include <QPointer>

namespace tavimo {

Label::Label(QWidget* parent) : HostControl(parent)
{
    text_ = QStringLiteral("KAVENORIX");
    surface().setAutoRedraw(true);
    // The control's own font object is its Font: one object, not a copy.
    font_ = surface().Font();
    font_->setSize(20.0);
    UpdateLayout();
}

Label::~Label() = default;

void Label::changed(const char* propertyName)
{
    PropertyChanged(QLatin1String(propertyName));
    UpdateLayout();
}

void Label::setText(const QString& text)
{
    text_ = text;
    changed("Text");
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    changed("AutoSize");
}

void Label::setBackColor(std::uint32_t oleColor)
{
    backColor_ = oleColor;
    changed("BackColor");
}

void Label::setForeColor(std::uint32_t oleColor)
{
    foreColor_ = oleColor;
    changed("ForeColor");
}

void Label::setEnabled(bool on)
{
    HostControl::setEnabled(on);
    PropertyChanged(QStringLiteral("Enabled"));
}

void Label::setBorderColor(std::uint32_t oleColor)
{
    borderColor_ = oleColor;
    changed("BorderColor");
}

void Label::setBorderSize(std::int32_t pixels)
{
    if (pixels >= 0)
        borderSize_ = pixels;
    changed("BorderSize");
}

void Label::setFont(std::shared_ptr<StdFont> font)
{
    if (!font)
        return;
    font_ = std::move(font);
    PropertyChanged(QStringLiteral("Font"));
    surface().setFont(font_);
    UpdateLayout();
}

void Label::setWordWrap(bool on)
{
    wordWrap_ = on;
    changed("WordWrap");
}

void Label::setTiengViet(bool on)
{
    tiengViet_ = on;
    changed("TiengViet");
}

void Label::setBorderStyle(std::int32_t style)
{
    borderStyle_ = style;
    changed("BorderStyle");
}

void Label::setTransparent(bool on)
{
    transparent_ = on;
    changed("Transparent");
}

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

void Label::setShadow(bool on)
{
    shadow_ = on;
    changed("Shadow");
}

void Label::setShadowDepth(std::int16_t layers)
{
    if (layers >= 0)
        shadowDepth_ = layers;
    changed("ShadowDepth");
}

void Label::setShadowStyle(std::int32_t direction)
{
    shadowStyle_ = direction;
    changed("ShadowStyle");
}

void Label::setShadowColorStart(std::uint32_t oleColor)
{
    shadowColorStart_ = oleColor;
    changed("ShadowColorStart");
}

void Label::setShadowColorEnd(std::uint32_t oleColor)
{
    shadowColorEnd_ = oleColor;
    changed("ShadowColorEnd");
}

void Label::setAlignment(std::int32_t alignment)
{
    alignment_ = alignment;
    changed("Alignment");
}

void Label::setBackColorStyle(std::int32_t style)
{
    backColorStyle_ = style;
    changed("BackColorStyle");
}

void Label::setGradientBackColorStyle(std::int32_t layout)
{
    gradientBackColorStyle_ = layout;
    changed("GradientBackColorStyle");
}

void Label::setGradientBackColorStart(std::uint32_t oleColor)
{
    gradientBackColorStart_ = oleColor;
    changed("GradientBackColorStart");
}

void Label::setGradientBackColorEnd(std::uint32_t oleColor)
{
    gradientBackColorEnd_ = oleColor;
    changed("GradientBackColorEnd");
}

void Label::Refresh()
{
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
