#pragma once
// The real roots of a*x^2 + b*x + c = 0, computed from the three doubles as
// given: the sign of the discriminant is decided exactly, the roots carry a
// relative error of a few units in the last place, and no intermediate square
// or product overflows or underflows on its own. Pure: no widgets, no Value;
// the window turns the roots into text.

#include <optional>

namespace quadratic {

struct Roots {
    double x1; // the root taken with -sqrt(d): the smaller one for a > 0, the larger for a < 0
    double x2; // the root taken with +sqrt(d)
};

// Returns std::nullopt when b^2 - 4ac, computed exactly, is negative; a
// discriminant of exactly 0 gives two equal roots. A zero root is +0.0, and so
// is a root too small for a double.
// Throws forms::RuntimeError: DivisionByZero when a == 0 (whatever b and c);
// Overflow when a root lies beyond the range of a double, or a coefficient is
// not finite.
std::optional<Roots> solve(double a, double b, double c);

} // namespace quadratic
