// The picture control's persisted properties: keys, defaults and the order
// in which they are written and read back.
#include "page_objects/picture/ZuImage.h"

#include "platform/gui/PropertyBag.h"

#include <algorithm>

namespace tavimo {

namespace {

// Reading and writing share this default; if they differed, a colour left out of the bag as
// default would come back as another.
constexpr std::uint32_t kShadowColour = 0x404040;

} // namespace

// The settings are read before the picture is loaded, because applyPersistedEffects works from the
// mask, option and shadow fields filled here.
void ZuImage::onReadProperties(const tavimo::PropertyBag& bag)
{
    scaleMethod_ = bag.readLong("Scaler", 0);
    opacity_ = bag.readLong("Opacity", 100);
    rotation_ = bag.readLong("Angle", 0);
    QWidget::setEnabled(bag.readBoolean("Enabled", true));
    surface().setMousePointer(static_cast<std::int16_t>(bag.readLong("MPointer", 0)));
    const std::int32_t dropMode = bag.readLong("OLEdrop", 0);
    // Only 1 is kept as a drop mode; a stored 2, for example, becomes 0 and drops stay off.
    oleDropMode_ = dropMode == 1 ? 1 : 0;
    setAcceptDrops(oleDropMode_ == 1);
    const QImage icon = bag.readProperty(QStringLiteral("MIcon")).value<QImage>();
    mouseIcon_ = StdPicture::fromImage(icon, StdPicture::Icon);
    surface().setMouseIcon(icon);
    hitTest_ = bag.readLong("HitTest", 0);
    // Whether the cache is active is a state of the running control, so the bit is removed on
    // reading and on writing. applyPersistedEffects sets it again when a cache is wanted.
    options_ = bag.readProperty(QStringLiteral("Props"), DefaultOptions).toUInt() & ~CacheActiveBit;
    maskOn_ = bag.readBoolean("MaskUsed", false);
    maskColor_ = bag.readColor("MaskColor", ButtonFace);
    maskSource_ = bag.readLong("MaskSource", 0);
    // Mask is stored only while the mask is on, so without it appliedMask_ keeps its present
    // value.
    if (maskOn_)
        appliedMask_ = bag.readColor("Mask", ButtonFace);
    shadowColor_ = bag.readColor("ShadowColor", kShadowColour);
    shadowDepth_ = bag.readLong("ShadowDepth", 2);
    shadowOffset_ = QPoint(bag.readLong("ShadowX", 2), bag.readLong("ShadowY", 2));
    shadowOpacity_ = bag.readLong("ShadowOpacity", 50);
    intensityOffset_ = bag.readProperty(QStringLiteral("Intensity"), 0.0f).toFloat();
    // A negative size would read as the layout's own resize marker and stop
    // every layout; a document cannot mean that.
    if (scaleMethod_ == 4)
        scaled_ = QSize(std::max(0, bag.readLong("ScaleCx", 0)), std::max(0, bag.readLong("ScaleCy", 0)));

    parentScaleMode_ = parentScaleMode();
    cImage_->HighQualityInterpolation(StretchQuality());
    const QByteArray picture = bag.readProperty(QStringLiteral("Image")).toByteArray();
    if (cImage_->LoadPicture_Stream(picture, width(), height(), 0, 0, keepsLoadedBytes(), 32))
        applyPersistedEffects();
    else
        resetAfterUnreadablePicture();
    // The host lays the control out next (its resize notification).
}

// Puts back the settings that belonged to the picture that could not be loaded, while mask, shadow
// and pointer values stay as read.
void ZuImage::resetAfterUnreadablePicture()
{
    // Mode 4 depends on the stored size, which is zeroed below, so it cannot remain.
    if (scaleMethod_ == 4)
        scaleMethod_ = 0;
    // Every option bit other than these two is cleared.
    options_ &= StretchQualityBit | KeepOriginalFormatBit;
    rotation_ = 0;
    opacity_ = 100;
    scaled_ = QSize(0, 0);
}

// The steps that change pixels come first, so that the cache and the shadow are built after them.
// The mask precedes the inversion because appliedMask_ names a colour of the picture as loaded.
void ZuImage::applyPersistedEffects()
{
    if (maskOn_)
        cImage_->MakeTransparent(appliedMask_);
    if (InversedImage())
        cImage_->MakeImageInverse();
    if (AutoRedraw() && userMode()) {
        // The bit is set before the rebuild. The hit area is rebuilt separately only when the
        // cache could not be.
        setOption(CacheActiveBit, true);
        if (!rebuildRenderCache(true, true))
            rebuildHitArea();
    }
    if (ShadowEnabled())
        rebuildShadow();
}

// The last argument of a write is the property's default and must equal the one in
// onReadProperties. Opacity, for example, uses 100 in both.
void ZuImage::onWriteProperties(tavimo::PropertyBag& bag)
{
    // A placeholder is not the user's picture and is left out; so is an empty byte array, which
    // leaves the bag without an Image key.
    if (!isPlaceholder()) {
        const QByteArray picture = persistedPictureBytes();
        if (!picture.isEmpty())
            bag.writeProperty(QStringLiteral("Image"), picture);
    }
    bag.writeProperty(QStringLiteral("Scaler"), scaleMethod_, 0);
    bag.writeProperty(QStringLiteral("Opacity"), opacity_, 100);
    bag.writeProperty(QStringLiteral("Angle"), rotation_, 0);
    bag.writeProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.writeProperty(QStringLiteral("MPointer"), int(MousePointer()), 0);
    bag.writeProperty(QStringLiteral("OLEdrop"), int(oleDropMode_), 0);
    if (mouseIcon_.Handle() != 0)
        bag.writeProperty(QStringLiteral("MIcon"), mouseIcon_.image());
    bag.writeProperty(QStringLiteral("HitTest"), hitTest_, 0);
    bag.writeProperty(QStringLiteral("Props"), options_ & ~CacheActiveBit, DefaultOptions);
    bag.writeProperty(QStringLiteral("MaskUsed"), maskOn_, false);
    bag.writeProperty(QStringLiteral("MaskColor"), maskColor_, ButtonFace);
    bag.writeProperty(QStringLiteral("MaskSource"), maskSource_, 0);
    // The condition mirrors the one on reading, which looks for this key only when MaskUsed is
    // true.
    if (maskOn_)
        bag.writeProperty(QStringLiteral("Mask"), appliedMask_, ButtonFace);
    bag.writeProperty(QStringLiteral("ShadowColor"), shadowColor_, kShadowColour);
    bag.writeProperty(QStringLiteral("ShadowDepth"), shadowDepth_, 2);
    bag.writeProperty(QStringLiteral("ShadowX"), shadowOffset_.x(), 2);
    bag.writeProperty(QStringLiteral("ShadowY"), shadowOffset_.y(), 2);
    bag.writeProperty(QStringLiteral("ShadowOpacity"), shadowOpacity_, 50);
    bag.writeProperty(QStringLiteral("Intensity"), intensityOffset_, 0.0f);
    // Only mode 4 takes its size from the bag. The other modes neither write these two keys nor
    // read them.
    if (scaleMethod_ == 4) {
        bag.writeProperty(QStringLiteral("ScaleCx"), scaled_.width(), 0);
        bag.writeProperty(QStringLiteral("ScaleCy"), scaled_.height(), 0);
    }
}

} // namespace tavimo
