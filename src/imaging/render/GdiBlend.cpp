/*
 * Composites, fills and copies 32-bit pixels between rectangles, clipped to the target. AlphaBlend
 * and AlphaBlendLayer share one path: validRects checks the rectangles, visiblePart supplies
 * source pixels for the clipped area, resampled only when the sizes differ, and blendRow
 * composites them row by row. AlphaBlendLayer ends in AlphaBlend over a fresh image unless the
 * pixels can be handed over unchanged. GradientFill and TransparentBlt write to the target pixel
 * by pixel.
 */
#include "imaging/render/GdiBlend.h"

#include "imaging/render/GeometryKernels.h"
#include "imaging/render/ParallelRows.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <optional>

namespace tavimo::GdiBlend {

namespace {

// x / 255 rounded to nearest, exact for 0 ... 65535.
inline int div255(int x)
{
    // Adding 128 turns truncation into rounding: 127 becomes 255 and gives 0, while 128 becomes
    // 256, then 257 with its high byte added, and gives 1.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

bool validRects(ConstPixelView source, const QRect& targetRect, const QRect& sourceRect)
{
    if (source.empty() || targetRect.width() <= 0 || targetRect.height() <= 0 || sourceRect.width() <= 0
        || sourceRect.height() <= 0)
        return false;
    return QRect(0, 0, source.width, source.height).contains(sourceRect);
}

// The part `visible` (inside targetRect) of sourceRect of source resized to
// targetRect: a view into source when the sizes agree, else a resampled copy
// of that part alone, kept in `storage`.
std::optional<ConstPixelView> visiblePart(const QRect& targetRect, const QRect& visible,
                                          ConstPixelView source, const QRect& sourceRect, bool halftone,
                                          QImage& storage)
{
    // Equal sizes leave storage null, which AlphaBlendLayer reads as the sign that the view points
    // into source. Otherwise the view points into storage, so the caller must keep storage alive
    // as long as the view.
    if (targetRect.size() == sourceRect.size())
        return subView(source, sourceRect.x() + visible.x() - targetRect.x(),
                       sourceRect.y() + visible.y() - targetRect.y(), visible.width(), visible.height());
    storage = newPixelBuffer(visible.width(), visible.height());
    if (storage.isNull())
        return std::nullopt;
    GeometryKernels::StretchGrid grid;
    grid.rect = {sourceRect.x(), sourceRect.y(), sourceRect.width(), sourceRect.height()};
    // The scale comes from the full rectangles, so clipping does not shift the samples: 50 source
    // columns over 100 target columns give 0.5 however few are visible.
    grid.scaleX = static_cast<double>(sourceRect.width()) / targetRect.width();
    grid.scaleY = static_cast<double>(sourceRect.height()) / targetRect.height();
    grid.firstColumn = visible.left() - targetRect.left();
    // Stretch counts rows from the bottom, so this is the number of hidden rows below the visible
    // part: a target ending at row 99, cut off after row 59, gives 40.
    grid.firstRowFromBottom = targetRect.bottom() - visible.bottom();
    GeometryKernels::Stretch(
        source, grid, halftone ? GeometryKernels::Sampling::Interpolated : GeometryKernels::Sampling::Nearest,
        viewOf(storage));
    return viewOf(std::as_const(storage));
}

// One pixel: every channel, alpha included, is s * c / 255 + d * (255 - a') /
// 255 with a' = a * c / 255, each quotient rounded to nearest. For
// premultiplied input no sum exceeds 255.
void blendPixel(const std::uint8_t* s, std::uint8_t* d, int c, bool sourceAlpha)
{
    const int a = sourceAlpha ? s[3] : 255;
    // The share of the target that shows through. With s = 100, a = 128, c = 255 and d = 200 it is
    // 127, and the channel becomes 100 + 100 = 200.
    const int keep = 255 - div255(a * c);
    for (int i = 0; i < 3; ++i)
        d[i] = static_cast<std::uint8_t>(std::min(255, div255(s[i] * c) + div255(d[i] * keep)));
    d[3] = static_cast<std::uint8_t>(255 - keep + div255(d[3] * keep));
}

#if defined(__SSE2__)
// x / 255 rounded to nearest in each 16-bit lane, for x up to 65025.
inline __m128i div255Lanes(__m128i x)
{
    // The largest input, 65025, reaches 65407 after both additions, so the unsigned 16-bit lanes
    // do not wrap.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16-bit lanes, blended as blendPixel does.
inline __m128i blendLanes(__m128i s, __m128i d, __m128i c, __m128i opaqueAlpha)
{
    s = _mm_or_si128(s, opaqueAlpha);
    const __m128i scaled = div255Lanes(_mm_mullo_epi16(s, c));
    // Lanes 3 and 7 hold the two scaled alphas; each is spread over its own pixel's four lanes to
    // fade all its channels.
    __m128i alpha = _mm_shufflelo_epi16(scaled, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // A sum passes 255 when a colour exceeds its alpha; the saturating pack in blendRow caps it,
    // matching std::min in blendPixel.
    return _mm_add_epi16(scaled, div255Lanes(_mm_mullo_epi16(d, keep)));
}
#endif

void blendRow(const std::uint8_t* s, std::uint8_t* d, int count, int c, bool sourceAlpha)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i constant = _mm_set1_epi16(static_cast<short>(c));
    // Without per-pixel alpha every alpha lane reads 255.
    const __m128i opaqueAlpha = sourceAlpha ? zero : _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // Ten pixels take two passes here and leave two for the scalar loop, which resumes at the same
    // x, s and d. The pointers move in the loop header so that the continue advances them too.
    for (; x + 4 <= count; x += 4, s += 16, d += 16) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        // Four transparent pixels leave the target as it is.
        if (sourceAlpha && _mm_movemask_epi8(_mm_cmpeq_epi8(sp, zero)) == 0xFFFF)
            continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i low
            = blendLanes(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), constant, opaqueAlpha);
        const __m128i high
            = blendLanes(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), constant, opaqueAlpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; ++x, s += 4, d += 4)
        blendPixel(s, d, c, sourceAlpha);
}

} // namespace

bool AlphaBlend(PixelView target, const QRect& targetRect, ConstPixelView source, const QRect& sourceRect,
                BlendFunction function, bool halftone)
{
    if (target.empty() || !validRects(source, targetRect, sourceRect))
        return false;
    const QRect visible = targetRect & QRect(0, 0, target.width, target.height);
    if (visible.isEmpty())
        return true;
    QImage storage;
    const auto from = visiblePart(targetRect, visible, source, sourceRect, halftone, storage);
    if (!from)
        return false;
    const int c = function.constantAlpha;
    // Row y of from belongs to target row visible.top() + y, and each row writes only its own
    // pixels, so the order of bands does not matter.
    ParallelRows::ForEachBand(visible.height(), static_cast<std::size_t>(visible.width()),
                              [&](int first, int end) {
                                  for (int y = first; y < end; ++y)
                                      blendRow(from->row(y), target.pixel(visible.left(), visible.top() + y),
                                               visible.width(), c, function.sourceAlpha);
                              });
    return true;
}

bool AlphaBlendLayer(const QRect& targetRect, const QRect& visible, ConstPixelView source,
                     const QRect& sourceRect, BlendFunction function, bool halftone, QImage& layer)
{
    // Reset first, so an early failure or an empty part leaves a null image instead of the
    // caller's previous picture.
    layer = QImage();
    if (!validRects(source, targetRect, sourceRect))
        return false;
    const QRect part = targetRect & visible;
    if (part.isEmpty())
        return true;
    QImage storage;
    const auto from = visiblePart(targetRect, part, source, sourceRect, halftone, storage);
    if (!from)
        return false;
    // Over a transparent layer a full constant alpha leaves premultiplied
    // pixels exactly as they are, so the blend pass and its copy are skipped.
    if (function.constantAlpha == 255 && function.sourceAlpha) {
        // A QImage built on external bits does not copy them, so that layer is valid only while
        // source's memory is. A resampled storage is shared by reference count and lives on in
        // layer.
        layer = storage.isNull()
            ? QImage(from->bits, from->width, from->height, from->stride, QImage::Format_ARGB32_Premultiplied)
            : storage;
        return !layer.isNull();
    }
    layer = newPixelBuffer(part.width(), part.height());
    if (layer.isNull())
        return false;
    // A transparent target under AlphaBlend holds exactly the layer.
    return AlphaBlend(viewOf(layer), layer.rect(), *from, QRect(0, 0, from->width, from->height), function);
}

bool GradientFill(PixelView target, const GradientVertex& first, const GradientVertex& second,
                  GradientDirection direction)
{
    const bool swapped = direction == GradientDirection::Horizontal ? second.x < first.x : second.y < first.y;
    const GradientVertex& from = swapped ? second : first;
    const GradientVertex& to = swapped ? first : second;
    // QRect's second corner is inclusive, hence the - 1: x from 0 to 100 covers columns 0 to 99, a
    // width of 100.
    const QRect area(QPoint(std::min(first.x, second.x), std::min(first.y, second.y)),
                     QPoint(std::max(first.x, second.x) - 1, std::max(first.y, second.y) - 1));
    if (area.isEmpty() || target.empty())
        return false;
    const bool horizontal = direction == GradientDirection::Horizontal;
    const long long extent = horizontal ? area.width() : area.height();
    // The last step is extent - 1, so the far edge stops one step short of the end colour: from 0
    // to 65280 over 100 columns, step 50 gives 32640 >> 8 = 127 and step 99 gives 252. The 64-bit
    // step keeps the product from overflowing.
    auto channel = [extent](int start, int end, long long step) {
        return static_cast<std::uint8_t>((start + (end - start) * step / extent) >> 8);
    };
    const QRect visible = area & QRect(0, 0, target.width, target.height);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        std::uint8_t* d = target.pixel(visible.left(), y);
        for (int x = visible.left(); x <= visible.right(); ++x, d += 4) {
            // Measured from area, not from visible, so clipping does not shift the colours.
            const long long step = horizontal ? x - area.left() : y - area.top();
            d[0] = channel(from.blue, to.blue, step);
            d[1] = channel(from.green, to.green, step);
            d[2] = channel(from.red, to.red, step);
            d[3] = 255;
        }
    }
    return true;
}

