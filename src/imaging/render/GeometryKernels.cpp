#include "imaging/render/GeometryKernels.h"

#include "imaging/render/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavimo::GeometryKernels {

namespace {

// Bilinear weights are 8-bit fractions: a pair of weights sums to 256. Each
// row pair is blended horizontally, halved (exact for a uniform
// neighbourhood), then vertically, so the four weights total 32768 and
// (sum + 16384) >> 15 rounds to nearest: a uniform neighbourhood gives back
// its own value, and colours stay within their alpha.
constexpr int WeightOne = 256;

int weightOf(double fraction)
{
    return std::clamp(static_cast<int>(std::lround(fraction * WeightOne)), 0, WeightOne);
}

struct Tap {
    int first = 0;  // index of the lower neighbour
    int second = 0; // index of the upper neighbour, held inside the rectangle
    int weight = 0; // weight of the upper neighbour, 0 ... 256
};

Tap tapAt(double position, int low, int high)
{
    const int first = std::clamp(static_cast<int>(std::floor(position)), low, high);
    Tap tap{first, std::min(first + 1, high), 0};
    if (tap.second != first)
        tap.weight = weightOf(position - first);
    return tap;
}

#if defined(__SSE2__)
inline __m128i load4(const std::uint8_t* p)
{
    std::int32_t word;
    std::memcpy(&word, p, 4);
    return _mm_cvtsi32_si128(word);
}

// The pair's channels weighted horizontally and halved, in four 32-bit lanes.
inline __m128i blendPair(const std::uint8_t* left, const std::uint8_t* right, __m128i weights)
{
    const __m128i interleaved
        = _mm_unpacklo_epi8(_mm_unpacklo_epi8(load4(left), load4(right)), _mm_setzero_si128());
    return _mm_srli_epi32(_mm_madd_epi16(interleaved, weights), 1);
}
#endif

// Inlined: it runs once for every pixel of a rotation.
[[gnu::always_inline]] inline void blendTaps(const std::uint8_t* lowRow, const std::uint8_t* highRow,
                                             const Tap& tx, int wy, std::uint8_t* out)
{
    const std::uint8_t* p00 = lowRow + tx.first * 4;
    const std::uint8_t* p01 = lowRow + tx.second * 4;
    const std::uint8_t* p10 = highRow + tx.first * 4;
    const std::uint8_t* p11 = highRow + tx.second * 4;
#if defined(__SSE2__)
    const __m128i wx = _mm_set1_epi32((tx.weight << 16) | (WeightOne - tx.weight));
    const __m128i low = blendPair(p00, p01, wx);
    const __m128i high = blendPair(p10, p11, wx);
    const __m128i halves = _mm_packs_epi32(low, high);
    const __m128i rows = _mm_unpacklo_epi16(halves, _mm_srli_si128(halves, 8));
    const __m128i wv = _mm_set1_epi32((wy << 16) | (WeightOne - wy));
    const __m128i sum = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(rows, wv), _mm_set1_epi32(16384)), 15);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sum, sum), _mm_setzero_si128());
    const std::int32_t word = _mm_cvtsi128_si32(bytes);
    std::memcpy(out, &word, 4);
#else
    for (int c = 0; c < 4; ++c) {
        const int low = (p00[c] * (WeightOne - tx.weight) + p01[c] * tx.weight) >> 1;
        const int high = (p10[c] * (WeightOne - tx.weight) + p11[c] * tx.weight) >> 1;
        out[c] = static_cast<std::uint8_t>((low * (WeightOne - wy) + high * wy + 16384) >> 15);
    }
#endif
}

int bottomOf(ConstPixelView input, SourceRect rect) { return input.height - rect.height - rect.y; }

} // namespace

void Mirror(ConstPixelView image, SourceRect rect, bool flipX, bool flipY, PixelView out)
{
    const int width = std::min(rect.width, out.width);
    const int height = std::min(rect.height, out.height);
    for (int y = 0; y < height; ++y) {
        const int sourceRow = flipY ? image.height - 1 - rect.y - y : rect.y + y;
        const std::uint8_t* s = image.row(sourceRow);
        std::uint8_t* d = out.row(y);
        if (!flipX) {
            std::memcpy(d, s + rect.x * 4, static_cast<std::size_t>(width) * 4);
            continue;
        }
        const std::uint8_t* from = s + static_cast<std::ptrdiff_t>(image.width - 1 - rect.x) * 4;
        for (int x = 0; x < width; ++x, from -= 4, d += 4)
            std::memcpy(d, from, 4);
    }
}

namespace {

void stretchRows(ConstPixelView input, const std::vector<Tap>& columns, const StretchGrid& grid, int yBase,
                 Sampling sampling, PixelView out, int firstRow, int endRow)
{
    const int topRow = yBase + grid.rect.height - 1;
    for (int t = firstRow; t < endRow; ++t) {
        const int r = grid.firstRowFromBottom + out.height - 1 - t;
        const Tap ty = tapAt(r * grid.scaleY + yBase, yBase, topRow);
        const std::uint8_t* lowRow = input.rowFromBottom(ty.first);
        std::uint8_t* d = out.row(t);
        if (sampling == Sampling::Nearest) {
            for (const Tap& tx : columns) {
                std::memcpy(d, lowRow + tx.first * 4, 4);
                d += 4;
            }
            continue;
        }
        const std::uint8_t* highRow = input.rowFromBottom(ty.second);
        for (const Tap& tx : columns) {
            blendTaps(lowRow, highRow, tx, ty.weight, d);
            d += 4;
        }
    }
}

} // namespace

