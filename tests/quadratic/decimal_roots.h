#pragma once
// The reference for the root finder's tests and fuzz check: the roots of
// a*x^2 + b*x + c = 0 whose coefficients are the shortest decimals of three
// doubles (what std::to_chars writes), worked out with GMP, apart from the
// root finder's own arithmetic. b^2 - 4ac is an exact rational, so its sign
// is exact; the roots are floats of 1200 bits (about 360 digits), the larger
// one first so that no digit cancels here either. Where a root lies too near
// halfway between two 15-digit decimals for them to tell (or exactly there,
// which a rational root can), an exact comparison of rationals decides.
// shows15() says whether a double is the one
// Tolvek4 must keep for an exact root: the double nearest the root rounded to
// 15 significant digits, which Str then shows; judge() holds a solution
// against all of it. Nothing here goes through the C locale,
// which the Qt application of a test sets from the environment.

#include "quadratic/roots.h"

#include <gmpxx.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace testing {

constexpr mp_bitcnt_t kReferenceBits = 1200;

// The shortest decimal that reads back as x, exactly.
inline mpq_class shortestDecimal(double x)
{
    char text[64];
    char* const end = std::to_chars(text, text + sizeof text - 1, x, std::chars_format::scientific).ptr;
    *end = '\0';
    std::string digits;
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    int fraction = 0;
    bool point = false;
    for (; *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
        } else {
            digits += *p;
            fraction += point;
        }
    }
    const int exponent = std::atoi(p + 1) - fraction;
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, unsigned(std::abs(exponent)));
    mpq_class q = exponent >= 0 ? mpq_class(mpz_class(digits) * power) : mpq_class(mpz_class(digits), power);
    q.canonicalize();
    return negative ? mpq_class(-q) : q;
}

struct DecimalRoots {
    int sign = 0;                    // of b^2 - 4ac
    mpq_class d;                     // b^2 - 4ac, exactly
    mpf_class x1{0, kReferenceBits}; // with -sqrt(d); both 0 unless sign >= 0 and a != 0
    mpf_class x2{0, kReferenceBits}; // with +sqrt(d)
    mpq_class A, B, C;               // the decimals
};

inline DecimalRoots decimalRoots(double a, double b, double c)
{
    const mpq_class A = shortestDecimal(a), B = shortestDecimal(b), C = shortestDecimal(c);
    DecimalRoots r;
    r.A = A;
    r.B = B;
    r.C = C;
    r.d = B * B - 4 * A * C;
    r.sign = sgn(r.d);
    if (r.sign < 0 || A == 0)
        return r;
    const mpf_class af(A, kReferenceBits), bf(B, kReferenceBits), cf(C, kReferenceBits);
    const mpf_class root(sqrt(mpf_class(r.d, kReferenceBits)), kReferenceBits);
    const mpf_class q(B >= 0 ? mpf_class(-(bf + root) / 2, kReferenceBits) : mpf_class((root - bf) / 2, kReferenceBits),
                      kReferenceBits);
    if (q == 0)
        return r; // b = 0 and c = 0
    const mpf_class wide(q / af, kReferenceBits), narrow(cf / q, kReferenceBits);
    r.x1 = B >= 0 ? wide : narrow;
    r.x2 = B >= 0 ? narrow : wide;
    return r;
}

// Whether d is what the window keeps of b^2 - 4ac: the exact value rounded to
// the nearest double (no double lies nearer to it), or empty where that is
// beyond the largest double or rounds to 0 without being 0.
inline bool keptDiscriminant(const std::optional<double>& d, const DecimalRoots& r)
{
    const mpq_class largest(DBL_MAX);
    const mpq_class overflow = largest + (largest - mpq_class(std::nextafter(DBL_MAX, 0.0))) / 2;
    const bool representable = abs(r.d) < overflow && (r.sign == 0 || abs(r.d) > mpq_class(DBL_TRUE_MIN) / 2);
    if (d.has_value() != representable)
        return false;
    if (!d)
        return true;
    const mpq_class off = abs(mpq_class(*d) - r.d);
    for (const double other : {std::nextafter(*d, -HUGE_VAL), std::nextafter(*d, HUGE_VAL)})
        if (std::isfinite(other) && abs(mpq_class(other) - r.d) < off)
            return false;
    return !(*d == 0 && std::signbit(*d)) || r.sign != 0;
}

