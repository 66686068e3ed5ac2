/*
 * Keeps a raster image or a recorded drawing behind one shared pointer and draws either onto a
 * surface. The two factories fill the content before it becomes const, so copies can share it. Bad
 * arguments leave the pointer null, and the accessors and Render read that as the empty picture.
 */
#include "imaging/bitmap/StdPicture.h"

#include "imaging/bitmap/DrawSurface.h"
#include "platform/gui/PropertyBag.h"

#include <QPainter>

#include <cmath>

namespace tavimo {

namespace {

constexpr double HimetricPerInch = 2540.0;
constexpr double PixelsPerInch = 96.0;

} // namespace

// The type decides which fields count: image for Bitmap and Icon, drawing and frame for the
// metafile types. Both kinds set himetric.
struct StdPicture::Content {
    int type = None;
    QImage image;
    QPicture drawing;
    QRect frame;
    QSize himetric;
};

StdPicture StdPicture::fromImage(const QImage& image, int type)
{
    StdPicture picture;
    if (image.isNull() || (type != Bitmap && type != Icon))
        return picture;
    auto content = std::make_shared<Content>();
    content->type = type;
    content->image = image;
    content->himetric = QSize(pixelsToHimetric(image.width()), pixelsToHimetric(image.height()));
    picture.content_ = std::move(content);
    return picture;
}

StdPicture StdPicture::fromMetafile(const QPicture& drawing, const QRect& frame, const QSize& himetric,
                                    int type)
{
    StdPicture picture;
    if (frame.isEmpty() || himetric.isEmpty() || (type != Metafile && type != EnhMetafile))
        return picture;
    auto content = std::make_shared<Content>();
    content->type = type;
    content->drawing = drawing;
    content->frame = frame;
    content->himetric = himetric;
    picture.content_ = std::move(content);
    return picture;
}

// The content's address serves as the handle, so it holds only while some copy keeps the content
// alive.
std::uintptr_t StdPicture::Handle() const { return reinterpret_cast<std::uintptr_t>(content_.get()); }

int StdPicture::Type() const { return content_ ? content_->type : None; }

std::int32_t StdPicture::Width() const { return content_ ? content_->himetric.width() : 0; }

std::int32_t StdPicture::Height() const { return content_ ? content_->himetric.height() : 0; }

const QImage& StdPicture::image() const
{
    // Returned by reference, so the empty image must outlive the call.
    static const QImage none;
    return content_ ? content_->image : none;
}

const QPicture& StdPicture::drawing() const
{
    static const QPicture none;
    return content_ ? content_->drawing : none;
}

bool StdPicture::Render(DrawSurface& hdc, const QRect& target) const
{
    if (!content_ || target.isEmpty() || !hdc.isValid())
        return false;
    // Used only when the surface has no open painter; its destructor ends the painting on return.
    QPainter own;
    QPainter* painter = hdc.painter();
    if (painter == nullptr) {
        if (!own.begin(hdc.image()))
            return false;
        painter = &own;
    }
    // The painter may be the caller's, so its transform is put back afterwards.
    painter->save();
    if (content_->type == Bitmap || content_->type == Icon) {
        painter->drawImage(target, content_->image);
    } else {
        const QRect& frame = content_->frame;
        // Qt applies the last transform first: the frame's corner moves to the origin, is scaled,
        // then moves to the target. With a 100 x 50 frame at (10, 10) and a 200 x 100 target at
        // (20, 30), point (60, 35) lands on (120, 80).
        painter->translate(target.topLeft());
        painter->scale(static_cast<double>(target.width()) / frame.width(),
                       static_cast<double>(target.height()) / frame.height());
        painter->translate(-frame.topLeft());
        painter->drawPicture(0, 0, content_->drawing);
    }
    painter->restore();
    return true;
}

std::int32_t StdPicture::pixelsToHimetric(std::int32_t pixels)
{
    // The product is formed in double, so it cannot overflow an int: 3 pixels give 79.375, stored
    // as 79, and himetricToPixels turns 79 back into 3.
    return static_cast<std::int32_t>(std::nearbyint(pixels * HimetricPerInch / PixelsPerInch));
}

std::int32_t StdPicture::himetricToPixels(std::int32_t himetric)
{
    return static_cast<std::int32_t>(std::nearbyint(himetric * PixelsPerInch / HimetricPerInch));
}

StdPicture readPicture(const PropertyBag& bag, const QString& name)
{
    const QVariant stored = bag.readProperty(name);
    // The exact type is compared because value() would otherwise try a conversion.
    return stored.metaType() == QMetaType::fromType<StdPicture>() ? stored.value<StdPicture>() : StdPicture();
}

void writePicture(PropertyBag& bag, const QString& name, const StdPicture& picture)
{
    // An invalid QVariant stands for the empty picture, and readPicture turns it back into one.
    bag.writeProperty(name, picture.Type() == StdPicture::None ? QVariant() : QVariant::fromValue(picture));
}

} // namespace tavimo
