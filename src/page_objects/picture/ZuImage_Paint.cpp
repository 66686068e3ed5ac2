// Painting of the picture control and its answer to hit queries.
#include "page_objects/picture/ZuImage.h"

#include "imaging/bitmap/DrawSurface.h"
#include "platform/gui/SystemColors.h"

#include <QPainter>
#include <QPaintEvent>

#include <cmath>

namespace tavimo {

// onPaint gets only a painter, so the rectangle to repaint reaches it through paintArea_. It has
// to be stored before the base class handles the event.
void ZuImage::paintEvent(QPaintEvent* event)
{
    paintArea_ = event->rect();
    HostControl::paintEvent(event);
}

// A rotated picture is given a square of diagonal_ on each side, an unrotated one its scaled size;
// imageOffset_ then moves either. With offset_ (10,10), scaled_ 80x60 and imageOffset_ (5,0) the
// result is 80x60 at (15,10).
QRect ZuImage::pictureRect() const
{
    const QSize drawn = RotateEnabled() ? QSize(diagonal_, diagonal_) : scaled_;
    return QRect(offset_, drawn).translated(imageOffset_);
}

// Where the shadow lands, as paintShadow draws it.
QRect ZuImage::shadowRect() const
{
    // An empty rectangle intersects nothing, so onPaint then decides by the picture alone.
    if (!ShadowEnabled())
        return {};
    const QPoint shift = shadowOffset_;
    // With no prepared shadow the image is centred by its own size and the shadow grows by twice
    // the depth. A 100x50 image in a 200x100 control, depth 2 and offset (2,2), gives 104x54 at
    // (52,27).
    if (!shadow_) {
        const int extent = 2 * shadowDepth_;
        const QPoint at((width() - cImage_->Width()) / 2, (height() - cImage_->Height()) / 2);
        return QRect(at + shift, QSize(cImage_->Width() + extent, cImage_->Height() + extent));
    }
    // The rotated shadow is placed by its centre. A diagonal_ of 100 covers from 50 pixels before
    // the centre through 50 after it, hence the added 1.
    if (RotateEnabled() && !shadowFromCache_) {
        const QPoint centre(width() / 2 + shift.x(), height() / 2 + shift.y());
        return QRect(centre.x() - diagonal_ / 2, centre.y() - diagonal_ / 2, diagonal_ + 1, diagonal_ + 1);
    }
    const QPoint at((width() - shadow_->Width()) / 2, (height() - shadow_->Height()) / 2);
    return QRect(at + shift, QSize(shadow_->Width(), shadow_->Height()));
}

std::int32_t ZuImage::shadowDrawOpacity() const
{
    // Both values are percentages, so a shadow of 50 under a picture of 80 is drawn at 40.
    return static_cast<std::int32_t>(std::lrint(shadowOpacity_ * opacity_ / 100.0));
}

void ZuImage::onPaint(QPainter& painter)
{
    // A negative width is the layout's marker, not a size; nothing is painted then, not even the
    // border.
    if (scaled_.width() < 0)
        return;
    const QRect area = paintArea_.isNull() ? rect() : paintArea_;
    const QRect picture = pictureRect();
    // The shadow may reach past the picture: a repaint of a strip of shadow
    // alone must draw it too.
    if (area.intersects(picture) || area.intersects(shadowRect())) {
        DrawSurface surface(&painter);
        if (ShadowEnabled())
            paintShadow(surface);
        // The part is empty when the repaint touches only the shadow. The shadow is drawn first so
        // that the picture covers it.
        const QRect part = area.intersected(picture);
        if (!part.isEmpty())
            paintPicture(surface, part);
    }
    if (borderShown_)
        paintBorder(painter);
}

// The three branches place the shadow just as shadowRect computes it. A change of position here
// must be made there too, or onPaint may skip a repaint that the shadow needs.
void ZuImage::paintShadow(DrawSurface& surface)
{
    const std::int32_t opacity = shadowDrawOpacity();
    const QPoint shift = shadowOffset_;
    if (!shadow_) {
        cImage_->RenderDropShadow_JIT(&surface, (width() - cImage_->Width()) / 2 + shift.x(),
                                      (height() - cImage_->Height()) / 2 + shift.y(), shadowDepth_,
                                      tavimo::SystemColors::translate(shadowColor_), opacity);
        return;
    }
    if (RotateEnabled() && !shadowFromCache_) {
        shadow_->Render(&surface, width() / 2 + shift.x(), height() / 2 + shift.y(), scaled_.width(),
                        scaled_.height(), 0, 0, 0, 0, opacity, true, true, nullptr, -1, 0.0f,
                        static_cast<float>(rotation_), true);
        return;
    }
    shadowLayer_.Render(*shadow_, &surface, (width() - shadow_->Width()) / 2 + shift.x(),
                        (height() - shadow_->Height()) / 2 + shift.y(), shadow_->Width(), shadow_->Height(),
                        0, 0, opacity, false, 0.0f);
}

void ZuImage::paintPicture(DrawSurface& surface, const QRect& part)
{
    const QPoint shift = imageOffset_;
    // A 1-to-1 drawing copies only the part that is repainted.
    const QRect source = part.translated(-shift);
    // The cache is addressed in control coordinates shifted only by imageOffset_, so offset_ is
    // not subtracted and no rotation is passed.
    if (renderCache_) {
        cacheLayer_.Render(*renderCache_, &surface, part.x(), part.y(), part.width(), part.height(),
                           source.x(), source.y(), opacity_, true, intensityOffset_);
    } else if (RotateEnabled()) {
        cImage_->Render(&surface, width() / 2 + shift.x(), height() / 2 + shift.y(), scaled_.width(),
                        scaled_.height(), 0, 0, 0, 0, opacity_, true, true, nullptr, -1, intensityOffset_,
                        static_cast<float>(rotation_), true);
    } else if (actualSize_) {
        // The picture's own pixels start at offset_, which is therefore taken off as well. With
        // offset_ (10,10), imageOffset_ (5,0) and a part at (20,15), source is (15,15) and the
        // copy starts at pixel (5,5).
        cImage_->Render(&surface, part.x(), part.y(), part.width(), part.height(), source.x() - offset_.x(),
                        source.y() - offset_.y(), part.width(), part.height(), opacity_, true, true, nullptr,
                        -1, intensityOffset_);
    } else {
        // A stretched picture has no 1-to-1 match between part and source pixels, so the whole of
        // it is drawn.
        cImage_->Render(&surface, offset_.x() + shift.x(), offset_.y() + shift.y(), scaled_.width(),
                        scaled_.height(), 0, 0, 0, 0, opacity_, true, true, nullptr, -1, intensityOffset_);
    }
}

void ZuImage::paintBorder(QPainter& painter) const
{
    painter.save();
    // This mode inverts what is already painted, so the border has to come last and the pen's
    // colour does not matter.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size;
    // without the reduction they would fall outside the control.
    painter.drawRect(QRect(0, 0, width(), height()).adjusted(0, 0, -1, -1));
    painter.restore();
}

void ZuImage::onHitTest(float x, float y, HitResult& result)
{
    const QPoint at(static_cast<int>(std::lrint(x)), static_cast<int>(std::lrint(y)));
    // A region that is not empty takes precedence over the rectangle. On a miss, result keeps the
    // value the caller gave it.
    const bool inside = hitRegion_.isEmpty() ? hitRect_.contains(at) : hitRegion_.contains(at);
    if (inside)
        result = HitResult::Hit;
}

} // namespace tavimo
