#include "quadratic/roots.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// How the roots of the decimal equation are found:
// - Decimals. std::to_chars gives each coefficient's shortest decimal,
//   m * 10^e with m < 10^17. A normal double lies within half a unit in its
//   last place of that decimal, so it stands for it as well as any double
//   can; a subnormal one does not (1e-320 is off by 1e-5 of itself) and is
//   replaced by the decimal scaled into the normal range.
// - The discriminant, exactly. b^2 - 4ac = mb^2 * 10^(2eb) - 4 ma mc *
//   10^(ea+ec): the two products are below 4 * 10^34 < 2^128, so they are
//   exact in the compiler's 128-bit integers. Brought to the smaller power
//   of ten, the difference is exact too while the larger term times its
//   power of ten stays below 2^126. Beyond that the larger term is more than
//   2000 times the other, so it gives the sign; its value is the two terms
//   apart, and every digit of it can still be written down (digitsOf).
//   Exponents far apart (1e-320 against 1e308) cost nothing more.
// - Rounding it once. The exact value n * 10^e goes to a double through a
//   product with 5^e in double-double arithmetic (a table, below) and the
//   factor 2^e; where that product lies too close to halfway between two
//   doubles to tell which one is nearer, the exact digits go through
//   std::from_chars, which rounds correctly. So d is b^2 - 4ac correctly
//   rounded, or scaled by a power of ten where the roots need it in range.
// - Scaling. When a coefficient is subnormal or the discriminant is not a
//   normal double, x = 10^k * y and the equation is divided by 10^m, which
//   only moves the decimal exponents: A = a * 10^(2k-m) in [0.1, 10),
//   C = c * 10^-m in [1, 10), B = b * 10^(k-m). Above 10^25, B decides the
//   roots alone (-b/a and -c/b, to far better than a double holds).
// - Cancellation. The root of larger magnitude comes first,
//   q = -(b + sign(b) sqrt(d)) / 2, x = q / a, and the other one is c / q.
// - Accuracy. The longest chain is the scaled equation's: A, B, C, the
//   discriminant, its square root, B + sqrt(d) and q / A or C / q, each
//   rounded correctly (a relative 2^-53 at most), then the product with 10^k
//   (timesPowerOfTen: a unit in the last place and a little more). The root
//   of d halves its error, so to first order a root in the normal range is
//   off by at most a little more than 6.5 * 2^-53 of itself; the other
//   paths round less. Tolvek4 shows 15 significant digits, and while the
//   error stays below 10^-15 (about 9 * 2^-53) of the root they are its
//   exact digits rounded, or one unit off in the 15th.

