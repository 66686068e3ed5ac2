// The colour arithmetic and the pixel conventions of the face's drawing.
#include "widgets/color_picker/ComboCanvas.h"
#include "widgets/color_picker/ComboColors.h"

#include <gtest/gtest.h>

using namespace tavimo;
using namespace tavimo::ComboColors;

TEST(ComboColors, LightenAndMix)
{
    // Each channel moves amount/255 of its way to 255 and the fraction is dropped: 0x80 with 94
    // gives 128 + 127 * 94 / 255 = 174.8, so 174, which is 0xAE.
    const struct {
        std::uint32_t color;
        int amount;
        std::uint32_t lightened;
    } lighten[] = {
        {0x808080, 94, 0xAEAEAE},  {0x123456, 0, 0x123456},  {0x123456, 255, 0xFFFFFF},
        {0x000000, 176, 0xB0B0B0}, {0xC56A31, 32, 0xCC7C4A}, {0x80123456, 0, 0x123456}, // top byte ignored
        {0xFF00FF, 300, 0xFFFFFF}, // beyond white is white
    };
    for (const auto& [color, amount, lightened] : lighten)
        EXPECT_EQ(LightenColor(color, amount), lightened) << std::hex << color << " " << std::dec << amount;

    const struct {
        std::uint32_t a, b, mixed;
    } mix[] = {
        {0x020202, 0x030303, 0x020202}, // 2.5 to 2
        {0x030303, 0x040404, 0x040404}, // 3.5 to 4
        {0x0000FF, 0x000000, 0x000080}, // 127.5 to 128
        {0xFF0000, 0x00FF00, 0x808000}, // 127.5 twice, to 128
    };
    for (const auto& [a, b, mixed] : mix)
        EXPECT_EQ(MixColors(a, b), mixed) << std::hex << a << " " << b;
}

TEST(ComboColors, SystemCodesBecomePlainColours)
{
    EXPECT_EQ(SysColorValue(0x8000000F), 0xC0C0C0u);
    EXPECT_EQ(SysColorValue(0x123456), 0x123456u);
    EXPECT_EQ(translated(0x80000005), 0xFFFFFFu);
    // An unknown system index and an unknown top byte both end as black.
    EXPECT_EQ(translated(0x8000007F), 0u);
    EXPECT_EQ(translated(0x7F123456), 0u);
}

TEST(ComboCanvas, LinesLeaveTheirEndAndRectanglesTheirFarEdges)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    ComboCanvas canvas(image);
    // Scans the whole image, so a stray pixel anywhere makes a count fail.
    const auto count = [&canvas](std::uint32_t color) {
        int n = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                n += canvas.pixel(x, y) == color ? 1 : 0;
        return n;
    };
    // Covers x 1 to 4; the end point 5 stays white.
    canvas.line(1, 1, 5, 1, 0x0000FF);
    EXPECT_EQ(count(0x0000FF), 4);
    EXPECT_EQ(canvas.pixel(5, 1), 0xFFFFFFu);
    canvas.line(0, 9, 9, 0, 0x00FF00); // a diagonal without its end
    EXPECT_EQ(count(0x00FF00), 9);
    // The canvas draws into this same image, so filling it resets the counts.
    image.fill(Qt::white);
    // Width and height reach one pixel further here: x 2 to 5 and y 2 to 4, 12 pixels less the 2
    // inside.
    canvas.outline(2, 2, 3, 2, 0xFF0000); // 4 x 3 pixels, every one of the rim
    EXPECT_EQ(count(0xFF0000), 10);
    EXPECT_EQ(canvas.pixel(5, 4), 0xFF0000u);
    image.fill(Qt::white);
    // The last two numbers are edges left out, not sizes: 3 x 2 pixels.
    canvas.fill({1, 1, 4, 3}, 0x00FFFF);
    EXPECT_EQ(count(0x00FFFF), 6);
    canvas.frame({0, 0, 10, 10}, 0x000001);
    EXPECT_EQ(count(0x000001), 36);
    canvas.setPixel(-1, 3, 0x123456); // outside: skipped
    // Clipped to the image, which leaves the 2 x 2 corner, painted over the frame.
    canvas.fill({8, 8, 20, 20}, 0x654321);
    EXPECT_EQ(count(0x654321), 4);
}

TEST(ComboCanvas, GradientLinesRoundHalvesToEven)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    ComboCanvas canvas(image);
    // From 0 to 5 over two steps: 0, 2.5 (to 2), 5.
    canvas.gradientLines(0, 4, 0, 2, 0x000000, 0x050505);
    // Unlike line(), the last row is drawn and carries the full end colour.
    EXPECT_EQ(canvas.pixel(1, 0), 0x000000u);
    EXPECT_EQ(canvas.pixel(1, 1), 0x020202u);
    EXPECT_EQ(canvas.pixel(1, 2), 0x050505u);
    canvas.gradientRect({0, 0, 4, 4}, 0xFFFFFF, 0x000000, true);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFFFFu);
    // Half of 0xFF00 is 0x7F80, whose upper byte is 0x7F. MixColors would round the same middle to
    // 0x80, so the two cannot replace each other.
    EXPECT_EQ(canvas.pixel(0, 2), 0x7F7F7Fu); // half way, in 16-bit steps
}
