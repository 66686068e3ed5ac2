/*
 * Compares BuildColorRamp with exact tables: n steps give n + 1 colours with both ends included,
 * red is the low byte, and every channel is rounded on its own. Each call gets a vector with old
 * entries in it, so a ramp that appended instead of replacing would fail.
 */
#include "page_objects/color/mColor.h"

#include <gtest/gtest.h>

#include <vector>

using tavimo::mColor::BuildColorRamp;

namespace {

TEST(mColor, BuildColorRampSteps)
{
    struct Case {
        const char* what;
        std::uint32_t a;
        std::uint32_t b;
        std::int32_t n;
        std::vector<std::uint32_t> ramp;
    };
    // The falling channel loses 63.75 a step: 191.25 gives BF, 127.5 goes to the even 128 (80),
    // and 63.75 gives 40.
    const Case cases[] = {
        {"even steps on every channel", 0x000000, 0xFFFFFF, 3, {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}},
        {"halves go to the even neighbour", 0x000000, 0x0000FD, 2, {0x000000, 0x00007E, 0x0000FD}},
        {"a falling channel", 0x0000FF, 0x000000, 4, {0x0000FF, 0x0000BF, 0x000080, 0x000040, 0x000000}},
        // 0.1 in single precision is a little more than 0.1: five of them
        // pass one half for blue, not for red and green.
        {"the blue step is single precision",
         0x000000,
         0x010101,
         10,
         {0, 0, 0, 0, 0, 0x010000, 0x010101, 0x010101, 0x010101, 0x010101, 0x010101}},
        {"system colours are translated first", 0x8000000F, 0xFFFFFF, 1, {0xC0C0C0, 0xFFFFFF}},
        {"window text to white", 0x80000008, 0xFFFFFF, 2, {0x000000, 0x808080, 0xFFFFFF}},
        {"no step: the first colour alone", 0x123456, 0x000000, 0, {0x123456}},
        {"the top byte of a plain colour is dropped", 0x0100FF00, 0x0000FF00, 1, {0x00FF00, 0x00FF00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> ramp{1, 2, 3};
        ASSERT_TRUE(BuildColorRamp(c.a, c.b, c.n, ramp));
        EXPECT_EQ(ramp, c.ramp);
    }
}

TEST(mColor, ANegativeCountMakesNoRamp)
{
    std::vector<std::uint32_t> ramp{1, 2, 3};
    EXPECT_FALSE(BuildColorRamp(0, 0xFFFFFF, -1, ramp));
    // A refused call still empties the vector, whereas a count of 0 succeeds with one colour.
    EXPECT_TRUE(ramp.empty());
}

} // namespace
