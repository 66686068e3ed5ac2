/*
 * Checks conversion at 15 twips a pixel: 22.5 twips is 1.5 pixels and gives 2, while 37.5 is 2.5
 * and also gives 2.
 */
#include "platform/core/Twips.h"

#include <gtest/gtest.h>

TEST(Twips, PixelsAreFifteenTwipsAndHalvesGoToEven)
{
    const struct {
        double twips;
        int pixels;
    } cases[] = {
        {0, 0}, {15, 1}, {7.4, 0}, {7.5, 0}, {22.5, 2}, {37.5, 2}, {-22.5, -2}, {1440, 96}, {-20000, -1333},
    };
    for (const auto& [twips, pixels] : cases)
        EXPECT_EQ(tavimo::twipsToPixels(twips), pixels) << twips;
    EXPECT_EQ(tavimo::pixelsToTwips(96), 1440.f);
    EXPECT_EQ(tavimo::pixelsToTwips(-3), -45.f);
}
