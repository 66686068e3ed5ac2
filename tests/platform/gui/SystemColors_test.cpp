#include "platform/gui/SystemColors.h"

#include <gtest/gtest.h>

namespace SystemColors = tavimo::SystemColors;

TEST(SystemColors, TranslatesSystemColoursThroughTheClassicTable)
{
    const struct {
        uint32_t ole;
        uint32_t bgr;
    } cases[] = {
        {0x8000000F, 0xC0C0C0},                         // button face
        {0x80000005, 0xFFFFFF},                         // window
        {0x80000008, 0x000000},                         // window text
        {0x80000012, 0x000000},                         // button text
        {0x8000000D, 0x800000},                         // highlight: dark blue
        {0x80000001, 0x808000},                         // desktop
        {0x8000000C, 0x808080},                         // application workspace
        {0x8000000A, 0xC0C0C0},                         // active border
        {0x80000010, 0x808080},                         // button shadow
        {0x80000014, 0xFFFFFF},                         // button highlight
        {0x80000018, 0xE1FFFF},                         // tooltip background
        {0x8000001F, 0x000000},                         // past the table
        {0x800000FF, 0x000000}, {0x00123456, 0x123456}, // plain colours pass
        {0x12345678, 0x345678},                         // with their top byte cleared
    };
    for (const auto& [ole, bgr] : cases) {
        EXPECT_EQ(SystemColors::translate(ole), bgr) << std::hex << ole;
        EXPECT_EQ(SystemColors::isSystemColor(ole), (ole & 0x80000000u) != 0) << std::hex << ole;
    }
}

TEST(SystemColors, OleTranslateAnswersNothingForCodesThatNameNoColour)
{
    const struct {
        uint32_t ole;
        std::optional<uint32_t> bgr;
    } cases[] = {
        {0x8000000F, 0xC0C0C0},                                 // button face
        {0x80000005, 0xFFFFFF},                                 // window
        {0x8000001E, 0xC0C0C0},                                 // the last index of the table
        {0x00123456, 0x123456},                                 // plain
        {0x02123456, 0x123456},                                 // palette-relative: its red, green and blue
        {0x8000001F, std::nullopt}, {0x80000105, std::nullopt}, // past the table; stray bits
        {0x01000003, std::nullopt}, {0x12345678, std::nullopt}, // palette index; no such kind
        {0xFF000000, std::nullopt},
    };
    for (const auto& [ole, bgr] : cases)
        EXPECT_EQ(SystemColors::oleTranslate(ole), bgr) << std::hex << ole;
}

TEST(SystemColors, QColorTakesRedFromTheLowByte)
{
    EXPECT_EQ(SystemColors::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(SystemColors::toQColor(0x8000000D), QColor(0, 0, 128));
    EXPECT_EQ(SystemColors::toQColor(0x80000018), QColor(255, 255, 225));
    EXPECT_EQ(SystemColors::toQColor(0x8000000D).alpha(), 255);
}
