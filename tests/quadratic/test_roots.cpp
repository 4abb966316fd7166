// The root finder against the equation the user typed: each coefficient is
// the shortest decimal of its double, and the reference (decimal_roots.h)
// works with exact rationals and 1200-bit floats. Double roots of decimal
// equations, near-double roots on both sides of a zero discriminant, the
// worked examples, extreme exponents, the errors, the discriminant kept for
// the window, and sweeps over random doubles and random typed decimals.

#include "quadratic/roots.h"

#include "forms/convert.h"

#include <QTest>

#include "tests/quadratic/decimal_roots.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

using quadratic::Outcome;

Q_DECLARE_METATYPE(quadratic::Outcome)

namespace {

using testing::sameBits;

// A number as typed: the decimal digits * 10^exponent, read correctly
// rounded; with at most 15 digits its shortest decimal is what was typed.
double typed(long long digits, int exponent)
{
    return std::strtod((std::to_string(digits) + "e" + std::to_string(exponent)).c_str(), nullptr);
}

// What is wrong with solve(a, b, c) (decimal_roots.h); empty when nothing.
QByteArray judge(double a, double b, double c)
{
    return QByteArray::fromStdString(testing::judge(a, b, c));
}

// Random numbers from a fixed seed; doubles are built from raw bits so that
// every run and every standard library sees the same numbers.
class Random {
public:
    double number(int minExp, int maxExp)
    {
        const double significand = double((m_bits() >> 11) | (std::uint64_t(1) << 52));
        const int e = minExp + int(m_bits() % std::uint64_t(maxExp - minExp + 1));
        const double x = std::ldexp(significand, e - 52); // below 2^-1022 it rounds to a subnormal
        return m_bits() & 1 ? -x : x;
    }
    // A decimal as a user types it: 1 to 15 digits, a sign, a power of ten.
    double decimal(int minExp, int maxExp)
    {
        const int count = 1 + int(m_bits() % 15);
        long long digits = 0;
        for (int i = 0; i < count; ++i)
            digits = digits * 10 + int(m_bits() % 10);
        const int e = minExp + int(m_bits() % std::uint64_t(maxExp - minExp + 1));
        return typed(m_bits() & 1 ? -digits : digits, e);
    }
    long long below(long long n) { return (long long)(m_bits() % std::uint64_t(n)); }
    bool coin() { return m_bits() & 1; }

private:
    std::mt19937_64 m_bits{0x5eed'7017'e64ull};
};

struct Triple {
    double a, b, c;
};

// Random doubles: the families of the binary root finder, now judged as the
// decimals they show.
Triple doubles(Random& t, int family)
{
    constexpr int lo = -1074, hi = 1023;
    switch (family) {
    case 0: // anywhere in the range
        return {t.number(lo, hi), t.number(lo, hi), t.number(lo, hi)};
    case 1: // ordinary sizes
        return {t.number(-30, 30), t.number(-30, 30), t.number(-30, 30)};
    case 2: { // c next to b^2 / 4a
        const double a = t.number(-400, 400), b = t.number(-300, 300);
        return {a, b, b * b / (4 * a)};
    }
    case 3: { // b^2 far above 4ac
        const double a = t.number(-300, 300), c = t.number(-300, 300);
        const int mid = (std::ilogb(a) + std::ilogb(c)) / 2;
        return {a, t.number(mid + 10, std::min(mid + 700, hi)), c};
    }
    case 4: // subnormal coefficients
        return {t.number(lo, t.coin() ? -1023 : -800), t.number(lo, t.coin() ? -1023 : -800),
                t.number(lo, t.coin() ? -1023 : -800)};
    default: // b = 0 or c = 0
        if (t.coin())
            return {t.number(lo, hi), 0.0, t.number(lo, hi)};
        return {t.number(lo, hi), t.number(lo, hi), 0.0};
    }
}

// Sets the C library's numbers to a locale that writes a decimal comma, if
// one is installed, and puts back the one before when it goes.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        for (const char* name : {"tg_TJ.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
            m_found = std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',';
            if (m_found)
                return;
        }
        std::setlocale(LC_NUMERIC, m_previous.c_str());
    }
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
    bool found() const { return m_found; }

