// How the picture control sizes and places its picture, the render cache and
// shadow image it derives from it, and its hit area.
#include "page_objects/picture/ZuImage.h"

#include "platform/core/Twips.h"
#include "platform/gui/SystemColors.h"

#include <algorithm>
#include <cmath>

namespace tavimo {

namespace {

// Sizes are computed in single precision and rounded halves to even.
std::int32_t nearest(float value) { return static_cast<std::int32_t>(std::lrint(value)); }

// The squares are taken in double because a side above 46340 would overflow 32 bits. Sides of 300
// and 400 give 500.
std::int32_t diagonalOf(std::int32_t width, std::int32_t height)
{
    const double w = width;
    const double h = height;
    return static_cast<std::int32_t>(std::lrint(std::sqrt(w * w + h * h)));
}

// (outer - inner) / 2 truncated toward zero.
std::int32_t halfOf(std::int32_t outer, std::int32_t inner) { return (outer - inner) / 2; }

} // namespace

// Width and Height are left untouched when there is no picture, so the caller must set them
// beforehand. Method 4 answers the size now in scaled_, 3 the picture's own size, 1 the whole box,
// and the remaining values a fit that keeps the proportions.
void ZuImage::GetImageScales(std::int32_t& Width, std::int32_t& Height, std::int32_t ScaleMethod,
                             std::int32_t desiredWidth, std::int32_t desiredHeight, bool asRotatedImage) const
{
    if (cImage_->Handle() == 0)
        return;
    const std::int32_t method = effectiveScaleMethod(ScaleMethod);
    // A desired size of 0 or less stands for the control's own size, decided separately for each
    // side.
    const std::int32_t boxWidth = desiredWidth > 0 ? desiredWidth : width();
    const std::int32_t boxHeight = desiredHeight > 0 ? desiredHeight : height();
    const std::int32_t pictureWidth = cImage_->Width();
    const std::int32_t pictureHeight = cImage_->Height();
    if (method == 4) {
        Width = scaled_.width();
        Height = scaled_.height();
    } else if (method == 3) {
        Width = pictureWidth;
        Height = pictureHeight;
    } else if (!asRotatedImage) {
        if (method == 1) {
            Width = boxWidth;
            Height = boxHeight;
        } else {
            // The smaller ratio wins, so neither side passes the box. A 200 x 100 picture in a 100
            // x 100 box has ratios 0.5 and 1, and becomes 100 x 50.
            const float ratio = std::min(static_cast<float>(boxWidth) / static_cast<float>(pictureWidth),
                                         static_cast<float>(boxHeight) / static_cast<float>(pictureHeight));
            Width = nearest(static_cast<float>(pictureWidth) * ratio);
            Height = nearest(static_cast<float>(pictureHeight) * ratio);
        }
    } else {
        // The diagonal of the result fits the box, so any angle fits.
        const auto d = static_cast<float>(diagonalOf(pictureWidth, pictureHeight));
        // f and g are the shares of the diagonal taken by each side. For a 300 x 400 picture d is
        // 500, so f is 0.6 and g is 0.8.
        const float f = static_cast<float>(pictureWidth) / d;
        const float g = static_cast<float>(pictureHeight) / d;
        if (method == 1) {
            Width = nearest(static_cast<float>(boxWidth) * f);
            Height = nearest(static_cast<float>(boxHeight) * g);
        } else {
            // In a 200 x 100 box m is 100, so that same picture becomes 60 x 80, whose diagonal is
            // 100 again.
            const auto m = static_cast<float>(std::min(boxWidth, boxHeight));
            Width = nearest(m * f);
            Height = nearest(m * g);
        }
    }
}

void ZuImage::onResize() { layout(); }

void ZuImage::layout()
{
    // A raise that returns false ends the layout here, with sizes, offsets and caches as they
    // were.
    if (!Resize.raise())
        return;
    // Width is negative only while fitControlToPicture is moving the control. The outer layout
    // finishes the work, so the nested one stops, though its Resize event has already gone out.
    if (scaled_.width() < 0)
        return;
    // The placeholder is made again at every layout, so its squares keep
    // their 12 pixels at any client size.
    if (!userMode() && (cImage_->Handle() == 0 || isPlaceholder()))
        makePlaceholder(width(), height());
    // Starting from the present size matters because GetImageScales writes nothing without a
    // picture; scaled_ then keeps its value.
    std::int32_t w = scaled_.width();
    std::int32_t h = scaled_.height();
    GetImageScales(w, h, -1, 0, 0, RotateEnabled());
    scaled_ = QSize(w, h);
    // This must follow the new scaled_ and come before the fit, which reads the diagonal_ computed
    // here for a turned picture.
    computeOffsets();
    // Without a picture there is nothing to fit: an empty control keeps its
    // size rather than shrinking to nothing, where a fitted picture loaded
    // later would find no room.
    if (AutoSize() && cImage_->Handle() != 0)
        fitControlToPicture();
    // A drawn cache has already rebuilt the hit area from its pixels; only when nothing was drawn
    // is it rebuilt here.
    if (!rebuildRenderCache(true, true))
        rebuildHitArea();
}

void ZuImage::computeOffsets()
{
    if (RotateEnabled()) {
        diagonal_ = diagonalOf(scaled_.width(), scaled_.height());
        // With method 4 the offset centres the scaled picture and stops at 0. Otherwise the square
        // of the diagonal is centred and may start outside the control: a diagonal of 141 in a
        // width of 100 gives -41 / 2, which is -20.
        if (effectiveScaleMethod(-1) == 4)
            offset_ = QPoint(std::max(0, halfOf(width(), scaled_.width())),
                             std::max(0, halfOf(height(), scaled_.height())));
        else
            offset_ = QPoint(halfOf(width(), diagonal_), halfOf(height(), diagonal_));
        // A turned picture does not count as shown at its actual size, whatever its scale.
        actualSize_ = false;
        return;
    }
    // A picture larger than the control starts at its left or top edge: 300 in a width of 200
    // gives 0, not -50.
    offset_ = QPoint(std::max(0, halfOf(width(), scaled_.width())),
                     std::max(0, halfOf(height(), scaled_.height())));
    actualSize_ = cImage_->Handle() != 0 && scaled_ == QSize(cImage_->Width(), cImage_->Height());
}

// The control takes the size of the scaled picture, or of the diagonal square when turned, so no
// offset is left to centre.
void ZuImage::fitControlToPicture()
{
    const QSize target = RotateEnabled() ? QSize(diagonal_, diagonal_) : scaled_;
    offset_ = QPoint(0, 0);
    // A negative width tells the nested layout of this resize to stop (also
    // for a width of 0, hence the extra 1).
    const QSize held = scaled_;
    // A held width of 120 becomes -121, and 0 becomes -1. Code that runs during the Move must not
    // take this width for a real one.
    scaled_.setWidth(-held.width() - 1);
    Move(Left(), Top(), tavimo::pixelsToTwips(target.width()), tavimo::pixelsToTwips(target.height()));
    // The real size has to be back before the outer layout goes on, since the cache and the shadow
    // are drawn from it.
    scaled_ = held;
}

void ZuImage::layoutAndRepaint()
{
    // The layout may resize the control through AutoSize. A changed size brings its own repaint
    // from Qt, so only an unchanged one asks for it here.
    const QSize before = size();
    layout();
    if (size() == before)
        repaintNow();
}

void ZuImage::makePlaceholder(int width, int height)
{
    // The squares are drawn only if the bitmap could be made at the requested size.
    if (cImage_->InitializeDIB(width, height))
        cImage_->CreateCheckerBoard(12, 0xFFFFFF, 0xC0C0C0);
}

// The layer goes together with the cache, so that none remains for a cache that has been dropped.
void ZuImage::dropRenderCache()
{
    renderCache_.reset();
    cacheLayer_.clear();
}

void ZuImage::dropShadowImage()
{
    shadow_.reset();
    shadowLayer_.clear();
}

// Answers true only when the cache was drawn. Callers that pass true for the hit area rely on
// this: on false they must rebuild it themselves. The shadow is renewed here too, even when
// caching is off.
bool ZuImage::rebuildRenderCache(bool forceFresh, bool rebuildHitAreaToo)
{
    bool drawn = false;
    if (option(CacheActiveBit) && cImage_->Handle() != 0) {
        if (!renderCache_ || forceFresh) {
            if (!renderCache_) {
                renderCache_ = std::make_unique<c32bppDIB>(cImage_->CapabilityFlags());
                renderCache_->gdiToken(cImage_->gdiToken());
                renderCache_->ManageOwnDC(true);
            }
            if (scaled_.width() == 0)
                return false;
            // A bitmap that already has the control's size is erased and used again; only a
            // changed size makes a new one.
            if (renderCache_->Width() != width() || renderCache_->Height() != height())
                renderCache_->InitializeDIB(width(), height());
            else
                renderCache_->EraseDIB();
        } else {
            renderCache_->EraseDIB();
        }
        cacheLayer_.clear();
        if (renderCache_->LoadDIBinDC(true) != nullptr) {
            drawIntoCache();
            // The cache must be drawn first, because the hit region is read from its pixels.
            if (rebuildHitAreaToo)
                rebuildHitArea();
            drawn = true;
        }
    }
    // This comes after the drawing because rebuildShadow takes the cache as its source whenever
    // there is one.
    if (ShadowEnabled())
        rebuildShadow();
    return drawn;
}

void ZuImage::drawIntoCache()
{
    c32bppDIB& cache = *renderCache_;
    // A turned picture is drawn about the centre of the cache and leaves corners uncovered, so the
    // cache carries alpha even if the picture has none. An unturned one is placed at offset_ and
    // passes its own alpha setting on.
    if (RotateEnabled()) {
        cache.SetAlpha(true);
        cImage_->Render(nullptr, cache.Width() / 2, cache.Height() / 2, scaled_.width(), scaled_.height(), 0,
                        0, 0, 0, 100, true, true, &cache, -1, 0.0f, static_cast<float>(rotation_), true);
    } else {
        cache.SetAlpha(cImage_->Alpha());
        cImage_->Render(nullptr, offset_.x(), offset_.y(), scaled_.width(), scaled_.height(), 0, 0, 0, 0, 100,
                        true, false, &cache);
    }
}

void ZuImage::rebuildShadow()
{
    // The old shadow goes first, so each early return below leaves the control without a stored
    // shadow.
    dropShadowImage();
    shadowFromCache_ = false;
    if (!ShadowEnabled() || cImage_->Handle() == 0 || scaled_.width() <= 0 || scaled_.height() <= 0)
        return;
    const bool smallUnturned = actualSize_ && !RotateEnabled() && cImage_->Width() <= JitShadowLimit
        && cImage_->Height() <= JitShadowLimit;
    if (smallUnturned)
        return; // drawn just in time at every paint
    const std::uint32_t colour = tavimo::SystemColors::translate(shadowColor_);
    // A shadow made from the cache has the picture's offset and angle already in it, and
    // shadowFromCache_ records that. The other two branches cast it from a scaled, unturned
    // picture without the offset.
    if (renderCache_) {
        shadow_ = renderCache_->CreateDropShadow(shadowDepth_, colour);
        shadowFromCache_ = true;
    } else if (RotateEnabled()) {
        const std::unique_ptr<c32bppDIB> source = cImage_->CopyImageTo(scaled_.width(), scaled_.height());
        if (source)
            shadow_ = source->CreateDropShadow(shadowDepth_, colour);
    } else {
        // The scratch bitmap is exactly as large as the scaled picture, so the picture is rendered
        // at 0, 0 instead of offset_.
        c32bppDIB source(cImage_->CapabilityFlags());
        if (!source.InitializeDIB(scaled_.width(), scaled_.height()))
            return;
        source.SetAlpha(true);
        cImage_->Render(nullptr, 0, 0, scaled_.width(), scaled_.height(), 0, 0, 0, 0, 100, true, true,
                        &source);
        shadow_ = source.CreateDropShadow(shadowDepth_, colour);
    }
    if (shadow_)
        shadow_->gdiToken(cImage_->gdiToken());
}

void ZuImage::rebuildHitArea()
{
    // A shaped hit area needs an enabled control in user mode, a hit test other than 0 and a real
    // picture. In the other cases the whole client rectangle is used.
    if (Enabled() && userMode() && hitTest_ != 0 && hasPicture()) {
        hitRegion_ = QRegion();
        const bool temporary = !renderCache_;
        // Without a cache, one is made just to read the region. The cache option must be on for it
        // to be drawn, so all options are held and put back afterwards.
        const std::uint32_t heldOptions = options_;
        if (temporary) {
            setOption(CacheActiveBit, true);
            // The second argument is false because true would call this method again from inside
            // the rebuild.
            rebuildRenderCache(true, false);
        }
        if (renderCache_)
            hitRegion_ = renderCache_->CreateRegion(hitTest_ - 1);
        if (temporary) {
            dropRenderCache();
            options_ = heldOptions;
        }
        // Hit test 1 asks for region kind 0 and keeps just its bounding rectangle; higher values
        // keep the region itself, 2 asking for kind 1.
        if (hitTest_ == 1) {
            hitRect_ = hitRegion_.boundingRect();
            hitRegion_ = QRegion();
        }
        return;
    }
    if (Enabled() && userMode())
        hitRegion_ = QRegion();
    hitRect_ = QRect(0, 0, width(), height());
}

// For changes to the pixels that leave size and offsets alone, so no layout is run and no Resize
// event goes out.
void ZuImage::rebuildDerived()
{
    if (!rebuildRenderCache(true, true))
        rebuildHitArea();
}

} // namespace tavimo
