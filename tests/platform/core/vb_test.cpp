/*
 * Checks conversions between text, numbers and fixed-point currency that follow Visual Basic's
 * rules, along with its integer division and Mod. Conversions return either a value or a
 * ConversionError, so one table can list successes and failures side by side and compare them with
 * a single equality. Halves round to the even neighbour throughout, and range is judged after
 * rounding. Hand-written tables cover the edge cases, while the C library's strtod and printf
 * serve as independent references over large generated sets.
 */
#include "platform/core/vb.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

namespace vb = tavimo::vb;
using vb::ConversionError;
using vb::Converted;

namespace tavimo::vb {
// Readable failures: "Overflow" or the value.
template <typename T> void PrintTo(const Converted<T>& converted, std::ostream* os)
{
    // GoogleTest finds PrintTo through the argument's namespace, which is why it is declared in
    // this one. The unary plus promotes small types, so a Boolean prints as the number 1 or 0.
    if (converted)
        *os << +converted.value();
    else
        *os << errorText(converted.error()).toStdString();
}
// Prints the stored integer, 82500/10000 for 8.25, so a difference of one ten-thousandth stays
// visible in a failure message.
void PrintTo(const Converted<Currency>& converted, std::ostream* os)
{
    if (converted)
        *os << converted.value().scaled << "/10000";
    else
        *os << errorText(converted.error()).toStdString();
}
} // namespace tavimo::vb

namespace {

constexpr auto NotNumeric = ConversionError::NotNumeric;
constexpr auto Overflow = ConversionError::Overflow;
constexpr auto DivisionByZero = ConversionError::DivisionByZero;

// The expected field accepts a plain value or one of the error constants above, because both
// convert to Converted<T>.
template <typename T> struct TextCase {
    const char16_t* text;
    Converted<T> expected;
};

} // namespace

TEST(vb, NearestRoundsHalvesToEven)
{
    // 2.5 and 1.5 both give 2, and 2.4999 shows that only an exact half uses the even rule.
    const double cases[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-3.5, -4}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(vb::nearest(value), expected) << value;
}

TEST(vb, BooleanText)
{
    EXPECT_EQ(vb::booleanText(true), "True");
    EXPECT_EQ(vb::booleanText(false), "False");
    // Words match in any case and with spaces around them. Other text must be a number, and any
    // non-zero one is true, so "2.5" is true and "0.0" false. Empty text is an error, not False.
    const TextCase<bool> cases[] = {
        {u"True", true}, {u"False", false},    {u" TRUE ", true}, {u"false", false},
        {u"0", false},   {u"-1", true},        {u"2.5", true},    {u"0.0", false},
        {u"1", true},    {u"yes", NotNumeric}, {u"", NotNumeric}, {u"Truex", NotNumeric},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vb::toBoolean(text), expected) << QString::fromUtf16(text).toStdString();
}

TEST(vb, TextToIntegerRoundsHalvesToEvenAndReportsOverflow)
{
    // Rounding comes before the range check: "32767.5" becomes 32768 and overflows, "-32768.5"
    // goes to the even -32768 and fits, and "-32768.6" becomes -32769 and overflows. Hex digits
    // give a 16-bit pattern, so &HFFFF is -1, while &H10000 needs a seventeenth bit. A comma works
    // as the decimal sign and D as an exponent letter. An exponent too large to hold still counts
    // as overflow, not as malformed text.
    const TextCase<std::int16_t> cases[] = {
        {u"2.5", 2},
        {u"3.5", 4},
        {u"-2.5", -2},
        {u"0.5", 0},
        {u"32767", 32767},
        {u"32767.4", 32767},
        {u"32767.5", Overflow},
        {u"32768", Overflow},
        {u"-32768", -32768},
        {u"-32768.5", -32768},
        {u"-32768.6", Overflow},
        {u"-40000", Overflow},
        {u" 12 ", 12},
        {u"+7", 7},
        {u"1,5", 2},
        {u"0,5", 0},
        {u"1e3", 1000},
        {u"1D2", 100},
        {u"1E-1", 0},
        {u".5", 0},
        {u"&HFFFF", -1},
        {u"&H8000", -32768},
        {u"&h7fff", 32767},
        {u"&H10000", Overflow},
        {u"&O17", 15},
        {u"1e99999999999", Overflow},
        {u"", NotNumeric},
        {u" ", NotNumeric},
        {u"-", NotNumeric},
        {u".", NotNumeric},
        {u"12ab", NotNumeric},
        {u"1.2.3", NotNumeric},
        {u"1,2.3", NotNumeric},
        {u"1e", NotNumeric},
        {u"&H", NotNumeric},
        {u"-&H1", NotNumeric},
        {u"1 2", NotNumeric},
        {u"True", NotNumeric},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vb::toInteger(text), expected) << QString::fromUtf16(text).toStdString();
}

