#include "page_objects/special_text/TextCoverage.h"

#include "platform/gui/TextEngine.h"

#include <QPainter>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tavimo {

namespace {

// ln(1 - coverage), with full coverage taken as -7: past ln(0.5 / 255), a
// product of (1 - coverage) rounds to full coverage whatever else it holds.
constexpr double FullCoverageLog = -7.0;
// Sums of logarithms are turned back into coverage through a table of this
// many steps per unit, finer than a tenth of a coverage level.
constexpr int StepsPerUnit = 4096;
constexpr int TableSize = 7 * StepsPerUnit + 1;
// Up to this radius the products are cheaper taken as they are.
constexpr int DirectRadius = 6;

const std::array<double, 256>& logTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (int m = 0; m < 255; ++m)
            values[static_cast<std::size_t>(m)] = std::log1p(-m / 255.0);
        values[255] = FullCoverageLog;
        return values;
    }();
    return table;
}

const std::vector<std::uint8_t>& coverageTable()
{
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> values(TableSize);
        for (int i = 0; i < TableSize; ++i) {
            const double sum = -(i + 0.5) / StepsPerUnit;
            values[static_cast<std::size_t>(i)]
                = static_cast<std::uint8_t>(std::clamp(std::nearbyint(-255.0 * std::expm1(sum)), 0.0, 255.0));
        }
        values[0] = 0;
        values[TableSize - 1] = 255;
        return values;
    }();
    return table;
}

// x / 255 to the nearest whole number, for x up to 255 * 255, on two
// 8-bit channels held in 16-bit halves.
inline std::uint32_t divide255(std::uint32_t x)
{
    x += 0x800080;
    return ((x + ((x >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
}

// c * a + d * (255 - a) per channel, divided by 255 and rounded: exactly c
// for a = 255 and d for a = 0.
inline QRgb blend(QRgb c, std::uint32_t a, QRgb d)
{
    const std::uint32_t b = 255 - a;
    const std::uint32_t lo = divide255((c & 0xFF00FF) * a + (d & 0xFF00FF) * b);
    const std::uint32_t hi = divide255(((c >> 8) & 0xFF00FF) * a + ((d >> 8) & 0xFF00FF) * b);
    return lo | (hi << 8);
}

// blend() on eight pixels.
inline void blendEight(QRgb c, const std::uint8_t* a, QRgb* d)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i colour = _mm_set1_epi32(static_cast<int>(c));
    const __m128i colourLo = _mm_unpacklo_epi8(colour, zero);
    const __m128i colourHi = _mm_unpackhi_epi8(colour, zero);
    const auto divide = [&](__m128i x) {
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (int k = 0; k < 8; k += 4) {
        std::int32_t four;
        std::memcpy(&four, a + k, sizeof four);
        __m128i alpha = _mm_cvtsi32_si128(four);
        alpha = _mm_unpacklo_epi8(alpha, alpha);
        alpha = _mm_unpacklo_epi16(alpha, alpha); // each coverage on its pixel's four channels
        const __m128i alphaLo = _mm_unpacklo_epi8(alpha, zero);
        const __m128i alphaHi = _mm_unpackhi_epi8(alpha, zero);
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        const __m128i lo
            = _mm_add_epi16(_mm_mullo_epi16(colourLo, alphaLo),
                            _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), _mm_sub_epi16(full, alphaLo)));
        const __m128i hi
            = _mm_add_epi16(_mm_mullo_epi16(colourHi, alphaHi),
                            _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), _mm_sub_epi16(full, alphaHi)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(divide(lo), divide(hi)));
    }
#else
    for (int k = 0; k < 8; ++k)
        d[k] = blend(c, a[k], d[k]);
#endif
}

// to[i] *= by[i] for n values, four at a time where the processor can.
void multiplyInto(float* __restrict to, const float* __restrict by, int n)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(to + i, _mm_mul_ps(_mm_loadu_ps(to + i), _mm_loadu_ps(by + i)));
#endif
    for (; i < n; ++i)
        to[i] *= by[i];
}

std::uint64_t eightAt(const std::uint8_t* bytes)
{
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight;
}