namespace quadratic {
namespace {

__extension__ typedef unsigned __int128 Wide;

// ---- decimals -----------------------------------------------------------

// negative ? -digits : digits, times 10^exponent; digits < 10^17 and has no
// trailing zero; 0 is digits == 0.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};

// 10^0 ... 10^38, every power of ten below 2^128. Those up to 10^22 are
// doubles exactly as well.
constexpr std::array<Wide, 39> kTen = [] {
    std::array<Wide, 39> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}();

// 2^126 / 10^s: a number up to this times 10^s stays below 2^126.
constexpr std::array<Wide, 39> kFitsBelow = [] {
    std::array<Wide, 39> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = (Wide(1) << 126) / kTen[i];
    return t;
}();

// From the bit length: 10^t <= n < 10^(t+1) for t within one of bits * log10(2).
int digitCount(Wide n)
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

// The power of ten of the leading digit: 10^lead <= |x| < 10^(lead+1).
int lead(const Decimal& x)
{
    return x.exponent + digitCount(x.digits) - 1;
}

void stripZeros(Decimal& d)
{
    while (d.digits % 100'000'000 == 0) {
        d.digits /= 100'000'000;
        d.exponent += 8;
    }
    for (const auto& [power, zeros] : {std::pair{std::uint64_t(10'000), 4}, {std::uint64_t(100), 2}, {std::uint64_t(10), 1}}) {
        if (d.digits % power == 0) {
            d.digits /= power;
            d.exponent += zeros;
        }
    }
}

int binaryExponent(double x) // of a normal x
{
    return int(std::bit_cast<std::uint64_t>(x) >> 52 & 0x7ff) - 1023;
}

// What a user types: x = m / 10^j for a whole m below 10^15, which is then
// the only decimal of at most 15 digits that reads back as x (two of them
// lie further apart than the doubles near them), so its shortest decimal.
// Found without writing x out: m is x * 10^j rounded, and the check is one
// correctly rounded division of two exact doubles.
bool typedShortest(double x, Decimal& d)
{
    const double ax = std::fabs(x);
    if (!(ax >= 1e-7 && ax < 1e15))
        return false;
    int j = std::min(14 - ((binaryExponent(ax) * 1233) >> 12), 22); // 14 - floor(log10 x), or one more
    double power = double(kTen[std::size_t(j)]); // exact: j <= 22
    double y = ax * power;
    if (y >= 1e15 && j > 0) {
        power = double(kTen[std::size_t(--j)]);
        y = ax * power;
    }
    const auto m = std::uint64_t(y + 0.5);
    // For such an x, y lies within two units in its last place of m; most
    // other doubles fail here, before the division.
    if (m >= 1'000'000'000'000'000 || std::fabs(y - double(m)) > y * 0x1p-51
        || double(m) / power != ax)
        return false;
    d = {x < 0, m, -j};
    stripZeros(d);
    return true;
}

Decimal shortest(double x)
{
    Decimal d;
    if (x == 0 || typedShortest(x, d))
        return d;
    char text[32];
    const char* const end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific).ptr;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    // d[.ddd]e±dd[d]: the exponent has two or three digits. The digits after
    // the point go two at a time, which halves the chain of multiplications.
    const char* const exponent = end[-5] == 'e' ? end - 5 : end - 4;
    d.digits = std::uint64_t(*p++ - '0');
    int fraction = 0;
    if (*p == '.') {
        const char* const first = ++p;
        p = exponent;
        fraction = int(p - first);
        const char* q = first;
        if (fraction % 2 != 0)
            d.digits = d.digits * 10 + std::uint64_t(*q++ - '0');
        for (; q < p; q += 2)
            d.digits = d.digits * 100 + std::uint64_t((q[0] - '0') * 10 + (q[1] - '0'));
    }
    ++p;
    const bool negativeExponent = *p++ == '-';
    int e = 0;
    for (; p < end; ++p)
        e = e * 10 + (*p - '0');
    d.exponent = (negativeExponent ? -e : e) - fraction;
    stripZeros(d);
    return d;
}

// The digits of n, most significant first.
void appendDigits(std::string& out, Wide n)
{
    char reversed[40];
    int count = 0;
    do {
        reversed[count++] = char('0' + int(n % 10));
        n /= 10;
    } while (n != 0);
    while (count > 0)
        out += reversed[--count];
}

// n in exactly `width` digits, with leading zeros.
void appendPadded(std::string& out, Wide n, int width)
{
    const int count = digitCount(n);
    out.append(std::size_t(std::max(width - count, 0)), '0');
    appendDigits(out, n);
}

// digits * 10^exponent as text for std::from_chars.
std::string decimalText(Wide digits, int exponent)
{
    std::string text;
    appendDigits(text, digits);
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

// Correctly rounded (std::from_chars), with the C++ library's ranges: ±inf
// beyond the largest double, ±0 below half the smallest.
double readDecimal(const std::string& text, bool negative, int magnitude)
{
    double x = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), x);
    if (result.ec == std::errc::result_out_of_range)
        x = magnitude > 0 ? HUGE_VAL : 0.0;
    return negative ? -x : x;
}

// The decimal x times 10^shift, correctly rounded.
double scaledDouble(const Decimal& x, int shift)
{
    if (x.digits == 0)
        return x.negative ? -0.0 : 0.0;
    return readDecimal(decimalText(x.digits, x.exponent + shift), x.negative, lead(x) + shift);
}

// ---- double-double arithmetic and powers of five ------------------------

// hi + lo, |lo| <= half a unit in the last place of hi.
struct Pair {
    double hi;
    double lo;
};

Pair twoSum(double x, double y)
{
    const double sum = x + y;
    const double yPart = sum - x;
    return {sum, (x - (sum - yPart)) + (y - yPart)};
}

Pair fastTwoSum(double big, double small)
{
    const double sum = big + small;
    return {sum, small - (sum - big)};
}

// x * 2^e, rounded only where the result is not normal.
double timesPowerOfTwo(double x, int e)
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

// Relative error below 2^-104.
Pair multiply(Pair x, Pair y)
{
    const double p = x.hi * y.hi;
    const double e = std::fma(x.hi, y.hi, -p) + (x.hi * y.lo + x.lo * y.hi);
    return fastTwoSum(p, e);
}

// n exactly but for a relative 2^-106: its three 43-bit parts are doubles.
Pair pairOf(Wide n)
{
    constexpr std::uint64_t kPart = (std::uint64_t(1) << 43) - 1;
    const double top = double(std::uint64_t(n >> 86)) * 0x1p86;
    const double middle = double(std::uint64_t(n >> 43) & kPart) * 0x1p43;
    const double bottom = double(std::uint64_t(n) & kPart);
    const Pair upper = fastTwoSum(top, middle);
    const Pair sum = fastTwoSum(upper.hi, upper.lo + bottom);
    return sum;
}

// 5^k = (hi + lo) * 2^exponent with hi in [1, 2), to a relative 2^-104.
struct Power {
    Pair value;
    int exponent;
};

// From a discriminant of 39 digits just above 10^-326 (10^-364), its tail
// 36 digits further down and 35 digits long (10^-435), to one of a single
// digit at 10^309, with room either side.
constexpr int kPowerMin = -470;
constexpr int kPowerMax = 420;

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

const PowersOfFive& powerOfFive()
{
    static const PowersOfFive powers;
    return powers;
}

// y * 10^k within a unit in the last place and a little more (y of at most
// 10^30 either way, so that y * 5^k stays normal); ±inf and ±0 outside the
// double range.
double timesPowerOfTen(double y, int k)
{
    if (y == 0 || k == 0)
        return y;
    if (k > kPowerMax)
        return std::copysign(HUGE_VAL, y);
    if (k < kPowerMin)
        return std::copysign(0.0, y);
    const Power& p = powerOfFive()(k);
    const double product = y * p.value.hi;
    const double rest = std::fma(y, p.value.hi, -product) + y * p.value.lo;
    return timesPowerOfTwo(product + rest, p.exponent + k);
}

// ---- the discriminant ---------------------------------------------------

// ±magnitude * 10^exponent
struct Term {
    bool negative = false;
    Wide magnitude = 0;
    int exponent = 0;
};

// b^2 - 4ac of the decimals. Either exact as one term (`exact`), or as a
// leading term and a tail smaller than a 2000th of it.
class Discriminant {
public:
    Discriminant(const Decimal& a, const Decimal& b, const Decimal& c)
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

    // Of the lead: the tail is too small to change it.
    int sign() const { return m_lead.magnitude == 0 ? 0 : m_lead.negative ? -1 : 1; }

    // b^2 - 4ac times 10^shift, correctly rounded to a double: ±inf beyond
    // the largest double, ±0 below half the smallest.
    double timesPowerOfTen(int shift) const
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

private:
    // The value through 5^e in double-double arithmetic, or nothing where
    // that is too close to halfway between two doubles, or subnormal.
    std::optional<double> rounded(int shift) const
    {
        const Power& p = powerOfFive()(m_lead.exponent + shift);
        Pair v = multiply(pairOf(m_lead.magnitude), p.value);
        const int exponent = p.exponent + m_lead.exponent + shift;
        if (m_tail.magnitude != 0) {
            // The tail relative to the lead; below 10^-35 of it, it only
            // decides a rounding that lies within 2^-100 of halfway, and
            // that goes to the exact digits below.
            const int apart = digitCount(m_lead.magnitude) + m_lead.exponent
                              - (digitCount(m_tail.magnitude) + m_tail.exponent);
            if (apart < 36) {
                const Power& q = powerOfFive()(m_tail.exponent + shift);
                Pair t = multiply(pairOf(m_tail.magnitude), q.value);
                const int scale = q.exponent + m_tail.exponent + shift - exponent;
                t = {timesPowerOfTwo(t.hi, scale), timesPowerOfTwo(t.lo, scale)};
                if (m_tail.negative != m_lead.negative)
                    t = {-t.hi, -t.lo};
                const Pair s = twoSum(v.hi, t.hi);
                v = fastTwoSum(s.hi, s.lo + (v.lo + t.lo));
            }
        }
        // v is within 2^-100 of the exact value, v.hi > 0 and, from a
        // fastTwoSum, v.hi is v.hi + v.lo rounded: the exact value's nearest
        // double is v.hi unless v.lo is about half a unit.
        const double unit = timesPowerOfTwo(1.0, binaryExponent(v.hi) - 52);
        double half = unit / 2;
        if (std::bit_cast<std::uint64_t>(v.hi) << 12 == 0 && v.lo < 0)
            half = unit / 4; // below a power of two the doubles are twice as dense
        if (std::fabs(v.lo) + v.hi * 0x1p-100 >= half)
            return std::nullopt;
        const double x = timesPowerOfTwo(v.hi, exponent);
        if (std::fabs(x) < DBL_MIN)
            return std::nullopt; // a subnormal result would be rounded a second time
        return sign() < 0 ? -x : x;
    }

    // Every digit of the magnitude, and its power of ten, for std::from_chars.
    std::string digitsOf(int shift) const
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

    Term m_lead;
    Term m_tail;
};

// ---- the roots ----------------------------------------------------------

// x / y of two decimals, y != 0, within four units in the last place.
double quotient(const Decimal& x, const Decimal& y)
{
    const double q = double(x.digits) / double(y.digits);
    const double value = timesPowerOfTen(q, x.exponent - y.exponent);
    return x.negative != y.negative ? -value : value;
}

// sqrt(|x / y|) of two decimals, y != 0.
double rootOfQuotient(const Decimal& x, const Decimal& y)
{
    std::uint64_t digits = x.digits;
    int exponent = x.exponent - y.exponent;
    if (exponent % 2 != 0) {
        digits *= 10; // below 10^18
        --exponent;
    }
    return timesPowerOfTen(std::sqrt(double(digits) / double(y.digits)), exponent / 2);
}

// x1 and x2 from the larger root q / a and the smaller c / q, for b != 0.
Roots ordered(double b, double wide, double narrow)
{
    // b > 0: x1 = (-b - sqrt(d)) / 2a is the one of larger magnitude.
    return b > 0 ? Roots{wide, narrow} : Roots{narrow, wide};
}

} // namespace

Solution solve(double a, double b, double c)
{
    Solution solution;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
        solution.outcome = Outcome::Overflow;
        return solution;
    }
    const Decimal da = shortest(a);
    const Decimal db = shortest(b);
    const Decimal dc = shortest(c);
    const Discriminant discriminant(da, db, dc);
    const double d = discriminant.timesPowerOfTen(0);
    if (std::isfinite(d) && (d != 0 || discriminant.sign() == 0))
        solution.discriminant = d;

