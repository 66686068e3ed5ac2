#pragma once

#include <cstdint>

// How a bitmap drawing is carried out: the arguments brought to their
// working form, and the choice among the drawing routes. Pure functions of
// their inputs, so every rule can be checked without drawing.
namespace tavimo::RenderRoute {

// The arguments of a drawing as the caller gave them (see c32bppDIB::Render).
struct Request {
    std::int32_t destX = 0;
    std::int32_t destY = 0;
    std::int32_t destWidth = 0;
    std::int32_t destHeight = 0;
    std::int32_t srcX = 0;
    std::int32_t srcY = 0;
    std::int32_t srcWidth = 0;
    std::int32_t srcHeight = 0;
    std::int32_t opacity = 100;
    std::int32_t grayScale = -1;
    float lightAdjustment = 0.0f;
    float angle = 0.0f;
    bool centerOnDestXY = false;
};

// The same in working form: sizes resolved (a negative destination size
// mirrors that axis), the source rectangle inside the image, opacity 1 ... 100,
// brightness -100 ... 100 (else 0), and the destination moved for centring.
// With rotation, (destX, destY) is where the rotated drawing is placed.
struct Drawing {
    std::int32_t destX = 0;
    std::int32_t destY = 0;
    std::int32_t destWidth = 0;
    std::int32_t destHeight = 0;
    std::int32_t srcX = 0;
    std::int32_t srcY = 0;
    std::int32_t srcWidth = 0;
    std::int32_t srcHeight = 0;
    std::int32_t opacity = 100;
    std::int32_t grayScale = -1;
    float lightAdjustment = 0.0f;
    float angle = 0.0f;
    bool rotated = false;
    bool mirrored = false;
    bool stretched = false;
    // The source rectangle holds at least one pixel of the image.
    bool hasSource = false;
};

// Brings a request with opacity of at least 1 into working form for an image
// of imageWidth x imageHeight.
Drawing Prepare(const Request& request, std::int32_t imageWidth, std::int32_t imageHeight);

// What the bitmap and the platform allow.
struct Capabilities {
    bool imagingService = false; // isGDIplusEnabled
    bool token = false;          // a non-zero gdiToken
    bool alphaBlendFriendly = false;
    bool highQuality = false; // HighQualityInterpolation
};

enum class Route {
    Refused,        // nothing can be drawn: the answer is False
    Rotated,        // the rotation routine draws it
    AlphaBlend,     // the platform's alpha blend
    ImagingService, // the imaging service's draw
    OwnPixels,      // the own pixel routines
};

// The route of a prepared drawing.
Route Choose(const Drawing& drawing, const Capabilities& capabilities);

// The routes of a resized copy (c32bppDIB::CopyImageTo).
enum class CopyRoute {
    Exact,          // same size: the pixel memory is copied
    ImagingService, // the imaging service draws the whole image at the new size
    Mirror,         // a negative size: mirrored (then resized)
    Render,         // drawn with Render through the alpha blend
    Stretch,        // the own resampling
};

// capabilities.alphaBlendFriendly is the bitmap's flag; noHalftoneStretch is
// capability 0x10, on which the alpha blend does not stretch copies.
CopyRoute ChooseCopy(std::int32_t width, std::int32_t height, std::int32_t newWidth, std::int32_t newHeight,
                     Capabilities capabilities, bool noHalftoneStretch);

} // namespace tavimo::RenderRoute
