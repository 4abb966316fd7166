#pragma once
// The real roots of a*x^2 + b*x + c = 0 for the equation the user typed. Each
// coefficient is taken as the shortest decimal that reads back as its double
// (what std::to_chars writes with no precision given), so a typed 0.1 is one
// tenth, not the double next to it. Whether there are roots is decided on
// b^2 - 4ac of these decimals, exactly. Each root is the exact root of the
// decimal equation rounded to 15 significant digits (halfway to the even
// digit), kept as the double nearest that decimal, so Str shows exactly
// those digits; a root below the normal range (under 2.2E-308) is the double
// nearest the root. No square or product leaves the double range on its
// own. Pure: no widgets, no Value and no exceptions; the window raises the
// errors and turns the roots into text.

#include <optional>

namespace quadratic {

struct Roots {
    double x1; // the root taken with -sqrt(d): the smaller one for a > 0, the larger for a < 0
    double x2; // the root taken with +sqrt(d)
};

enum class Outcome {
    Roots,          // two real roots, equal when b^2 - 4ac is 0
    NoRoots,        // b^2 - 4ac < 0
    DivisionByZero, // a == 0 (whatever b and c): the division by 2a
    Overflow,       // a root beyond the double range (its 15 digits are), or a coefficient not finite
};

struct Solution {
    Outcome outcome = Outcome::NoRoots;
    Roots roots{0, 0}; // with Outcome::Roots; a zero root, or one too small for a double, is +0
    // b^2 - 4ac of the decimals, the value the decision was made on, rounded
    // once to a double; empty when it is beyond the double range (or so close
    // to 0 that it rounds to 0 without being 0), and for a coefficient that
    // is not finite.
    std::optional<double> discriminant;
};

Solution solve(double a, double b, double c);

} // namespace quadratic