void Stretch(ConstPixelView input, const StretchGrid& grid, Sampling sampling, PixelView out)
{
    const SourceRect& rect = grid.rect;
    const int lastColumn = rect.x + rect.width - 1;
    const int yBase = bottomOf(input, rect);

    std::vector<Tap> columns(static_cast<std::size_t>(out.width));
    for (int i = 0; i < out.width; ++i)
        columns[static_cast<std::size_t>(i)]
            = tapAt((grid.firstColumn + i) * grid.scaleX + rect.x, rect.x, lastColumn);
    ParallelRows::ForEachBand(out.height, static_cast<std::size_t>(out.width), [&](int first, int end) {
        stretchRows(input, columns, grid, yBase, sampling, out, first, end);
    });
}

namespace {

// Positions along a row of the square step linearly; they are tracked in
// 16.16 fixed point so that the inner loop is integer work only.
constexpr int FixedShift = 16;
constexpr std::int64_t FixedOne = std::int64_t{1} << FixedShift;

std::int64_t toFixed(double value) { return std::llround(value * FixedOne); }

// Narrows the columns [first, last] of a row to those where value0 + u * step
// may fall inside [low, high), widened by a column on each side for
// rounding; the loop still checks each pixel exactly.
void insideColumns(double value0, double step, double low, double high, int& first, int& last)
{
    if (std::abs(step) < 1e-12) {
        if (!(value0 >= low - 1e-9 && value0 < high + 1e-9))
            last = first - 1;
        return;
    }
    double a = (low - value0) / step;
    double b = (high - value0) / step;
    if (a > b)
        std::swap(a, b);
    first = std::max(first, static_cast<int>(std::floor(std::max(a, -1e9))) - 1);
    last = std::min(last, static_cast<int>(std::ceil(std::min(b, 1e9))) + 1);
}

// The square's geometry, shared by all its rows.
struct SquareGrid {
    const RotationGrid& grid;
    Sampling sampling;
    int yBase;
    int offX;
    int offY;
    std::int64_t xLow, xHigh, yLow, yHigh; // the source rectangle, fixed point
    std::int64_t stepX, stepY;             // one column further
};

void rotateRow(ConstPixelView input, const SquareGrid& g, PixelView square, int t)
{
    const SourceRect& rect = g.grid.rect;
    const int v = square.height - 1 - t;
    const double du0 = -g.offX - rect.width / 2.0;
    const double dv = v - g.offY - rect.height / 2.0;
    // The sample position of column 0; column u adds u steps.
    const double x0 = du0 * g.grid.cosX + dv * g.grid.sinX + rect.width / 2.0 + rect.x;
    const double y0 = dv * g.grid.cosY - du0 * g.grid.sinY + rect.height / 2.0 + g.yBase;
    int first = 0;
    int last = square.width - 1;
    insideColumns(x0, g.grid.cosX, rect.x, rect.x + rect.width, first, last);
    insideColumns(y0, -g.grid.sinY, g.yBase, g.yBase + rect.height, first, last);
    if (first > last)
        return;
    const int lastColumn = rect.x + rect.width - 1;
    const int topRow = g.yBase + rect.height - 1;
    std::int64_t x = toFixed(x0) + first * g.stepX;
    std::int64_t y = toFixed(y0) + first * g.stepY;
    std::uint8_t* d = square.pixel(first, t);
    for (int u = first; u <= last; ++u, x += g.stepX, y += g.stepY, d += 4) {
        if (x < g.xLow || x >= g.xHigh || y < g.yLow || y >= g.yHigh)
            continue;
        const int column = static_cast<int>(x >> FixedShift);
        const int row = static_cast<int>(y >> FixedShift);
        if (g.sampling == Sampling::Nearest) {
            std::memcpy(d, input.rowFromBottom(row) + column * 4, 4);
            continue;
        }
        Tap tx{column, std::min(column + 1, lastColumn), 0};
        if (tx.second != column)
            tx.weight = static_cast<int>((x >> (FixedShift - 8)) & 0xFF);
        const int nextRow = std::min(row + 1, topRow);
        const int wy = nextRow != row ? static_cast<int>((y >> (FixedShift - 8)) & 0xFF) : 0;
        blendTaps(input.rowFromBottom(row), input.rowFromBottom(nextRow), tx, wy, d);
    }
}

} // namespace

void Rotate(ConstPixelView input, const RotationGrid& grid, Sampling sampling, PixelView square)
{
    const SourceRect& rect = grid.rect;
    const int yBase = bottomOf(input, rect);
    const SquareGrid g{grid,
                       sampling,
                       yBase,
                       (square.width - rect.width) / 2,
                       (square.height - rect.height) / 2,
                       rect.x * FixedOne,
                       (std::int64_t{rect.x} + rect.width) * FixedOne,
                       yBase * FixedOne,
                       (std::int64_t{yBase} + rect.height) * FixedOne,
                       toFixed(grid.cosX),
                       toFixed(-grid.sinY)};
    ParallelRows::ForEachBand(square.height, static_cast<std::size_t>(square.width), [&](int first, int end) {
        for (int t = first; t < end; ++t)
            rotateRow(input, g, square, t);
    });
}

} // namespace tavimo::GeometryKernels
