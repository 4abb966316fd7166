#pragma once
// The decimals the root finder works on: each coefficient's shortest decimal
// (what std::to_chars writes for its double), the digits of whole numbers as
// text, and decimals read back to the nearest double.

#include "wide.h"

#include <cstdint>
#include <string>

namespace quadratic {

// negative ? -digits : digits, times 10^exponent; digits < 10^17 and has no
// trailing zero; 0 is digits == 0.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};

// The shortest decimal that reads back as x (finite): a typed 0.1 is one tenth.
Decimal shortest(double x);

// The power of ten of the leading digit: 10^lead <= |x| < 10^(lead+1).
inline int lead(const Decimal& x)
{
    return x.exponent + digitCount(x.digits) - 1;
}

// The digits of n, most significant first.
void appendDigits(std::string& out, Wide n);

// n in exactly `width` digits, with leading zeros.
void appendPadded(std::string& out, Wide n, int width);

// digits * 10^exponent as text for std::from_chars.
std::string decimalText(Wide digits, int exponent);

// Correctly rounded (std::from_chars), with the C++ library's ranges: ±inf
// beyond the largest double, ±0 below half the smallest; `magnitude` is the
// power of ten of the leading digit, which says which.
double readDecimal(const std::string& text, bool negative, int magnitude);

// The double nearest n * 10^p, n <= 10^15 and -344 <= p <= 295.
double nearestDouble(std::uint64_t n, int p);

} // namespace quadratic
