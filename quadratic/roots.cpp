#include "quadratic/roots.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <climits>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// How the roots of the decimal equation are found:
// - Decimals. std::to_chars gives each coefficient's shortest decimal,
//   m * 10^e with m < 10^17 (typed numbers of up to 15 digits are found
//   without it). Everything below works on these decimals, never on the
//   doubles' binary values.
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
//   rounded.
// - Scaling. Unless every coefficient lies between 10^-12 and 10^13,
//   x = 10^k * y and the equation is divided by 10^m, which only moves the
//   decimal exponents: A = a * 10^(2k-m) in [0.1, 10), C = c * 10^-m in
//   [1, 10), B = b * 10^(k-m). Above 10^25, B decides the roots alone:
//   -b/a and -c/b, but for a relative 4AC / B^2 < 10^-48.
// - The roots in double-double arithmetic: A, B, C and the discriminant to a
//   relative 2^-100, its square root, q = -(B + sign(B) sqrt(d)) / 2 without
//   cancellation, x = q / A and the other root C / q. Each step adds about
//   2^-104, so a root is within a relative 2^-95 or so.
// - The 15 digits. Tolvek4 shows a root's 15 significant digits (Str), and
//   keeps the double nearest the exact root rounded to them (halfway to the
//   even digit), so that what it shows is that rounding. The double-double
//   root settles them unless it lies within 2^-88 of halfway between two
//   15-digit decimals, a few roots in 10^12 apart from exact halves;
//   there the midpoint M is held against the root exactly: the sign of
//   a M^2 + b M + c and of 2aM + b, sums of whole numbers times powers of
//   ten (compareWithRoot). A root below the normal range has fewer digits
//   than 15 in a double; it is kept as the double nearest it.

