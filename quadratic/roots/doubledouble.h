#pragma once
// Double-double arithmetic: a number as the unevaluated sum hi + lo of two
// doubles, about 106 bits. The steps are a few operations each, on pairs that
// belong in registers: inlined, they stay there, so pairs go by value.

#include "wide.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#define TOLVEK_INLINE [[gnu::always_inline]] inline

namespace quadratic {

// hi + lo, |lo| <= half a unit in the last place of hi.
struct Pair {
    double hi;
    double lo;
};

inline int binaryExponent(double x) // of a normal x
{
    return int(std::bit_cast<std::uint64_t>(x) >> 52 & 0x7ff) - 1023;
}

TOLVEK_INLINE Pair twoSum(double x, double y)
{
    const double sum = x + y;
    const double yPart = sum - x;
    return {sum, (x - (sum - yPart)) + (y - yPart)};
}

TOLVEK_INLINE Pair fastTwoSum(double big, double small)
{
    const double sum = big + small;
    return {sum, small - (sum - big)};
}

// x * 2^e, rounded only where the result is not normal.
inline double timesPowerOfTwo(double x, int e)
{
    const auto power = [](int k) { return std::bit_cast<double>(std::uint64_t(k + 1023) << 52); };
    if (std::fabs(x) >= DBL_MIN && std::isfinite(x) && e > -2000 && e < 2000) {
        const int result = binaryExponent(x) + e;
        if (result >= DBL_MIN_EXP - 1 && result < DBL_MAX_EXP) {
            // Two factors, each a double; x * 2^(e/2) lies between x and the result.
            return x * power(e / 2) * power(e - e / 2);
        }
    }
    return std::ldexp(x, e);
}

// v * 2^e where both parts stay normal, -1022 <= e <= 1023: exact, and a
// multiplication by a double built from its bits.
TOLVEK_INLINE Pair scaledByPowerOfTwo(Pair v, int e)
{
    const double power = std::bit_cast<double>(std::uint64_t(e + 1023) << 52);
    return {v.hi * power, v.lo * power};
}

// n < 2^63 exactly: the rounded n and what it leaves.
TOLVEK_INLINE Pair pairOf(std::uint64_t n)
{
    const auto hi = double(std::int64_t(n));
    return {hi, double(std::int64_t(n) - std::int64_t(hi))};
}

// n exactly but for a relative 2^-106: its three 43-bit parts are doubles.
inline Pair pairOf(Wide n)
{
    constexpr std::uint64_t kPart = (std::uint64_t(1) << 43) - 1;
    const double top = double(std::uint64_t(n >> 86)) * 0x1p86;
    const double middle = double(std::uint64_t(n >> 43) & kPart) * 0x1p43;
    const double bottom = double(std::uint64_t(n) & kPart);
    const Pair upper = fastTwoSum(top, middle);
    return fastTwoSum(upper.hi, upper.lo + bottom);
}

// x * y = hi + lo exactly, for |x|, |y| below 2^995 (Dekker's product: the
// halves of 26 bits multiply exactly, and the build keeps the compiler from
// fusing a multiplication with an addition). std::fma would be exact as well,
// but without the instruction in the target it is a call into the library.
TOLVEK_INLINE Pair twoProduct(double x, double y)
{
    constexpr double kSplit = 0x1p27 + 1;
    const double p = x * y;
    const double xs = kSplit * x, ys = kSplit * y;
    const double xh = xs - (xs - x), yh = ys - (ys - y);
    const double xl = x - xh, yl = y - yh;
    return {p, ((xh * yh - p) + xh * yl + xl * yh) + xl * yl};
}

// Relative error below 2^-104.
TOLVEK_INLINE Pair multiply(Pair x, Pair y)
{
    const Pair p = twoProduct(x.hi, y.hi);
    return fastTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

// x / y: one division, whose quotient serves for the correction as well.
TOLVEK_INLINE Pair divide(Pair x, Pair y)
{
    const double inverse = 1 / y.hi;
    const double q = x.hi * inverse;
    const Pair p = multiply({q, 0}, y);
    const double r = ((x.hi - p.hi) - p.lo + x.lo) * inverse;
    return fastTwoSum(q, r);
}

TOLVEK_INLINE Pair add(Pair x, Pair y) // of the same sign
{
    const Pair s = twoSum(x.hi, y.hi);
    return fastTwoSum(s.hi, s.lo + (x.lo + y.lo));
}

TOLVEK_INLINE Pair squareRoot(Pair x) // x.hi > 0
{
    const double r = std::sqrt(x.hi);
    const Pair square = twoProduct(r, r);
    const double rest = ((x.hi - square.hi) - square.lo) + x.lo;
    return fastTwoSum(r, rest / (2 * r));
}

TOLVEK_INLINE Pair negated(Pair x)
{
    return {-x.hi, -x.lo};
}

} // namespace quadratic
