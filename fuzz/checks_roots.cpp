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

#include <cmath>

namespace fuzz {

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
    return testing::judge(k[0], k[1], k[2]);
}

} // namespace fuzz