namespace quadratic {
namespace {

__extension__ typedef unsigned __int128 Wide;

// The double-double steps are a few operations each, on pairs that belong in
// registers: inlined, they stay there.
#define TOLVEK_INLINE [[gnu::always_inline]] inline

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

// 10^-31 ... 10^31 as doubles, exact up to 10^22, and near enough
// elsewhere to choose a power of ten.
constexpr int kPowersOfTenMin = -31;
constexpr std::array<double, 63> kPowersOfTen = [] {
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
    double power = kPowersOfTen[std::size_t(j - kPowersOfTenMin)]; // exact: j <= 22
    double y = ax * power;
    if (y >= 1e15 && j > 0) {
        power = kPowersOfTen[std::size_t(--j - kPowersOfTenMin)];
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

bool longShortest(double x, Decimal& d);

Decimal shortest(double x)
{
    Decimal d;
    if (x == 0 || typedShortest(x, d) || longShortest(x, d))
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

// ---- double-double arithmetic and powers of five ------------------------

// hi + lo, |lo| <= half a unit in the last place of hi.
struct Pair {
    double hi;
    double lo;
};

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

// The shortest decimal of x where it has 16 or 17 digits (most doubles not
// typed: what a division or a square leaves), as std::to_chars finds it but
// without writing it out: of the decimals of the fewest digits that read back
// as x, the nearest to x (halfway: the even one). For 10^-6 <= |x| < 10^15
// with no decimal of 15 digits reading back (typedShortest says which),
// x * 10^j is the exact pair Y below with j <= 22, and so is half the gap to
// the next double, times 10^j; a decimal reads back as x when it lies within
// that of x, or on the edge with x's last bit 0 (halves go to the even
// double). A power of two, whose gap below is half the one above, is left to
// std::to_chars.
bool longShortest(double x, Decimal& d)
{
    const double ax = std::fabs(x);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(ax);
    if (!(ax >= 1e-6 && ax < 1e15) || (bits << 12) == 0)
        return false;
    int e10 = (binaryExponent(ax) * 1233) >> 12; // floor(log10 |x|) or one less
    if (e10 < -6)
        return false;
    const auto scaled = [&](int e) {
        return twoProduct(ax, kPowersOfTen[std::size_t(16 - e - kPowersOfTenMin)]); // 10^(16-e): exact
    };
    Pair y = scaled(e10); // in [10^16, 10^17) once e10 is right; y.hi is whole
    if (y.hi > 1e17 || (y.hi == 1e17 && y.lo >= 0)) {
        ++e10;
        y = scaled(e10);
    }
    // Half the gap to the next double, times 10^j: a power of two times 10^j.
    const double half = std::bit_cast<double>((bits & 0x7ff0'0000'0000'0000) - (std::uint64_t(53) << 52))
                        * kPowersOfTen[std::size_t(16 - e10 - kPowersOfTenMin)];
    const bool edges = (bits & 1) == 0;
    // y = whole + y.lo exactly: whole a multiple of 2 to 16, |y.lo| <= 8, and
    // every comparison below exact (a sum that could round is split by twoSum).
    const auto whole = std::int64_t(y.hi);
    // |c + y.lo| for a small whole c, against `half`
    const auto inside = [&](double c) {
        const Pair distance = twoSum(c, y.lo);
        const double size = std::fabs(distance.hi);
        const double rest = distance.hi < 0 ? -distance.lo : distance.lo;
        return size < half || (size == half && (rest < 0 || (rest == 0 && edges)));
    };
    // 16 digits: y = 10q + w + y.lo with w in 0..9; the nearest multiple of 10
    // is 10(q + k), k from -1 to 2, halfway to the even q + k.
    const std::int64_t q = whole / 10;
    const auto w = double(whole % 10);
    int k = 0;
    for (const int step : {-1, 1, 2}) {
        // past the midpoint between 10(q + step - sign) and 10(q + step)?
        const double midpoint = step < 0 ? -5 - w : 10 * step - 5 - w; // against y.lo
        const bool beyond = step < 0 ? (y.lo < midpoint || (y.lo == midpoint && (q + step) % 2 == 0))
                                     : (y.lo > midpoint || (y.lo == midpoint && (q + step) % 2 == 0));
        if (beyond)
            k = step;
    }
    if (inside(w - 10.0 * k)) {
        d = {x < 0, std::uint64_t(q + k), e10 - 15};
    } else {
        // 17 digits, which always read back: y rounded, halfway to even.
        const double down = std::floor(y.lo);
        std::int64_t n = whole + std::int64_t(down);
        if (y.lo > down + 0.5 || (y.lo == down + 0.5 && n % 2 != 0))
            ++n;
        d = {x < 0, std::uint64_t(n), e10 - 16};
    }
    stripZeros(d);
    return true;
}

// Relative error below 2^-104.
TOLVEK_INLINE Pair multiply(Pair x, Pair y)
{
    const Pair p = twoProduct(x.hi, y.hi);
    return fastTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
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

// The double nearest v * 2^exponent, for v within a relative 2^-100 of the
// exact value and v.hi > 0 the rounded v.hi + v.lo (as from fastTwoSum): v.hi,
// unless v.lo is about half a unit, where nothing comes back; nothing either
// for a subnormal result, which would be rounded a second time.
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
    // b^2 - 4ac times 10^shift in double-double arithmetic, within a relative
    // 2^-100, as v * 2^exponent: v.hi > 0 (and v.lo) stay normal whatever the
    // exponent, which the caller applies.
    Pair scaledValue(int shift, int& exponent) const
    {
        const Power& p = powerOfFive()(m_lead.exponent + shift);
        Pair v = multiply(pairOf(m_lead.magnitude), p.value);
        exponent = p.exponent + m_lead.exponent + shift;
        if (m_tail.magnitude != 0) {
            // The tail relative to the lead; below 10^-35 of it, it only
            // decides a rounding that lies within 2^-100 of halfway, and
            // that goes to the exact digits.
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
        return v;
    }

    // The value rounded, or nothing where the double-double value is too
    // close to halfway between two doubles to tell, or subnormal.
    std::optional<double> rounded(int shift) const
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

public:
    // b^2 - 4ac times 10^shift in double-double arithmetic, within a relative
    // 2^-100; for a positive value in the normal range (a scaled equation's).
    Pair pairTimesPowerOfTen(int shift) const
    {
        if (m_lastShift == shift)
            return scaledByPowerOfTwo(m_lastValue, m_lastExponent);
        int exponent = 0;
        const Pair v = scaledValue(shift, exponent);
        return scaledByPowerOfTwo(v, exponent);
    }

private:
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
    // The value last worked out, which the roots ask for again.
    mutable int m_lastShift = INT_MIN;
    mutable int m_lastExponent = 0;
    mutable Pair m_lastValue{0, 0};
};

// ---- exact comparisons ---------------------------------------------------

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

    void multiply(std::uint64_t factor)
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
    void timesPowerOfTen(int n)
    {
        for (; n >= 19; n -= 19)
            multiply(std::uint64_t(kTen[19]));
        if (n > 0)
            multiply(std::uint64_t(kTen[std::size_t(n)]));
    }
    int compare(const Big& other) const
    {
        if (m_used != other.m_used)
            return m_used < other.m_used ? -1 : 1;
        for (int i = m_used - 1; i >= 0; --i)
            if (m_limbs[i] != other.m_limbs[i])
                return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
        return 0;
    }
    void add(const Big& other)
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
    // this - other, for other <= this
    void subtract(const Big& other)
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
    // other - this, for this <= other
    void subtractFrom(const Big& other)
    {
        Big result = other;
        result.subtract(*this);
        *this = result;
    }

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

// The sign of the sum of three terms, exactly. Taken largest first: once the
// sum so far is not 0 it is a whole multiple of 10^(its exponent), so terms
// that all stay below a tenth of that cannot change its sign, and are never
// written out (1e-320 against 1 costs nothing). A term is below 10^50 and
// lies within 51 powers of ten of its upper bound, so the sum spans at most
// three times that: 155 digits, 520 bits.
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

ExactTerm exactTerm(bool negative, Wide magnitude, int exponent)
{
    return {negative, Big(magnitude), exponent};
}

// Whether |x| is above (1), at (0) or below (-1) the decimal m * 10^e, where
// x = (-b + s sqrt(d)) / 2a of the decimals and M = ±m * 10^e has x's sign.
// With t = 2aM + b: M < x exactly when t < s sqrt(d) for a > 0 (the other way
// round for a < 0), and t^2 - d = 4a (a M^2 + b M + c), so the sign of t and
// that of the polynomial at M decide it, both of them exact sums.
int compareWithRoot(const Decimal& a, const Decimal& b, const Decimal& c, int s, bool negative, std::uint64_t m, int e)
{
    const int signA = a.negative ? -1 : 1;
    ExactTerm square = exactTerm(a.negative, Wide(m) * m, a.exponent + 2 * e);
    square.magnitude.multiply(a.digits);
    const int polynomial = signOfSum({
        square,
        exactTerm(b.negative != negative, Wide(b.digits) * m, b.exponent + e),
        exactTerm(c.negative, c.digits, c.exponent),
    });
    const int t = signOfSum({
        exactTerm(a.negative != negative, 2 * (Wide(a.digits) * m), a.exponent + e),
        exactTerm(b.negative, b.digits, b.exponent),
        exactTerm(false, 0, 0),
    });
    const int q = signA * polynomial; // of t^2 - d
    const int tAgainstRoot = s > 0 ? (t < 0 ? -1 : q) : (t > 0 ? 1 : -q);
    const int mAgainstRoot = signA * tAgainstRoot; // M against x
    return negative ? mAgainstRoot : -mAgainstRoot;
}

// ---- the roots ----------------------------------------------------------

// x / y in double-double arithmetic: one division, whose quotient serves for
// the correction as well.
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

// y * 10^k in double-double arithmetic, for 10^-40 < |y| < 10^40 and |k| <= 60.
TOLVEK_INLINE Pair timesPowerOfTen(Pair y, int k)
{
    if (k >= 0 && k <= 22) {
        // 10^k is a double: one exact product
        const double power = kPowersOfTen[std::size_t(k - kPowersOfTenMin)];
        const Pair p = twoProduct(y.hi, power);
        return fastTwoSum(p.hi, p.lo + y.lo * power);
    }
    const Power& p = powerOfFive()(k);
    const Pair v = multiply(y, p.value);
    return scaledByPowerOfTwo(v, p.exponent + k);
}

// The decimal x times 10^shift, a normal number, in double-double arithmetic;
// `rounded` is the decimal's own double, which serves at shift 0.
Pair scaledPair(const Decimal& x, double rounded, int shift)
{
    if (shift == 0 && x.exponent >= -22 && x.exponent <= 0) {
        // x = n / 10^j: the double and what it leaves, (n - x 10^j) / 10^j,
        // where x 10^j is an exact product and n within 2^-52 of it.
        const double power = kPowersOfTen[std::size_t(-x.exponent - kPowersOfTenMin)];
        const Pair n = pairOf(x.digits);
        const Pair p = twoProduct(std::fabs(rounded), power);
        // (a product with 10^-j, rounded, is as good as the quotient here)
        const double rest = (((n.hi - p.hi) - p.lo) + n.lo) * kPowersOfTen[std::size_t(x.exponent - kPowersOfTenMin)];
        return x.negative ? Pair{rounded, -rest} : Pair{rounded, rest};
    }
    const Pair v = timesPowerOfTen(pairOf(x.digits), x.exponent + shift);
    return x.negative ? negated(v) : v;
}

// x / y of two decimals divided by 10^(x.exponent - y.exponent)
Pair quotient(const Decimal& x, const Decimal& y)
{
    const Pair q = divide(pairOf(x.digits), pairOf(y.digits));
    return x.negative != y.negative ? negated(q) : q;
}

// The double nearest n * 10^p, n <= 10^15 and -344 <= p <= 295: with a power
// of ten that is a double, one correctly rounded operation; otherwise through
// 5^p in double-double arithmetic, or std::from_chars where that is too close
// to halfway or not normal.
double nearestDouble(std::uint64_t n, int p)
{
    // (10^0 ... 10^22 are exact in the table)
    if (p >= 0 && p <= 22)
        return double(std::int64_t(n)) * kPowersOfTen[std::size_t(p - kPowersOfTenMin)];
    if (p < 0 && p >= -22)
        return double(std::int64_t(n)) / kPowersOfTen[std::size_t(-p - kPowersOfTenMin)];
    const Power& f = powerOfFive()(p);
    if (const std::optional<double> x = nearest(multiply(pairOf(n), f.value), f.exponent + p))
        return *x;
    const std::string text = decimalText(n, p);
    double x = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), x).ec == std::errc::result_out_of_range)
        x = p > 0 ? HUGE_VAL : 0.0;
    return x;
}

// The root x = (-b + s sqrt(d)) / 2a, approximated by r * 10^k, as Tolvek4 keeps it:
// the double nearest x rounded to 15 significant digits (halfway to the even
// digit), which is what Str shows; ±inf beyond the double range. Below the
// normal range a double has fewer digits than that: there, the double nearest
// x. The double-double r settles the digits unless x lies within a relative
// 2^-88 of halfway; only then do the exact sums decide.
// r is within a relative 2^-95 of x / 10^k, and 10^-30 < |r| < 10^30. (Pairs
// go by value: they travel in registers.)
double kept(Pair r, int k, const Decimal& a, const Decimal& b, const Decimal& c, int s)
{
    const bool negative = r.hi < 0;
    const Pair y = negative ? negated(r) : r;
    // 10^e10 <= |x| < 10^(e10 + 1), and |x| / 10^(e10 - 14) as Y in [10^14, 10^15).
    int e10 = (binaryExponent(y.hi) * 1233) >> 12; // floor(log10 y) or one less
    if (y.hi >= kPowersOfTen[std::size_t(e10 + 1 - kPowersOfTenMin)])
        ++e10;
    Pair scaled = timesPowerOfTen(y, 14 - e10);
    // (the table's powers are rounded: one step more or less where y is next to one)
    if (scaled.hi >= 1e15) {
        ++e10;
        scaled = timesPowerOfTen(y, 14 - e10);
    } else if (scaled.hi < 1e14) {
        --e10;
        scaled = timesPowerOfTen(y, 14 - e10);
    }
    e10 += k;
    if (e10 > 309)
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (e10 < -330)
        return 0.0;
    if (e10 <= -308) {
        // |x| * 2^1074 against the subnormal doubles' whole numbers
        const Power& p = powerOfFive()(k);
        const Pair v = multiply(y, p.value);
        const int exponent = p.exponent + k + 1074;
        const Pair units = scaledByPowerOfTwo(v, exponent);
        if (units.hi < 0x1p52) {
            double n = (units.hi + 0x1p52) - 0x1p52; // rounded to a whole number
            const double fraction = (units.hi - n) + units.lo;
            if (fraction > 0.5)
                n += 1;
            else if (fraction < -0.5)
                n -= 1;
            const double x = n * DBL_TRUE_MIN;
            return negative ? -x : x;
        }
    }
    double whole = (scaled.hi + 0x1p52) - 0x1p52; // rounded to a whole number: below 2^50
    double fraction = (scaled.hi - whole) + scaled.lo;
    if (fraction > 0.5) {
        whole += 1;
        fraction -= 1;
    } else if (fraction < -0.5) {
        whole -= 1;
        fraction += 1;
    }
    auto n = std::uint64_t(whole);
    // r's own error, and that of the fraction
    if (0.5 - std::fabs(fraction) <= scaled.hi * 0x1p-88 + 0x1p-50) {
        // x lies next to n + 1/2 or n - 1/2: compare it with that midpoint.
        const bool above = fraction > 0;
        const std::uint64_t midpoint = above ? 10 * n + 5 : 10 * n - 5;
        const int side = compareWithRoot(a, b, c, s, negative, midpoint, e10 - 15);
        const std::uint64_t low = above ? n : n - 1;
        n = side > 0 || (side == 0 && low % 2 != 0) ? low + 1 : low;
    }
    if (n == std::uint64_t(kTen[15])) {
        n /= 10;
        ++e10;
    }
    const double x = nearestDouble(n, e10 - 14);
    return negative ? -x : x;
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

    // x1 is the root with -sqrt(d), x2 the one with +sqrt(d).
    const auto keep = [&](Pair r, int k, int s) { return kept(r, k, da, db, dc, s); };
    Roots roots{};
    if (dc.digits == 0) {
        // x (a x + b) = 0: the root -b/a is the one with -sign(b) sqrt(d).
        if (db.digits != 0) {
            const double x = keep(negated(quotient(db, da)), db.exponent - da.exponent, db.negative ? 1 : -1);
            roots = db.negative ? Roots{0.0, x} : Roots{x, 0.0};
        }
    } else if (db.digits == 0) {
        // x = ±sqrt(-c / a); a and c have opposite signs here.
        int exponent = dc.exponent - da.exponent;
        Wide digits = dc.digits;
        if (exponent % 2 != 0) {
            digits *= 10;
            --exponent;
        }
        const Pair root = squareRoot(divide(pairOf(digits), pairOf(da.digits)));
        const Pair minus = negated(root);
        // for a > 0 the root with -sqrt(d) is the negative one
        roots = {keep(da.negative ? root : minus, exponent / 2, -1), keep(da.negative ? minus : root, exponent / 2, 1)};
    } else if (discriminant.sign() == 0) {
        // -b / 2a, twice
        const Pair x = quotient(db, da);
        const double root = keep({-x.hi / 2, -x.lo / 2}, db.exponent - da.exponent, 1);
        roots = {root, root};
    } else {
        // x = 10^k y, and the equation divided by 10^m: A = a 10^(2k-m) in
        // [0.1, 10), B = b 10^(k-m), C = c 10^-m in [1, 10).
        // Coefficients of ordinary size need none of it (k = m = 0), and b^2 - 4ac
        // as the discriminant was rounded.
        const auto ordinary = [](const Decimal& x) { return lead(x) >= -12 && lead(x) <= 12; };
        const bool scale = !(ordinary(da) && ordinary(db) && ordinary(dc));
        const int m = scale ? lead(dc) : 0;
        const int k = scale ? (m - lead(da)) >> 1 : 0; // floor of the half: >> shifts arithmetically
        const int s = db.negative ? 1 : -1; // of the root of larger magnitude, -b/a
        Pair wide, narrow;
        int wideK = k, narrowK = k;
        if (lead(db) + k - m > 25) {
            // B^2 > 10^50 > 10^48 * 4AC: the roots are -b/a and -c/b but for
            // a relative 4AC / B^2.
            wide = negated(quotient(db, da));
            narrow = negated(quotient(dc, db));
            wideK = db.exponent - da.exponent;
            narrowK = dc.exponent - db.exponent;
        } else {
            const Pair A = scaledPair(da, a, 2 * k - m);
            const Pair C = scaledPair(dc, c, -m);
            // A B below 10^-60 changes neither root by a relative 10^-60.
            const Pair B = lead(db) + k - m < -60 ? Pair{db.negative ? -0.0 : 0.0, 0} : scaledPair(db, b, k - m);
            const Pair root = squareRoot(discriminant.pairTimesPowerOfTen(2 * (k - m)));
            // q = -(B + sign(B) sqrt(d)) / 2, without cancellation
            const Pair sum = db.negative ? add(B, negated(root)) : add(B, root);
            const Pair q{-sum.hi / 2, -sum.lo / 2};
            wide = divide(q, A);
            narrow = divide(C, q);
        }
        const double x = keep(wide, wideK, s);
        const double other = keep(narrow, narrowK, -s);
        roots = s < 0 ? Roots{x, other} : Roots{other, x};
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
