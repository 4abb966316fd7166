// The root finder against the roots of the decimal equation worked out with
// GMP (tests/quadratic/decimal_roots.h), judged by the digits that Tolvek4
// shows: 15 significant ones.

#include "fuzz/checks.h"
#include "fuzz/describe.h"

#include "forms/convert.h"
#include "forms/errors.h"
#include "quadratic/roots.h"

#include <QString>
#include <QStringList>

#include "tests/quadratic/decimal_roots.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace fuzz {

namespace {

using quadratic::Outcome;

std::string judge(double a, double b, double c)
{
    const std::string triple = "a = " + shown(a) + ", b = " + shown(b) + ", c = " + shown(c);
    const quadratic::Solution s = quadratic::solve(a, b, c);

    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return s.outcome == Outcome::Overflow ? std::string() : "a coefficient not finite without Overflow: " + triple;
    const testing::DecimalRoots ref = testing::decimalRoots(a, b, c);
    if (!testing::keptDiscriminant(s.discriminant, ref))
        return "d = " + (s.discriminant ? shown(*s.discriminant) : std::string("empty")) + " for b^2 - 4ac = "
               + testing::shown(mpf_class(ref.d, 200)) + ": " + triple;
    if (a == 0)
        return s.outcome == Outcome::DivisionByZero ? std::string() : "a = 0 without DivisionByZero: " + triple;
    if (ref.sign < 0)
        return s.outcome == Outcome::NoRoots ? std::string() : "b^2 - 4ac < 0, yet roots or an error: " + triple;

    // A root within a few units of the largest double may go either way.
    const mpf_class largest = std::max(abs(ref.x1), abs(ref.x2));
    const mpf_class max(DBL_MAX, testing::kReferenceBits);
    const bool beyond = largest > max * (1 + std::ldexp(1.0, -50));
    const bool inside = largest < max * (1 - std::ldexp(1.0, -50));
    if (s.outcome == Outcome::Overflow) {
        if (!inside)
            return {};
        return "Overflow although the roots are " + testing::shown(ref.x1) + " and " + testing::shown(ref.x2) + ": "
               + triple;
    }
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
        if (!testing::shows15(got[i], *exact[i]))
            return which + " = " + shown(got[i]) + ", exact " + testing::shown(*exact[i]) + ": " + triple;
    }
    if (ref.sign == 0 && got[0] != got[1])
        return "b^2 - 4ac = 0, yet two roots " + shown(got[0]) + " and " + shown(got[1]) + ": " + triple;
    return {};
}

} // namespace

std::string checkRoots(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    double k[3] = {};
    switch (bytes.byte() % 3) {
    case 0: // any three doubles
        for (double& x : k)
            x = bytes.take<double>();
        break;
    case 1: // m * 2^e: whole numbers, exact roots, and every exponent
        for (double& x : k) {
            const auto m = bytes.take<std::int16_t>();
            x = std::ldexp(double(m), bytes.take<std::int16_t>() % 1100);
        }
        break;
    default: { // three answers as typed into the dialogs, one a line
        const QString text = QString::fromUtf8(bytes.rest());
        const QStringList answers = text.split(QLatin1Char('\n'));
        for (int i = 0; i < 3; ++i) {
            try {
                k[i] = forms::val(i < answers.size() ? answers[i] : QString());
            } catch (const forms::RuntimeError&) {
                return {}; // Val's overflow: Tolvek4 reports it before solving
            }
        }
    }
    }
    return judge(k[0], k[1], k[2]);
}

} // namespace fuzz
