#pragma once

// Small bitmaps built in code for the drawing, geometry, effects and pixel
// access tests.
#include "imaging/DIBView.h"
#include "imaging/c32bppDIB.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>

namespace test {

using Bgra = std::array<std::uint8_t, 4>;

inline Bgra pixelAt(const imaging::c32bppDIB& dib, int x, int y)
{
    const std::uint8_t* p = dib.Row(y).data() + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline void setPixel(imaging::c32bppDIB& dib, int x, int y, Bgra value)
{
    std::uint8_t* p = dib.Row(y).data() + x * 4;
    for (int c = 0; c < 4; ++c)
        p[c] = value[static_cast<std::size_t>(c)];
}

inline Bgra pixelAt(const QImage& image, int x, int y)
{
    const std::uint8_t* p = image.constScanLine(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A bitmap of width x height filled with one premultiplied pixel. The service
// switch decides the drawing route; without it the own pixel routes run.
inline std::unique_ptr<imaging::c32bppDIB> uniformDib(int width, int height, Bgra value,
                                                      bool imagingService = false)
{
    auto dib = std::make_unique<imaging::c32bppDIB>();
    dib->isGDIplusEnabled(imagingService);
    dib->HighQualityInterpolation(false);
    dib->InitializeDIB(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setPixel(*dib, x, y, value);
    dib->SetAlpha(value[3] != 255);
    dib->SetImageType(value[3] != 255 ? imaging::c32bppDIB::imgBmpPARGB : imaging::c32bppDIB::imgBitmap);
    return dib;
}

// Random premultiplied pixels: every colour at most its alpha, a share of the
// pixels fully transparent and a share fully opaque.
inline std::unique_ptr<imaging::c32bppDIB> randomDib(int width, int height, unsigned seed,
                                                     bool imagingService = false)
{
    auto dib = uniformDib(width, height, {0, 0, 0, 0}, imagingService);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int a = byte(random);
            a = a < 40 ? 0 : a > 215 ? 255 : a;
            Bgra p{};
            for (int c = 0; c < 3; ++c)
                p[static_cast<std::size_t>(c)]
                    = static_cast<std::uint8_t>(a == 0 ? 0 : byte(random) % (a + 1));
            p[3] = static_cast<std::uint8_t>(a);
            setPixel(*dib, x, y, p);
        }
    dib->SetAlpha(true);
    return dib;
}

// An opaque surface bitmap of one colour.
inline QImage surface(int width, int height, Bgra value)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(value[2], value[1], value[0], value[3]));
    return image;
}

inline int maxDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 4; ++x)
            worst = std::max(worst, std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x]));
    return worst;
}

} // namespace test
