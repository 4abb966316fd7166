// Hostile answers through the real dialogs of Tolvek3 and Tolvek4, in-process
// on the offscreen platform: a megabyte, control characters, an embedded NUL,
// right-to-left text, emoji, Tajik letters, "1e99999", "-0" and a thousand
// digits. Each answer is pasted as a user would paste it, of which the field
// takes its first 32767 units, and gives a value or the runtime's Tajik error
// report; the program then goes on. The time the
// program's own work took is printed, not judged.

#include "quadratic/Tolvek4.h"
#include "sum/Tolvek3.h"
#include "tests/forms/widgets/hostile.h"

#include "tests/support/controls.h"

#include "inspect/inspect.h"

#include <QPushButton>
#include <QTest>

using forms::ErrorKind;
using testing::kFieldLength;
using testing::kMegabyte;
using testing::ModalScript;
using testing::ofBytes;
using testing::paste;
using testing::pressOk;
using testing::report;
using testing::ResponseTimer;

namespace {

const QString kNul = QString(QChar(u'\0'));
const QString kDigits1000 = "1" + QString("0").repeated(999); // 1E+999
const QString kThirds1000 = "0." + QString("3").repeated(1000);

// The answers that both programs get, each with the number Val finds in it
// (as Str writes it), or the error it raises.
struct Answer {
    const char* name;
    QString text;
    QString number; // Str of the value; empty when reading it raises Overflow
    QString single; // Str of the value stored as a single
};

std::vector<Answer> answers()
{
    return {
        {"a megabyte of digits", ofBytes("7", kMegabyte), {}, {}},
        {"a number, then a megabyte of letters", "5" + ofBytes("x", kMegabyte - 1), " 5", " 5"},
        {"blanks to the field's end, then a number", QString(kFieldLength - 1, u' ') + "8", " 8", " 8"},
        {"a megabyte of blanks, then a number past the field's end", ofBytes(" ", kMegabyte - 1) + "8", " 0", " 0"},
        {"700 KB of right-to-left marks and digits", QStringLiteral("\u200f1").repeated(180000), " 0", " 0"},
        {"a megabyte of Tajik letters", ofBytes("ҳ", kMegabyte), " 0", " 0"},
        {"a megabyte of emoji after a number", "3" + ofBytes("\U0001F600", kMegabyte - 4), " 3", " 3"},
        {"control characters before a number",
         "\x01\x02\x1b\x7f"
         "4",
         " 0", " 0"},
        {"a bell after a number", "4\a", " 4", " 4"},
        {"tab and line break inside the number", "1\t2\n3", " 123", " 123"},
        {"embedded NUL", "12" + kNul + "34", " 12", " 12"},
        {"NUL first", kNul + "9", " 0", " 0"},
        {"right-to-left mark first",
         "\u200F"
         "6",
         " 0", " 0"},
        {"right-to-left override inside",
         "5\u202E"
         "3",
         " 5", " 5"},
        {"Hebrew, then a number", "שלום 2", " 0", " 0"},
        {"Arabic-Indic digits", "\u0661\u0662", " 0", " 0"},
        {"emoji", "\U0001F600", " 0", " 0"},
        {"emoji after a number",
         "3\U0001F600"
         "4",
         " 3", " 3"},
        {"family emoji with joiners", "\U0001F468\u200D\U0001F469\u200D\U0001F467", " 0", " 0"},
        {"Tajik letters", "ҳҷқғӯӣ", " 0", " 0"},
        {"a number, then a Tajik word", "12 ҳазор", " 12", " 12"},
        {"1e99999", "1e99999", {}, {}},
        {"-1e99999", "-1e99999", {}, {}},
        {"-0", "-0", " 0", " 0"},
        {"a thousand digits", kDigits1000, {}, {}},
        {"a thousand digits after the point", kThirds1000, " .333333333333333", " .3333333"},
        {"a thousand nines after the point", "0." + QString("9").repeated(1000), " 1", " 1"},
        {"a thousand zeros before a digit", QString("0").repeated(1000) + "5", " 5", " 5"},
    };
}

// The time the program takes over an answer is printed, not judged: a hang
// still ends at the test's timeout, and the figures belong to the benchmarks.
void noteTime(qint64 ms)
{
    qInfo("the program's own work: %lld ms", static_cast<long long>(ms));
}

QStringList visibleTopLevels()
{
    QStringList titles;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            titles << w->windowTitle();
    return titles;
}

} // namespace

class TestHostileInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication(Tolvek3::title); }

    // Tolvek3 with the hostile answer first and 2 second: the message, or
    // the report of the overflow; either way the window is shown afterwards.
    void tolvek3_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("single");
        for (const Answer& a : answers())
            // clang-format off
            QTest::newRow(a.name) << a.text << a.number << a.single;
        // clang-format on
    }
    void tolvek3()
    {
        QFETCH(QString, answer);
        QFETCH(QString, number);
        QFETCH(QString, single);
        const bool overflow = number.isEmpty();
        ModalScript script;
        QStringList held;
        ResponseTimer timer;
        paste(script, answer, &held, &timer, true);
        if (!overflow)
            paste(script, "-0", &held, &timer);
        pressOk(script, &timer);

        Tolvek3 form;
        forms::inspect::show(form);
        const qint64 elapsed = timer.milliseconds();

        QVERIFY2(held.value(0) == testing::fieldHolds(answer),
                 qPrintable(QStringLiteral("the field held %1 units").arg(held.value(0).size())));
        const testing::SeenDialog& shown = script.seen().back();
        if (overflow) {
            // Val raised it for the first answer: the handler was abandoned
            // before the second dialog.
            QCOMPARE(script.seen().size(), 2);
            QCOMPARE(shown.title, "Tolvek3");
            QCOMPARE(shown.text, report(ErrorKind::Overflow));
            QVERIFY(form.msg.isEmpty());
        } else {
            // -0 is shown as 0, without its sign.
            QCOMPARE(script.seen().size(), 3);
            QCOMPARE(shown.title, testing::expected::text("Tolvek3", "message title"));
            QCOMPARE(shown.text, "Сумма " + number + "+ 0=" + single);
        }
        QCOMPARE(shown.buttons, QStringList{"OK"});
        noteTime(elapsed);
        QVERIFY(forms::inspect::window(form)->isVisible());
        QCOMPARE(visibleTopLevels(), QStringList{testing::expected::title("Tolvek3")});
    }

    // Tolvek4 with a = 1, the hostile answer as b, and c = 0: the roots are
    // -b and 0, or the report of Val's overflow. Then a second press with
    // ordinary answers still solves its equation.
    void tolvek4_data() { tolvek3_data(); }
    void tolvek4()
    {
        QFETCH(QString, answer);
        QFETCH(QString, number);
        Tolvek4 form;
        forms::inspect::show(form);
        auto* command1 = forms::inspect::window(form)->control("Command1");
        QVERIFY(command1);

        const bool overflow = number.isEmpty();
        ModalScript script;
        QStringList held;
        ResponseTimer timer;
        paste(script, "1", &held);
        paste(script, answer, &held, &timer, true);
        if (overflow)
            pressOk(script, &timer);
        else
            paste(script, "0", &held, &timer);
        QTest::mouseClick(command1, Qt::LeftButton);
        const qint64 elapsed = timer.milliseconds();

        QVERIFY2(held.value(1) == testing::fieldHolds(answer),
                 qPrintable(QStringLiteral("the field held %1 units").arg(held.value(1).size())));
        QCOMPARE(script.seen().size(), 3);
        if (overflow) {
            // Val raised it for b: the report takes the place of the third dialog.
            QCOMPARE(script.seen()[2].title, "Tolvek4");
            QCOMPARE(script.seen()[2].text, report(ErrorKind::Overflow));
            QCOMPARE(script.seen()[2].buttons, QStringList{"OK"});
            QCOMPARE(form.Text1.text(), "");
        } else {
            // The roots of x^2 + bx: -b and 0, in that order for b > 0.
            QCOMPARE(form.Text1.text(), number == " 0" ? "x1= 0;   x2= 0" : "x1=-" + number.mid(1) + ";   x2= 0");
        }
        noteTime(elapsed);
        QTRY_VERIFY(script.done());

        ModalScript again;
        again.answer("1").answer("-3").answer("2");
        QTest::mouseClick(command1, Qt::LeftButton);
        QCOMPARE(again.seen().size(), 3);
        QCOMPARE(form.Text1.text(), "x1= 1;   x2= 2");
        QVERIFY(forms::inspect::window(form)->isVisible());
    }

    // A hostile a of Tolvek4 that reads as 0: the division by 2a is
    // reported in Tajik and the window stays.
    void tolvek4ZeroA_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("a megabyte of Tajik letters") << ofBytes("ҳ", kMegabyte);
        QTest::newRow("right-to-left text") << QStringLiteral("שלום 2");
        QTest::newRow("emoji") << QStringLiteral("\U0001F600");
        QTest::newRow("-0") << QStringLiteral("-0");
        QTest::newRow("NUL first") << kNul + "1";
    }
    void tolvek4ZeroA()
    {
        QFETCH(QString, answer);
        Tolvek4 form;
        forms::inspect::show(form);
        ModalScript script;
        ResponseTimer timer;
        paste(script, answer, nullptr, &timer, true);
        paste(script, "1", nullptr, &timer);
        paste(script, "1");
        pressOk(script);
        QTest::mouseClick(forms::inspect::window(form)->control("Command1"), Qt::LeftButton);
        noteTime(timer.milliseconds());
        QCOMPARE(script.seen().size(), 4);
        QCOMPARE(script.seen()[3].title, "Tolvek4");
        QCOMPARE(script.seen()[3].text, report(ErrorKind::DivisionByZero));
        QCOMPARE(form.Text1.text(), "");
        QVERIFY(forms::inspect::window(form)->isVisible());
    }

    void cleanup() { testing::verifyNothingLeft(); }
};

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
