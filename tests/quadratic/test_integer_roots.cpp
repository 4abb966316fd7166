// The root finder on every equation with whole coefficients a, b, c in
// [-30, 30] and a != 0 (223,260 of them), against the exact reference
// (decimal_roots.h): the decision, and both roots to the 15th digit as Str
// shows them. Built a second time for the quick suite with
// TOLVEK_TRIPLE_STRIDE: every 17th triple, which still meets every a, b and c.

#include "quadratic/roots.h"

#include <QTest>

#include "tests/quadratic/decimal_roots.h"

#include <string>

#ifndef TOLVEK_TRIPLE_STRIDE
#define TOLVEK_TRIPLE_STRIDE 1
#endif

class TestIntegerRoots : public QObject {
    Q_OBJECT
private slots:
    void integerTriples()
    {
        constexpr int kStride = TOLVEK_TRIPLE_STRIDE;
        int index = 0, judged = 0, wrong = 0;
        std::string first;
        for (int a = -30; a <= 30; ++a) {
            if (a == 0)
                continue;
            for (int b = -30; b <= 30; ++b) {
                for (int c = -30; c <= 30; ++c) {
                    if (index++ % kStride != 0)
                        continue;
                    ++judged;
                    const std::string failure = testing::judge(a, b, c);
                    if (!failure.empty() && wrong++ == 0)
                        first = failure;
                }
            }
        }
        QCOMPARE(index, 223'260);
        // All of them are counted, so that a fault shows how often it strikes.
        QVERIFY2(wrong == 0, qPrintable(QString("%1 of %2 triples wrong (%3 %), the first: %4")
                                            .arg(wrong)
                                            .arg(judged)
                                            .arg(100.0 * wrong / judged, 0, 'f', 2)
                                            .arg(QString::fromStdString(first))));
    }
};

QTEST_GUILESS_MAIN(TestIntegerRoots)
#include "test_integer_roots.moc"
