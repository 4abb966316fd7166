// Tolvek3 in-process, on the offscreen platform: the real dialogs answered as
// a user would, and the window that follows.

#include "sum/Tolvek3.h"
#include "tests/support/controls.h"
#include "tests/support/expected.h"
#include "tests/support/modal.h"

#include "inspect/inspect.h"

#include <QTest>

using testing::ModalScript;
namespace expected = testing::expected;

class TestTolvek3 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication(Tolvek3::title); }

    void messages_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("two whole numbers") << "2" << "3" << "Сумма  2+ 3= 5";
        QTest::newRow("negative second number") << "1.5" << "-4" << "Сумма  1.5+-4=-2.5";
        QTest::newRow("no 0 before the point") << "0.5" << "0.25" << "Сумма  .5+ .25= .75";
        QTest::newRow("sum in single precision") << "1234567.8" << "0" << "Сумма  1234567.8+ 0= 1234568";
        QTest::newRow("decimal comma ends the number") << "1,5" << "2" << "Сумма  1+ 2= 3";
        QTest::newRow("letters after the number") << "12abc" << "abc" << "Сумма  12+ 0= 12";
        // clang-format on
    }
    void messages()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        ModalScript script;
        script.answer(first).answer(second).key(Qt::Key_Return);
        Tolvek3 form;
        forms::inspect::show(form);

        QCOMPARE(script.seen().size(), 3);
        const auto dialogs = expected::dialogs("Tolvek3");
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(script.seen()[i].title, dialogs[i].first);
            QCOMPARE(script.seen()[i].text, dialogs[i].second);
            QCOMPARE(script.seen()[i].buttons, expected::inputDialogButtons());
        }
        const testing::SeenDialog& box = script.seen()[2];
        QCOMPARE(box.title, expected::text("Tolvek3", "message title"));
        QCOMPARE(box.text, message);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(!box.hasIcon);
        QCOMPARE(form.msg, message);
        // No window of the program is shown before the message box closes.
        for (const testing::SeenDialog& d : script.seen())
            QVERIFY2(d.visibleWindows.isEmpty(), qPrintable(d.visibleWindows.join(", ")));
        QVERIFY(forms::inspect::window(form)->isVisible());
        QCOMPARE(forms::inspect::window(form)->windowTitle(), expected::title("Tolvek3"));
    }

    // Cancel, Escape and closing a dialog all give the empty text, which is 0;
    // the second dialog opens whatever the first returned, and any way of
    // closing the message box shows the window.
    void cancelled_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("closed") << 2;
    }
    void cancelled()
    {
        QFETCH(int, way);
        ModalScript script;
        for (int i = 0; i < 3; ++i) {
            if (way == 0 && i < 2)
                script.answer(QString()); // its Cancel button
            else if (way == 1)
                script.key(Qt::Key_Escape);
            else if (way == 2)
                script.close();
            else
                script.key(Qt::Key_Return);
        }
        Tolvek3 form;
        forms::inspect::show(form);
        QCOMPARE(script.seen().size(), 3);
        QCOMPARE(script.seen()[2].text, "Сумма  0+ 0= 0");
        QVERIFY(forms::inspect::window(form)->isVisible());
    }

    // A sum beyond the single range is reported; the window is then shown as
    // after a normal start, and no sum message appears.
    void overflowReported()
    {
        ModalScript script;
        script.answer("3e38").answer("3e38").key(Qt::Key_Return);
        Tolvek3 form;
        forms::inspect::show(form);
        QCOMPARE(script.seen().size(), 3);
        const testing::SeenDialog& report = script.seen()[2];
        QCOMPARE(report.title, "Tolvek3");
        QCOMPARE(report.text, expected::report("Overflow"));
        QCOMPARE(report.buttons, QStringList{"OK"});
        QVERIFY(report.visibleWindows.isEmpty());
        QVERIFY(form.msg.isEmpty());
        QVERIFY(forms::inspect::window(form)->isVisible());
    }

    void windowAfterTheMessage()
    {
        ModalScript script;
        script.key(Qt::Key_Escape).key(Qt::Key_Escape).key(Qt::Key_Return);
        Tolvek3 form;
        forms::inspect::show(form);
        QWidget* w = forms::inspect::window(form);
        QCOMPARE(w->size(), expected::client("Tolvek3"));
        QVERIFY(w->findChildren<QWidget*>().isEmpty());
        // Resizable: the desktop may give it another size.
        w->resize(700, 400);
        QCOMPARE(w->size(), QSize(700, 400));
    }

    void cleanup() { testing::verifyNothingLeft(); }
};

QTEST_MAIN(TestTolvek3)
#include "test_tolvek3.moc"
