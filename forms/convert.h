#pragma once
// The two conversions between numbers and text that programs use: Val reads
// the leading number of a text, Str writes a number for the user. Both are
// pure: no locale, no widgets, no allocation beyond the returned text.

#include <QString>
#include <QStringView>

#include <cstddef>

namespace forms {

struct ParsedNumber {
    double value = 0.0;        // the nearest double; 0 when no number was read
    std::size_t consumed = 0;  // UTF-16 units read, blanks inside the number included
};

// Reads the leading number of `text`. Blanks, tabs and line feeds are skipped
// wherever they stand; then an optional sign, digits with at most one ".",
// and optionally E or e, an optional sign and digits. Reading stops at the
// first other character. The value is correctly rounded, however many digits
// are given. Throws RuntimeError(Overflow) for a number beyond the double
// range; a number below the smallest subnormal gives 0.
ParsedNumber parseNumber(QStringView text);

// Val(text): parseNumber(text).value.
double val(QStringView text);

// Str(number): " " for a number that is not negative or "-" for a negative
// one, then the number rounded to 15 significant digits (a double) or 7 (a
// single). Fixed notation while the decimal exponent e of the rounded number
// is in -4 <= e < digits, without trailing zeros, without a "." for a whole
// number and without a 0 before the point ("-.5"); otherwise the exponent form
// " 1E+15", "-2.5E-07". Zero, also negative zero, is " 0".
QString str(double number);
QString str(float number);

} // namespace forms
