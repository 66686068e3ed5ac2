// The picture control's life cycle and its plain properties.
#include "page_objects/picture/ZuImage.h"

#include "page_objects/picture/cCrossComm.h"
#include "platform/host/ControlSurface.h"

#include <cmath>
#include <cstdlib>

namespace tavimo {

namespace {

// 0 stays 0; any other value |v| mod 100, with a result of 0 read as 100.
std::int32_t wrappedOpacity(std::int32_t percent)
{
    // Works on the magnitude, so the sign is lost: -30 gives 30, 250 gives 50, and 200 leaves
    // remainder 0 and becomes 100.
    if (percent == 0)
        return 0;
    // Widened first because the magnitude of the lowest 32-bit value does not fit in 32 bits.
    const auto wrapped = static_cast<std::int32_t>(std::llabs(static_cast<long long>(percent)) % 100);
    return wrapped == 0 ? 100 : wrapped;
}

} // namespace

// The timers are members that also have this control as QObject parent. That is no double delete:
// members are destroyed before the QObject base deletes its children, and a destroyed child leaves
// its parent's list.
ZuImage::ZuImage(QWidget* parent) : HostControl(parent), cImage_(std::make_unique<c32bppDIB>())
{
    // Matches StretchQualityBit, which CreationOptions sets; setStretchQuality keeps the flag and
    // the bitmap's setting in step later.
    cImage_->HighQualityInterpolation(true);
    surface().setBackStyle(tavimo::ControlSurface::Transparent);
    // Named children, so that a test can tell whether one is armed.
    fadeTimer_.setParent(this);
    fadeTimer_.setObjectName(QStringLiteral("fadeTimer"));
    // Single shot: a timer fires once per start, so a further tick needs the timer started again.
    fadeTimer_.setSingleShot(true);
    hoverTimer_.setParent(this);
    hoverTimer_.setObjectName(QStringLiteral("hoverTimer"));
    hoverTimer_.setSingleShot(true);
    connect(&fadeTimer_, &QTimer::timeout, this, [this] { fadeTick(); });
    connect(&hoverTimer_, &QTimer::timeout, this, [this] { hoverTick(); });
    parentScaleMode_ = parentScaleMode();
}

ZuImage::~ZuImage()
{
    stopTimers();
    // onTerminate clears link_ after its own RemoveRef, so a control that was terminated first is
    // not removed twice.
    if (link_ != nullptr)
        link_->RemoveRef(this);
}

void ZuImage::onInitProperties()
{
    options_ = CreationOptions;
    cImage_->HighQualityInterpolation(true);
    parentScaleMode_ = parentScaleMode();
}

void ZuImage::onShow()
{
    // A null size is 0 by 0, the state before any layout. Once a layout has given a size, showing
    // the control again costs nothing here.
    if (scaled_.isNull())
        layoutAndRepaint();
}

void ZuImage::onHide() { stopTimers(); }

void ZuImage::onTerminate()
{
    stopTimers();
    dropRenderCache();
    dropShadowImage();
    hitRegion_ = QRegion();
    if (link_ != nullptr) {
        link_->RemoveRef(this);
        link_ = nullptr;
    }
}

void ZuImage::setOption(std::uint32_t bit, bool on)
{
    if (on)
        options_ |= bit;
    else
        options_ &= ~bit;
}

bool ZuImage::isPlaceholder() const { return cImage_->ImageType() == c32bppDIB::imgCheckerBoard; }

bool ZuImage::hasPicture() const
{
    // The handle alone is not enough: blank and checkerboard bitmaps are excluded by kind, so that
    // neither counts as the user's picture.
    const std::int32_t kind = cImage_->ImageType();
    return cImage_->Handle() != 0 && kind != c32bppDIB::imgBlank && kind != c32bppDIB::imgCheckerBoard;
}

std::int32_t ZuImage::effectiveScaleMethod(std::int32_t method) const
{
    if (method < 0)
        method = scaleMethod_;
    // Needed a second time because setScaleMethod stores any number. With -3 stored, a request of
    // -1 first becomes -3 and then 0; a request of 7 ends as 4.
    if (method < 0)
        return 0;
    return method > 4 ? 4 : method;
}

QRegion ZuImage::hitArea() const { return hitRegion_.isEmpty() ? QRegion(hitRect_) : hitRegion_; }

void ZuImage::ClearImage()
{
    // The cache and the shadow are derived from the picture, so they go with it; otherwise a later
    // paint could still show the old image.
    dropRenderCache();
    cImage_->DestroyDIB();
    dropShadowImage();
    if (userMode()) {
        repaintNow();
        return;
    }
    // scaled_ still holds the size of the last layout here, so the placeholder has to be made
    // before layoutAndRepaint computes a new one.
    makePlaceholder(scaled_.width(), scaled_.height());
    layoutAndRepaint();
}

void ZuImage::Refresh()
{
    parentScaleMode_ = parentScaleMode();
    repaintNow();
}

void ZuImage::setAutoRedraw(bool on)
{
    if (on == AutoRedraw())
        return;
    setOption(AutoRedrawBit, on);
    // CacheActiveBit follows AutoRedraw only at run time. Switching on builds no cache in this
    // method, while switching off frees the one held.
    if (userMode()) {
        setOption(CacheActiveBit, on);
        if (!on)
            dropRenderCache();
    }
    PropertyChanged(QStringLiteral("AutoRedraw"));
}

void ZuImage::setHitTest(std::int32_t mode)
{
    if (mode < 0 || mode > 3 || mode == hitTest_)
        return;
    hitTest_ = mode;
    rebuildHitArea();
    PropertyChanged(QStringLiteral("HitTest"));
}

void ZuImage::setInversedImage(bool on)
{
    if (on == InversedImage())
        return;
    setOption(InversedImageBit, on);
    // This changes the stored pixels themselves, which is why the equality test above matters:
    // inverting again for a value already held would put the picture out of step with its flag.
    cImage_->MakeImageInverse();
    PropertyChanged(QStringLiteral("InversedImage"));
    // The cache holds a copy of the old colours, so a fresh one is forced; the second argument
    // leaves the hit area alone.
    rebuildRenderCache(true, false);
    repaintNow();
}

void ZuImage::setAutoSize(bool on)
{
    if (on == AutoSize())
        return;
    setOption(AutoSizeBit, on);
    layoutAndRepaint();
    PropertyChanged(QStringLiteral("AutoSize"));
}

void ZuImage::setScaleMethod(std::int32_t method)
{
    if (method == scaleMethod_)
        return;
    scaleMethod_ = method;
    layoutAndRepaint();
    PropertyChanged(QStringLiteral("Stretch"));
}

void ZuImage::setStretchQuality(bool on)
{
    if (on == StretchQuality())
        return;
    setOption(StretchQualityBit, on);
    cImage_->HighQualityInterpolation(on);
    repaintNow();
    PropertyChanged(QStringLiteral("StretchQuality"));
}

void ZuImage::setOpacity(std::int32_t percent)
{
    opacity_ = wrappedOpacity(percent);
    PropertyChanged(QStringLiteral("Opacity"));
    repaintNow();
}

void ZuImage::setKeepOriginalFormat(bool on)
{
    if (on == KeepOriginalFormat())
        return;
    setOption(KeepOriginalFormatBit, on);
    PropertyChanged(QStringLiteral("KeepOriginalFormat"));
}

void ZuImage::setRotateEnabled(bool on)
{
    if (on == RotateEnabled())
        return;
    setOption(RotateEnabledBit, on);
    layoutAndRepaint();
    PropertyChanged(QStringLiteral("RotateEnabled"));
}

void ZuImage::setRotation(std::int32_t degrees)
{
    // The remainder keeps the sign: 450 becomes 90 and -450 becomes -90. The comparison uses the
    // reduced angle, so 370 changes nothing while 10 is held.
    const std::int32_t angle = degrees % 360;
    if (angle == rotation_)
        return;
    rotation_ = angle;
    // The angle is already stored, so setRotateEnabled can lay the picture out with it later;
    // until then nothing is redrawn or reported.
    if (!RotateEnabled())
        return;
    rebuildDerived();
    repaintNow();
    PropertyChanged(QStringLiteral("Rotation"));
}

void ZuImage::setEnabled(bool on)
{
    if (on == Enabled())
        return;
    // The qualified name is required: a plain setEnabled would call this method again without end.
    QWidget::setEnabled(on);
    // Disabling ends hover tracking without raising MouseExit here, unlike ReleaseMouseCapture.
    if (userMode() && !on)
        stopHoverTimer();
    rebuildHitArea();
    PropertyChanged(QStringLiteral("Enabled"));
}

void ZuImage::setShadowEnabled(bool on)
{
    if (on == ShadowEnabled())
        return;
    // The bit must change before rebuildShadow runs, since the shadow's state is worked out from
    // it.
    setOption(ShadowEnabledBit, on);
    rebuildShadow();
    PropertyChanged(QStringLiteral("ShadowEnabled"));
    repaintNow();
}

void ZuImage::setShadowColor(std::uint32_t oleColor)
{
    if (oleColor == shadowColor_)
        return;
    shadowColor_ = oleColor;
    // Colour and blur depth are part of the shadow image and need a rebuild. Offsets and opacity
    // are applied when it is drawn, so their setters only repaint.
    rebuildShadow();
    PropertyChanged(QStringLiteral("ShadowColor"));
    repaintNow();
}

void ZuImage::setShadowOffsetX(std::int32_t pixels)
{
    if (pixels == shadowOffset_.x())
        return;
    shadowOffset_.setX(pixels);
    if (ShadowEnabled())
        repaintNow();
    PropertyChanged(QStringLiteral("ShadowOffsetX"));
}

void ZuImage::setShadowOffsetY(std::int32_t pixels)
{
    if (pixels == shadowOffset_.y())
        return;
    shadowOffset_.setY(pixels);
    if (ShadowEnabled())
        repaintNow();
    PropertyChanged(QStringLiteral("ShadowOffsetY"));
}

void ZuImage::setShadowDepth(std::int32_t pixels)
{
    if (pixels < 0 || pixels > 10 || pixels == shadowDepth_)
        return;
    shadowDepth_ = pixels;
    rebuildShadow();
    PropertyChanged(QStringLiteral("ShadowDepth"));
    repaintNow();
}

void ZuImage::setShadowOpacity(std::int32_t percent)
{
    if (percent < 0 || percent > 100 || percent == shadowOpacity_)
        return;
    shadowOpacity_ = percent;
    if (ShadowEnabled())
        repaintNow();
    PropertyChanged(QStringLiteral("ShadowOpacity"));
}

void ZuImage::setMousePointer(std::int16_t code)
{
    if (code == MousePointer())
        return;
    surface().setMousePointer(code); // an invalid code keeps the pointer
    PropertyChanged(QStringLiteral("MousePointer"));
}

void ZuImage::setMouseIcon(const StdPicture& icon)
{
    // Icons are compared by handle, not by pixels: an equal image under another handle counts as a
    // change.
    if (icon.Handle() == mouseIcon_.Handle())
        return;
    mouseIcon_ = icon;
    surface().setMouseIcon(icon.image());
    PropertyChanged(QStringLiteral("MouseIcon"));
}

void ZuImage::setOLEDropMode(std::int16_t mode)
{
    if (mode == oleDropMode_)
        return;
    if (mode == 0 || mode == 1) { // other modes are refused and keep the mode
        oleDropMode_ = mode;
        setAcceptDrops(mode == 1);
    }
    PropertyChanged(QStringLiteral("OLEDropMode"));
}

void ZuImage::OffsetShadow(std::int32_t x, std::int32_t y)
{
    shadowOffset_ = QPoint(x, y);
    if (ShadowEnabled())
        repaintNow();
}

void ZuImage::OffsetImage(bool SetOffsets, std::int32_t& x, std::int32_t& y, std::int32_t& ShadowX,
                          std::int32_t& ShadowY)
{
    // The four references serve both directions: they are filled when SetOffsets is false and only
    // read when it is true.
    if (!SetOffsets) {
        x = imageOffset_.x();
        y = imageOffset_.y();
        ShadowX = shadowOffset_.x();
        ShadowY = shadowOffset_.y();
        return;
    }
    imageOffset_ = QPoint(x, y);
    // 0 means "keep", so a shadow offset cannot be set to 0 through this call; OffsetShadow or the
    // single setters can do that.
    if (ShadowX != 0)
        shadowOffset_.setX(ShadowX);
    if (ShadowY != 0)
        shadowOffset_.setY(ShadowY);
    // The hit area is moved, not rebuilt, and keeps its shape. The region moves by the difference
    // from its present corner: with its bounds at (5, 5) and an offset of (20, 10) it shifts by
    // (15, 5), so repeating the call does not add up.
    if (hitRegion_.isEmpty())
        hitRect_.moveTopLeft(imageOffset_);
    else
        hitRegion_.translate(imageOffset_ - hitRegion_.boundingRect().topLeft());
    repaintNow();
}

bool ZuImage::isMouseOver() const
{
    return Enabled() && link_ != nullptr && link_->CapturedControl() == this;
}

bool ZuImage::GDIplusInitialized() const { return link_ != nullptr && link_->gdiToken() != 0; }

void ZuImage::setIntensityOffset(float percent)
{
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(percent >= -100.0f && percent <= 100.0f) || percent == intensityOffset_)
        return;
    intensityOffset_ = percent;
    PropertyChanged(QStringLiteral("Intensity"));
    repaintNow();
}

void ZuImage::setBorder(const QString& value)
{
    if (value == border_)
        return;
    border_ = value;
    if (value == QLatin1String("1"))
        borderShown_ = true;
    else if (value == QLatin1String("0"))
        borderShown_ = false;
    repaintNow();
    PropertyChanged(QStringLiteral("Border"));
}

void ZuImage::ReleaseMouseCapture()
{
    // The timer is stopped before the event because a MouseExit handler may destroy this control.
    // The raise must stay last: nothing after it may touch a member.
    stopHoverTimer();
    MouseExit.raise();
}

} // namespace tavimo