private:
    std::string m_previous;
    bool m_found = false;
};

// Random typed decimals of 1 to 15 digits.
Triple decimals(Random& t, int family)
{
    switch (family) {
    case 0: // as in a classroom
        return {t.decimal(-6, 3), t.decimal(-6, 3), t.decimal(-6, 3)};
    case 1: // any exponent a user can type
        return {t.decimal(-330, 300), t.decimal(-330, 300), t.decimal(-330, 300)};
    default: { // b^2 and 4ac close: a double root (p x + q)^2 with c moved by a unit or so
        const long long p = 1 + t.below(999), q = 1 + t.below(999);
        const int ep = -int(t.below(4)), eq = -int(t.below(4));
        const long long shift = t.below(5) - 2;
        // c = q^2 * 10^(2eq) with two more digits and `shift` in the last one
        return {typed(p * p, 2 * ep), typed(2 * p * q, ep + eq), typed(q * q * 100 + shift, 2 * eq - 2)};
    }
    }
}

// Roots at or next to halfway between two 15-digit decimals, which only the
// exact comparison settles: x (x - M) = 0 with M a 16-digit decimal ending in
// 5, exactly halfway, and a (x - M)(x - N) as doubles, M's neighbours.
Triple halfway(Random& t, int family)
{
    const long long digits = 100'000'000'000'000 + t.below(900'000'000'000'000);
    const int e = -320 + int(t.below(621));
    const double m = typed(digits * 10 + 5, e - 15);
    if (family == 0)
        return {1.0, -m, 0.0};
    const double n = typed((t.coin() ? 1 : -1) * (1 + t.below(99'999)), -20 + int(t.below(41)));
    const double a = t.coin() ? 1.0 : -3.0;
    return {a, -a * (m + n), a * m * n};
}

// A double next to a decimal of 16 digits or next to a midpoint of 17, a few
// steps either way: its shortest decimal has 16 or 17 digits, which the
// solver finds without std::to_chars; d = b^2 - 4ac of it must be the
// reference's, to the bit.
double nextToLongDecimal(Random& t)
{
    const long long digits = 1'000'000'000'000'000 + t.below(9'000'000'000'000'000);
    const bool midpoint = t.coin();
    double x = typed(midpoint ? digits / 10 * 10 + 5 : digits, -22 + int(t.below(38)));
    for (long long step = t.below(5) - 2; step != 0; step += step > 0 ? -1 : 1)
        x = std::nextafter(x, step > 0 ? HUGE_VAL : 0.0);
    return t.coin() ? -x : x;
}

} // namespace

class TestRoots : public QObject {
    Q_OBJECT
private slots:
    // The roots as doubles, to the bit: the worked examples, zero roots as
    // +0, and the decimal double roots that the doubles of 0.1, 0.3 and
    // 0.2 would turn into no roots or two roots.
    void exact_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("x2");
        // clang-format off
        QTest::newRow("two roots") << 1.0 << -3.0 << 2.0 << 1.0 << 2.0;
        QTest::newRow("discriminant 0") << 1.0 << 2.0 << 1.0 << -1.0 << -1.0;
        QTest::newRow("root below 1") << 2.0 << -1.0 << -1.0 << -0.5 << 1.0;
        QTest::newRow("halves") << 2.0 << -8.0 << 7.5 << 1.5 << 2.5;
        QTest::newRow("b = 0: sqrt(2) to 15 digits") << 1.0 << 0.0 << -2.0 << -1.4142135623731 << 1.4142135623731;
        QTest::newRow("negative a: x1 is the larger") << -1.0 << 0.0 << 4.0 << 2.0 << -2.0;
        QTest::newRow("both roots 0 are +0") << 1.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("negative a, b = 0, c = 0") << -1.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("c = 0: x1 is 0") << 1.0 << -3.0 << 0.0 << 0.0 << 3.0;
        QTest::newRow("c = 0: x2 is 0") << 1.0 << 3.0 << 0.0 << -3.0 << 0.0;
        QTest::newRow("c = 0, negative a") << -1.0 << 3.0 << 0.0 << 3.0 << 0.0;
        QTest::newRow("(x + 5)^2 / 10") << 0.1 << 1.0 << 2.5 << -5.0 << -5.0;
        QTest::newRow("(x - 0.3)^2") << 1.0 << -0.6 << 0.09 << 0.3 << 0.3;
        QTest::newRow("0.3 (x + 5)^2") << 0.3 << 3.0 << 7.5 << -5.0 << -5.0;
        QTest::newRow("(x + 0.1)^2") << 1.0 << 0.2 << 0.01 << -0.1 << -0.1;
        QTest::newRow("0.27 (x + 131416.67)^2") << 0.27 << 70965.0 << 4662991875.0 << -131416.666666667 << -131416.666666667;
        QTest::newRow("double root at 1e-300 coefficients") << 1e-300 << 2e-300 << 1e-300 << -1.0 << -1.0;
        QTest::newRow("subnormal a, double root") << 2.5e-310 << 1e-10 << 1e289 << -2e299 << -2e299;
        QTest::newRow("subnormal coefficients") << 0x1p-1074 << -0x3p-1074 << 0x2p-1074 << 1.0 << 2.0;
        QTest::newRow("largest coefficients") << DBL_MAX << 0.0 << -DBL_MAX << -1.0 << 1.0;
        QTest::newRow("root below the smallest double is +0") << 1e300 << 1e300 << 0x1p-1074 << -1.0 << 0.0;
        // -1/b = 2^-1022 less 0.23 of the subnormals' step: the nearest double is 2^-1022
        QTest::newRow("root just below the normal range") << 1.0 << -0x1p1022 << -1.0 << -DBL_MIN << 0x1p1022;
        // clang-format on
    }
    void exact()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(double, x1);
        QFETCH(double, x2);
        const quadratic::Solution s = quadratic::solve(a, b, c);
        QCOMPARE(s.outcome, Outcome::Roots);
        QVERIFY2(sameBits(s.roots.x1, x1) && sameBits(s.roots.x2, x2),
                 qPrintable(QString("x1=%1 x2=%2").arg(s.roots.x1, 0, 'g', 17).arg(s.roots.x2, 0, 'g', 17)));
        const QByteArray failure = judge(a, b, c);
        QVERIFY2(failure.isEmpty(), failure.constData());
    }

    // The roots as Tolvek4 shows them (Str): the exact root rounded to 15
    // digits, where the binary formula is one unit off in the 15th; exactly
    // halfway, to the even digit; roots that lie within 10^-28 of halfway
    // either side, which only the exact comparison tells; and a subnormal
    // root, which shows its double's digits.
    void shown_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<QString>("x1");
        QTest::addColumn<QString>("x2");
        // exact .961012293408168592, -1.849901182297057481
        // clang-format off
        QTest::newRow("9, 8, -16") << 9.0 << 8.0 << -16.0 << "-1.84990118229706" << " .961012293408169";
        // exact 1.776819745345025099, -3.376819745345025099
        QTest::newRow("5, 8, -30") << 5.0 << 8.0 << -30.0 << "-3.37681974534503" << " 1.77681974534503";
        QTest::newRow("halfway, down to even") << 1.0 << -1234567890123445.0 << 0.0 << " 0" << " 1.23456789012344E+15";
        QTest::newRow("halfway, up to even") << 1.0 << -1234567890123455.0 << 0.0 << " 0" << " 1.23456789012346E+15";
        QTest::newRow("halfway below 1, down to even") << 1.0 << -0.1234567890123445 << 0.0 << " 0" << " .123456789012344";
        // (x - 1.000000000000005)(x - 2)
        QTest::newRow("halfway, c != 0") << 1.0 << -3.000000000000005 << 2.00000000000001 << " 1" << " 2";
        // sqrt(1.00000000000001) = 1.000000000000004999999999999988
        QTest::newRow("1e-29 below halfway") << 1.0 << 0.0 << -1.00000000000001 << "-1" << " 1";
        // 1 / sqrt(0.99999999999999) = 1.000000000000005000000000000038
        QTest::newRow("4e-29 above halfway") << 0.99999999999999 << 0.0 << -1.0 << "-1.00000000000001" << " 1.00000000000001";
        // -c/b = -1.244381418793875e-268 exactly; the root is nearer 0 by a
        // relative 1e-510 (a c / b^2)
        QTest::newRow("halfway but for 1e-510") << -1.97942e25 << 8e292 << 9.955051350351e24 << " 4.04158793990159E+267"
                                                << "-1.24438141879387E-268";
        QTest::newRow("subnormal root") << 1.0 << -1e-320 << 0.0 << " 0" << " 9.99988867182683E-321";
        // clang-format on
    }
    void shown()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(QString, x1);
        QFETCH(QString, x2);
        const quadratic::Solution s = quadratic::solve(a, b, c);
        QCOMPARE(s.outcome, Outcome::Roots);
        QCOMPARE(forms::str(s.roots.x1), x1);
        QCOMPARE(forms::str(s.roots.x2), x2);
        const QByteArray failure = judge(a, b, c);
        QVERIFY2(failure.isEmpty(), failure.constData());
    }

    // "No solution" exactly when b^2 - 4ac of the decimals is negative, and
    // d as the window keeps it: the exact value rounded, or empty.
    void discriminant_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<int>("sign");
        QTest::addColumn<double>("d"); // NAN: empty
        // clang-format off
        QTest::newRow("negative") << 1.0 << 1.0 << 1.0 << -1 << -3.0;
        QTest::newRow("0 of decimals, negative of their doubles") << 0.1 << 1.0 << 2.5 << 0 << 0.0;
        QTest::newRow("0 of decimals, positive of their doubles") << 0.3 << 3.0 << 7.5 << 0 << 0.0;
        QTest::newRow("near-double root, above 0") << 1.0 << -0.6 << 0.0899999999999999 << 1 << 4e-16;
        QTest::newRow("near-double root, below 0") << 1.0 << -0.6 << 0.0900000000000001 << -1 << -4e-16;
        QTest::newRow("17 digits typed: the shortest decimal counts")
            << 1.0 << 2.0 << 1.0000000000000002 << -1 << -8e-16;
        // 1e16 - 4c = 2^53 + 1 and 2^53 + 3, halfway between two doubles: to even.
        QTest::newRow("halfway, down to even") << 1.0 << 1e8 << 248200186314751.75 << 1 << 9007199254740992.0;
        QTest::newRow("halfway, up to even") << 1.0 << 1e8 << 248200186314751.25 << 1 << 9007199254740996.0;
        QTest::newRow("b^2 beyond the range") << 1.0 << 1e200 << 1.0 << 1 << double(NAN);
        QTest::newRow("4ac beyond the range") << 1e300 << 0.0 << -1e300 << 1 << double(NAN);
        QTest::newRow("b^2 and 4ac beyond, d not") << 1e200 << 2e200 << 1e200 << 0 << 0.0;
        QTest::newRow("exponents 1e-320 and 1e308") << 1e-320 << 1.0 << 1e308 << 1 << 0.999999999996;
        QTest::newRow("1e308 against 1e-320, negative") << 1e308 << 1e-320 << 1e308 << -1 << double(NAN);
        QTest::newRow("below the smallest double") << 1.0 << 1e-200 << 0.0 << 1 << double(NAN);
        QTest::newRow("subnormal d") << 1.0 << 1e-160 << 0.0 << 1 << 1e-320;
        // clang-format on
    }
    void discriminant()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(int, sign);
        QFETCH(double, d);
        QCOMPARE(testing::decimalRoots(a, b, c).sign, sign); // the row itself is right
        const quadratic::Solution s = quadratic::solve(a, b, c);
        QCOMPARE(s.outcome == Outcome::NoRoots, sign < 0);
        if (std::isnan(d)) {
            QVERIFY(!s.discriminant.has_value());
        } else {
            QVERIFY(s.discriminant.has_value());
            QVERIFY2(sameBits(*s.discriminant, d), QByteArray::number(*s.discriminant, 'g', 17).constData());
        }
        const QByteArray failure = judge(a, b, c);
        QVERIFY2(failure.isEmpty(), failure.constData());
    }

    // Roots that are not doubles, where the textbook formula loses digits to
    // cancellation, to a square that leaves the range, or to a subnormal.
    void accurate_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::newRow("b^2 >> 4ac, b > 0") << 1.0 << 1e8 << 1.0;
        QTest::newRow("b^2 >> 4ac, b < 0") << 1.0 << -1e15 << 1.0;
        QTest::newRow("b^2 >> 4ac, small a and c") << 1e-10 << 1.0 << 1e-10;
        QTest::newRow("b^2 >> 4ac, negative a") << -3.0 << 1e20 << 7.0;
        QTest::newRow("near-double roots 0.3 -+ 1e-8") << 1.0 << -0.6 << 0.0899999999999999;
        QTest::newRow("c of 17 digits, roots 1e-8 apart") << 0.3 << -0.6 << 0.29999999999999993;
        QTest::newRow("decimal digits") << 0.1 << -0.7 << 0.12;
        QTest::newRow("b^2 overflows") << 1e300 << -3e300 << 2e300;
        QTest::newRow("4ac overflows, b small") << 1e200 << 1.0 << -1e200;
        QTest::newRow("everything underflows") << 1e-300 << -3e-300 << 2e-300;
        QTest::newRow("a tiny, c huge") << 1e-300 << 1.0 << -1e300;
        QTest::newRow("a tiny, c huge, b = 0") << 1e-308 << 0.0 << -1e308;
        QTest::newRow("a huge, c tiny") << 1e300 << 1.0 << -1e-300;
        QTest::newRow("roots 1e300 and 1e-300") << 1.0 << -1e300 << 1.0;
        QTest::newRow("a = 1e-320") << 1e-320 << 1e-15 << -1e-10;
        QTest::newRow("a = 1e308, c = -1e-320") << 1e308 << 1e-100 << -1e-320;
        QTest::newRow("subnormal root") << 1.0 << 1.0 << 1e-320;
        QTest::newRow("subnormal a") << 4e-320 << -1e-300 << 1e-300;
        QTest::newRow("all three subnormal") << 3e-322 << 7e-323 << -1e-321;
        QTest::newRow("a subnormal, b = 0") << 1e-320 << 0.0 << -1e-300;
    }
    void accurate()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QCOMPARE(quadratic::solve(a, b, c).outcome, Outcome::Roots);
        const QByteArray failure = judge(a, b, c);
        QVERIFY2(failure.isEmpty(), failure.constData());
    }

    void errors_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("a = 0") << 0.0 << 2.0 << 1.0 << Outcome::DivisionByZero;
        QTest::newRow("a, b, c all 0") << 0.0 << 0.0 << 0.0 << Outcome::DivisionByZero;
        QTest::newRow("a = 0, b = 0") << 0.0 << 0.0 << 5.0 << Outcome::DivisionByZero;
        QTest::newRow("a = -0") << -0.0 << -3.0 << 0.0 << Outcome::DivisionByZero;
        QTest::newRow("a = 0, b^2 beyond the range") << 0.0 << 1e200 << 1.0 << Outcome::DivisionByZero;
        QTest::newRow("root near -1e600") << 1e-300 << 1e300 << 1.0 << Outcome::Overflow;
        QTest::newRow("roots near +-3e308") << 1e-310 << 0.0 << -1e308 << Outcome::Overflow;
        QTest::newRow("one root beyond, c = 0") << 0.5 << DBL_MAX << 0.0 << Outcome::Overflow;
        QTest::newRow("one root 4e308, the other 1e-100") << 1e-200 << -4e108 << 4e8 << Outcome::Overflow;
        QTest::newRow("double root beyond") << 2.5e-320 << 1e-10 << 1e299 << Outcome::Overflow;
        QTest::newRow("infinite a") << HUGE_VAL << 1.0 << 1.0 << Outcome::Overflow;
        QTest::newRow("nan b") << 1.0 << std::nan("") << 1.0 << Outcome::Overflow;
        QTest::newRow("infinite c") << 1.0 << 1.0 << -HUGE_VAL << Outcome::Overflow;
    }
    void errors()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(Outcome, outcome);
        QCOMPARE(quadratic::solve(a, b, c).outcome, outcome);
        const QByteArray failure = judge(a, b, c);
        QVERIFY2(failure.isEmpty(), failure.constData());
    }

    // (p x + q)^2 * s with p and q of one to three decimals and s a decimal
    // factor: b^2 - 4ac is exactly 0, and both roots are -q/p.
    void doubleRoots()
    {
        for (const long long p : {1, 3, 7, 12, 25, 99, 123, 777, 999}) {
            for (const long long q : {1, 2, 5, 9, 11, 64, 250, 333, 998}) {
                for (const int ep : {0, -1, -2, -3}) {
                    for (const int eq : {0, -1, -3}) {
                        for (const auto& [s, es] :
                             {std::pair{1LL, 0}, {3LL, -1}, {7LL, 2}, {25LL, -30}, {125LL, 150}}) {
                            for (const long long sign : {1, -1}) {
                                const double a = typed(sign * s * p * p, es + 2 * ep);
                                const double b = typed(sign * 2 * s * p * q, es + ep + eq);
                                const double c = typed(sign * s * q * q, es + 2 * eq);
                                QCOMPARE(testing::decimalRoots(a, b, c).sign, 0);
                                const QByteArray failure = judge(a, b, c);
                                if (!failure.isEmpty())
                                    QFAIL(failure.constData());
                            }
                        }
                    }
                }
            }
        }
    }

    // Random doubles of every size, random typed decimals of 1 to 15 digits,
    // roots at or next to halfway, and coefficients whose shortest decimals
    // have 16 or 17 digits: each gives the error it should, "no
    // solution" exactly for a negative b^2 - 4ac of the decimals, or both
    // roots to 15 digits.
    void sweep_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("doubles") << 0;
        QTest::newRow("typed decimals") << 1;
        QTest::newRow("roots next to halfway") << 2;
        QTest::newRow("coefficients of 16 and 17 digits") << 3;
    }
    void sweep()
    {
        QFETCH(int, kind);
        Random random;
        for (int i = 0; i < 60'000; ++i) {
            const Triple t =
                kind == 0   ? doubles(random, i % 6)
                : kind == 1 ? decimals(random, i % 3)
                : kind == 2 ? halfway(random, i % 2)
                            : Triple{nextToLongDecimal(random), nextToLongDecimal(random), nextToLongDecimal(random)};
            const QByteArray failure = judge(t.a, t.b, t.c);
            if (!failure.isEmpty())
                QFAIL(failure.constData());
        }
    }

    // The reference writes and reads its digits itself: under a C locale
    // with a decimal comma, which a Qt application takes from the
    // environment, the judgements stay. Skipped where none is installed.
    void underDecimalCommaLocale()
    {
        const DecimalCommaLocale locale;
        if (!locale.found())
            QSKIP("no locale with a decimal comma is installed");
        Random random;
        for (int i = 0; i < 2'000; ++i) {
            for (const Triple& t : {decimals(random, i % 3), doubles(random, i % 6)}) {
                const QByteArray failure = judge(t.a, t.b, t.c);
                if (!failure.isEmpty())
                    QFAIL(failure.constData());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestRoots)
#include "test_roots.moc"
