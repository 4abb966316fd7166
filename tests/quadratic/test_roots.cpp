// The root finder: the worked examples to the bit, the digits that the
// textbook formula loses, the sign of the discriminant at its zero, extreme
// exponents, the errors, and a sweep over many triples against a reference
// computed with 113-bit floating point.

#include "quadratic/roots.h"

#include "forms/errors.h"

#include <QTest>

#include "tests/support/exact_roots.h"

#include <quadmath.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <random>

using forms::ErrorKind;
using forms::RuntimeError;

Q_DECLARE_METATYPE(forms::ErrorKind)

namespace {

using testing::Quad;

// A root may be this many units in the last place of a double away from the
// exact root: the longest chain in the code rounds four times (discriminant,
// square root, sum, quotient), about 3.5 ulps at worst. The target of 15
// significant digits allows 4.5 ulps at the least.
constexpr double kMaxUlps = 4;


// |x - exact| in units of the last place of a double at `exact`; below the
// normal range the unit is the subnormal spacing.
double ulpsOff(double x, Quad exact)
{
    const int e = exact == 0 ? DBL_MIN_EXP - 1 : std::max(ilogbq(exact), DBL_MIN_EXP - 1);
    return double(fabsq(Quad(x) - exact) / ldexpq(1, e - (DBL_MANT_DIG - 1)));
}

QByteArray show(double a, double b, double c)
{
    char text[160];
    std::snprintf(text, sizeof text, "a=%a b=%a c=%a (%.17g, %.17g, %.17g)", a, b, c, a, b, c);
    return text;
}

QByteArray show(const quadratic::Roots& roots)
{
    char text[80];
    std::snprintf(text, sizeof text, "x1=%.17g x2=%.17g", roots.x1, roots.x2);
    return text;
}

bool sameBits(double x, double y)
{
    return std::signbit(x) == std::signbit(y) && (x == y || (std::isnan(x) && std::isnan(y)));
}

// Everything a result must be, judged against the reference; the empty text
// when it is. `worst` collects the largest error seen, in ulps.
QByteArray judge(double a, double b, double c, double& worst)
{
    std::optional<quadratic::Roots> roots;
    std::optional<ErrorKind> error;
    try {
        roots = quadratic::solve(a, b, c);
    } catch (const RuntimeError& e) {
        error = e.kind();
    }
    const QByteArray triple = show(a, b, c);

    if (a == 0)
        return error == ErrorKind::DivisionByZero ? QByteArray() : "a = 0 without DivisionByZero: " + triple;
    const testing::ExactRoots ref = testing::exactRoots(a, b, c);
    if (ref.none) {
        if (error || roots)
            return "negative discriminant, yet roots or an error: " + triple;
        return {};
    }

    // A root within a few ulps of the largest double may go either way.
    const Quad largest = std::max(fabsq(ref.x1), fabsq(ref.x2));
    const bool beyond = largest > Quad(DBL_MAX) * (1 + ldexpq(1, -50));
    const bool inside = largest < Quad(DBL_MAX) * (1 - ldexpq(1, -50));
    if (error) {
        if (*error == ErrorKind::Overflow && !inside)
            return {};
        return "an error although the roots are doubles: " + triple;
    }
    if (!roots)
        return "no solution, but the discriminant is not negative: " + triple;
    if (beyond)
        return "a root beyond the range without Overflow: " + triple;
    for (const double x : {roots->x1, roots->x2}) {
        if (!std::isfinite(x))
            return "a root that is not finite: " + triple;
        if (x == 0 && std::signbit(x))
            return "a root of -0: " + triple;
    }
    const double off = std::max(ulpsOff(roots->x1, ref.x1), ulpsOff(roots->x2, ref.x2));
    worst = std::max(worst, off);
    if (off > kMaxUlps) {
        return QByteArray::number(off, 'f', 2) + " ulps off, " + show(*roots) + ": " + triple;
    }
    return {};
}

// Triples for the sweep, from a fixed seed. Doubles are built from raw bits
// (sign, exponent, 53-bit significand) so that every run and every standard
// library sees the same numbers.
class Triples {
public:
    double number(int minExp, int maxExp)
    {
        const double significand = double((m_bits() >> 11) | (std::uint64_t(1) << 52));
        const int e = minExp + int(m_bits() % std::uint64_t(maxExp - minExp + 1));
        const double x = std::ldexp(significand, e - 52); // below 2^-1022 it rounds to a subnormal
        return m_bits() & 1 ? -x : x;
    }
    double nudge(double x)
    {
        const int steps = int(m_bits() % 7) - 3;
        for (int i = 0; i < std::abs(steps); ++i)
            x = std::nextafter(x, steps > 0 ? HUGE_VAL : -HUGE_VAL);
        return x;
    }
    int small() { return int(m_bits() % 25) - 12; }
    bool coin() { return m_bits() & 1; }

private:
    std::mt19937_64 m_bits{0x5eed'7017'e64ull};
};

struct Triple {
    double a, b, c;
};

Triple next(Triples& t, int family)
{
    constexpr int lo = -1074, hi = 1023;
    switch (family) {
    case 0: // anywhere in the range
        return {t.number(lo, hi), t.number(lo, hi), t.number(lo, hi)};
    case 1: // ordinary sizes
        return {t.number(-30, 30), t.number(-30, 30), t.number(-30, 30)};
    case 2: { // c next to b^2 / 4a: the discriminant is 0 or a few ulps either side
        const double a = t.number(-400, 400), b = t.number(-300, 300);
        return {a, b, t.nudge(b * b / (4 * a))};
    }
    case 3: { // two roots close together: a(x - r)(x - s), rounded
        const double a = t.number(-100, 100), r = t.number(-100, 100);
        const double s = r * (1 + t.number(-60, -20));
        return {a, -a * (r + s), a * r * s};
    }
    case 4: { // b^2 far above 4ac
        const double a = t.number(-300, 300), c = t.number(-300, 300);
        const int mid = (std::ilogb(a) + std::ilogb(c)) / 2;
        return {a, t.number(mid + 10, std::min(mid + 700, hi)), c};
    }
    case 5: // subnormal coefficients
        return {t.number(lo, t.coin() ? -1023 : -800), t.number(lo, t.coin() ? -1023 : -800),
                t.number(lo, t.coin() ? -1023 : -800)};
    case 6: // small whole numbers: exact roots, zeros, a = 0
        return {double(t.small()), double(t.small()), double(t.small())};
    default: // b = 0 or c = 0
        if (t.coin())
            return {t.number(lo, hi), 0.0, t.number(lo, hi)};
        return {t.number(lo, hi), t.number(lo, hi), 0.0};
    }
}

} // namespace

