#include "quadratic/roots.h"

#include "forms/errors.h"

#include <algorithm>
#include <cmath>

// How the roots keep their digits:
// - Scaling. With x = 2^k * y and the equation divided by a power of two, the
//   coefficients become A*y^2 + B*y + C with A in [0.5, 2) and |C| in [1, 2).
//   Powers of two change no digit, so A and C are exact whatever the exponents
//   of a and c (a = 1e-300, c = 1e300 included), and |4AC| lies in [2, 16).
//   Only |B| may still be extreme: above 2^60 it decides the roots alone, and
//   below 2^-60 its square is lost against 4AC without harm (see solveUpward).
// - Sign. b^2 and 4ac are split into their rounded products and the exact
//   rounding errors (fma), and the four parts are added without any rounding
//   into a short expansion. Its leading part has the sign of b^2 - 4ac, so "no
//   solution" is never a rounding artefact, in either direction.
// - Cancellation. The root of larger magnitude is computed first,
//   q = -(B + sign(B)*sqrt(d)) / 2, y = q / A, and the other one as C / q:
//   for x^2 + 1e8 x + 1 = 0 it gives -1.00000000000000e-8 for the small root,
//   where (-b + sqrt(d)) / 2a gives -7.45058059692383e-9.

namespace quadratic {
namespace {

using forms::ErrorKind;
using forms::RuntimeError;

// |B| above 2^kWideB against |4AC| < 16: 4AC changes B^2 by less than 2^-118 of
// it, and the roots are -B/A and -C/B to far better than a double holds.
constexpr int kWideB = 60;

struct Split {
    double sum;
    double err;
};

// x + y == sum + err exactly, in round-to-nearest (Knuth's two-sum).
Split twoSum(double x, double y)
{
    const double sum = x + y;
    const double yPart = sum - x;
    const double err = (x - (sum - yPart)) + (y - yPart);
    return {sum, err};
}

struct Discriminant {
    int sign;     // the sign of b^2 - 4ac, exactly
    double value; // b^2 - 4ac within an ulp or two
};

// b^2 - 4ac for coefficients whose squares and products stay well inside the
// range of a double. A b so small that b*b underflows only loses what is
// far below 4ac anyway.
Discriminant discriminant(double a, double b, double c)
{
    const double bb = b * b;
    const double ac = a * c;
    const double parts[] = {bb, std::fma(b, b, -bb), -4 * ac, -4 * std::fma(a, c, -ac)};

    // Each part is added by two-sum to what the earlier ones left: the result
    // is a non-overlapping expansion whose total is b^2 - 4ac exactly.
    double expansion[4];
    int n = 0;
    for (const double part : parts) {
        double carry = part;
        for (int i = 0; i < n; ++i) {
            const Split s = twoSum(carry, expansion[i]);
            expansion[i] = s.err;
            carry = s.sum;
        }
        expansion[n++] = carry;
    }

    // The parts do not overlap, so the largest non-zero one outweighs all
    // smaller ones together.
    Discriminant d{0, 0.0};
    for (int i = n - 1; i >= 0 && d.sign == 0; --i) {
        if (expansion[i] != 0)
            d.sign = expansion[i] > 0 ? 1 : -1;
    }
    for (int i = 0; i < n; ++i)
        d.value += expansion[i];
    return d;
}

// Checks both roots and turns a zero (or a root too small for a double, that
// came out as -0) into +0.
Roots finish(double x1, double x2)
{
    if (!std::isfinite(x1) || !std::isfinite(x2))
        throw RuntimeError(ErrorKind::Overflow);
    return {x1 + 0.0, x2 + 0.0};
}

// a > 0, so x1 <= x2.
std::optional<Roots> solveUpward(double a, double b, double c)
{
    if (c == 0) {
        const double other = -b / a;
        return b > 0 ? finish(other, 0.0) : finish(0.0, other);
    }

    // x = 2^k * y turns a, b, c into a * 4^k, b * 2^k, c; dividing through
    // by 2^ec then gives A in [0.5, 2) and |C| in [1, 2).
    const int ea = std::ilogb(a);
    const int ec = std::ilogb(c);
    const int k = (ec - ea) >> 1; // floor((ec - ea) / 2)
    const double A = std::ldexp(a, 2 * k - ec);
    const double C = std::ldexp(c, -ec);

    if (b == 0) {
        if (c > 0)
            return std::nullopt;
        const double y = std::sqrt(-C / A);
        return finish(-std::ldexp(y, k), std::ldexp(y, k));
    }

    if (std::ilogb(b) + k - ec > kWideB) {
        // |B| > 2^60, perhaps beyond the range: the roots are -b/a and -c/b
        // to within 2^-118, each one division of the given numbers.
        const double wide = -b / a;
        const double narrow = -c / b;
        return b > 0 ? finish(wide, narrow) : finish(narrow, wide);
    }

    // A B that underflows here is below 2^-1000 against |4AC| >= 2, far below
    // anything that shows in the roots.
    const double B = std::ldexp(b, k - ec);
    const Discriminant d = discriminant(A, B, C);
    if (d.sign < 0)
        return std::nullopt;
    const double root = d.sign == 0 ? 0.0 : std::sqrt(std::max(d.value, 0.0));
    const double q = -(B + std::copysign(root, b)) / 2;
    const double wide = std::ldexp(q / A, k);
    const double narrow = std::ldexp(C / q, k);
    return b > 0 ? finish(wide, narrow) : finish(narrow, wide);
}

} // namespace

std::optional<Roots> solve(double a, double b, double c)
{
    if (a == 0)
        throw RuntimeError(ErrorKind::DivisionByZero);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        throw RuntimeError(ErrorKind::Overflow);
    if (a > 0)
        return solveUpward(a, b, c);
    // -a, -b, -c have the same roots; -sqrt(d) and +sqrt(d) trade places.
    const std::optional<Roots> r = solveUpward(-a, -b, -c);
    if (!r)
        return std::nullopt;
    return Roots{r->x2, r->x1};
}

} // namespace quadratic
