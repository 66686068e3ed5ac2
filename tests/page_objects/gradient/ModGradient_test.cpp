// The plain two-colour gradient: one line per row or column, the colour of
// each, and the surfaces and colours it refuses.
#include "page_objects/gradient/ModGradient.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>

using tavimo::ModGradient::PaintLinearGradient;

namespace {

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return image;
}

} // namespace

TEST(ModGradient, StepsEachRowOrColumnOneSpanPartFurther)
{
    // Red 0 -> 255 over 4 pixels: 0, 63.75 -> 64, 127.5 -> 128 (to even),
    // 191.25 -> 191. Blue 255 -> 0 steps down alike; green stays.
    struct Case {
        int mode;
        bool rows;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        QImage image = blank(4, 4);
        ASSERT_TRUE(PaintLinearGradient(image, 0xFF0000 + 0x4000, 0x0000FF + 0x4000, c.mode)) << c.mode;
        const int expectedRed[] = {0, 64, 128, 191};
        const int expectedBlue[] = {255, 191, 128, 64};
        for (int i = 0; i < 4; ++i) {
            const QRgb first = c.rows ? image.pixel(0, i) : image.pixel(i, 0);
            const QRgb last = c.rows ? image.pixel(3, i) : image.pixel(i, 3);
            EXPECT_EQ(first, qRgb(expectedRed[i], 0x40, expectedBlue[i])) << c.mode << " line " << i;
            EXPECT_EQ(last, first) << c.mode << " line " << i;
        }
    }
}

TEST(ModGradient, ASurfaceWithoutLinesToStepOverIsAFailureNotADivisionByZero)
{
    QImage flat = blank(5, 0);
    EXPECT_FALSE(PaintLinearGradient(flat, 0, 0xFFFFFF, 1));
    QImage thin = blank(0, 5);
    EXPECT_FALSE(PaintLinearGradient(thin, 0, 0xFFFFFF, 0));
    QImage none;
    EXPECT_FALSE(PaintLinearGradient(none, 0, 0xFFFFFF, 0));
    // A row is enough for columns, and a column for rows.
    QImage row = blank(5, 1);
    EXPECT_TRUE(PaintLinearGradient(row, 0, 0xFFFFFF, 0));
}

TEST(ModGradient, SystemColoursAreTranslatedBeforeTheyAreSplit)
{
    // Button face as the unsigned code and as its negative Long: both are
    // the classic grey, not the bytes (15, 0, 0) of the code.
    for (const double buttonFace : {2147483663.0, -2147483633.0}) {
        QImage image = blank(3, 3);
        ASSERT_TRUE(PaintLinearGradient(image, buttonFace, buttonFace, 1)) << buttonFace;
        EXPECT_EQ(image.pixel(1, 0), qRgb(0xC0, 0xC0, 0xC0)) << buttonFace;
        EXPECT_EQ(image.pixel(1, 2), qRgb(0xC0, 0xC0, 0xC0)) << buttonFace;
    }
}

TEST(ModGradient, AColourThatIsNoThirtyTwoBitValueIsRefused)
{
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e12, -3e9}) {
        QImage image = blank(3, 3);
        EXPECT_FALSE(PaintLinearGradient(image, bad, 0, 1)) << bad;
        EXPECT_EQ(image.pixel(1, 1), QColor(Qt::magenta).rgb()) << bad;
    }
}
