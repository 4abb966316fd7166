// quadratic::solve (roots.h): the roots of the equation whose coefficients are
// the decimals the user typed.
//
// How the roots of the decimal equation are found:
// - Decimals. Each coefficient is its shortest decimal, m * 10^e with
//   m < 10^17 (roots/decimal.*). Everything below works on these decimals,
//   never on the doubles' binary values.
// - The discriminant, exactly, and rounded once (roots/discriminant.*).
// - Scaling. Unless every coefficient lies between 10^-12 and 10^13,
//   x = 10^k * y and the equation is divided by 10^m, which only moves the
//   decimal exponents: A = a * 10^(2k-m) in [0.1, 10), C = c * 10^-m in
//   [1, 10), B = b * 10^(k-m). Above 10^25, B decides the roots alone:
//   -b/a and -c/b, but for a relative 4AC / B^2 < 10^-48.
// - The roots in double-double arithmetic (roots/doubledouble.h, with the
//   powers of roots/powers.*): A, B, C and the discriminant to a relative
//   2^-100, its square root, q = -(B + sign(B) sqrt(d)) / 2 without
//   cancellation, x = q / A and the other root C / q. Each step adds about
//   2^-104, so a root is within a relative 2^-95 or so.
// - The 15 digits. Tolvek4 shows a root's 15 significant digits (Str), and
//   keeps the double nearest the exact root rounded to them (halfway to the
//   even digit), so that what it shows is that rounding. The double-double
//   root settles them unless it lies within 2^-88 of halfway between two
//   15-digit decimals, a few roots in 10^12 apart from exact halves;
//   there the midpoint M is held against the root exactly: the sign of
//   a M^2 + b M + c and of 2aM + b, sums of whole numbers times powers of
//   ten (compareWithRoot, with roots/exact.*). A root below the normal range
//   has fewer digits than 15 in a double; it is kept as the double nearest it.

#include "quadratic/roots.h"

#include "roots/decimal.h"
#include "roots/discriminant.h"
#include "roots/doubledouble.h"
#include "roots/exact.h"
#include "roots/powers.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace quadratic {
namespace {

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

// The decimal x times 10^shift, a normal number, in double-double arithmetic;
// `rounded` is the decimal's own double, which serves at shift 0.
Pair scaledPair(const Decimal& x, double rounded, int shift)
{
    if (shift == 0 && x.exponent >= -22 && x.exponent <= 0) {
        // x = n / 10^j: the double and what it leaves, (n - x 10^j) / 10^j,
        // where x 10^j is an exact product and n within 2^-52 of it.
        const double power = powerOfTen(-x.exponent);
        const Pair n = pairOf(x.digits);
        const Pair p = twoProduct(std::fabs(rounded), power);
        // (a product with 10^-j, rounded, is as good as the quotient here)
        const double rest = (((n.hi - p.hi) - p.lo) + n.lo) * powerOfTen(x.exponent);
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
    if (y.hi >= powerOfTen(e10 + 1))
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
        const Power& p = powerOfFive(k);
        const Pair v = multiply(y, p.value);
        const int exponent = p.exponent + k + 1074;
        const Pair units = scaledByPowerOfTwo(v, exponent);
        // (a root just under 2^-1022 can have units.hi = 2^52 and units.lo < 0)
        if (units.hi < 0x1p52 || (units.hi == 0x1p52 && units.lo < 0)) {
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
        const int s = db.negative ? 1 : -1;            // of the root of larger magnitude, -b/a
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