TEST(vb, TextToLong)
{
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    // &HFFFF is -1 here too: a hex value that fits 16 bits is read as a signed 16-bit number
    // before widening, whereas &H10000 is 65536. -2147483633 has no exact float form, so it would
    // come back changed if the conversion passed through single precision.
    const TextCase<std::int32_t> cases[] = {
        {u"2147483647", max},          {u"2147483647.5", Overflow}, {u"2147483648", Overflow},
        {u"-2147483648", min},         {u"-2147483648.5", min},     {u"-2147483649", Overflow},
        {u"-2147483633", -2147483633}, {u"16777215", 16777215},     {u"&HFFFF", -1},
        {u"&HFFFFFFFF", -1},           {u"&H80000000", min},        {u"&H10000", 65536},
        {u"&H100000000", Overflow},    {u"-20000", -20000},         {u"abc", NotNumeric},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vb::toLong(text), expected) << QString::fromUtf16(text).toStdString();
}

TEST(vb, NumberToIntegerAndLong)
{
    EXPECT_EQ(vb::toInteger(2.5), Converted<std::int16_t>(2));
    EXPECT_EQ(vb::toInteger(-32768.5), Converted<std::int16_t>(-32768));
    EXPECT_EQ(vb::toInteger(32767.5), Converted<std::int16_t>(Overflow));
    // NaN and infinity have no integer value and are reported as Overflow, not as NotNumeric.
    EXPECT_EQ(vb::toInteger(std::nan("")), Converted<std::int16_t>(Overflow));
    EXPECT_EQ(vb::toLong(-0.5), Converted<std::int32_t>(0));
    EXPECT_EQ(vb::toLong(2147483646.5), Converted<std::int32_t>(2147483646));
    EXPECT_EQ(vb::toLong(std::numeric_limits<double>::infinity()), Converted<std::int32_t>(Overflow));
}

TEST(vb, TextToSingleAndDouble)
{
    // Too large is an error but too small is not: "3.5e38" exceeds the largest float and
    // overflows, while "1e-50" quietly becomes 0. A space between digits is rejected, unlike in
    // val.
    const TextCase<float> singles[] = {
        {u"0.1", 0.1f},
        {u"1440", 1440.f},
        {u"-1,25", -1.25f},
        {u"1E+08", 1e8f},
        {u"3.4028235e38", std::numeric_limits<float>::max()},
        {u"3.5e38", Overflow},
        {u"1e-50", 0.f},
        {u"", NotNumeric},
        {u"1 440", NotNumeric},
    };
    for (const auto& [text, expected] : singles)
        EXPECT_EQ(vb::toSingle(text), expected) << QString::fromUtf16(text).toStdString();

    const TextCase<double> doubles[] = {
        {u"1.5", 1.5},
        {u"1e308", 1e308},
        {u"1e309", Overflow},
        {u"-1e400", Overflow},
        {u"1e-400", 0.0},
        {u"0.000", 0.0},
        {u"12345678901234567890", 12345678901234567890.0},
    };
    for (const auto& [text, expected] : doubles)
        EXPECT_EQ(vb::toDouble(text), expected) << QString::fromUtf16(text).toStdString();
}

TEST(vb, TextToDoubleAgreesWithStrtod)
{
    // strtod takes its decimal sign from the locale, and the generated text uses a point.
    std::setlocale(LC_NUMERIC, "C");
    std::uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed repeats the same inputs on each run, so a
    // failure can be reproduced. It relies on unsigned wrap-around, and the shift drops the low
    // bits, which repeat with short periods.
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text = next(2) ? "-" : "";
        // Draws 0 to 11 digits, so some numbers begin at the point. The fraction below has at
        // least one digit, which keeps the text a valid number.
        for (std::uint32_t n = next(12); n > 0; --n)
            text += static_cast<char>('0' + next(10));
        text += '.';
        for (std::uint32_t n = next(12) + 1; n > 0; --n)
            text += static_cast<char>('0' + next(10));
        // Exponents run from -300 to 299. Eleven leading digits with 299 pass the largest double,
        // so overflow is covered as well.
        text += 'e' + std::to_string(static_cast<int>(next(600)) - 300);
        const double parsed = std::strtod(text.c_str(), nullptr);
        const Converted<double> expected = std::isinf(parsed) ? Converted<double>(Overflow) : parsed;
        const QString qtext = QString::fromStdString(text);
        ASSERT_EQ(vb::toDouble(qtext), expected) << text;
        ASSERT_EQ(vb::toDouble(QString(qtext).replace(u'.', u',')), expected) << text;
    }
}

