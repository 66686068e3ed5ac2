/*
 * Converts texts to numbers and back in two stages: a scanner takes a number apart without
 * converting it, then a converter for the target type decides on range and rounding. The
 * whole-text functions go through scanWhole, which rejects leftovers, while val calls scanNumber
 * directly and accepts a leading part. Decimal digits stay text until the end, so toCurrency can
 * work on them in integers with no double in between. Failures come back as a ConversionError
 * inside Converted, so a caller tests the result before taking its value.
 */
#include "platform/core/vb.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace tavimo::vb {
namespace {

constexpr std::uint64_t Max16Bits = 0xFFFF;
constexpr std::uint64_t Max32Bits = 0xFFFFFFFF;
// Exponent digits beyond this cannot change the outcome (every such value
// overflows or is 0) and must not overflow the exponent itself.
constexpr long long ExponentClamp = 1'000'000;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// 0 to 15, or -1 for a character that is no hexadecimal digit.
int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A number found at the start of a text, not yet converted.
struct ScannedNumber {
    enum class Kind { Nothing, Decimal, Radix };
    Kind kind = Kind::Nothing;
    // scanWhole compares this with the text's length to notice leftovers, such as the "ab" in
    // "12ab".
    qsizetype end = 0; // characters taken

    // Decimal: the value is digits x 10^exponent; digits has no leading or
    // trailing zeros and is empty for 0.
    bool negative = false;
    // Example: "1.50" is kept as "15" with exponent -1, and "1200" as "12" with exponent 2.
    std::string digits;
    long long exponent = 0;

