// How b^2 - 4ac stays exact: mb^2 * 10^(2eb) - 4 ma mc * 10^(ea+ec), where
// the two products are below 4 * 10^34 < 2^128, so exact in 128-bit integers.
// Brought to the smaller power of ten, the difference is exact too while the
// larger term times its power of ten stays below 2^126. Beyond that the larger
// term is more than 2000 times the other, so it gives the sign; its value is
// the two terms apart, and every digit of it can still be written down
// (digitsOf). Exponents far apart (1e-320 against 1e308) cost nothing more.
//
// Rounding it once: the exact value n * 10^e goes to a double through a
// product with 5^e in double-double arithmetic and the factor 2^e; where that
// product lies too close to halfway between two doubles to tell which one is
// nearer, the exact digits go through std::from_chars, which rounds correctly.

#include "discriminant.h"

#include "powers.h"

#include <cmath>

namespace quadratic {

Discriminant::Discriminant(const Decimal& a, const Decimal& b, const Decimal& c)
{
    const Term square{false, Wide(b.digits) * b.digits, 2 * b.exponent};
    const Term product{a.negative == c.negative, 4 * (Wide(a.digits) * c.digits), a.exponent + c.exponent};
    if (square.magnitude == 0 || product.magnitude == 0) {
        m_lead = square.magnitude != 0 ? square : product;
        return;
    }
    const bool squareHigher = square.exponent >= product.exponent;
    const Term& high = squareHigher ? square : product;
    const Term& low = squareHigher ? product : square;
    const int shift = high.exponent - low.exponent;
    if (shift < int(kTen.size()) && high.magnitude <= kFitsBelow[std::size_t(shift)]) {
        // Both terms at the smaller power of ten: exact, below 2^127.
        const Wide h = high.magnitude * kTen[shift];
        m_lead.exponent = low.exponent;
        if (high.negative == low.negative) {
            m_lead.magnitude = h + low.magnitude;
            m_lead.negative = high.negative;
        } else if (h >= low.magnitude) {
            m_lead.magnitude = h - low.magnitude;
            m_lead.negative = high.negative;
        } else {
            m_lead.magnitude = low.magnitude - h;
            m_lead.negative = low.negative;
        }
        return;
    }
    // high * 10^shift > 2^126 > 2000 * 4 * 10^34 > 2000 * low.
    m_lead = high;
    m_tail = low;
}

double Discriminant::timesPowerOfTen(int shift) const
{
    if (sign() == 0)
        return 0.0;
    const int magnitude = digitCount(m_lead.magnitude) - 1 + m_lead.exponent + shift;
    if (magnitude > 309)
        return sign() * HUGE_VAL;
    if (magnitude < -326)
        return sign() * 0.0;
    if (const std::optional<double> quick = rounded(shift))
        return *quick;
    return readDecimal(digitsOf(shift), sign() < 0, magnitude);
}

Pair Discriminant::pairTimesPowerOfTen(int shift) const
{
    if (m_lastShift == shift)
        return scaledByPowerOfTwo(m_lastValue, m_lastExponent);
    int exponent = 0;
    const Pair v = scaledValue(shift, exponent);
    return scaledByPowerOfTwo(v, exponent);
}

// b^2 - 4ac times 10^shift in double-double arithmetic, within a relative
// 2^-100, as v * 2^exponent: v.hi > 0 (and v.lo) stay normal whatever the
// exponent, which the caller applies.
Pair Discriminant::scaledValue(int shift, int& exponent) const
{
    const Power& p = powerOfFive(m_lead.exponent + shift);
    Pair v = multiply(pairOf(m_lead.magnitude), p.value);
    exponent = p.exponent + m_lead.exponent + shift;
    if (m_tail.magnitude != 0) {
        // The tail relative to the lead; below 10^-35 of it, it only
        // decides a rounding that lies within 2^-100 of halfway, and
        // that goes to the exact digits.
        const int apart =
            digitCount(m_lead.magnitude) + m_lead.exponent - (digitCount(m_tail.magnitude) + m_tail.exponent);
        if (apart < 36) {
            const Power& q = powerOfFive(m_tail.exponent + shift);
            Pair t = multiply(pairOf(m_tail.magnitude), q.value);
            const int scale = q.exponent + m_tail.exponent + shift - exponent;
            t = {timesPowerOfTwo(t.hi, scale), timesPowerOfTwo(t.lo, scale)};
            if (m_tail.negative != m_lead.negative)
                t = {-t.hi, -t.lo};
            const Pair s = twoSum(v.hi, t.hi);
            v = fastTwoSum(s.hi, s.lo + (v.lo + t.lo));
        }
    }
    return v;
}

// The value rounded, or nothing where the double-double value is too close to
// halfway between two doubles to tell, or subnormal.
std::optional<double> Discriminant::rounded(int shift) const
{
    int exponent = 0;
    const Pair v = scaledValue(shift, exponent);
    m_lastShift = shift;
    m_lastValue = v;
    m_lastExponent = exponent;
    const std::optional<double> x = nearest(v, exponent);
    if (!x)
        return std::nullopt;
    return sign() < 0 ? -*x : *x;
}

// Every digit of the magnitude, and its power of ten, for std::from_chars.
std::string Discriminant::digitsOf(int shift) const
{
    if (m_tail.magnitude == 0)
        return decimalText(m_lead.magnitude, m_lead.exponent + shift);
    // lead * 10^s ± tail, with the tail below 10^35 <= 10^s or split at
    // 10^s: (lead ± tail / 10^s) * 10^s ± tail % 10^s, borrowing one from
    // the first part when the last one is taken away.
    const int s = m_lead.exponent - m_tail.exponent;
    const bool subtract = m_lead.negative != m_tail.negative;
    const Wide over = s < int(kTen.size()) ? m_tail.magnitude / kTen[s] : 0;
    const Wide under = s < int(kTen.size()) ? m_tail.magnitude % kTen[s] : m_tail.magnitude;
    std::string text;
    if (!subtract) {
        appendDigits(text, m_lead.magnitude + over);
        appendPadded(text, under, s);
    } else if (under == 0) {
        appendDigits(text, m_lead.magnitude - over);
        text.append(std::size_t(s), '0');
    } else {
        appendDigits(text, m_lead.magnitude - over - 1);
        if (s < int(kTen.size())) {
            appendPadded(text, kTen[s] - under, s);
        } else {
            // 10^s - under = 99...9 followed by 10^35 - under in 35 digits.
            text.append(std::size_t(s - 35), '9');
            appendPadded(text, kTen[35] - under, 35);
        }
    }
    text += 'e';
    text += std::to_string(m_tail.exponent + shift);
    return text;
}

} // namespace quadratic
