// The table of 5^k, worked out once from the exact powers: the positive ones
// from 5^k in 32-bit limbs, their top 127 bits rounded to a pair; the negative
// ones as their inverses, one Newton step each.

#include "powers.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace quadratic {
namespace {

class PowersOfFive {
public:
    PowersOfFive()
    {
        // 5^k exactly in 32-bit limbs, least significant first; 5^420 has
        // 976 bits.
        std::array<std::uint32_t, 32> limbs{1};
        int used = 1;
        for (int k = 0; k <= kPowerMax; ++k) {
            if (k > 0) {
                std::uint64_t carry = 0;
                for (int i = 0; i < used; ++i) {
                    const std::uint64_t product = std::uint64_t(limbs[i]) * 5 + carry;
                    limbs[i] = std::uint32_t(product);
                    carry = product >> 32;
                }
                if (carry != 0)
                    limbs[used++] = std::uint32_t(carry);
            }
            // The top 127 bits, then scaled to [1, 2).
            const int bits = (used - 1) * 32 + std::bit_width(limbs[used - 1]);
            Wide top = 0;
            for (int bit = bits - 1; bit >= bits - 127; --bit) {
                const bool one = bit >= 0 && (limbs[bit / 32] >> (bit % 32) & 1);
                top = top << 1 | Wide(one);
            }
            const Pair p = pairOf(top);
            m_powers[k - kPowerMin] = {{std::ldexp(p.hi, -126), std::ldexp(p.lo, -126)}, bits - 1};
        }
        // 5^-k = 1 / 5^k: h = 1/H corrected by one Newton step.
        for (int k = 1; k <= -kPowerMin; ++k) {
            const Power& p = m_powers[(k <= kPowerMax ? k : kPowerMax) - kPowerMin];
            Power q = p;
            if (k > kPowerMax) {
                // Beyond the positive table: 5^k = 5^kPowerMax * 5^(k - kPowerMax).
                const Power& rest = m_powers[k - kPowerMax - kPowerMin];
                q.value = multiply(p.value, rest.value);
                q.exponent = p.exponent + rest.exponent;
                if (q.value.hi >= 2) {
                    q.value = {q.value.hi / 2, q.value.lo / 2};
                    ++q.exponent;
                }
            }
            const double h = 1 / q.value.hi;
            double r = std::fma(-h, q.value.hi, 1.0);
            r = std::fma(-h, q.value.lo, r);
            Pair inverse = fastTwoSum(h, h * r);
            int exponent = -q.exponent;
            // 1/H lies in (0.5, 1]: back to [1, 2).
            if (inverse.hi < 1) {
                inverse = {inverse.hi * 2, inverse.lo * 2};
                --exponent;
            }
            m_powers[-k - kPowerMin] = {inverse, exponent};
        }
    }
    const Power& operator()(int k) const { return m_powers[k - kPowerMin]; }

private:
    std::array<Power, kPowerMax - kPowerMin + 1> m_powers{};
};

} // namespace

const Power& powerOfFive(int k)
{
    static const PowersOfFive powers;
    return powers(k);
}

std::optional<double> nearest(Pair v, int exponent)
{
    const double unit = timesPowerOfTwo(1.0, binaryExponent(v.hi) - 52);
    double half = unit / 2;
    if (std::bit_cast<std::uint64_t>(v.hi) << 12 == 0 && v.lo < 0)
        half = unit / 4; // below a power of two the doubles are twice as dense
    if (std::fabs(v.lo) + v.hi * 0x1p-100 >= half)
        return std::nullopt;
    const double x = timesPowerOfTwo(v.hi, exponent);
    if (std::fabs(x) < DBL_MIN)
        return std::nullopt;
    return x;
}

} // namespace quadratic