// Equal, and of the same sign also as zeros.
inline bool sameBits(double x, double y)
{
    return std::signbit(x) == std::signbit(y) && x == y;
}

// x rounded to 15 significant digits: the digits as a whole number in
// [10^14, 10^15), and the power of ten of the first one.
struct Digits15 {
    bool negative = false;
    long long mantissa = 0;
    int exponent = 0;
};

inline Digits15 digits15(double x)
{
    char text[64];
    char* const end =
        std::to_chars(text, text + sizeof text - 1, x, std::chars_format::scientific, 14).ptr; // correctly rounded
    *end = '\0';
    Digits15 d{text[0] == '-', 0, 0};
    const char* p = text + d.negative;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.mantissa = d.mantissa * 10 + (*p - '0');
    d.exponent = std::atoi(p + 1);
    return d;
}

// The sign of M - x for the root x = (-B + s sqrt(d)) / 2A, exactly: with
// t = 2AM + B it is that of A (t - s sqrt(d)), and t - s sqrt(d) has the sign
// of t where the signs differ, else that of t^2 - d (times s).
inline int compareWithRoot(const DecimalRoots& r, int s, const mpq_class& m)
{
    const mpq_class t = 2 * r.A * m + r.B;
    const int squares = cmp(mpq_class(t * t), r.d);
    const int difference = s > 0 ? (sgn(t) < 0 ? -1 : squares) : (sgn(t) > 0 ? 1 : -squares);
    return sgn(r.A) * difference;
}

// Root `which` (0: x1, 1: x2) rounded to 15 significant digits, halfway to
// the even digit.
inline Digits15 digits15(const DecimalRoots& r, int which)
{
    const mpf_class& x = which == 0 ? r.x1 : r.x2;
    Digits15 d{sgn(x) < 0, 0, 0};
    const mpf_class magnitude(abs(x), kReferenceBits);
    mp_exp_t point = 0;
    (void)magnitude.get_str(point, 10, 5); // 0.ddddd * 10^point
    int e = int(point) - 1;
    const auto power = [](int k) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, unsigned(std::abs(k)));
        return k >= 0 ? mpq_class(p) : mpq_class(mpz_class(1), p);
    };
    const auto powerF = [&](int k) { return mpf_class(power(k), kReferenceBits); };
    while (magnitude < powerF(e))
        --e;
    while (magnitude >= powerF(e + 1))
        ++e;
    const mpf_class scaled(magnitude * powerF(14 - e), kReferenceBits);
    const mpf_class whole(floor(scaled), kReferenceBits);
    const mpf_class fraction(scaled - whole, kReferenceBits);
    d.mantissa = whole.get_si();
    mpf_class margin(1, kReferenceBits);
    mpf_div_2exp(margin.get_mpf_t(), margin.get_mpf_t(), 1000);
    if (abs(mpf_class(fraction - 0.5, kReferenceBits)) < margin) {
        // Next to the midpoint (whole + 1/2) * 10^(e - 14): exactly.
        mpq_class midpoint = (mpq_class(mpz_class(whole.get_si())) + mpq_class(1, 2)) * power(e - 14);
        if (d.negative)
            midpoint = -midpoint;
        const int side = compareWithRoot(r, which == 0 ? -1 : 1, midpoint); // of M - x
        const int above = d.negative ? side : -side;                        // of |x| - |M|
        if (above > 0 || (above == 0 && d.mantissa % 2 != 0))
            ++d.mantissa;
    } else if (fraction > 0.5) {
        ++d.mantissa;
    }
    d.exponent = e;
    if (d.mantissa == 1000000000000000LL) {
        d.mantissa /= 10;
        ++d.exponent;
    }
    return d;
}

// The double nearest mantissa * 10^(exponent - 14).
inline double nearestDouble(const Digits15& d)
{
    const std::string text = std::to_string(d.mantissa) + "e" + std::to_string(d.exponent - 14);
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return d.negative ? -x : x;
}

