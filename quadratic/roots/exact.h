#pragma once
// Exact sums of signed terms ±n * 10^e of up to about 520 bits: what decides
// a root that lies too close to halfway between two 15-digit decimals for
// double-double arithmetic to tell.

#include "wide.h"

#include <array>
#include <cstdint>

namespace quadratic {

// A whole number of up to 1024 bits, in 64-bit limbs, least significant first.
// The sums below need at most about 520 of them (signOfSum).
class Big {
public:
    explicit Big(Wide n) : m_used(n >> 64 != 0 ? 2 : n != 0 ? 1 : 0)
    {
        m_limbs[0] = std::uint64_t(n);
        m_limbs[1] = std::uint64_t(n >> 64);
    }
    bool isZero() const { return m_used == 0; }
    int bits() const { return m_used == 0 ? 0 : (m_used - 1) * 64 + std::bit_width(m_limbs[m_used - 1]); }

    void multiply(std::uint64_t factor);
    void timesPowerOfTen(int n);
    int compare(const Big& other) const;
    void add(const Big& other);
    // this - other, for other <= this
    void subtract(const Big& other);
    // other - this, for this <= other
    void subtractFrom(const Big& other);

private:
    std::array<std::uint64_t, 16> m_limbs{};
    int m_used;
};

// ±magnitude * 10^exponent
struct ExactTerm {
    bool negative;
    Big magnitude;
    int exponent;
    // |term| < 10^up(): 1234 / 4096 is just above log10(2).
    int up() const { return exponent + ((magnitude.bits() * 1234 + 4095) >> 12); }
};

inline ExactTerm exactTerm(bool negative, Wide magnitude, int exponent)
{
    return {negative, Big(magnitude), exponent};
}

// The sign of the sum of three terms, each below 10^50, exactly.
int signOfSum(std::array<ExactTerm, 3> terms);

} // namespace quadratic
