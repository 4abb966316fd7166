#pragma once
// The two conversions between numbers and text that programs use: Val reads
// the leading number of a text, Str writes a number for the user. Both are
// pure: no locale, no widgets, no allocation beyond the returned text.

#include <QString>
#include <QStringView>

#include <cstddef>

namespace forms {

struct ParsedNumber {
    double value = 0.0; // the nearest double; 0 when no number was read
    // UTF-16 units from the start of the text to the end of the number's last
    // character, blanks before and inside the number included and blanks after
    // it not: 2 for "12 abc", 1 for "1e+x", 0 when no number was read.
    std::size_t consumed = 0;
};

// Reads the leading number of `text`. Blanks, tabs, line feeds and carriage
// returns are skipped wherever they stand (" - 1 . 5" is -1.5); then an
// optional sign, digits with at most one ".", and optionally E or e, an
// optional sign and digits. Reading stops at the first other character, so
// "1,5" is 1, "1e" is 1 and "abc", "inf", "nan" and "0x10" give 0. Only the
// ASCII digits are digits. The value is correctly rounded however many digits
// are given, in time linear in the text's length. Throws
// RuntimeError(Overflow) for a number beyond the double range; a number nearer
// to 0 than to the smallest subnormal gives 0 (-0 for a negative one).
ParsedNumber parseNumber(QStringView text);

// Val(text): parseNumber(text).value.
double val(QStringView text);

// Str(number): " " for a number that is not negative or "-" for a negative
// one, then the number rounded to 15 significant digits (a double) or 7 (a
// single). Fixed notation while the decimal exponent e of the rounded number
// is in -4 <= e < digits, without trailing zeros, without a "." for a whole
// number and without a 0 before the point ("-.5"); otherwise the exponent form
// " 1E+15", "-2.5E-07", with two exponent digits at least. Zero, also
// negative zero, is " 0". A single is rounded from its own value (1234567.75f
// is " 1234568"). Throws RuntimeError(Overflow) for inf or nan, which a Value
// never holds.
QString str(double number);
QString str(float number);

} // namespace forms