// Rectangles by their edges in 64 bits (right and bottom exclusive), so that
// far-off placements cannot overflow.
struct Span64 {
    std::int64_t left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

Span64 intersect(Span64 a, Span64 b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Span64 spanOf(const QRect& r)
{
    return {r.left(), r.top(), std::int64_t(r.left()) + r.width(), std::int64_t(r.top()) + r.height()};
}

} // namespace

std::optional<TextCoverage> TextCoverage::render(const TextEngine::Layout& layout, QPoint topLeft,
                                                 const QRect& keep, Scratch& scratch)
{
    if (keep.isEmpty() || layout.bounds().isEmpty())
        return TextCoverage();
    if (std::int64_t(keep.width()) * keep.height() > MaxArea)
        return std::nullopt;
    // Drawn in black on a see-through image, the alpha of each pixel is the
    // text's coverage (the 32-bit path is the platform's fastest).
    QImage& image = scratch.image;
    if (image.width() < keep.width() || image.height() < keep.height()) {
        image = QImage(keep.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return std::nullopt;
    }
    const int w = keep.width();
    const int h = keep.height();
    for (int y = 0; y < h; ++y)
        std::memset(image.scanLine(y), 0, static_cast<std::size_t>(w) * 4);
    {
        QPainter painter(&image);
        painter.setClipRect(0, 0, w, h);
        painter.setPen(Qt::black);
        layout.draw(painter, topLeft - keep.topLeft());
    }
    return cropped(keep, reinterpret_cast<const QRgb*>(image.constBits()),
                   static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb));
}

// Pixels are uncovered when 0 as a whole (a see-through premultiplied pixel,
// or a coverage byte), so the box is found eight bytes at a time.
template <typename Pixel>
TextCoverage TextCoverage::cropped(const QRect& rect, const Pixel* pixels, std::size_t stride)
{
    constexpr int perEight = 8 / sizeof(Pixel);
    const int w = rect.width();
    const int h = rect.height();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const Pixel* row = pixels + static_cast<std::size_t>(y) * stride;
        int first = 0;
        while (first + perEight <= w && eightAt(reinterpret_cast<const std::uint8_t*>(row + first)) == 0)
            first += perEight;
        while (first < w && row[first] == 0)
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        while (row[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    TextCoverage result;
    if (bottom < 0)
        return result;
    const int cw = right - left + 1;
    const int ch = bottom - top + 1;
    result.rect_ = QRect(rect.left() + left, rect.top() + top, cw, ch);
    result.alpha_.resize(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
    for (int y = 0; y < ch; ++y) {
        const Pixel* from = pixels + static_cast<std::size_t>(y + top) * stride + left;
        std::uint8_t* to = result.alpha_.data() + static_cast<std::size_t>(y) * cw;
        if constexpr (sizeof(Pixel) == 1) {
            std::memcpy(to, from, static_cast<std::size_t>(cw));
        } else {
            for (int x = 0; x < cw; ++x)
                to[x] = static_cast<std::uint8_t>(qAlpha(from[x]));
        }
    }
    return result;
}

std::uint8_t TextCoverage::at(int x, int y) const
{
    if (!rect_.contains(x, y))
        return 0;
    return alpha_[static_cast<std::size_t>(y - rect_.top()) * rect_.width()
                  + static_cast<std::size_t>(x - rect_.left())];
}

void TextCoverage::paint(QImage& surface, QPoint offset, QRgb colour) const
{
    if (isEmpty() || surface.isNull())
        return;
    const std::int64_t placedLeft = std::int64_t(rect_.left()) + offset.x();
    const std::int64_t placedTop = std::int64_t(rect_.top()) + offset.y();
    const Span64 area
        = intersect({placedLeft, placedTop, placedLeft + rect_.width(), placedTop + rect_.height()},
                    spanOf(surface.rect()));
    if (area.empty())
        return;
    const QRgb opaque = colour | 0xFF000000u;
    const auto w = static_cast<std::size_t>(rect_.width());
    const auto count = static_cast<std::size_t>(area.right - area.left);
    const auto skip = static_cast<std::size_t>(area.left - placedLeft);
    constexpr std::uint64_t allFull = ~std::uint64_t(0);
    uchar* bits = surface.bits();
    for (std::int64_t y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* m = alpha_.data() + static_cast<std::size_t>(y - placedTop) * w + skip;
        QRgb* d = reinterpret_cast<QRgb*>(bits + y * surface.bytesPerLine()) + area.left;
        std::size_t i = 0;
        // Eight pixels at a time: most are either not covered or fully.
        for (; i + 8 <= count; i += 8) {
            const std::uint64_t eight = eightAt(m + i);
            if (eight == 0)
                continue;
            if (eight == allFull) {
                std::fill(d + i, d + i + 8, opaque);
                continue;
            }
            blendEight(opaque, m + i, d + i);
        }
        for (; i < count; ++i)
            d[i] = blend(opaque, m[i], d[i]);
    }
}

std::optional<TextCoverage> TextCoverage::spread(int radius, const QRect& area, Scratch& scratch) const
{
    if (isEmpty() || radius < 0)
        return TextCoverage();
    const std::int64_t r = radius;
    const Span64 ink = spanOf(rect_);
    const Span64 out = intersect({ink.left - r, ink.top - r, ink.right + r, ink.bottom + r}, spanOf(area));
    if (out.empty())
        return TextCoverage();
    const std::int64_t outW = out.right - out.left;
    const std::int64_t outH = out.bottom - out.top;
    if (outW * outH > MaxArea || (ink.bottom - ink.top) * outW > MaxArea)
        return std::nullopt;
    if (r <= DirectRadius)
        return spreadDirect(radius,
                            QRect(static_cast<int>(out.left), static_cast<int>(out.top),
                                  static_cast<int>(outW), static_cast<int>(outH)),
                            scratch);

    // Products over the square become sums of logarithms. Across: each row's
    // window sums from a running total of the row. Down: for each output row
    // the window of rows is a range of ink rows, summed from a running total
    // down the columns. Nothing grows with the radius.
    const std::array<double, 256>& logs = logTable();
    const auto inkW = static_cast<std::size_t>(ink.right - ink.left);
    const auto inkH = static_cast<std::size_t>(ink.bottom - ink.top);
    const auto width = static_cast<std::size_t>(outW);
    // Running totals down the columns of the row sums: (inkH + 1) rows.
    std::vector<double>& down = scratch.sums;
    down.assign((inkH + 1) * width, 0.0);
    std::vector<double>& prefix = scratch.prefix;
    prefix.resize(inkW + 1);
    // Columns whose window lies inside the ink take a plain difference; only
    // those near the ink's left and right edges clip it.
    const auto clippedFrom = [&](std::int64_t x) { return std::max(ink.left, x - r) - ink.left; };
    const auto clippedTo = [&](std::int64_t x) { return std::min(ink.right, x + r + 1) - ink.left; };
    const std::int64_t middleStart = std::clamp(ink.left + r, out.left, out.right) - out.left;
    const std::int64_t middleEnd = std::clamp(ink.right - r - 1, out.left - 1, out.right - 1) + 1 - out.left;
    for (std::size_t y = 0; y < inkH; ++y) {
        const std::uint8_t* m = alpha_.data() + y * inkW;
        double* p = prefix.data();
        p[0] = 0.0;
        for (std::size_t i = 0; i < inkW; ++i)
            p[i + 1] = p[i] + logs[m[i]];
        const double* above = down.data() + y * width;
        double* here = down.data() + (y + 1) * width;
        const auto clipped = [&](std::int64_t i) {
            const std::int64_t x = out.left + i;
            here[i] = above[i] + (p[clippedTo(x)] - p[clippedFrom(x)]);
        };
        std::int64_t i = 0;
        for (; i < std::min(middleStart, outW); ++i)
            clipped(i);
        if (i < middleEnd) {
            // x - r - ink.left and x + r + 1 - ink.left for i.
            const double* back = p + (out.left + i - r - ink.left);
            const double* ahead = p + (out.left + i + r + 1 - ink.left);
            const std::int64_t n = middleEnd - i;
            for (std::int64_t k = 0; k < n; ++k)
                here[i + k] = above[i + k] + (ahead[k] - back[k]);
            i = middleEnd;
        }
        for (; i < outW; ++i)
            clipped(i);
    }

    const std::uint8_t* table = coverageTable().data();
    std::vector<std::uint8_t>& alpha = scratch.alpha;
    alpha.resize(width * static_cast<std::size_t>(outH));
    constexpr double last = TableSize - 1;
    for (std::int64_t y = out.top; y < out.bottom; ++y) {
        const auto first = static_cast<std::size_t>(std::max(ink.top, y - r) - ink.top);
        const auto end = static_cast<std::size_t>(std::min(ink.bottom, y + r + 1) - ink.top);
        const double* lo = down.data() + first * width;
        const double* hi = down.data() + end * width;
        std::uint8_t* row = alpha.data() + static_cast<std::size_t>(y - out.top) * width;
        for (std::size_t i = 0; i < width; ++i) {
            double steps = (lo[i] - hi[i]) * StepsPerUnit;
            steps = steps > 0.0 ? steps : 0.0;
            steps = steps < last ? steps : last;
            row[i] = table[static_cast<int>(steps)];
        }
    }
    const QRect result(static_cast<int>(out.left), static_cast<int>(out.top), static_cast<int>(outW),
                       static_cast<int>(outH));
    return cropped(result, alpha.data(), width);
}

// For a small radius the products are taken as they are, a window of
// factors at a time across and then down, each pass over whole rows.
std::optional<TextCoverage> TextCoverage::spreadDirect(int radius, const QRect& out, Scratch& scratch) const
{
    const int r = radius;
    const int inkW = rect_.width();
    const int inkH = rect_.height();
    const int width = out.width();
    // Uncovered factors (1) pad each ink row by 2r on both sides, so that
    // every window of an output column lies inside.
    std::vector<float>& pad = scratch.factors;
    pad.assign(static_cast<std::size_t>(inkW + 4 * r), 1.0f);
    std::vector<float>& across = scratch.across;
    across.resize(static_cast<std::size_t>(inkH) * static_cast<std::size_t>(width));
    static const std::array<float, 256> uncovered = [] {
        std::array<float, 256> values{};
        for (int m = 0; m < 256; ++m)
            values[static_cast<std::size_t>(m)] = 1.0f - static_cast<float>(m) / 255.0f;
        return values;
    }();
    const int offset = out.left() - rect_.left() + r;
    for (int y = 0; y < inkH; ++y) {
        const std::uint8_t* m = alpha_.data() + static_cast<std::size_t>(y) * inkW;
        float* factors = pad.data() + 2 * r;
        for (int i = 0; i < inkW; ++i)
            factors[i] = uncovered[m[i]];
        float* row = across.data() + static_cast<std::size_t>(y) * width;
        const float* start = pad.data() + offset;
        std::copy(start, start + width, row);
        for (int k = 1; k <= 2 * r; ++k)
            multiplyInto(row, start + k, width);
    }
    std::vector<float>& product = scratch.product;
    product.resize(static_cast<std::size_t>(width));
    std::vector<std::uint8_t>& alpha = scratch.alpha;
    alpha.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(out.height()));
    for (int y = out.top(); y <= out.bottom(); ++y) {
        const int first = std::max(rect_.top(), y - r) - rect_.top();
        const int last = std::min(rect_.bottom(), y + r) - rect_.top();
        std::copy_n(across.data() + static_cast<std::size_t>(first) * width, width, product.data());
        for (int k = first + 1; k <= last; ++k)
            multiplyInto(product.data(), across.data() + static_cast<std::size_t>(k) * width, width);
        std::uint8_t* row = alpha.data() + static_cast<std::size_t>(y - out.top()) * width;
        const float* left = product.data();
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= width; i += 4) {
            const __m128 covered
                = _mm_mul_ps(_mm_set1_ps(255.0f), _mm_sub_ps(_mm_set1_ps(1.0f), _mm_loadu_ps(left + i)));
            const __m128i whole = _mm_cvttps_epi32(_mm_add_ps(covered, _mm_set1_ps(0.5f)));
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, zero), zero);
            const int four = _mm_cvtsi128_si32(bytes);
            std::memcpy(row + i, &four, sizeof four);
        }
#endif
        for (; i < width; ++i)
            row[i] = static_cast<std::uint8_t>(255.0f * (1.0f - left[i]) + 0.5f);
    }
    return cropped(out, alpha.data(), static_cast<std::size_t>(width));
}

} // namespace tavimo
