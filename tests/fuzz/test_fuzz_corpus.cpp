// The fuzz checks over every input kept in fuzz/corpus: the seeds, and each
// input that once made a check fail. So a fault the fuzzers found stays found
// in every build, with the compiler and sanitizers of that build, also where
// there is no libFuzzer.

#include "fuzz/checks.h"

#include "forms/convert.h"
#include "forms/errors.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cfloat>
#include <cstring>
#include <string>

using Check = std::string (*)(const std::uint8_t*, std::size_t);
Q_DECLARE_METATYPE(Check)

namespace {

struct Target {
    const char* name;
    Check check;
};
const Target kTargets[] = {
    {"val", fuzz::checkVal},
    {"str", fuzz::checkStr},
    {"value", fuzz::checkValue},
    {"roots", fuzz::checkRoots},
};

QByteArray bytesOf(double x)
{
    QByteArray b(sizeof x, '\0');
    std::memcpy(b.data(), &x, sizeof x);
    return b;
}

QDir corpus(const char* target)
{
    return QDir(QStringLiteral(TOLVEK_FUZZ_CORPUS "/%1").arg(target));
}

} // namespace

class TestFuzzCorpus : public QObject {
    Q_OBJECT
private slots:
    void corpusPresent()
    {
        for (const Target& t : kTargets)
            QVERIFY2(corpus(t.name).entryList(QDir::Files).size() >= 5, t.name);
    }

    void inputs_data()
    {
        QTest::addColumn<Check>("check");
        QTest::addColumn<QByteArray>("input");
        for (const Target& t : kTargets) {
            const QDir dir = corpus(t.name);
            for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
                QFile f(dir.filePath(file));
                if (!f.open(QIODevice::ReadOnly))
                    qFatal("cannot read %s", qPrintable(f.fileName()));
                // clang-format off
                QTest::addRow("%s/%s", t.name, qPrintable(file)) << t.check << f.readAll();
                // clang-format on
            }
        }
    }
    void inputs()
    {
        QFETCH(Check, check);
        QFETCH(QByteArray, input);
        const std::string failure =
            check(reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size()));
        QVERIFY2(failure.empty(), failure.c_str());
    }

    // Inputs that once made a check fail, each with what it showed.
    void foundByFuzzing_data()
    {
        QTest::addColumn<Check>("check");
        QTest::addColumn<QByteArray>("input");
        // Str rounds the largest double up to 1.79769313486232E+308, which
        // is beyond the range: Val of that text is an overflow, not the
        // number back (the check had taken that for a fault).
        QTest::newRow("Val: the largest double") << Check(fuzz::checkVal) << QByteArray("1.7976931348623157e308");
        QTest::newRow("Str: the largest double") << Check(fuzz::checkStr) << bytesOf(DBL_MAX) + QByteArray(4, '\0');
    }
    void foundByFuzzing() { inputs(); }

    // What a user who types a shown root back into Tolvek4 would meet.
    void largestDoubleShownBeyondTheRange()
    {
        QCOMPARE(forms::str(DBL_MAX), " 1.79769313486232E+308");
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, forms::val(forms::str(DBL_MAX)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "test_fuzz_corpus.moc"
