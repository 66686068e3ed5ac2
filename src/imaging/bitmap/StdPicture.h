#pragma once

#include <QImage>
#include <QPicture>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>

namespace tavimo {

class PropertyBag;

class DrawSurface;

// A picture object: one bitmap, icon or metafile behind the standard picture
// properties (Handle, Type, Width and Height in HIMETRIC, Render). A value
// type over shared, immutable content: copies are references to one picture
// and share its Handle. A default-made picture is "none" (Handle 0, Type 0).
//
// Sizes: HIMETRIC (0.01 mm) at a fixed 96 pixels per inch, whatever the screen
// says, so 1 pixel = 2540 / 96 HIMETRIC.
class StdPicture {
public:
    // Picture types, as the Type property reports them.
    enum PictureType : int {
        None = 0,
        Bitmap = 1,
        Metafile = 2,
        Icon = 3,
        EnhMetafile = 4,
    };

    StdPicture() = default;

    // A bitmap (Bitmap) or icon or cursor (Icon) picture of `image`; none when
    // the image is null or the type is neither of those.
    static StdPicture fromImage(const QImage& image, int type);

    // A metafile picture (Metafile or EnhMetafile): `drawing` holds its
    // recorded drawing commands, `frame` the metafile's frame in its own
    // logical units (drawn scaled onto the target rectangle), `himetric` its
    // size. None when the frame or size is empty or the type is not a
    // metafile type.
    static StdPicture fromMetafile(const QPicture& drawing, const QRect& frame, const QSize& himetric,
                                   int type);

    // Non-zero exactly while the picture holds something; equal for copies.
    std::uintptr_t Handle() const;
    int Type() const;
    std::int32_t Width() const;  // HIMETRIC
    std::int32_t Height() const; // HIMETRIC

    // The pixels of a Bitmap or Icon picture (a null image otherwise).
    const QImage& image() const;
    // The drawing of a metafile picture (an empty picture otherwise).
    const QPicture& drawing() const;

    // Draws the whole picture, upright, stretched onto `target` (pixels of
    // the surface). False for none, an empty target or an invalid surface.
    bool Render(DrawSurface& hdc, const QRect& target) const;

    // 1 pixel = 2540 / 96 HIMETRIC, nearest, halves to even.
    static std::int32_t pixelsToHimetric(std::int32_t pixels);
    static std::int32_t himetricToPixels(std::int32_t himetric);

private:
    struct Content;
    std::shared_ptr<const Content> content_;
};

// A picture property in a control's property bag: stored as a picture
// object; none is never stored, and anything else reads as none.
StdPicture readPicture(const PropertyBag& bag, const QString& name);
void writePicture(PropertyBag& bag, const QString& name, const StdPicture& picture);

} // namespace tavimo
