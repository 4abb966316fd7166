// The root finder against roots worked out in 113-bit floating point, judged
// by the digits that Tolvek4 shows: 15 significant ones.

#include "fuzz/checks.h"
#include "fuzz/describe.h"

#include "forms/convert.h"
#include "forms/errors.h"
#include "quadratic/roots.h"

#include <QString>
#include <QStringList>

#include "tests/support/exact_roots.h"

#include <quadmath.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace fuzz {

namespace {

using testing::Quad;


// A number rounded to 15 significant digits: the digits as a whole number
// and the power of ten of the first one.
struct Digits15 {
    bool negative;
    long long mantissa; // 10^14 <= mantissa < 10^15
    int exponent;
};

Digits15 digits15(const char* scientific) // "-1.23456789012345e+05"
{
    Digits15 d{scientific[0] == '-', 0, 0};
    const char* p = scientific + d.negative;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.mantissa = d.mantissa * 10 + (*p - '0');
    d.exponent = std::atoi(p + 1);
    return d;
}

// Whether x shows the same 15 digits as the exact root, or differs from them
// by one unit in the 15th digit (of the smaller of the two where a carry
// changed the exponent). Below the normal range a double has fewer digits
// than that; there x must lie within 4 units of the smallest subnormal.
bool close(double x, Quad exact)
{
    if (fabsq(exact) < DBL_MIN)
        return fabsq(Quad(x) - exact) <= 4 * Quad(DBL_TRUE_MIN);
    const CLocale c;
    char shown[64];
    char exactShown[64];
    std::snprintf(shown, sizeof shown, "%.14e", x);
    quadmath_snprintf(exactShown, sizeof exactShown, "%.14Qe", exact);
    const Digits15 p = digits15(shown);
    const Digits15 q = digits15(exactShown);
    if (p.negative != q.negative || std::abs(p.exponent - q.exponent) > 1)
        return false;
    if (p.exponent == q.exponent)
        return std::llabs(p.mantissa - q.mantissa) <= 1;
    const Digits15& high = p.exponent > q.exponent ? p : q;
    const Digits15& low = p.exponent > q.exponent ? q : p;
    return std::llabs(high.mantissa * 10 - low.mantissa) <= 1;
}

std::string shownQuad(Quad x)
{
    char text[64];
    quadmath_snprintf(text, sizeof text, "%.20Qe", x);
    return text;
}

std::string judge(double a, double b, double c)
{
    const std::string triple = "a = " + shown(a) + ", b = " + shown(b) + ", c = " + shown(c);
    std::optional<quadratic::Roots> roots;
    std::optional<forms::ErrorKind> error;
    try {
        roots = quadratic::solve(a, b, c);
    } catch (const forms::RuntimeError& e) {
        error = e.kind();
    }

    if (a == 0)
        return error == forms::ErrorKind::DivisionByZero ? std::string() : "a = 0 without DivisionByZero: " + triple;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return error == forms::ErrorKind::Overflow ? std::string() : "a coefficient not finite without Overflow: " + triple;
    const testing::ExactRoots ref = testing::exactRoots(a, b, c);
    if (ref.none)
        return error || roots ? "b^2 - 4ac < 0, yet roots or an error: " + triple : std::string();

    // A root within a few units of the largest double may go either way.
    const Quad largest = std::max(fabsq(ref.x1), fabsq(ref.x2));
    const bool beyond = largest > Quad(DBL_MAX) * (1 + ldexpq(1, -50));
    const bool inside = largest < Quad(DBL_MAX) * (1 - ldexpq(1, -50));
    if (error) {
        if (*error == forms::ErrorKind::Overflow && !inside)
            return {};
        return std::string("raised ") + forms::RuntimeError(*error).what() + " although the roots are "
               + shownQuad(ref.x1) + " and " + shownQuad(ref.x2) + ": " + triple;
    }
    if (!roots)
        return "no roots, but b^2 - 4ac >= 0: " + triple;
    if (beyond)
        return "a root beyond the double range without Overflow: " + triple;
    const double got[] = {roots->x1, roots->x2};
    const Quad exact[] = {ref.x1, ref.x2};
    for (int i = 0; i < 2; ++i) {
        const std::string which = i == 0 ? "x1" : "x2";
        if (!std::isfinite(got[i]))
            return which + " is not finite: " + triple;
        if (got[i] == 0 && std::signbit(got[i]))
            return which + " is -0: " + triple;
        if (!close(got[i], exact[i]))
            return which + " = " + shown(got[i]) + ", exact " + shownQuad(exact[i]) + ": " + triple;
    }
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