bool TransparentBlt(PixelView target, const QRect& targetRect, ConstPixelView source, const QRect& sourceRect,
                    std::uint32_t transparentColour)
{
    if (target.empty() || !validRects(source, targetRect, sourceRect))
        return false;
    // Pixels hold blue, green, red in memory order, so 0x00FF0000, pure blue, becomes the bytes
    // 255, 0, 0.
    const std::uint8_t key[3] = {static_cast<std::uint8_t>(transparentColour >> 16),
                                 static_cast<std::uint8_t>(transparentColour >> 8),
                                 static_cast<std::uint8_t>(transparentColour)};
    const QRect visible = targetRect & QRect(0, 0, target.width, target.height);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        // Truncation keeps the sample inside sourceRect: with 3 source rows over 7 target rows,
        // the last offset 6 gives 18 / 7 = 2.
        const long long sy = sourceRect.top()
            + static_cast<long long>(y - targetRect.top()) * sourceRect.height() / targetRect.height();
        std::uint8_t* d = target.pixel(visible.left(), y);
        for (int x = visible.left(); x <= visible.right(); ++x, d += 4) {
            const long long sx = sourceRect.left()
                + static_cast<long long>(x - targetRect.left()) * sourceRect.width() / targetRect.width();
            const std::uint8_t* s = source.pixel(static_cast<int>(sx), static_cast<int>(sy));
            if (std::memcmp(s, key, 3) == 0)
                continue;
            std::memcpy(d, s, 3);
            d[3] = 255;
        }
    }
    return true;
}

} // namespace tavimo::GdiBlend
