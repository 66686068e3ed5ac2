/*
 * Derives shadows, checkerboards, inversions, colour keys and regions from 32-bit premultiplied
 * pixels. Colour values are first unpacked into the byte order of a pixel, which lets the fills
 * write them and the key test compare whole pixels bytewise. The shadow is a box blur of the
 * source alpha with running sums, worked in bands of rows that each build their own starting sums.
 * The other pixel effects change the image in place, and the region code turns alpha above 0 into
 * rectangles, scanning rows from the top down.
 */
#include "imaging/render/EffectKernels.h"

#include "imaging/render/ParallelRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tavimo::EffectKernels {

namespace {

// Members stand in the order the bytes have in a pixel.
struct Bgr {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
};

// 0x00FF8000 gives blue 255, green 128 and red 0; the casts drop the higher bits, so the top byte
// has no effect.
Bgr bgrOf(std::uint32_t colour)
{
    return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour)};
}

void writeOpaque(std::uint8_t* d, Bgr colour)
{
    d[0] = colour.blue;
    d[1] = colour.green;
    d[2] = colour.red;
    d[3] = 255;
}

// Premultiplies with truncation, so no colour exceeds alpha: 200 at alpha 100 becomes 20000 / 255
// = 78. Alpha 0 writes nothing, which is why the shadow view must be transparent beforehand.
void writeShadowPixel(std::uint8_t* d, Bgr colour, int alpha)
{
    if (alpha == 0)
        return;
    if (alpha == 255) {
        writeOpaque(d, colour);
        return;
    }
    d[0] = static_cast<std::uint8_t>(colour.blue * alpha / 255);
    d[1] = static_cast<std::uint8_t>(colour.green * alpha / 255);
    d[2] = static_cast<std::uint8_t>(colour.red * alpha / 255);
    d[3] = static_cast<std::uint8_t>(alpha);
}

// Adds sign x the alpha of source row y to the column sums.
void addRow(ConstPixelView source, int y, int sign, std::vector<int>& columnSums)
{
    const std::uint8_t* s = source.row(y) + 3;
    for (int x = 0; x < source.width; ++x, s += 4)
        columnSums[static_cast<std::size_t>(x)] += sign * *s;
}

} // namespace

namespace {

// Shadow rows [first, end): the column sums start from the b + 1 source rows
// above `first` (the step to `first` drops the oldest of them), so bands are
// independent of each other.
void shadowRows(ConstPixelView source, int b, Bgr bgr, PixelView shadow, int first, int end)
{
    const int boxArea = (b + 1) * (b + 1);
    // Past source width + b the box has left the source entirely, and such pixels are not written.
    const int columns = std::min(shadow.width, source.width + b);
    // Sums of the source alpha per column over the rows of the current box;
    // a box sum stays below 441 x 255, far inside an int.
    std::vector<int> columnSums(static_cast<std::size_t>(source.width), 0);
    // With b 2 and first 10 this adds rows 7, 8 and 9; the step to row 10 then adds 10 and drops
    // 7, leaving the three rows of the box. For first 0 there is nothing to add.
    for (int y = std::max(0, first - b - 1); y < std::min(first, source.height); ++y)
        addRow(source, y, +1, columnSums);
    for (int y = first; y < end; ++y) {
        if (y < source.height)
            addRow(source, y, +1, columnSums);
        // A row is dropped under the same bounds it was added under; otherwise the sums would
        // drift from the box's true content.
        if (y - b - 1 >= 0 && y - b - 1 < source.height)
            addRow(source, y - b - 1, -1, columnSums);
        std::uint8_t* d = shadow.row(y);
        int boxSum = 0;
        // The box slides along the column sums the same way: one column enters on the right, the
        // one b + 1 behind leaves. A lone source pixel of alpha 255 with b 2 gives 255 / 9 = 28 at
        // each of the nine shadow pixels whose box holds it.
        for (int x = 0; x < columns; ++x, d += 4) {
            if (x < source.width)
                boxSum += columnSums[static_cast<std::size_t>(x)];
            if (x - b - 1 >= 0 && x - b - 1 < source.width)
                boxSum -= columnSums[static_cast<std::size_t>(x - b - 1)];
            writeShadowPixel(d, bgr, boxSum / boxArea);
        }
    }
}

} // namespace

void DropShadow(ConstPixelView source, int depth, std::uint32_t colour, PixelView shadow)
{
    // The box is b + 1 wide and ends at the pixel, so it is centred depth pixels up and to the
    // left: shadow pixel (x, y) blurs around source pixel (x - depth, y - depth), which fits a
    // shadow larger by depth on each side.
    const int b = 2 * std::clamp(depth, 0, MaxShadowDepth);
    const int rows = std::min(shadow.height, source.height + b);
    ParallelRows::ForEachBand(rows, static_cast<std::size_t>(shadow.width), [&](int first, int end) {
        shadowRows(source, b, bgrOf(colour), shadow, first, end);
    });
}

