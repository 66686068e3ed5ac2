// The angled gradient painter: its angle and colour properties, the line
// ramp, and what Draw paints: the colour of each swept line, the direction
// of the gradient at the angles the page uses, and a surface without gaps.
#include "page_objects/gradient/clsGradient.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using tavimo::clsGradient;

namespace {

constexpr QRgb Unpainted = 0xFFFF00FF; // magenta: never a grey of the ramps below

QImage surface(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Unpainted);
    return image;
}

int grey(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }

} // namespace

TEST(clsGradient, StartsRedToBlackAt315AndKeepsTheAngleInOneTurn)
{
    clsGradient g;
    EXPECT_EQ(g.Color1(), 0x0000FFu);
    EXPECT_EQ(g.Color2(), 0x000000u);
    EXPECT_EQ(g.Angle(), 315.0f);

    struct Case {
        float set;
        float read;
    };
    const Case cases[] = {
        {450.0f, 90.0f}, {-45.0f, 315.0f}, {0.0f, 0.0f},     {360.0f, 0.0f},
        {720.5f, 0.5f},  {-720.0f, 0.0f},  {359.5f, 359.5f}, {-1e-8f, 0.0f}, // not 360
    };
    for (const Case& c : cases) {
        g.setAngle(c.set);
        EXPECT_FLOAT_EQ(g.Angle(), c.read) << c.set;
        EXPECT_LT(g.Angle(), 360.0f) << c.set;
    }
    g.setAngle(30.0f);
    g.setAngle(std::numeric_limits<float>::quiet_NaN());
    g.setAngle(std::numeric_limits<float>::infinity());
    EXPECT_EQ(g.Angle(), 30.0f);
}

TEST(clsGradient, TheLineRampStartsOneStepPastTheFirstColourAndEndsOnTheSecond)
{
    struct Case {
        const char* what;
        std::uint32_t from, to;
        int n;
        std::vector<std::uint32_t> ramp;
    };
    const Case cases[] = {
        // -255 / 4 = -63.75: -64, -127.5 (to even: -128), -191.25, -255.
        {"red down in four", 0x0000FF, 0x000000, 4, {0x0000BF, 0x00007F, 0x000040, 0x000000}},
        {"each channel on its own", 0x102030, 0x405060, 2, {0x283848, 0x405060}},
        {"one step is the second colour", 0x123456, 0xABCDEF, 1, {0xABCDEF}},
        {"no steps, no division", 0x000000, 0xFFFFFF, 0, {}},
        {"a negative count", 0x000000, 0xFFFFFF, -3, {}},
        {"a top byte is not a channel", 0x7F0000FF, 0x000000, 1, {0x000000}},
        {"equal colours", 0x808080, 0x808080, 3, {0x808080, 0x808080, 0x808080}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsGradient::BuildLineRamp(c.from, c.to, c.n), c.ramp) << c.what;
}

TEST(clsGradient, RotatingTurnsCounterClockwiseOnAScreen)
{
    // From the centre, a point to the right turned by 90 degrees is above it.
    const QPointF turned = clsGradient::RotatePoint({10, 10}, {20, 10}, 90.0f);
    EXPECT_NEAR(turned.x(), 10.0, 1e-4);
    EXPECT_NEAR(turned.y(), 0.0, 1e-4);
    const QPointF back = clsGradient::RotatePoint({10, 10}, {20, 10}, -90.0f);
    EXPECT_NEAR(back.y(), 20.0, 1e-4);
    EXPECT_EQ(clsGradient::SafeDivide(5, 0), 0.0);
    EXPECT_EQ(clsGradient::SafeDivide(5, 2), 2.5);
}

TEST(clsGradient, AThreePixelSweepShowsThreeQuartersOfAFourColourRamp)
{
    // Four vertical lines at x = 0 .. 3 in ramp[0 .. 3]; the one in Color2
    // itself falls outside.
    clsGradient g;
    g.setColor1(0x000000);
    g.setColor2(0x0000FC); // red 252 = 4 x 63
    g.setAngle(0.0f);
    QImage image = surface(3, 5);
    ASSERT_TRUE(g.Draw(image));
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(image.pixel(0, y), qRgb(63, 0, 0)) << y;
        EXPECT_EQ(image.pixel(1, y), qRgb(126, 0, 0)) << y;
        EXPECT_EQ(image.pixel(2, y), qRgb(189, 0, 0)) << y;
    }
}