    if (da.digits == 0) {
        solution.outcome = Outcome::DivisionByZero;
        return solution;
    }
    if (discriminant.sign() < 0) {
        solution.outcome = Outcome::NoRoots;
        return solution;
    }

    Roots roots{};
    if (dc.digits == 0) {
        // x (a x + b) = 0
        const double other = db.digits == 0 ? 0.0 : -quotient(db, da);
        roots = b > 0 ? Roots{other, 0.0} : Roots{0.0, other};
    } else if (db.digits == 0) {
        // x = ±sqrt(-c / a); a and c have opposite signs here.
        const double root = rootOfQuotient(dc, da);
        roots = a > 0 ? Roots{-root, root} : Roots{root, -root};
    } else if (std::fabs(a) >= DBL_MIN && std::fabs(b) >= DBL_MIN && std::fabs(c) >= DBL_MIN
               && (discriminant.sign() == 0 || std::fabs(d) >= DBL_MIN) && std::isfinite(d)) {
        // The doubles themselves, and d as it is.
        if (discriminant.sign() == 0) {
            const double x = std::fabs(b) > 1 ? (-b * 0.5) / a : (-b / a) * 0.5;
            roots = {x, x};
        } else {
            const double q = -(b + std::copysign(std::sqrt(d), b)) / 2;
            roots = ordered(b, q / a, c / q);
        }
    } else {
        // x = 10^k y, and the equation divided by 10^m.
        const int m = lead(dc);
        const int k = (m - lead(da)) >> 1; // floor of the half: >> shifts arithmetically
        if (lead(db) + k - m > 25) {
            roots = ordered(b, -quotient(db, da), -quotient(dc, db));
        } else {
            const double A = scaledDouble(da, 2 * k - m);
            const double B = scaledDouble(db, k - m);
            const double C = scaledDouble(dc, -m);
            if (discriminant.sign() == 0) {
                const double x = timesPowerOfTen((-B * 0.5) / A, k);
                roots = {x, x};
            } else {
                const double q = -(B + std::copysign(std::sqrt(discriminant.timesPowerOfTen(2 * (k - m))), B)) / 2;
                roots = ordered(b, timesPowerOfTen(q / A, k), timesPowerOfTen(C / q, k));
            }
        }
    }

    if (!std::isfinite(roots.x1) || !std::isfinite(roots.x2)) {
        solution.outcome = Outcome::Overflow;
        return solution;
    }
    solution.outcome = Outcome::Roots;
    solution.roots = {roots.x1 + 0.0, roots.x2 + 0.0};
    return solution;
}

} // namespace quadratic
