// Every pixel routine that works in row bands gives the same bytes in one
// band as in many, on random pixels where a wrong seam would show.
#include "imaging/fixtures/RenderFixtures.h"
#include "imaging/render/BlendKernels.h"
#include "imaging/render/ColorMatrix.h"
#include "imaging/render/EffectKernels.h"
#include "imaging/render/GdiBlend.h"
#include "imaging/render/GeometryKernels.h"
#include "imaging/render/ParallelRows.h"

#include <gtest/gtest.h>
#include <QImage>

#include <cmath>
#include <functional>
#include <vector>

using namespace tavimo;

namespace {

// Random premultiplied pixels of the given size.
QImage randomImage(int width, int height, unsigned seed)
{
    // The same seed gives the same pixels, and the copy outlives the dib, which is freed on
    // return.
    const auto dib = test::randomDib(width, height, seed);
    return dib->Image().copy();
}

// A routine under test with its fixed arguments. It runs several times on one source, so it must
// start from the same output pixels each time; otherwise runs would differ for reasons that have
// nothing to do with bands.
struct BandedRoutine {
    const char* name;
    // Draws from the source into a fresh output and answers it.
    std::function<QImage(const QImage& source)> run;
};

QImage blank(int width, int height)
{
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Without the fill, pixels that a routine leaves alone
    // could differ from run to run.
    out.fill(0);
    return out;
}

std::vector<BandedRoutine> routines()
{
    using namespace GeometryKernels;
    return {
        {"AdjustLightness",
         [](const QImage& s) {
             QImage out = blank(s.width(), s.height());
             BlendKernels::AdjustLightness(viewOf(s), 37.5f, viewOf(out));
             return out;
         }},
        {"BlendPixels with grayscale",
         [](const QImage& s) {
             // This routine blends into what is already there, so the background is random but
             // seeded, which makes it equal in each run.
             QImage out = randomImage(s.width(), s.height(), 99);
             BlendKernels::BlendPixels(viewOf(s), viewOf(out), 63, 0);
             return out;
         }},
        {"ColorMatrix opacity",
         [](const QImage& s) {
             ColorMatrix m = ColorMatrix::identity();
             // Only the alpha scale differs from the identity matrix here, while the next entry
             // also mixes channels and adds a constant. Together they cover a plain opacity and a
             // general matrix.
             m.at(ColorMatrix::AlphaChannel, ColorMatrix::AlphaChannel) = 0.45f;
             QImage out = blank(s.width(), s.height());
             m.apply(viewOf(s), viewOf(out));
             return out;
         }},
        {"ColorMatrix general",
         [](const QImage& s) {
             ColorMatrix m = ColorMatrix::identity();
             m.at(ColorMatrix::Red, ColorMatrix::Green) = 0.3f;
             m.at(ColorMatrix::Constant, ColorMatrix::Blue) = 0.1f;
             QImage out = blank(s.width(), s.height());
             m.apply(viewOf(s), viewOf(out));
             return out;
         }},
        {"DropShadow",
         [](const QImage& s) {
             const int depth = 4;
             // The shadow needs room around the picture, so the output is larger by the depth on
             // each side: 97 x 61 becomes 105 x 69.
             QImage out = blank(s.width() + 2 * depth, s.height() + 2 * depth);
             EffectKernels::DropShadow(viewOf(s), depth, 0x00336699, viewOf(out));
             return out;
         }},
        {"AlphaBlend stretched",
         [](const QImage& s) {
             QImage out = randomImage(s.width() + 20, s.height() + 30, 7);
             // Stretched by 11 columns and 17 rows and placed at (3, 5), the picture ends inside
             // the output, so a border of background stays visible and would show a row written
             // outside the target.
             GdiBlend::AlphaBlend(viewOf(out), QRect(3, 5, s.width() + 11, s.height() + 17), viewOf(s),
                                  QRect(0, 0, s.width(), s.height()), {180, true}, true);
             return out;
         }},
        {"Stretch interpolated",
         [](const QImage& s) {
             QImage out = blank(s.width() * 3 / 2, s.height() * 3 / 2);
             // The factors are the inverse of the enlargement by 3/2. For 97 columns the output
             // has 145, and 145 * 2/3 is about 96.7, still within the source.
             const StretchGrid grid{{0, 0, s.width(), s.height()}, 2.0 / 3.0, 2.0 / 3.0, 0, 0};
             Stretch(viewOf(s), grid, Sampling::Interpolated, viewOf(out));
             return out;
         }},
        {"Rotate interpolated",
         [](const QImage& s) {
             // The diagonal, rounded up, is a side long enough for the picture at any angle: 97 x
             // 61 needs 115.
             const int side = static_cast<int>(std::ceil(std::hypot(s.width(), s.height())));
             QImage out = blank(side, side);
             // In radians, about 29 degrees. At a slant one output row reads from many source
             // rows, so a band that could see just its own source rows would go wrong.
             const double a = 0.5;
             const RotationGrid grid{
                 {0, 0, s.width(), s.height()}, std::cos(a), std::sin(a), std::cos(a), std::sin(a)};
             Rotate(viewOf(s), grid, Sampling::Interpolated, viewOf(out));
             return out;
         }},
    };
}

} // namespace

TEST(ParallelRows, OneBandAndManyGiveTheSameBytes)
{
    // The odd sizes do not divide evenly, so bands have unequal heights: 61 rows in 7 bands cannot
    // all be alike.
    const QImage source = randomImage(97, 61, 2026);
    for (const BandedRoutine& routine : routines()) {
        SCOPED_TRACE(routine.name);
        QImage one;
        {
            // Held in a block of its own, so the forced single band ends before the loop below
            // forces other counts.
            ParallelRows::ForcedBands forced(1);
            one = routine.run(source);
        }
        // From a single seam up to 61 bands, as many as the source has rows.
        for (const int bands : {2, 7, 61}) {
            SCOPED_TRACE(bands);
            ParallelRows::ForcedBands forced(bands);
            const QImage many = routine.run(source);
            ASSERT_EQ(many.size(), one.size());
            EXPECT_EQ(many, one);
        }
    }
}

TEST(ParallelRows, BandsCoverEveryRowOnce)
{
    for (const int bands : {1, 3, 8}) {
        ParallelRows::ForcedBands forced(bands);
        // One counter per row. A row left out stays at 0 and a row given to two bands reaches 2,
        // so both faults show in the final comparison.
        std::vector<int> hits(50, 0);
        ParallelRows::ForEachBand(50, 1, [&](int first, int end) {
            // The end row is exclusive. As long as bands do not overlap, each one touches counters
            // of its own, so no lock is needed. With 50 rows, 3 and 8 bands both leave a remainder
            // to share out.
            for (int row = first; row < end; ++row)
                ++hits[static_cast<std::size_t>(row)];
        });
        EXPECT_EQ(hits, std::vector<int>(50, 1)) << bands;
    }
}
