// The plain-text control's persisted properties: keys, defaults and the
// order in which they are written and read back.
#include "page_objects/plain_text/LabelAngle.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"

namespace tavimo {

namespace {

// The record's default; a freshly placed control has 0.
constexpr std::int32_t StoredColorStyle = 2;

} // namespace

// Fills the fields directly rather than through the setters, so loading a record reports no
// property changes. A key missing from the bag takes the default given beside it.
void LabelAngle::onReadProperties(const PropertyBag& bag)
{
    // The ambient display name stands in for a missing caption.
    const QString name = Ambient().displayName;
    angle_ = bag.readProperty(QStringLiteral("Angle"), 90.0f).toFloat();
    caption_ = bag.readProperty(QStringLiteral("Caption"), name).toString();
    autoSize_ = bag.readProperty(QStringLiteral("Autosize"), true).toBool();
    // A record without this key loads as 2, the container's fore and back colours, although the
    // field itself starts at 0.
    colorStyle_ = bag.readProperty(QStringLiteral("ColorStyle"), StoredColorStyle).toInt();
    backColor_ = bag.readProperty(QStringLiteral("BackColor"), ButtonFace).toUInt();
    foreColor_ = bag.readProperty(QStringLiteral("ForeColor"), 0u).toUInt();
    // Goes only into storedEnabled_; the control's own enabled flag is not touched here.
    storedEnabled_ = bag.readProperty(QStringLiteral("Enabled"), true).toBool();
    font_ = bag.readFont(QStringLiteral("Font"), Ambient().font);
    backStyle_ = bag.readProperty(QStringLiteral("BackStyle"), 0).toInt();
    borderStyle_ = bag.readProperty(QStringLiteral("BorderStyle"), 0).toInt();
    // With auto-size on and a finite angle, the next paint replaces both values with the origin it
    // works out.
    posX_ = bag.readProperty(QStringLiteral("PosX"), 100).toInt();
    posY_ = bag.readProperty(QStringLiteral("PosY"), 1000).toInt();
    // No repaint: the host's resize that follows paints.
}

// The defaults here match those in onReadProperties(); change one side only together with the
// other.
void LabelAngle::onWriteProperties(PropertyBag& bag)
{
    const QString name = Ambient().displayName;
    bag.writeProperty(QStringLiteral("Angle"), angle_, 90.0f);
    bag.writeProperty(QStringLiteral("Caption"), caption_, name);
    bag.writeProperty(QStringLiteral("AutoSize"), autoSize_, true);
    bag.writeProperty(QStringLiteral("ColorStyle"), colorStyle_, StoredColorStyle);
    bag.writeProperty(QStringLiteral("BackColor"), backColor_, ButtonFace);
    bag.writeProperty(QStringLiteral("Caption"), caption_, name);
    bag.writeProperty(QStringLiteral("ForeColor"), foreColor_, 0u);
    bag.writeProperty(QStringLiteral("Enabled"), storedEnabled_, true);
    bag.writeFont(QStringLiteral("Font"), font_.get(), Ambient().font);
    bag.writeProperty(QStringLiteral("BackStyle"), backStyle_, 0);
    bag.writeProperty(QStringLiteral("BorderStyle"), borderStyle_, 0);
    // With auto-size on, these hold the origin the last paint worked out, which may differ from
    // what the user set.
    bag.writeProperty(QStringLiteral("PosX"), posX_, 100);
    bag.writeProperty(QStringLiteral("PosY"), posY_, 1000);
}

} // namespace tavimo
