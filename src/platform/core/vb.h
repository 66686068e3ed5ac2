#pragma once

#include <cstdint>
#include <optional>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// The number and text conversions that the windows and the document and
// settings files rely on. Texts are written with "." as
// the decimal separator and read with "." or ","; the user's locale never
// changes what a text means.
namespace tavimo::vb {

enum class ConversionError {
    NotNumeric, // empty, or not a number as a whole
    Overflow,   // outside the target type's range
    DivisionByZero,
};

// The description of the error, as message boxes show it.
QString errorText(ConversionError error);

// A converted value or the reason the conversion failed.
template <typename T> class Converted {
public:
    Converted(T value) : value_(value) { }
    Converted(ConversionError error) : error_(error) { }

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // Precondition: ok().
    T value() const
    {
        Q_ASSERT(ok());
        return value_;
    }
    T valueOr(T fallback) const { return ok() ? value_ : fallback; }
    // Precondition: !ok().
    ConversionError error() const
    {
        Q_ASSERT(!ok());
        return *error_;
    }

    friend bool operator==(const Converted&, const Converted&) = default;

private:
    T value_{};
    std::optional<ConversionError> error_;
};

// A fixed-point number with four decimals, kept as its value times 10000.
struct Currency {
    static constexpr std::int64_t Scale = 10000;
    std::int64_t scaled = 0;

    double toDouble() const { return static_cast<double>(scaled) / Scale; }
    friend auto operator<=>(const Currency&, const Currency&) = default;
};

// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double nearest(double value);

// "True" or "False".
QString booleanText(bool value);
// "True" or "False" in any case, or a number (true when not 0); blanks
// around the text are ignored.
Converted<bool> toBoolean(QStringView text);

// A number to a 16-bit Integer or 32-bit Long, rounded to the nearest, halves
// to even. NaN and values outside the range are an overflow.
Converted<std::int16_t> toInteger(double value);
Converted<std::int32_t> toLong(double value);

// A whole text to a number. Blanks around it are ignored; inside it an
// optional sign, digits with one decimal separator ("." or ","), and an
// exponent ("E" or "D"), or "&H" and hexadecimal digits, or "&O" and octal
// digits. A hexadecimal or octal number of up to 16 bits is a 16-bit signed
// value (&HFFFF is -1), up to 32 bits a 32-bit one; more is an overflow.
Converted<std::int16_t> toInteger(QStringView text);
Converted<std::int32_t> toLong(QStringView text);
Converted<float> toSingle(QStringView text);
Converted<double> toDouble(QStringView text);
// Exact to the fourth decimal, the rest rounded half to even.
Converted<Currency> toCurrency(QStringView text);
Converted<Currency> toCurrency(double value);

// The leading number of a text: blanks, tabs and line feeds anywhere are
// skipped, and reading stops at the first character that cannot continue the
// number, so "12ab" gives 12 and "ab" gives 0. Only "." is a decimal
// separator. "&H" and "&O" numbers read as in toLong. Fails only on overflow.
Converted<double> val(QStringView text);

// A Single in the shortest general form of at most 7 significant digits:
// 0.1f gives "0.1", 1440 gives "1440", 1e8 gives "1E+08", 1e-5 "1E-05".
// Negative zero and non-finite values, which no reader can take back, give "0".
QString singleText(float value);
// The same for a Double with at most 15 significant digits.
QString doubleText(double value);
// Up to four decimals, no trailing zeros: "8.25", "35", "-0.0001".
QString currencyText(Currency value);

// Integer division a \ b and remainder a Mod b: both operands are first
// rounded to Longs (halves to even); the quotient is truncated toward zero and
// the remainder takes the dividend's sign (-7 Mod 3 is -1, 7 Mod -3 is 1).
Converted<std::int32_t> integerDivide(double dividend, double divisor);
Converted<std::int32_t> mod(double dividend, double divisor);

} // namespace tavimo::vb