class TestRoots : public QObject {
    Q_OBJECT
private slots:
    // Roots that are doubles come out as those doubles, in the right order,
    // with +0 for a zero root.
    void exact_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("x2");
        QTest::newRow("two roots") << 1.0 << -3.0 << 2.0 << 1.0 << 2.0;
        QTest::newRow("discriminant 0") << 1.0 << 2.0 << 1.0 << -1.0 << -1.0;
        QTest::newRow("root below 1") << 2.0 << -1.0 << -1.0 << -0.5 << 1.0;
        QTest::newRow("halves") << 2.0 << -8.0 << 7.5 << 1.5 << 2.5;
        QTest::newRow("b = 0: symmetric roots") << 1.0 << 0.0 << -2.0 << -std::numbers::sqrt2 << std::numbers::sqrt2;
        QTest::newRow("negative a: x1 is the larger") << -1.0 << 0.0 << 4.0 << 2.0 << -2.0;
        QTest::newRow("both roots 0 are +0") << 1.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("negative a, b = 0, c = 0") << -1.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("c = 0: x1 is 0") << 1.0 << -3.0 << 0.0 << 0.0 << 3.0;
        QTest::newRow("c = 0: x2 is 0") << 1.0 << 3.0 << 0.0 << -3.0 << 0.0;
        QTest::newRow("c = 0, negative a") << -1.0 << 3.0 << 0.0 << 3.0 << 0.0;
        // (x - 1)(x - (1 + 2^-51)): b*b rounds to 4c, so the textbook formula
        // finds one root 1 + 2^-52, between the two.
        QTest::newRow("roots one ulp apart") << 1.0 << -0x1.0000000000001p+1 << 0x1.0000000000002p+0 << 1.0
                                             << 0x1.0000000000002p+0;
        QTest::newRow("b^2 and 4ac overflow") << 0x1p+1000 << -0x1.8p+1001 << 0x1p+1001 << 1.0 << 2.0;
        QTest::newRow("b^2 and 4ac underflow") << 0x1p-1000 << -0x1.8p-999 << 0x1p-999 << 1.0 << 2.0;
        QTest::newRow("subnormal coefficients") << 0x1p-1074 << -0x3p-1074 << 0x2p-1074 << 1.0 << 2.0;
        QTest::newRow("largest coefficients") << DBL_MAX << 0.0 << -DBL_MAX << -1.0 << 1.0;
        QTest::newRow("root below the smallest double is +0") << 1e300 << 1e300 << 0x1p-1074 << -1.0 << 0.0;
    }
    void exact()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(double, x1);
        QFETCH(double, x2);
        const std::optional<quadratic::Roots> roots = quadratic::solve(a, b, c);
        QVERIFY(roots.has_value());
        QVERIFY2(sameBits(roots->x1, x1) && sameBits(roots->x2, x2),
                 show(*roots).constData());
    }

    // Roots that are not doubles, where the usual formula loses digits to
    // cancellation or to a square that leaves the range.
    void accurate_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::newRow("b^2 >> 4ac, b > 0") << 1.0 << 1e8 << 1.0;
        QTest::newRow("b^2 >> 4ac, b < 0") << 1.0 << -1e15 << 1.0;
        QTest::newRow("b^2 >> 4ac, small a and c") << 1e-10 << 1.0 << 1e-10;
        QTest::newRow("b^2 >> 4ac, negative a") << -3.0 << 1e20 << 7.0;
        QTest::newRow("square root of 2 over a") << 3.0 << 0.0 << -6.0;
        QTest::newRow("decimal digits") << 0.1 << -0.7 << 0.12;
        QTest::newRow("b^2 overflows") << 1e300 << -3e300 << 2e300;
        QTest::newRow("4ac overflows, b small") << 1e200 << 1.0 << -1e200;
        QTest::newRow("everything underflows") << 1e-300 << -3e-300 << 2e-300;
        QTest::newRow("a tiny, c huge") << 1e-300 << 1.0 << -1e300;
        QTest::newRow("a tiny, c huge, b = 0") << 1e-308 << 0.0 << -1e308;
        QTest::newRow("a huge, c tiny") << 1e300 << 1.0 << -1e-300;
        QTest::newRow("roots 1e300 and 1e-300") << 1.0 << -1e300 << 1.0;
        QTest::newRow("subnormal root") << 1.0 << 1.0 << 1e-320;
        QTest::newRow("subnormal a") << 4e-320 << -1e-300 << 1e-300;
        QTest::newRow("all three subnormal") << 3e-322 << 7e-323 << -1e-321;
    }
    void accurate()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        double worst = 0;
        const QByteArray failure = judge(a, b, c, worst);
        QVERIFY2(failure.isEmpty(), failure.constData());
        QVERIFY(quadratic::solve(a, b, c).has_value());
    }

    // "No solution" exactly when b^2 - 4ac of the given doubles is negative.
    // The decimal rows round to 0 when b*b and 4*a*c are each rounded first.
    void discriminantSign_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<bool>("solved");
        QTest::newRow("negative") << 1.0 << 1.0 << 1.0 << false;
        QTest::newRow("zero") << 0.25 << 1.0 << 1.0 << true;
        QTest::newRow("tiny positive, rounds to 0") << 0.3 << 3.0 << 7.5 << true;
        QTest::newRow("tiny negative, rounds to 0") << 0.1 << 1.0 << 2.5 << false;
        QTest::newRow("tiny positive, rounds to 0 (full digits)")
            << 0x1.be00000000000p+0 << -0x1.b792000000000p+1 << 0x1.b13bbab315cfcp+0 << true;
        QTest::newRow("tiny negative, rounds to 0 (full digits)")
            << 0x1.be00000000000p+0 << -0x1.b792000000000p+1 << 0x1.b13bbab315cfdp+0 << false;
        QTest::newRow("zero, b^2 not a double") << 0x1.0000000000001p-1 << 0x1.0000000000001p+0
                                                << 0x1.0000000000001p-1 << true;
        QTest::newRow("c one ulp larger, b^2 not a double") << 0x1.0000000000001p-1 << 0x1.0000000000001p+0
                                                          << 0x1.0000000000002p-1 << false;
        QTest::newRow("zero at huge exponents") << 0x1p+1000 << 0x1p+1001 << 0x1p+1000 << true;
        QTest::newRow("negative at tiny exponents") << 0x1p-1074 << 0x1p-1074 << 0x1p-1074 << false;
    }
    void discriminantSign()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(bool, solved);
        QCOMPARE(testing::exactRoots(a, b, c).none, !solved); // the row itself is right
        QCOMPARE(quadratic::solve(a, b, c).has_value(), solved);
        double worst = 0;
        const QByteArray failure = judge(a, b, c, worst);
        QVERIFY2(failure.isEmpty(), failure.constData());
    }

    void errors_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<ErrorKind>("kind");
        QTest::newRow("a = 0") << 0.0 << 2.0 << 1.0 << ErrorKind::DivisionByZero;
        QTest::newRow("a, b, c all 0") << 0.0 << 0.0 << 0.0 << ErrorKind::DivisionByZero;
        QTest::newRow("a = 0, b = 0") << 0.0 << 0.0 << 5.0 << ErrorKind::DivisionByZero;
        QTest::newRow("a = -0") << -0.0 << -3.0 << 0.0 << ErrorKind::DivisionByZero;
        QTest::newRow("a = 0, b infinite") << 0.0 << HUGE_VAL << 1.0 << ErrorKind::DivisionByZero;
        QTest::newRow("root near -1e600") << 1e-300 << 1e300 << 1.0 << ErrorKind::Overflow;
        QTest::newRow("roots near +-3e308") << 1e-310 << 0.0 << -1e308 << ErrorKind::Overflow;
        QTest::newRow("one root beyond, c = 0") << 0.5 << DBL_MAX << 0.0 << ErrorKind::Overflow;
        QTest::newRow("one root 4e308, the other 1e-100") << 1e-200 << -4e108 << 4e8 << ErrorKind::Overflow;
        QTest::newRow("infinite a") << HUGE_VAL << 1.0 << 1.0 << ErrorKind::Overflow;
        QTest::newRow("nan b") << 1.0 << std::nan("") << 1.0 << ErrorKind::Overflow;
        QTest::newRow("infinite c") << 1.0 << 1.0 << -HUGE_VAL << ErrorKind::Overflow;
    }
    void errors()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(ErrorKind, kind);
        try {
            quadratic::solve(a, b, c);
            QFAIL("no error");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.kind(), kind);
        }
    }

    // Every triple gives an error it should, "no solution" for an exactly
    // negative discriminant, or two finite roots within kMaxUlps.
    void sweep()
    {
        Triples triples;
        double worst = 0;
        for (int i = 0; i < 200'000; ++i) {
            const Triple t = next(triples, i % 8);
            const QByteArray failure = judge(t.a, t.b, t.c, worst);
            if (!failure.isEmpty())
                QFAIL(failure.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestRoots)
#include "test_roots.moc"