// Whether x is what Tolvek4 keeps for the exact root: the double nearest its
// 15 significant digits, correctly rounded, which Str shows as those digits.
// Below the normal range a double has fewer digits than that; there x must
// be the double nearest the root (either neighbour within 2^-30 of halfway).
inline bool shows15(double x, const DecimalRoots& r, int which)
{
    const mpf_class& exact = which == 0 ? r.x1 : r.x2;
    if (abs(exact) < DBL_MIN) {
        const mpf_class off(abs(mpf_class(x, kReferenceBits) - exact), kReferenceBits);
        return off <= mpf_class(DBL_TRUE_MIN, kReferenceBits) * (0.5 + std::ldexp(1.0, -30));
    }
    if (x == 0)
        return false;
    const Digits15 q = digits15(r, which);
    const Digits15 p = digits15(x);
    return sameBits(x, nearestDouble(q)) && p.negative == q.negative && p.mantissa == q.mantissa
           && p.exponent == q.exponent;
}

// The exact root with 20 digits, for messages.
inline std::string shown(const mpf_class& x)
{
    mp_exp_t point = 0;
    std::string digits = x.get_str(point, 10, 20);
    if (digits.empty())
        return "0";
    const bool negative = digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    return (negative ? "-0." : "0.") + digits + "e" + std::to_string(point);
}

// A double for messages: its shortest decimal and, to the bit, hexadecimal.
inline std::string shown(double x)
{
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, x).ptr;
    std::string s(text, end);
    if (!std::isfinite(x))
        return s;
    end = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::hex).ptr;
    return s + (std::signbit(x) ? " (-0x" : " (0x") + std::string(text, end) + ")";
}

// Everything solve(a, b, c) must be, held against the reference: the error
// it should give, "no solution" exactly for a negative b^2 - 4ac of the
// decimals, d as keptDiscriminant() says, and otherwise two finite roots, no
// -0, each showing the exact root's 15 digits (shows15), the same double
// twice for a zero b^2 - 4ac. The empty text when it is; otherwise what is
// wrong, and for which coefficients.
inline std::string judge(double a, double b, double c)
{
    using quadratic::Outcome;
    const quadratic::Solution s = quadratic::solve(a, b, c);
    const std::string triple = "a = " + shown(a) + ", b = " + shown(b) + ", c = " + shown(c);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return s.outcome == Outcome::Overflow ? std::string() : "a coefficient not finite without Overflow: " + triple;

    const DecimalRoots ref = decimalRoots(a, b, c);

    if (!keptDiscriminant(s.discriminant, ref))
        return "d = " + (s.discriminant ? shown(*s.discriminant) : std::string("empty"))
               + " for b^2 - 4ac = " + shown(mpf_class(ref.d, 200)) + ": " + triple;

    if (a == 0)
        return s.outcome == Outcome::DivisionByZero ? std::string() : "a = 0 without DivisionByZero: " + triple;
    if (ref.sign < 0)
        return s.outcome == Outcome::NoRoots ? std::string() : "b^2 - 4ac < 0, yet roots or an error: " + triple;

    // A root within a few units of the largest double may go either way.
    const mpf_class largest = std::max(abs(ref.x1), abs(ref.x2));
    const mpf_class max(DBL_MAX, kReferenceBits);
    const bool beyond = largest > max * (1 + std::ldexp(1.0, -50));
    const bool inside = largest < max * (1 - std::ldexp(1.0, -50));
    if (s.outcome == Outcome::Overflow)
        return inside ? "Overflow although the roots are " + shown(ref.x1) + " and " + shown(ref.x2) + ": " + triple
                      : std::string();
    if (s.outcome != Outcome::Roots)
        return "no roots, but b^2 - 4ac >= 0: " + triple;
    if (beyond)
        return "a root beyond the double range without Overflow: " + triple;
    const double got[] = {s.roots.x1, s.roots.x2};
    const mpf_class* exact[] = {&ref.x1, &ref.x2};
    for (int i = 0; i < 2; ++i) {
        const std::string which = i == 0 ? "x1" : "x2";
        if (!std::isfinite(got[i]))
            return which + " is not finite: " + triple;
        if (got[i] == 0 && std::signbit(got[i]))
            return which + " is -0: " + triple;
        if (!shows15(got[i], ref, i))
            return which + " = " + shown(got[i]) + ", exact " + shown(*exact[i]) + ": " + triple;
    }
    if (ref.sign == 0 && !sameBits(got[0], got[1]))
        return "b^2 - 4ac = 0, yet two different roots " + shown(got[0]) + " and " + shown(got[1]) + ": " + triple;
    return {};
}

} // namespace testing