    // Radix (&H, &O): the unsigned bits, or an overflow past 32 bits.
    std::uint64_t bits = 0;
    bool overflow = false;
};

// Returns the number of characters taken, or 0 with kind left at Nothing, which makes scanNumber
// try the decimal form. A bare "&H" or "&O" without a digit is refused as well.
qsizetype scanRadix(QStringView s, ScannedNumber& number)
{
    if (s.size() < 2 || s[0] != u'&')
        return 0;
    const QChar marker = s[1].toUpper();
    const int base = marker == u'H' ? 16 : marker == u'O' ? 8 : 0;
    if (base == 0)
        return 0;
    qsizetype i = 2;
    for (; i < s.size(); ++i) {
        const int digit = hexDigitValue(s[i]);
        if (digit < 0 || digit >= base)
            break;
        // Adding up stops once the value has passed 32 bits, so the 64-bit total cannot wrap and
        // look small again. The loop still consumes the remaining digits, so the end is right and
        // the text counts as an overflow, not as a non-number.
        if (!number.overflow)
            number.bits = number.bits * base + static_cast<unsigned>(digit);
        number.overflow = number.overflow || number.bits > Max32Bits;
    }
    if (i == 2)
        return 0;
    number.kind = ScannedNumber::Kind::Radix;
    return i;
}

// Adds to the exponent passed in, which already accounts for the decimals: "1.5E3" arrives with -1
// and leaves with 2. Returns i unchanged when no complete exponent follows.
qsizetype scanExponent(QStringView s, qsizetype i, long long& exponent)
{
    if (i >= s.size())
        return i;
    const QChar marker = s[i].toUpper();
    if (marker != u'E' && marker != u'D')
        return i;
    qsizetype j = i + 1;
    bool negative = false;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
        negative = s[j++] == u'-';
    if (j >= s.size() || !isDigit(s[j]))
        return i; // "1E" or "1E+": the number ends before the marker
    long long value = 0;
    for (; j < s.size() && isDigit(s[j]); ++j)
        value = std::min(value * 10 + (s[j].unicode() - u'0'), ExponentClamp);
    exponent += negative ? -value : value;
    return j;
}

// Drops the zeros at both ends and counts the trailing ones into the exponent: "00120" becomes
// "12" with the exponent raised by 1. decimalValue needs this form to compute the magnitude, and
// currencyFromDecimal needs it to tell an exact half from more than a half.
void normalize(ScannedNumber& number)
{
    std::string& d = number.digits;
    const std::size_t first = d.find_first_not_of('0');
    if (first == std::string::npos) {
        d.clear();
        number.exponent = 0;
        return;
    }
    const std::size_t last = d.find_last_not_of('0');
    number.exponent += static_cast<long long>(d.size() - 1 - last);
    d = d.substr(first, last - first + 1);
}

// Digits from both sides of the separator go into one string, each decimal lowering the exponent
// by 1. At least one digit on either side is required: "5." and ".5" are numbers, "." and "-" are
// not.
qsizetype scanDecimal(QStringView s, bool commaIsSeparator, ScannedNumber& number)
{
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        number.negative = s[i++] == u'-';
    bool anyDigit = false;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        number.digits.push_back(static_cast<char>(s[i].unicode()));
        anyDigit = true;
    }
    if (i < s.size() && (s[i] == u'.' || (commaIsSeparator && s[i] == u','))) {
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            number.digits.push_back(static_cast<char>(s[i].unicode()));
            --number.exponent;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0;
    i = scanExponent(s, i, number.exponent);
    normalize(number);
    number.kind = ScannedNumber::Kind::Decimal;
    return i;
}

ScannedNumber scanNumber(QStringView s, bool commaIsSeparator)
{
    ScannedNumber number;
    number.end = scanRadix(s, number);
    if (number.kind == ScannedNumber::Kind::Nothing) {
        number = ScannedNumber{};
        number.end = scanDecimal(s, commaIsSeparator, number);
    }
    return number;
}

// The whole text, blanks around it aside, must be one number.
ScannedNumber scanWhole(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    ScannedNumber number = scanNumber(trimmed, true);
    // An empty text passes this test with both sides 0, but its kind is already Nothing, so it
    // still counts as not numeric.
    if (number.end != trimmed.size())
        number.kind = ScannedNumber::Kind::Nothing;
    return number;
}

// Radix bits as a 16-bit or 32-bit two's complement number, whichever holds them.
Converted<std::int64_t> radixValue(const ScannedNumber& number)
{
    if (number.overflow)
        return ConversionError::Overflow;
    // The size of the value decides the sign bit, not the number of digits written: &H8000 is
    // -32768, &H10000 is 65536 and &HFFFFFFFF is -1.
    if (number.bits <= Max16Bits)
        return std::int64_t{static_cast<std::int16_t>(number.bits)};
    return std::int64_t{static_cast<std::int32_t>(number.bits)};
}

Converted<double> decimalValue(const ScannedNumber& number)
{
    if (number.digits.empty())
        return 0.0;
    // The value lies in [10^(magnitude-1), 10^magnitude).
    const long long magnitude = static_cast<long long>(number.digits.size()) + number.exponent;
    // This and the next test settle the clear cases without parsing. The limits are loose on
    // purpose: 9e308 has magnitude 309, gets past here and is left to from_chars.
    if (magnitude > std::numeric_limits<double>::max_exponent10 + 1)
        return ConversionError::Overflow;
    if (magnitude < std::numeric_limits<double>::min_exponent10 - 20)
        return 0.0;
    // The text is rebuilt with "e" whichever marker was read, because from_chars does not know
    // "D". The sign stays out of it and is applied at the end.
    const std::string text = number.digits + 'e' + std::to_string(number.exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports too large and too small with the same error, so the magnitude tells them
    // apart: 9e308 (309) is an overflow, 1e-324 (-323) becomes 0.
    if (error == std::errc::result_out_of_range)
        return magnitude > 0 ? Converted<double>(ConversionError::Overflow) : Converted<double>(0.0);
    return number.negative ? -value : value;
}

Converted<double> numberValue(const ScannedNumber& number)
{
    switch (number.kind) {
    case ScannedNumber::Kind::Nothing:
        return ConversionError::NotNumeric;
    case ScannedNumber::Kind::Radix: {
        const Converted<std::int64_t> value = radixValue(number);
        if (!value)
            return value.error();
        return static_cast<double>(value.value());
    }
    case ScannedNumber::Kind::Decimal:
        return decimalValue(number);
    }
    return ConversionError::NotNumeric;
}

template <typename Int> Converted<Int> toWhole(double value)
{
    // NaN must be caught first: it compares false with both limits below and would reach the cast,
    // which is undefined for it.
    if (std::isnan(value))
        return ConversionError::Overflow;
    // Rounding comes before the range check, so the rounded value decides. For a 16-bit target
    // 32767.4 fits, 32767.5 becomes 32768 and overflows, and -32768.5 becomes -32768 and fits.
    const double rounded = nearest(value);
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return ConversionError::Overflow;
    return static_cast<Int>(rounded);
}

// Radix numbers stay integers and take their sign from radixValue before the range check. As a
// 16-bit Integer, "&H9C40" therefore gives -25536, while the decimal "40000" overflows.
template <typename Int> Converted<Int> toWhole(QStringView text)
{
    const ScannedNumber number = scanWhole(text);
    if (number.kind == ScannedNumber::Kind::Radix) {
        const Converted<std::int64_t> value = radixValue(number);
        if (!value)
            return value.error();
        if (value.value() < std::numeric_limits<Int>::min()
            || value.value() > std::numeric_limits<Int>::max())
            return ConversionError::Overflow;
        return static_cast<Int>(value.value());
    }
    const Converted<double> value = numberValue(number);
    if (!value)
        return value.error();
    return toWhole<Int>(value.value());
}

// Sets value to value x 10 + digit and returns false if that leaves 64 bits. After a failure value
// holds a wrapped result and must be discarded.
bool appendDigit(std::uint64_t& value, int digit)
{
    return !__builtin_mul_overflow(value, 10u, &value)
        && !__builtin_add_overflow(value, static_cast<unsigned>(digit), &value);
}

Converted<Currency> currencyFromMagnitude(bool negative, std::uint64_t magnitude)
{
    constexpr std::uint64_t maxPositive = std::numeric_limits<std::int64_t>::max();
    // The negative side reaches one further, to 2^63. That magnitude has no positive std::int64_t
    // counterpart, so it is mapped to the minimum directly below instead of being negated.
    if (magnitude > maxPositive + (negative ? 1 : 0))
        return ConversionError::Overflow;
    if (!negative)
        return Currency{static_cast<std::int64_t>(magnitude)};
    return Currency{magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(magnitude)};
}

// digits x 10^exponent x 10000, exactly, the dropped digits rounded half to even.
Converted<Currency> currencyFromDecimal(const ScannedNumber& number)
{
    const std::string& digits = number.digits;
    const long long shift = number.exponent + 4;
    const long long count = static_cast<long long>(digits.size());
    // count + shift is the number of digits before the point once the value is scaled. More than
    // 20 cannot fit 64 bits, and leaving here also bounds the zero-appending loop for huge
    // exponents.
    if (count + shift > std::numeric_limits<std::uint64_t>::digits10 + 1)
        return ConversionError::Overflow;
    // A negative shift means that many digits fall off the end. "1.23455" has digits 123455 and
    // shift -1, so 5 are kept and the magnitude starts as 12345.
    const long long kept = std::max(0LL, count + std::min(shift, 0LL));
    std::uint64_t magnitude = 0;
    for (long long i = 0; i < kept; ++i) {
        if (!appendDigit(magnitude, digits[static_cast<std::size_t>(i)] - '0'))
            return ConversionError::Overflow;
    }
    for (long long i = 0; i < shift; ++i) {
        if (!appendDigit(magnitude, 0))
            return ConversionError::Overflow;
    }
    // If count + shift is negative, the value is below a tenth of the last unit and stays 0. At
    // exactly 0 no digit is kept but the first one still decides: 0.00006 rounds up to 0.0001.
    if (shift < 0 && count + shift >= 0) {
        // digits has no trailing zeros, so anything after the first dropped
        // digit is not zero.
        const int firstDropped = digits[static_cast<std::size_t>(kept)] - '0';
        const bool moreDropped = kept + 1 < count;
        // A lone 5 is an exact half and goes to the even neighbour: "1.23455" turns 12345 into
        // 12346, while "1.23445" leaves 12344 alone.
        if (firstDropped > 5 || (firstDropped == 5 && (moreDropped || magnitude % 2 == 1))) {
            if (__builtin_add_overflow(magnitude, 1u, &magnitude))
                return ConversionError::Overflow;
        }
    }
    return currencyFromMagnitude(number.negative, magnitude);
}

template <typename Float> QString generalText(Float value, int precision)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    // The longest result, 15 digits with sign, point and a three-digit exponent, takes 22
    // characters, so the conversion cannot run out of room.
    char buffer[48];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    return text.replace(u'e', u'E');
}

struct LongOperands {
    std::int32_t dividend;
    std::int32_t divisor;
};

// Rounding happens before the zero test, so a divisor of 0.5 becomes 0 and counts as a division by
// zero. A range error in either operand is reported ahead of that, the dividend's first.
Converted<LongOperands> divisionOperands(double dividend, double divisor)
{
    const Converted<std::int32_t> a = toLong(dividend);
    const Converted<std::int32_t> b = toLong(divisor);
    if (!a)
        return a.error();
    if (!b)
        return b.error();
    if (b.value() == 0)
        return ConversionError::DivisionByZero;
    return LongOperands{a.value(), b.value()};
}

bool isValBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

} // namespace

