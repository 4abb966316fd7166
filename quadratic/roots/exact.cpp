// Whole numbers in limbs, with only what the signed sums need, and the sign
// of a sum taken largest first.

#include "exact.h"

#include <algorithm>

namespace quadratic {

void Big::multiply(std::uint64_t factor)
{
    std::uint64_t carry = 0;
    for (int i = 0; i < m_used; ++i) {
        const Wide product = Wide(m_limbs[i]) * factor + carry;
        m_limbs[i] = std::uint64_t(product);
        carry = std::uint64_t(product >> 64);
    }
    if (carry != 0)
        m_limbs[m_used++] = carry;
}

void Big::timesPowerOfTen(int n)
{
    for (; n >= 19; n -= 19)
        multiply(std::uint64_t(kTen[19]));
    if (n > 0)
        multiply(std::uint64_t(kTen[std::size_t(n)]));
}

int Big::compare(const Big& other) const
{
    if (m_used != other.m_used)
        return m_used < other.m_used ? -1 : 1;
    for (int i = m_used - 1; i >= 0; --i)
        if (m_limbs[i] != other.m_limbs[i])
            return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
    return 0;
}

void Big::add(const Big& other)
{
    const int count = std::max(m_used, other.m_used);
    bool carry = false;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t x = m_limbs[i], y = other.m_limbs[i];
        const std::uint64_t sum = x + y + carry;
        carry = sum < x || (carry && sum == x);
        m_limbs[i] = sum;
    }
    m_used = count;
    if (carry)
        m_limbs[m_used++] = 1;
}

void Big::subtract(const Big& other)
{
    bool borrow = false;
    for (int i = 0; i < m_used; ++i) {
        const std::uint64_t x = m_limbs[i], y = other.m_limbs[i];
        const std::uint64_t difference = x - y - borrow;
        borrow = x < y || (borrow && x == y);
        m_limbs[i] = difference;
    }
    while (m_used > 0 && m_limbs[m_used - 1] == 0)
        --m_used;
}

void Big::subtractFrom(const Big& other)
{
    Big result = other;
    result.subtract(*this);
    *this = result;
}

// Taken largest first: once the sum so far is not 0 it is a whole multiple of
// 10^(its exponent), so terms that all stay below a tenth of that cannot
// change its sign, and are never written out (1e-320 against 1 costs
// nothing). A term is below 10^50 and lies within 51 powers of ten of its
// upper bound, so the sum spans at most three times that: 155 digits, 520
// bits.
int signOfSum(std::array<ExactTerm, 3> terms)
{
    std::sort(terms.begin(), terms.end(), [](const ExactTerm& x, const ExactTerm& y) {
        return x.magnitude.isZero() != y.magnitude.isZero() ? y.magnitude.isZero() : x.up() > y.up();
    });
    ExactTerm sum = terms[0];
    for (std::size_t i = 1; i < terms.size(); ++i) {
        ExactTerm& term = terms[i];
        if (term.magnitude.isZero())
            break;
        if (sum.magnitude.isZero()) {
            sum = term;
            continue;
        }
        // What is left is below 2 * 10^up <= 10^(up + 1) <= |sum|.
        if (term.up() + 1 <= sum.exponent)
            break;
        if (term.exponent < sum.exponent) {
            sum.magnitude.timesPowerOfTen(sum.exponent - term.exponent);
            sum.exponent = term.exponent;
        } else {
            term.magnitude.timesPowerOfTen(term.exponent - sum.exponent);
        }
        if (sum.negative == term.negative) {
            sum.magnitude.add(term.magnitude);
        } else if (sum.magnitude.compare(term.magnitude) >= 0) {
            sum.magnitude.subtract(term.magnitude);
        } else {
            sum.magnitude.subtractFrom(term.magnitude);
            sum.negative = term.negative;
        }
    }
    return sum.magnitude.isZero() ? 0 : sum.negative ? -1 : 1;
}

} // namespace quadratic
