// Tolvek4 in-process, on the offscreen platform: the window as described, and
// presses of its button answered through the real dialogs.

#include "quadratic/Tolvek4.h"
#include "tests/support/controls.h"
#include "tests/support/modal.h"

#include "forms/errors.h"
#include "inspect/inspect.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

using forms::ErrorKind;
using forms::Value;
using testing::ModalScript;

// Drives a Tolvek4 form end to end and compares what it shows and what it stores with texts from
// testing::expected and with worked equations. A test that presses the button first queues its
// answers in a ModalScript, then calls press(), which blocks while the script answers the dialogs.
// Afterwards the test reads the dialogs recorded by the script, the text of Text1 and the form's
// variables. The tests share no form: each builds its own, so they can run in any order.
Q_DECLARE_METATYPE(forms::ErrorKind)

namespace {

const QString kWindowTitle = testing::expected::title("Tolvek4");
const QString kCommand1 = testing::expected::text("Tolvek4", "buttons", "Command1");
const QString kLabel1 = testing::expected::text("Tolvek4", "labels", "Label1");
const QString kLabel2 = testing::expected::text("Tolvek4", "labels", "Label2");
const QString kNoSolution = testing::expected::text("Tolvek4", "no solution");
const QString kCancel; // a null answer: the dialog's Cancel button

using testing::control;

// Presses Command1 from the keyboard, as the focus is on it when the window
// is first shown; the handler runs, with its dialogs, before this returns.
void press(Tolvek4& form)
{
    // A QPushButton is clicked when Space is released, and keyClick sends both the press and the
    // release. The ModalScript has to be filled before this call, as the test function gets no
    // turn until the handler has finished.
    QTest::keyClick(control(form, "Command1"), Qt::Key_Space);
}

// A failed check returns from this helper only: the test is marked as failed, but its caller runs
// on. Both callers therefore compare the exact number of dialogs themselves first.
void checkInputDialogs(const ModalScript& script)
{
    const auto dialogs = testing::expected::dialogs("Tolvek4");
    // At least three, not exactly three: errors() comes here with the error report as a fourth
    // dialog. The check also keeps the indexing below in range.
    QVERIFY(script.seen().size() >= 3);
    for (int i = 0; i < 3; ++i) {
        const testing::SeenDialog& seen = script.seen()[i];
        QCOMPARE(seen.title, dialogs[i].first);
        QCOMPARE(seen.text, dialogs[i].second);
        QCOMPARE(seen.buttons, testing::expected::inputDialogButtons());
        QCOMPARE(seen.parentTitle, kWindowTitle);
    }
}

} // namespace