TEST(vb, ValReadsTheLeadingNumber)
{
    const TextCase<double> cases[] = {
        {u"12ab", 12},
        {u"ab", 0},
        {u"", 0},
        {u" 1 2 3", 123},
        {u"\t7\n", 7},
        {u"- 5", -5},
        {u"+3", 3},
        {u"--3", 0},
        {u"1.5.6", 1.5},
        {u"1,5", 1},
        {u".5", 0.5},
        {u"-.5", -0.5},
        {u"1e2x", 100},
        {u"1e", 1},
        {u"1e+", 1},
        {u"2D1", 20},
        {u"&H10", 16},
        {u"&HFF", 255},
        {u"&HFFFF", -1},
        {u"&H10000", 65536},
        {u"&HFFFFFFFF", -1},
        {u"&H", 0},
        {u"&HG", 0},
        {u"&O17", 15},
        {u"&H1FZ", 31},
        {u"1e400", Overflow},
        {u"&H1FFFFFFFF", Overflow},
        {u"198 degrees", 198},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vb::val(text), expected) << QString::fromUtf16(text).toStdString();
}

TEST(vb, SingleTextIsTheShortestFormOfAtMostSevenDigits)
{
    // Seven digits is the limit for plain notation: 1234567 stays as it is, while 12345678 is
    // rounded to 1.234568E+07. On the small side 0.0001 is still plain and 0.00001 becomes 1E-05.
    // Negative zero, infinity and NaN are all written as "0".
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {1440.f, "1440"},
        {-20000.f, "-20000"},
        {0.5f, "0.5"},
        {123.456f, "123.456"},
        {1234567.f, "1234567"},
        {12345678.f, "1.234568E+07"},
        {1e8f, "1E+08"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-10f, "1.5E-10"},
        {1.f / 3, "0.3333333"},
        {2.f / 3, "0.6666667"},
        {-0.f, "0"},
        {0.f, "0"},
        {std::numeric_limits<float>::infinity(), "0"},
        {std::nanf(""), "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(vb::singleText(value), text) << value;
}

TEST(vb, SinglesOfAtMostSevenDigitsReadBackExactly)
{
    // Quarter-twip positions across a page and beyond its left edge.
    for (int i = -80000; i <= 80000; ++i) {
        const float value = static_cast<float>(i) * 0.25f;
        const Converted<float> back = vb::toSingle(vb::singleText(value));
        // Stops here on an error, since the next line needs a value.
        ASSERT_TRUE(back) << i;
        ASSERT_EQ(back.value(), value) << vb::singleText(value).toStdString();
    }
}

TEST(vb, SingleAndDoubleTextAgreeWithPrintfGeneralFormat)
{
    // printf's %G with the precision is an independent writer of the same form.
    std::setlocale(LC_NUMERIC, "C");
    const auto printed = [](double value, int precision) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
        return std::string(buffer);
    };
    // Every 40503rd bit pattern covers all exponents of both signs.
    for (std::uint64_t bits = 0; bits < 0x100000000u; bits += 40503) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // These are skipped because the two writers differ on purpose there: singleText gives "0"
        // for infinity and NaN, where printf prints a word.
        if (!std::isfinite(value) || value == 0)
            continue;
        ASSERT_EQ(vb::singleText(value).toStdString(), printed(value, 7)) << std::hexfloat << value;
        // The factor fills digits beyond float precision, so the fifteen-digit form is tested with
        // more than widened floats.
        const double wide = static_cast<double>(value) * 1.000000123456789;
        ASSERT_EQ(vb::doubleText(wide).toStdString(), printed(wide, 15)) << std::hexfloat << wide;
        const Converted<double> back = vb::toDouble(vb::doubleText(wide));
        ASSERT_TRUE(back);
        // Fifteen digits do not identify every double. Rounding in the last one can shift the
        // value by about 5e-15 of its size, which the tolerance of 1e-14 covers.
        ASSERT_NEAR(back.value(), wide, std::fabs(wide) * 1e-14);
    }
}

