#pragma once
// Powers of ten as doubles, and 5^k in double-double arithmetic: how the
// root finder moves a number by a power of ten (x * 10^k = x * 5^k * 2^k)
// without writing it out in decimal.

#include "doubledouble.h"

#include <array>
#include <cstddef>
#include <optional>

namespace quadratic {

// 10^-31 ... 10^31 as doubles, exact up to 10^22, and near enough
// elsewhere to choose a power of ten.
inline constexpr int kPowersOfTenMin = -31;
inline constexpr std::array<double, 63> kPowersOfTen = [] {
    std::array<double, 63> t{};
    for (int i = 0; i < 63; ++i) {
        const int e = i + kPowersOfTenMin;
        double x = 1;
        for (int j = 0; j < (e < 0 ? -e : e); ++j)
            x *= 10;
        t[std::size_t(i)] = e < 0 ? 1 / x : x;
    }
    return t;
}();

inline double powerOfTen(int k) // -31 <= k <= 31
{
    return kPowersOfTen[std::size_t(k - kPowersOfTenMin)];
}

// 5^k = (hi + lo) * 2^exponent with hi in [1, 2), to a relative 2^-104.
struct Power {
    Pair value;
    int exponent;
};

// From a discriminant of 39 digits just above 10^-326 (10^-364), its tail
// 36 digits further down and 35 digits long (10^-435), to one of a single
// digit at 10^309, with room either side.
inline constexpr int kPowerMin = -470;
inline constexpr int kPowerMax = 420;

// 5^k for kPowerMin <= k <= kPowerMax, from a table made on first use.
const Power& powerOfFive(int k);

// The double nearest v * 2^exponent, for v within a relative 2^-100 of the
// exact value and v.hi > 0 the rounded v.hi + v.lo (as from fastTwoSum): v.hi,
// unless v.lo is about half a unit, where nothing comes back; nothing either
// for a subnormal result, which would be rounded a second time.
std::optional<double> nearest(Pair v, int exponent);

// y * 10^k in double-double arithmetic, for 10^-40 < |y| < 10^40 and |k| <= 60.
TOLVEK_INLINE Pair timesPowerOfTen(Pair y, int k)
{
    if (k >= 0 && k <= 22) {
        // 10^k is a double: one exact product
        const double power = powerOfTen(k);
        const Pair p = twoProduct(y.hi, power);
        return fastTwoSum(p.hi, p.lo + y.lo * power);
    }
    const Power& p = powerOfFive(k);
    const Pair v = multiply(y, p.value);
    return scaledByPowerOfTwo(v, p.exponent + k);
}

} // namespace quadratic
