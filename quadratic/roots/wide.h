#pragma once
// Whole numbers below 2^128, in the compiler's own 128-bit integers, and the
// powers of ten among them: what the exact parts of the root finder count in.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace quadratic {

__extension__ typedef unsigned __int128 Wide;

// 10^0 ... 10^38, every power of ten below 2^128. Those up to 10^22 are
// doubles exactly as well.
inline constexpr std::array<Wide, 39> kTen = [] {
    std::array<Wide, 39> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}();

// 2^126 / 10^s: a number up to this times 10^s stays below 2^126.
inline constexpr std::array<Wide, 39> kFitsBelow = [] {
    std::array<Wide, 39> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = (Wide(1) << 126) / kTen[i];
    return t;
}();

// The number of decimal digits of n (1 for 0). From the bit length:
// 10^t <= n < 10^(t+1) for t within one of bits * log10(2).
inline int digitCount(Wide n)
{
    const auto high = std::uint64_t(n >> 64);
    const int bits = high != 0 ? 64 + std::bit_width(high) : std::bit_width(std::uint64_t(n));
    int t = std::min((bits * 1233) >> 12, int(kTen.size()) - 1);
    while (t > 0 && n < kTen[t])
        --t;
    while (t + 1 < int(kTen.size()) && n >= kTen[t + 1])
        ++t;
    return t + 1;
}

} // namespace quadratic
