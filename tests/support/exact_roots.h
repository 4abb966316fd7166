#pragma once
// The exact roots of a*x^2 + b*x + c = 0 for double coefficients, to 113
// bits, as the reference for the root finder's tests and fuzz checks.
// b*b and 4*a*c of doubles are exact in 113 bits and far inside its exponent
// range, so d below is b^2 - 4ac rounded once and its sign is exact; the
// larger root comes first, so no digit cancels here either.

#include <quadmath.h>

namespace testing {

__extension__ typedef __float128 Quad;

struct ExactRoots {
    bool none = false;
    Quad x1 = 0; // with -sqrt(d)
    Quad x2 = 0; // with +sqrt(d)
};

inline ExactRoots exactRoots(double a, double b, double c)
{
    const Quad A = a, B = b, C = c;
    const Quad d = B * B - 4 * A * C;
    if (d < 0)
        return {true};
    const Quad s = sqrtq(d);
    const Quad q = B >= 0 ? -(B + s) / 2 : (s - B) / 2;
    if (q == 0)
        return {};
    // q / A is (-b - sqrt(d)) / 2a when B >= 0, whatever the sign of a, and
    // (-b + sqrt(d)) / 2a otherwise; C / q is the other root.
    return B >= 0 ? ExactRoots{false, q / A, C / q} : ExactRoots{false, C / q, q / A};
}

} // namespace testing