void Checkerboard(PixelView image, int size, std::uint32_t first, std::uint32_t second)
{
    // Guards the divisions by size below.
    if (size < 1)
        return;
    const Bgr colours[2] = {bgrOf(first), bgrOf(second)};
    for (int y = 0; y < image.height; ++y) {
        // With size 8, row 9 has parity 1 and column 20 lies in square 2, so (1 + 2) % 2 = 1 picks
        // the second colour.
        const int rowParity = (y / size) % 2;
        std::uint8_t* d = image.row(y);
        for (int x = 0; x < image.width; ++x, d += 4)
            writeOpaque(d, colours[(rowParity + x / size) % 2]);
    }
}

void Invert(PixelView image)
{
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* d = image.row(y);
        for (int x = 0; x < image.width; ++x, d += 4) {
            // A straight colour c / a inverts to (a - c) / a, so no division is needed: alpha 128
            // with colour 100 gives 28. A colour above its alpha would wrap around, so the pixels
            // have to be premultiplied.
            const std::uint8_t a = d[3];
            if (a == 0)
                continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(a - d[c]);
        }
    }
}

std::size_t KeyToTransparent(PixelView image, std::uint32_t key)
{
    // Comparing all four bytes lets just fully opaque pixels match; the key colour at a lower
    // alpha stays.
    std::uint8_t opaqueKey[4];
    writeOpaque(opaqueKey, bgrOf(key));
    std::size_t changed = 0;
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* d = image.row(y);
        for (int x = 0; x < image.width; ++x, d += 4) {
            if (std::memcmp(d, opaqueKey, 4) != 0)
                continue;
            std::memset(d, 0, 4);
            ++changed;
        }
    }
    return changed;
}

// Undoes KeyToTransparent, but cannot tell its pixels from those that were all zero before; these
// take the key colour too. A pixel with alpha 0 and a colour left in it does not match.
void TransparentToKey(PixelView image, std::uint32_t key)
{
    const Bgr bgr = bgrOf(key);
    static constexpr std::uint8_t zero[4] = {0, 0, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* d = image.row(y);
        for (int x = 0; x < image.width; ++x, d += 4)
            if (std::memcmp(d, zero, 4) == 0)
                writeOpaque(d, bgr);
    }
}

namespace {

QRegion boundingBoxOfAlpha(ConstPixelView image)
{
    // The box starts inside out, so the first counted pixel sets all four edges, and a right edge
    // still at -1 means that none was found.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* s = image.row(y) + 3;
        for (int x = 0; x < image.width; ++x, s += 4) {
            if (*s == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0)
        return {};
    // A QRect made from two points includes both corners, so right and bottom need no + 1.
    return QRegion(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// Appends the rectangles of one row: each run of counted pixels, or one span
// from the first to the last of them.
void appendRowRects(const std::uint8_t* alpha, int width, int y, RegionStyle style, std::vector<QRect>& rects)
{
    // The pointer stands on the first pixel's alpha byte, hence the steps of 4, and run ends are
    // exclusive. Alphas 0, 5, 5, 0, 7 give runs at 1 (width 2) and 4 (width 1) with ExactRuns, or
    // one span at 1 of width 5 - 1 = 4 with RowSpans.
    int spanStart = -1;
    int spanEnd = -1;
    int x = 0;
    while (x < width) {
        if (alpha[x * 4] == 0) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && alpha[x * 4] != 0)
            ++x;
        if (style == RegionStyle::ExactRuns)
            rects.emplace_back(start, y, x - start, 1);
        if (spanStart < 0)
            spanStart = start;
        spanEnd = x;
    }
    if (style == RegionStyle::RowSpans && spanStart >= 0)
        rects.emplace_back(spanStart, y, spanEnd - spanStart, 1);
}

} // namespace

QRegion RegionFromAlpha(ConstPixelView image, bool hasAlpha, RegionStyle style)
{
    if (image.empty())
        return {};
    // Tested before any pixel is read: without transparency the alpha bytes have no say in the
    // region.
    if (!hasAlpha)
        return QRegion(0, 0, image.width, image.height);
    if (style == RegionStyle::BoundingBox)
        return boundingBoxOfAlpha(image);
    std::vector<QRect> rects;
    for (int y = 0; y < image.height; ++y)
        appendRowRects(image.row(y) + 3, image.width, y, style, rects);
    QRegion region;
    // The rectangles come in rows top-down, left to right, none touching
    // another of its row: the banded form a region is made of.
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace tavimo::EffectKernels