class TestTolvek4 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication(Tolvek4::title); }

    void window()
    {
        Tolvek4 form;
        forms::inspect::show(form);
        QWidget* w = forms::inspect::window(form);
        QCOMPARE(w->windowTitle(), kWindowTitle);
        QCOMPARE(w->size(), testing::expected::client("Tolvek4")); // 7080 x 5475 twips
        // No font of its own: the desktop's.
        testing::verifyControlFont(w);
        // Created in the order of the description, which is also their stacking.
        QStringList created;
        for (QObject* child : w->children())
            if (child->isWidgetType())
                created << child->objectName();
        QCOMPARE(created, QStringList({"Text1", "Command1", "Label2", "Label1"}));
    }

    void controls_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry"); // pixels: twips / 15
        // clang-format off
        QTest::newRow("Text1") << "QLineEdit" << "" << QRect(8, 184, 457, 41);
        QTest::newRow("Command1") << "QPushButton" << kCommand1 << QRect(104, 88, 297, 41);
        QTest::newRow("Label2") << "QLabel" << kLabel2 << QRect(160, 144, 153, 33);
        QTest::newRow("Label1") << "QLabel" << kLabel1 << QRect(24, 24, 425, 49);
        // clang-format on
    }
    void controls()
    {
        QFETCH(QString, widget);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        Tolvek4 form;
        forms::inspect::show(form);
        QWidget* w = control(form, QTest::currentDataTag());
        QCOMPARE(w->metaObject()->className(), widget);
        QCOMPARE(w->geometry(), geometry);
        testing::verifyStandIn(w, 13.5);
        if (auto* label = qobject_cast<QLabel*>(w))
            QCOMPARE(label->text(), caption);
        else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QCOMPARE(button->text(), caption);
            QVERIFY(!button->isDefault());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            QCOMPARE(edit->text(), caption);
            QVERIFY(!edit->isReadOnly());
        }
    }

    // The caption is wider than the label: it breaks at a blank onto a
    // second line, and both lines fit inside the label's box.
    void label1WrapsInsideItsBox()
    {
        Tolvek4 form;
        forms::inspect::show(form);
        auto* label = control<QLabel>(form, "Label1");
        QCOMPARE(label->text().size(), 80);
        QVERIFY(label->wordWrap());
        const QFontMetrics metrics(label->font());
        const int height = label->heightForWidth(label->width());
        QVERIFY2(height > metrics.height() && height <= label->height(),
                 qPrintable(QString("%1: needs %2 px for lines of %3 px; the caption is %4 px wide")
                                .arg(QFontInfo(label->font()).family())
                                .arg(height)
                                .arg(metrics.height())
                                .arg(metrics.horizontalAdvance(label->text()))));

        QTextLayout layout(label->text(), label->font());
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QList<QTextLine> lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            lines << line;
        }
        layout.endLayout();
        QCOMPARE(lines.size(), 2);
        const int end = lines[0].textStart() + lines[0].textLength();
        QCOMPARE(label->text().at(end - 1), QChar(' '));
        QVERIFY(label->text().at(end) != QChar(' '));
        QVERIFY(lines[0].naturalTextWidth() <= label->contentsRect().width());
    }

    void focusAndTabOrder()
    {
        Tolvek4 form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowActive(forms::inspect::window(form)));
        QCOMPARE(QApplication::focusWidget(), control(form, "Command1"));
        for (const char* next : {"Text1", "Command1", "Text1"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), "Command1");
    }

    // Every letter of every text the program shows is Cyrillic, but for the
    // Latin ones listed, in this order.
    void letters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("latin");

        Tolvek4 form;
        forms::inspect::show(form);
        const auto caption = [&](const char* name) {
            QWidget* w = control(form, name);
            if (auto* label = qobject_cast<QLabel*>(w))
                return label->text();
            return qobject_cast<QPushButton*>(w)->text();
        };
        // clang-format off
        QTest::newRow("window") << forms::inspect::window(form)->windowTitle() << kWindowTitle << "";
        QTest::newRow("Label1") << caption("Label1") << kLabel1 << "axbxc";
        QTest::newRow("Command1") << caption("Command1") << kCommand1 << "";
        QTest::newRow("Label2") << caption("Label2") << kLabel2 << "";

        ModalScript script;
        script.answer("1").answer("-3").answer("2").answer("1").answer("1").answer("1");
        press(form);
        const QString roots = form.Text1.text();
        press(form);
        const QString none = form.Text1.text();
        const auto dialogs = testing::expected::dialogs("Tolvek4");
        const QStringList promptLatin{"", "b", "c"}; // the first prompt's а is Cyrillic
        for (int i = 0; i < 3; ++i) {
            const testing::SeenDialog& seen = i < script.seen().size() ? script.seen()[i] : testing::SeenDialog();
            QTest::addRow("title %d", i + 1) << seen.title << dialogs[i].first << "";
            QTest::addRow("prompt %d", i + 1) << seen.text << dialogs[i].second << promptLatin[i];
        }
        QTest::newRow("roots") << roots << "x1= 1;   x2= 2" << "xx";
        QTest::newRow("no solution") << none << kNoSolution << "";
        // clang-format on
    }
    void letters()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QString, latin);
        QCOMPARE(text, expected);
        QString seenLatin;
        for (QChar ch : text) {
            if (!ch.isLetter())
                continue;
            if (ch.unicode() < 0x80)
                seenLatin += ch;
            else
                QVERIFY2(ch.script() == QChar::Script_Cyrillic,
                         qPrintable(QString("U+%1 in \"%2\"").arg(ch.unicode(), 4, 16, QChar('0')).arg(text)));
        }
        QCOMPARE(seenLatin, latin);
    }

    // A press: Text1 is emptied before the first dialog (here of what the
    // user typed into it), the three dialogs in turn, then the roots or the
    // message. d is b^2 - 4ac of the decimals kept in the variable, empty
    // when it is beyond the double range.
    void solves_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QVariant>("d");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("two roots") << "1" << "-3" << "2" << QVariant(1.0) << "x1= 1;   x2= 2";
        QTest::newRow("d = 0: equal roots") << "1" << "2" << "1" << QVariant(0.0) << "x1=-1;   x2=-1";
        QTest::newRow("d < 0") << "1" << "1" << "1" << QVariant(-3.0) << kNoSolution;
        QTest::newRow("no 0 before the point") << "2" << "-1" << "-1" << QVariant(9.0) << "x1=-.5;   x2= 1";
        QTest::newRow("fractions") << "2" << "-8" << "7.5" << QVariant(4.0) << "x1= 1.5;   x2= 2.5";
        QTest::newRow("15 digits") << "1" << "0" << "-2" << QVariant(8.0)
                                   << "x1=-1.4142135623731;   x2= 1.4142135623731";
        // The exact roots rounded: .961012293408168592..., 1.776819745345025099...
        QTest::newRow("15th digit rounded up") << "9" << "8" << "-16" << QVariant(640.0)
                                               << "x1=-1.84990118229706;   x2= .961012293408169";
        QTest::newRow("15th digit rounded up, x1 too") << "5" << "8" << "-30" << QVariant(664.0)
                                                       << "x1=-3.37681974534503;   x2= 1.77681974534503";
        QTest::newRow("a < 0: x1 the larger") << "-1" << "0" << "4" << QVariant(16.0) << "x1= 2;   x2=-2";
        QTest::newRow("zero roots, no minus") << "1" << "0" << "0" << QVariant(0.0) << "x1= 0;   x2= 0";
        QTest::newRow("c cancelled") << "1" << "-3" << kCancel << QVariant(9.0) << "x1= 0;   x2= 3";
        QTest::newRow("b cancelled") << "1" << kCancel << "-4" << QVariant(16.0) << "x1=-2;   x2= 2";
        QTest::newRow("decimal comma ends a") << "2,5" << "-3" << "1" << QVariant(1.0) << "x1= .5;   x2= 1";
        QTest::newRow("b not a number") << "1" << "abc" << "-1" << QVariant(4.0) << "x1=-1;   x2= 1";
        // x^2 + 1e8 x + 1: the small root keeps its digits.
        QTest::newRow("no cancellation") << "1" << "1e8" << "1" << QVariant(9999999999999996.0)
                                         << "x1=-100000000;   x2=-1E-08";
        // b^2 is beyond the double range, the roots are not.
        QTest::newRow("b^2 beyond the range") << "1" << "1e200" << "1" << QVariant() << "x1=-1E+200;   x2=-1E-200";
        QTest::newRow("4ac beyond the range") << "1e300" << "0" << "-1e300" << QVariant() << "x1=-1;   x2= 1";
        // The equation typed, not the doubles next to its decimals: b^2 - 4ac
        // of the decimals is 0, where that of their doubles is a little below
        // 0 or above it.
        QTest::newRow("(x + 5)^2 / 10") << "0.1" << "1" << "2.5" << QVariant(0.0) << "x1=-5;   x2=-5";
        QTest::newRow("(x - 0.3)^2") << "1" << "-0.6" << "0.09" << QVariant(0.0) << "x1= .3;   x2= .3";
        QTest::newRow("0.3 (x + 5)^2") << "0.3" << "3" << "7.5" << QVariant(0.0) << "x1=-5;   x2=-5";
        QTest::newRow("(x + 0.1)^2") << "1" << "0.2" << "0.01" << QVariant(0.0) << "x1=-.1;   x2=-.1";
        QTest::newRow("0.27 (x + 131416.67)^2") << "0.27" << "70965" << "4662991875" << QVariant(0.0)
                                                << "x1=-131416.666666667;   x2=-131416.666666667";
        // Near the double root, on either side of a zero b^2 - 4ac.
        QTest::newRow("near-double root, two roots") << "1" << "-0.6" << "0.0899999999999999" << QVariant(4e-16)
                                                     << "x1= .29999999;   x2= .30000001";
        QTest::newRow("near-double root, none") << "1" << "-0.6" << "0.0900000000000001" << QVariant(-4e-16)
                                                << kNoSolution;
        // clang-format on
    }
    void solves()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QVariant, d);
        QFETCH(QString, text);
        Tolvek4 form;
        forms::inspect::show(form);
        QTest::keyClicks(control(form, "Text1"), "x1= 7");
        QCOMPARE(form.Text1.text(), "x1= 7");

        QString atFirstDialog = "not asked";
        ModalScript script;
        script.then([&](QWidget* dialog) {
            atFirstDialog = form.Text1.text();
            testing::answer(dialog, a);
        });
        script.answer(b).answer(c);
        press(form);

        QCOMPARE(script.seen().size(), 3);
        checkInputDialogs(script);
        QCOMPARE(atFirstDialog, "");
        QCOMPARE(form.Text1.text(), text);
        QCOMPARE(control<QLineEdit>(form, "Text1")->text(), text);
        if (d.isValid()) {
            QCOMPARE(form.d.type(), Value::Type::Double);
            QCOMPARE(form.d.toDouble(), d.toDouble());
        } else {
            QVERIFY(form.d.isEmpty());
        }
        for (const Value* v : {&form.a, &form.b, &form.c})
            QCOMPARE(v->type(), Value::Type::Double);
        if (text != kNoSolution)
            QCOMPARE(form.x1.type(), Value::Type::Double);
    }

    // Presses do not build on each other; a press with no solution leaves
    // the roots of the one before in x1 and x2.
    void pressesInTurn()
    {
        Tolvek4 form;
        forms::inspect::show(form);
        ModalScript script;
        for (const char* typed : {"1", "-3", "2", "1", "1", "1", "2", "-1", "-1"})
            script.answer(typed);
        press(form);
        QCOMPARE(form.Text1.text(), "x1= 1;   x2= 2");
        press(form);
        QCOMPARE(form.Text1.text(), kNoSolution);
        QCOMPARE(form.x1.toDouble(), 1.0);
        QCOMPARE(form.x2, 2.0);
        press(form);
        QCOMPARE(form.Text1.text(), "x1=-.5;   x2= 1");
        QCOMPARE(script.seen().size(), 9);
        QVERIFY(script.done());
    }

    // A run-time error after the third dialog: reported under the program's
    // name, Text1 left empty, and the window keeps working.
    void errors_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<ErrorKind>("error");
        // clang-format off
        QTest::newRow("a typed 0") << "0" << "5" << "6" << ErrorKind::DivisionByZero;
        QTest::newRow("a cancelled") << kCancel << "5" << "6" << ErrorKind::DivisionByZero;
        QTest::newRow("a not a number") << "abc" << "1" << "1" << ErrorKind::DivisionByZero;
        QTest::newRow("a = 0, all cancelled") << kCancel << kCancel << kCancel << ErrorKind::DivisionByZero;
        // b^2 alone would overflow first; the division by 2a is what fails.
        QTest::newRow("a = 0, b^2 beyond the range") << "0" << "1e200" << "1" << ErrorKind::DivisionByZero;
        QTest::newRow("root beyond the range") << "1e-300" << "1e10" << "1" << ErrorKind::Overflow;
        // clang-format on
    }
    void errors()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(ErrorKind, error);
        Tolvek4 form;
        forms::inspect::show(form);
        QTest::keyClicks(control(form, "Text1"), "-1");
        ModalScript script;
        script.answer(a).answer(b).answer(c).key(Qt::Key_Return);
        script.answer("1").answer("-3").answer("2");
        press(form);

        QCOMPARE(script.seen().size(), 4);
        checkInputDialogs(script);
        const testing::SeenDialog& report = script.seen()[3];
        QCOMPARE(report.title, "Tolvek4");
        QCOMPARE(report.text, testing::expected::report(error));
        QCOMPARE(report.buttons, QStringList{"OK"});
        QCOMPARE(report.parentTitle, kWindowTitle);
        QCOMPARE(form.Text1.text(), "");
        QVERIFY(forms::inspect::window(form)->isVisible());

        press(form);
        QCOMPARE(script.seen().size(), 7);
        QCOMPARE(form.Text1.text(), "x1= 1;   x2= 2");
    }

    // Qt Test calls this after every test function and every data row, when the locals of the
    // test, its form and script among them, are already destroyed.
    void cleanup() { testing::verifyNothingLeft(); }
};

QTEST_MAIN(TestTolvek4)
#include "test_tolvek4.moc"
