/*
 * Holds the progress bar's properties and their way into and out of the property bag. A setter
 * stores its value, clamped for Value, Max and Min, and then goes through changed(), which reports
 * the name and paints the whole bar at once; setPicture alone reports without painting. The three
 * range setters keep 0 <= Min < Max and pull Value back in when a limit moves past it. Start-up
 * and loading use the same setters, so they follow the same rules and paint after nearly every
 * step.
 */
#include "widgets/progress_bar/ProgressBar.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"
#include "widgets/progress_bar/AboutWindow.h"

#include <algorithm>

namespace tavimo {

// DrawBar paints only on a change, into the surface's image, so the surface has to keep that image
// between paint events.
ProgressBar::ProgressBar(QWidget* parent) : HostControl(parent) { surface().setAutoRedraw(true); }

ProgressBar::~ProgressBar() = default;

// The field must be stored before this is called: DrawBar takes everything it paints from the
// fields.
void ProgressBar::changed(const char* propertyName)
{
    PropertyChanged(QLatin1String(propertyName));
    DrawBar();
}

void ProgressBar::setValue(std::int32_t value)
{
    // Both limits belong to the range: with 0 to 100, 150 becomes 100 and -5 becomes 0.
    value_ = std::max(std::min(value, max_), min_);
    changed("Value");
}

void ProgressBar::setMax(std::int32_t value)
{
    if (value <= 0)
        value = 1;
    // Runs after the step above, so a Max of 0 with Min 20 first becomes 1 and then 21.
    if (value <= min_)
        value = min_ + 1; // Min < Max <= the largest Long, so this cannot overflow
    max_ = value;
    changed("Max");
    // Value follows through its own setter, so a second report and drawing come after those of
    // Max: with Value 80, a Max of 60 reports Max, then Value, now 60.
    if (value_ > max_)
        setValue(max_);
}

void ProgressBar::setMin(std::int32_t value)
{
    if (value >= max_)
        value = max_ - 1;
    // Max is at least 1, so raising a negative Min to 0 cannot bring it up to Max.
    if (value < 0)
        value = 0;
    min_ = value;
    changed("Min");
    if (value_ < min_)
        setValue(min_);
}

void ProgressBar::setRoundedValue(std::int32_t value)
{
    roundedValue_ = value;
    changed("RoundedValue");
}

void ProgressBar::setEnabled(bool on)
{
    enabled_ = on;
    changed("Enabled");
}

void ProgressBar::setTheme(std::int32_t theme)
{
    theme_ = theme;
    changed("Theme");
}

void ProgressBar::setTextStyle(std::int32_t style)
{
    textStyle_ = style;
    changed("TextStyle");
}

void ProgressBar::setOrientations(std::int32_t orientation)
{
    orientations_ = orientation;
    changed("Orientations");
}

void ProgressBar::setTextAlignment(std::int32_t alignment)
{
    textAlignment_ = alignment;
    changed("TextAlignment");
}

void ProgressBar::setText(const QString& text)
{
    text_ = text;
    changed("Text");
}

void ProgressBar::setTextEffectColor(std::uint32_t oleColor)
{
    textEffectColor_ = oleColor;
    changed("TextEffectColor");
}

void ProgressBar::setTextEffect(std::int32_t effect)
{
    textEffect_ = effect;
    changed("TextEffect");
}

void ProgressBar::setTextForeColor(std::uint32_t oleColor)
{
    textForeColor_ = oleColor;
    changed("TextForeColor");
}

const std::shared_ptr<StdFont>& ProgressBar::TextFont() const { return surface().Font(); }

void ProgressBar::setTextFont(std::shared_ptr<StdFont> font)
{
    // The font is kept by the surface alone; drawing and saving fetch it through TextFont().
    surface().setFont(std::move(font));
    changed("TextFont");
}

void ProgressBar::setPBSCustomeColor1(std::uint32_t oleColor)
{
    customColor1_ = oleColor;
    changed("PBSCustomeColor1");
}

void ProgressBar::setPBSCustomeColor2(std::uint32_t oleColor)
{
    customColor2_ = oleColor;
    changed("PBSCustomeColor2");
}

void ProgressBar::About()
{
    if (AboutWindow* window = AboutWindow::installed())
        window->Show();
}

void ProgressBar::setPicture(const StdPicture& picture)
{
    picture_ = picture;
    surface().setPicture(picture.image());
    PropertyChanged(QStringLiteral("Picture"));
}

void ProgressBar::onInitProperties()
{
    // Max and Min come before Value, which is clamped to the range in force at that moment.
    setMax(100);
    setMin(0);
    setValue(50);
    setRoundedValue(5);
    setEnabled(true);
    setTheme(1);
    setTextForeColor(0);
    setText(QStringLiteral("ProgressBar"));
    setTextAlignment(5);
    setTextEffect(5);
    setTextEffectColor(0xFFFFFF);
    setTextStyle(3);
    setOrientations(1);
    setTextFont(StdFont::create(Ambient().font));
}

void ProgressBar::onReadProperties(const PropertyBag& bag)
{
    const auto number = [&](const char* key, std::int32_t fallback) {
        return bag.readProperty(QLatin1String(key), fallback).toInt();
    };
    const auto colour = [&](const char* key, std::uint32_t fallback) {
        return bag.readProperty(QLatin1String(key), fallback).toUInt();
    };
    // Through the setters, so that their clamping applies in this order.
    setMax(number("Max", 100));
    setMin(number("Min", 0));
    // Read after both limits: before Max, a stored Value of 150 with a Max of 200 would be cut to
    // the 100 a new control starts with.
    setValue(number("Value", 50));
    setRoundedValue(number("RoundedValue", 5));
    setEnabled(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
    setTheme(number("Theme", 1));
    setTextStyle(number("TextStyle", 1));
    setOrientations(number("Orientations", 1));
    setText(bag.readProperty(QStringLiteral("Text"), Ambient().displayName).toString());
    setTextEffectColor(colour("TextEffectColor", 0xC8C8C8));
    setTextEffect(number("TextEffect", 1));
    setTextAlignment(number("TextAlignment", 5));
    setTextFont(bag.readFont(QStringLiteral("TextFont"), Ambient().font));
    setTextForeColor(colour("TextForeColor", 0));
    setPBSCustomeColor2(colour("PBSCustomeColor2", 0));
    setPBSCustomeColor1(colour("PBSCustomeColor1", 0));
}

void ProgressBar::onWriteProperties(PropertyBag& bag)
{
    // The numeric defaults given here equal the fallbacks in onReadProperties; change them in
    // pairs, or a value missing from the bag reads back as a different one.
    bag.writeProperty(QStringLiteral("Orientations"), orientations_, 1);
    bag.writeProperty(QStringLiteral("Max"), max_, 100);
    bag.writeProperty(QStringLiteral("Min"), min_, 0);
    bag.writeProperty(QStringLiteral("Value"), value_, 50);
    bag.writeProperty(QStringLiteral("RoundedValue"), roundedValue_, 5);
    bag.writeProperty(QStringLiteral("Enabled"), enabled_, true);
    bag.writeProperty(QStringLiteral("Theme"), theme_, 1);
    bag.writeProperty(QStringLiteral("TextStyle"), textStyle_, 1);
    bag.writeFont(QStringLiteral("TextFont"), TextFont().get(), Ambient().font);
    bag.writeProperty(QStringLiteral("TextForeColor"), textForeColor_, 0u);
    bag.writeProperty(QStringLiteral("TextAlignment"), textAlignment_, 5);
    bag.writeProperty(QStringLiteral("Text"), text_, QString());
    bag.writeProperty(QStringLiteral("TextEffectColor"), textEffectColor_, 0xC8C8C8u);
    bag.writeProperty(QStringLiteral("TextEffect"), textEffect_, 1);
    bag.writeProperty(QStringLiteral("PBSCustomeColor2"), customColor2_, 0u);
    bag.writeProperty(QStringLiteral("PBSCustomeColor1"), customColor1_, 0u);
}

// The mask, the bands and the text position are all worked out from the image size, so a resize
// needs a full drawing.
void ProgressBar::onResize() { DrawBar(); }

} // namespace tavimo