QString errorText(ConversionError error)
{
    switch (error) {
    case ConversionError::NotNumeric:
        return QStringLiteral("Type mismatch");
    case ConversionError::Overflow:
        return QStringLiteral("Overflow");
    case ConversionError::DivisionByZero:
        return QStringLiteral("Division by zero");
    }
    return {};
}

// nearbyint follows the current floating-point rounding mode, so halves go to even as long as the
// default mode is in force.
double nearest(double value) { return std::nearbyint(value); }

QString booleanText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

Converted<bool> toBoolean(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    const Converted<double> number = toDouble(trimmed);
    if (!number)
        return number.error();
    return number.value() != 0;
}

Converted<std::int16_t> toInteger(double value) { return toWhole<std::int16_t>(value); }

Converted<std::int32_t> toLong(double value) { return toWhole<std::int32_t>(value); }

Converted<std::int16_t> toInteger(QStringView text) { return toWhole<std::int16_t>(text); }

Converted<std::int32_t> toLong(QStringView text) { return toWhole<std::int32_t>(text); }

Converted<float> toSingle(QStringView text)
{
    const Converted<double> value = toDouble(text);
    if (!value)
        return value.error();
    const double magnitude = std::fabs(value.value());
    constexpr double largest = std::numeric_limits<float>::max();
    // Up to half a unit above the largest Single still rounds down to it.
    constexpr double roundsToLargest = 0x1.ffffffp127;
    // The bound is halfway between the largest Single and 2^128. A value exactly on it would round
    // to even, which is 2^128, hence the overflow from equality on.
    if (magnitude >= roundsToLargest)
        return ConversionError::Overflow;
    // Values in this narrow gap are replaced by the largest Single with their sign, because
    // converting a double beyond the float range is undefined.
    if (magnitude > largest)
        return static_cast<float>(std::copysign(largest, value.value()));
    return static_cast<float>(value.value());
}