TEST(clsGradient, EachAngleRunsFromTheFirstColourTowardsTheSecond)
{
    // Black to white, sampled at the middles of the edges and at the corners
    // of a 40 x 30 surface: `dark` is the side of Color1, `light` of Color2.
    struct Case {
        float angle;
        QPoint dark, light;
    };
    const QPoint left(0, 15), right(39, 15), top(20, 0), bottom(20, 29);
    const QPoint topLeft(0, 0), topRight(39, 0), bottomLeft(0, 29), bottomRight(39, 29);
    const Case cases[] = {
        {0, left, right},
        {90, bottom, top},
        {180, right, left},
        {270, top, bottom},
        {315, topLeft, bottomRight},
        {45, bottomLeft, topRight},
        {135, bottomRight, topLeft},
        {225, topRight, bottomLeft},
    };
    for (const Case& c : cases) {
        clsGradient g;
        g.setColor1(0x000000);
        g.setColor2(0xFFFFFF);
        g.setAngle(c.angle);
        QImage image = surface(40, 30);
        ASSERT_TRUE(g.Draw(image)) << c.angle;
        EXPECT_LT(grey(image, c.dark.x(), c.dark.y()), 40) << c.angle;
        EXPECT_GT(grey(image, c.light.x(), c.light.y()), 215) << c.angle;
        // Along the direction the colour never steps back by more than
        // one line's rounding.
        const double rad = c.angle * 3.14159265358979 / 180.0;
        const double dx = std::cos(rad);
        const double dy = -std::sin(rad);
        int previous = -1;
        for (double t = -14; t <= 14; t += 0.5) {
            const int x = static_cast<int>(std::lround(20 + t * dx));
            const int y = static_cast<int>(std::lround(15 + t * dy));
            const int value = grey(image, x, y);
            EXPECT_GE(value, previous - 8) << c.angle << " at " << t;
            previous = std::max(previous, value);
        }
    }
}

TEST(clsGradient, TheSweepLeavesNoGapAtAnyAngle)
{
    for (float angle = 0.0f; angle < 360.0f; angle += 7.5f) {
        for (const QSize size : {QSize(37, 23), QSize(2, 50), QSize(64, 2)}) {
            clsGradient g;
            g.setColor1(0x000000);
            g.setColor2(0xFFFFFF);
            g.setAngle(angle);
            QImage image = surface(size.width(), size.height());
            ASSERT_TRUE(g.Draw(image));
            int gaps = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    gaps += image.pixel(x, y) == Unpainted;
            EXPECT_EQ(gaps, 0) << "angle " << angle << " on " << size.width() << "x" << size.height();
        }
    }
}

TEST(clsGradient, ASystemColourIsTranslatedByDrawAndKept)
{
    clsGradient g;
    g.setColor1(0x8000000F); // button face
    g.setColor2(0x80000005); // window
    g.setAngle(0.0f);
    QImage image = surface(10, 4);
    ASSERT_TRUE(g.Draw(image));
    EXPECT_EQ(g.Color1(), 0xC0C0C0u);
    EXPECT_EQ(g.Color2(), 0xFFFFFFu);
    // Grey into white: every painted pixel is a light grey, none the bytes
    // of the code (15, 0, 0).
    EXPECT_GE(qRed(image.pixel(0, 0)), 0xC0);
    EXPECT_EQ(qRed(image.pixel(0, 0)), qBlue(image.pixel(0, 0)));
}

TEST(clsGradient, ASurfaceOnePixelHighOrWideIsNotPainted)
{
    for (const QSize size : {QSize(20, 1), QSize(1, 20), QSize(1, 1), QSize(0, 0)}) {
        clsGradient g;
        g.setColor1(0x8000000F);
        QImage image = surface(size.width(), size.height());
        EXPECT_FALSE(g.Draw(image)) << size.width() << "x" << size.height();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                EXPECT_EQ(image.pixel(x, y), Unpainted);
        // The colour is translated all the same.
        EXPECT_EQ(g.Color1(), 0xC0C0C0u);
    }
    QImage none;
    clsGradient g;
    EXPECT_FALSE(g.Draw(none));
}

TEST(clsGradient, PaintsOtherPixelFormatsAlike)
{
    clsGradient g;
    g.setColor1(0x000000);
    g.setColor2(0x0000FC);
    g.setAngle(0.0f);
    QImage image(3, 2, QImage::Format_RGB888);
    ASSERT_TRUE(g.Draw(image));
    EXPECT_EQ(image.pixel(1, 1), qRgb(126, 0, 0));
}

TEST(clsGradient, ThePagesDefaultRunsFromRedAtTheTopLeftToBlackAtTheBottomRight)
{
    // A page-sized picture of the creation values, and one tile per angle
    // of the panel's rotation steps; saved when TAVIMO_PNG_DIR names a folder.
    clsGradient g;
    QImage page = surface(320, 200);
    ASSERT_TRUE(g.Draw(page));
    EXPECT_GT(qRed(page.pixel(0, 0)), 215);
    EXPECT_LT(qRed(page.pixel(319, 199)), 40); // the sweep spans a square: corners fall short
    EXPECT_EQ(qGreen(page.pixel(160, 100)), 0);

    QImage sheet(4 * 90, 2 * 90 + 200, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    for (int i = 0; i < 8; ++i) {
        clsGradient tile;
        tile.setColor1(0x00A0FF); // orange
        tile.setColor2(0x802000); // dark blue
        tile.setAngle(45.0f * i);
        QImage image = surface(80, 80);
        ASSERT_TRUE(tile.Draw(image));
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                sheet.setPixel(5 + (i % 4) * 90 + x, 5 + (i / 4) * 90 + y, image.pixel(x, y));
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            sheet.setPixel(x, 180 + y, page.pixel(x, y));
    if (const QByteArray dir = qgetenv("TAVIMO_PNG_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(dir) + QStringLiteral("/clsGradient.png")));
    }
}
