/*
 * Feeds texts to DateText::leadingNumber and checks how it skips blanks, reads a sign and stops at
 * the first other character.
 */
#include "dates/DateText.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tavimo;

namespace {

struct Case {
    const char16_t* text;
    // Holds nullopt for a number that does not fit 16 bits; a text without a leading number gives
    // 0.
    std::optional<int> value;
};

TEST(DateTextLeadingNumber, ReadsTheLeadingWholeNumber)
{
    const std::vector<Case> cases = {
        {u"1403", 1403},
        {u" 12abc", 12},
        {u"\t3/4", 3},
        {u"", 0},
        {u"abc", 0},
        {u"  ", 0},
        {u"-5", -5},
        {u"+7", 7},
        {u"0012", 12},
        {u"32767", 32767},
        {u"-32768", -32768},
        // Beyond 16 bits is a failure, not a wrap.
        {u"32768", std::nullopt},
        {u"-32769", std::nullopt},
        {u"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateText::leadingNumber(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

} // namespace
