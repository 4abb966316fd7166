#pragma once
// b^2 - 4ac of the three decimals, exactly: its sign, and its value rounded
// once to a double or to a pair, at any power of ten.

#include "decimal.h"
#include "doubledouble.h"

#include <climits>
#include <optional>
#include <string>

namespace quadratic {

// ±magnitude * 10^exponent
struct Term {
    bool negative = false;
    Wide magnitude = 0;
    int exponent = 0;
};

// Either exact as one term, or as a leading term and a tail smaller than a
// 2000th of it.
class Discriminant {
public:
    Discriminant(const Decimal& a, const Decimal& b, const Decimal& c);

    // Of the lead: the tail is too small to change it.
    int sign() const { return m_lead.magnitude == 0 ? 0 : m_lead.negative ? -1 : 1; }

    // b^2 - 4ac times 10^shift, correctly rounded to a double: ±inf beyond
    // the largest double, ±0 below half the smallest.
    double timesPowerOfTen(int shift) const;

    // b^2 - 4ac times 10^shift in double-double arithmetic, within a relative
    // 2^-100; for a positive value in the normal range (a scaled equation's).
    Pair pairTimesPowerOfTen(int shift) const;

private:
    Pair scaledValue(int shift, int& exponent) const;
    std::optional<double> rounded(int shift) const;
    std::string digitsOf(int shift) const;

    Term m_lead;
    Term m_tail;
    // The value last worked out, which the roots ask for again.
    mutable int m_lastShift = INT_MIN;
    mutable int m_lastExponent = 0;
    mutable Pair m_lastValue{0, 0};
};

} // namespace quadratic