Converted<double> toDouble(QStringView text) { return numberValue(scanWhole(text)); }

Converted<Currency> toCurrency(QStringView text)
{
    const ScannedNumber number = scanWhole(text);
    switch (number.kind) {
    case ScannedNumber::Kind::Nothing:
        return ConversionError::NotNumeric;
    case ScannedNumber::Kind::Radix: {
        const Converted<std::int64_t> value = radixValue(number);
        if (!value)
            return value.error();
        // The product cannot overflow: radixValue returns at most 32 bits, and 2^31 x 10000 is far
        // below 2^63.
        return Currency{value.value() * Currency::Scale};
    }
    case ScannedNumber::Kind::Decimal:
        return currencyFromDecimal(number);
    }
    return ConversionError::NotNumeric;
}

Converted<Currency> toCurrency(double value)
{
    // 2^63, the first magnitude past the range (-2^63 itself fits).
    constexpr double limit = 9223372036854775808.0;
    // An infinite product is caught by the limits, and NaN needs its own test. The upper limit is
    // tested with >= because the largest std::int64_t, 2^63 - 1, has no exact double.
    const double scaled = nearest(value * Currency::Scale);
    if (std::isnan(scaled) || scaled >= limit || scaled < -limit)
        return ConversionError::Overflow;
    return Currency{static_cast<std::int64_t>(scaled)};
}

Converted<double> val(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    // Blanks are removed before scanning, so they do not end a number: "1 234" gives 1234.
    for (QChar c : text) {
        if (!isValBlank(c))
            kept.append(c);
    }
    const ScannedNumber number = scanNumber(kept, false);
    if (number.kind == ScannedNumber::Kind::Nothing)
        return 0.0;
    return numberValue(number);
}

QString singleText(float value) { return generalText(value, 7); }

QString doubleText(double value) { return generalText(value, 15); }

QString currencyText(Currency value)
{
    const bool negative = value.scaled < 0;
    // Negating as unsigned also works for the smallest scaled value, whose magnitude of 2^63 does
    // not fit a signed 64-bit number.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.scaled)
                                             : static_cast<std::uint64_t>(value.scaled);
    QString text = QString::number(magnitude / Currency::Scale);
    // The sign is added separately because the whole part may be 0: a scaled value of -1 has whole
    // part 0 and must read "-0.0001".
    if (negative)
        text.prepend(u'-');
    const std::uint64_t fraction = magnitude % Currency::Scale;
    if (fraction != 0) {
        // Padding to four places keeps the leading zeros of the fraction. 82500 leaves 2500, which
        // is trimmed to "25" for "8.25"; a fraction of 1 becomes "0001".
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return text;
}

Converted<std::int32_t> integerDivide(double dividend, double divisor)
{
    const Converted<LongOperands> operands = divisionOperands(dividend, divisor);
    if (!operands)
        return operands.error();
    const auto [a, b] = operands.value();
    // The one quotient that does not fit a Long: 2147483648 is one above the maximum, and the
    // division itself would be undefined.
    if (a == std::numeric_limits<std::int32_t>::min() && b == -1)
        return ConversionError::Overflow;
    return a / b;
}

Converted<std::int32_t> mod(double dividend, double divisor)
{
    const Converted<LongOperands> operands = divisionOperands(dividend, divisor);
    if (!operands)
        return operands.error();
    const auto [a, b] = operands.value();
    if (b == -1)
        return 0; // also for the smallest Long, whose quotient would overflow
    return a % b;
}

} // namespace tavimo::vb