TEST(vb, DoubleText)
{
    EXPECT_EQ(vb::doubleText(1.5), "1.5");
    // Fifteen significant digits, with the last rounded up. 1e15 would need sixteen digits and
    // therefore switches to exponent form.
    EXPECT_EQ(vb::doubleText(100.0 / 60), "1.66666666666667");
    EXPECT_EQ(vb::doubleText(123456789012345.0), "123456789012345");
    EXPECT_EQ(vb::doubleText(1e15), "1E+15");
}

TEST(vb, CurrencyKeepsFourDecimals)
{
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    using vb::Currency;
    // Values are stored in ten-thousandths. "12.34567" is 123456.7 units and gives 123457;
    // "0.00025" is 2.5 units and gives 2, but "0.000251" gives 3, so digits after the half must
    // still count. At the top, "922337203685477.58074" rounds down to the maximum, while one more
    // whole unit overflows.
    const TextCase<Currency> cases[] = {
        {u"8.25", Currency{82500}},
        {u"35", Currency{350000}},
        {u"-8.25", Currency{-82500}},
        {u"1,5", Currency{15000}},
        {u"12.34567", Currency{123457}},
        {u"0.00005", Currency{0}},
        {u"0.00015", Currency{2}},
        {u"0.00025", Currency{2}},
        {u"0.000251", Currency{3}},
        {u"-0.00015", Currency{-2}},
        {u"0.000049999", Currency{0}},
        {u"1e3", Currency{10000000}},
        {u"1e-30", Currency{0}},
        {u"&H10", Currency{160000}},
        {u"0", Currency{0}},
        {u"922337203685477.5807", Currency{max}},
        {u"922337203685477.58074", Currency{max}},
        {u"922337203685477.5808", Overflow},
        {u"-922337203685477.5808", Currency{min}},
        {u"-922337203685477.5809", Overflow},
        {u"1e20", Overflow},
        {u"abc", NotNumeric},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vb::toCurrency(text), expected) << QString::fromUtf16(text).toStdString();

    EXPECT_EQ(vb::toCurrency(8.25), Converted<Currency>(Currency{82500}));
    EXPECT_EQ(vb::toCurrency(1e15), Converted<Currency>(Overflow));
    EXPECT_EQ(vb::toCurrency(std::nan("")), Converted<Currency>(Overflow));
    EXPECT_DOUBLE_EQ(Currency{82500}.toDouble(), 8.25);

    // Trailing zeros and a bare decimal point are left out: -120300 is "-12.03" and 350000 is
    // "35". The minimum is listed because its positive counterpart does not fit in 64 bits, so it
    // cannot simply be negated before printing.
    const struct {
        std::int64_t scaled;
        const char* text;
    } texts[] = {
        {82500, "8.25"},
        {350000, "35"},
        {-1, "-0.0001"},
        {0, "0"},
        {5000, "0.5"},
        {-120300, "-12.03"},
        {min, "-922337203685477.5808"},
        {max, "922337203685477.5807"},
    };
    for (const auto& [scaled, text] : texts)
        EXPECT_EQ(vb::currencyText(Currency{scaled}), text) << scaled;
}

TEST(vb, IntegerDivisionAndModRoundTheirOperandsFirst)
{
    constexpr double min = std::numeric_limits<std::int32_t>::min();
    const struct {
        double dividend;
        double divisor;
        Converted<std::int32_t> quotient;
        Converted<std::int32_t> remainder;
    } cases[] = {
        {7, 2, 3, 1},
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {-7, -2, 3, -1},
        {-7, 3, -2, -1},
        {7, -3, -2, 1},
        {2.5, 1, 2, 0},
        {3.5, 1, 4, 0},
        {7.5, 2, 4, 0},
        {5, 2.5, 2, 1},
        {5, 1.5, 2, 1},
        {0, 5, 0, 0},
        {5, 0.4, DivisionByZero, DivisionByZero},
        {5, 0, DivisionByZero, DivisionByZero},
        {min, -1, Overflow, 0},
        {3e9, 1, Overflow, Overflow},
        {1, 3e9, Overflow, Overflow},
    };
    for (const auto& [dividend, divisor, quotient, remainder] : cases) {
        EXPECT_EQ(vb::integerDivide(dividend, divisor), quotient) << dividend << " \\ " << divisor;
        EXPECT_EQ(vb::mod(dividend, divisor), remainder) << dividend << " Mod " << divisor;
    }
}

TEST(vb, ErrorTexts)
{
    // PrintTo above writes these same texts in failure messages.
    EXPECT_EQ(vb::errorText(NotNumeric), "Type mismatch");
    EXPECT_EQ(vb::errorText(Overflow), "Overflow");
    EXPECT_EQ(vb::errorText(DivisionByZero), "Division by zero");
}
