// The dialogs are modal: while one is open, the program's window takes no
// click, no key and no close request, and closing the dialog itself counts as
// Cancel (a message box: as OK). In-process on Qt's xcb platform with a
// private X server, so that clicks and keys take the window system's path
// into Qt, and a close request is the window manager's WM_DELETE_WINDOW.

#include "quadratic/Tolvek4.h"
#include "sum/Tolvek3.h"
#include "tests/forms/widgets/window_manager.h"
#include "tests/support/controls.h"
#include "tests/support/expected.h"
#include "tests/support/modal.h"

#include "forms/errors.h"
#include "inspect/inspect.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

using testing::ModalScript;

namespace {

std::unique_ptr<testing::WindowManager> g_wm;

// Waits until `done` holds, processing events; false after two seconds.
template <typename Done>
bool settle(Done done)
{
    for (int i = 0; i < 200 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

// Asks the window manager to close `w`, as its close button does.
void closeByWindowManager(QWidget* w)
{
    g_wm->askToClose(w->winId());
}

// While `dialog` is open: a click on Command1 of `window`, Space and Enter
// into it, and a request to close it, all on the window system's path. Lists
// whatever got through: another dialog (which it then closes, so that a
// nested handler cannot wait for ever), a closed or hidden window.
QStringList assault(QWidget* window, QWidget* dialog)
{
    QStringList through;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != dialog && modal->isVisible()) {
            through << "a dialog " + modal->windowTitle();
            modal->close();
        }
    });
    guard.start(5);

    const bool shown = window->isVisible();
    QWindow* handle = window->windowHandle();
    if (auto* button = window->findChild<QPushButton*>(QStringLiteral("Command1"))) {
        QTest::mouseClick(handle, Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
        QTest::keyClick(handle, Qt::Key_Space);
        QTest::keyClick(handle, Qt::Key_Return);
    }
    closeByWindowManager(window);
    QTest::qWait(300); // time for Qt to read the request and act on it
    if (window->isVisible() != shown)
        through << (shown ? "the window closed" : "the window shown");
    if (QApplication::activeModalWidget() != dialog || !dialog->isVisible())
        through << "the dialog went";
    return through;
}

// Types `text` into an input dialog's field.
void typeInto(QWidget* dialog, const QString& text)
{
    auto* field = dialog->findChild<QLineEdit*>();
    QVERIFY(field);
    QTest::keyClicks(field, text);
}

// Types `text` into an input dialog's field, then closes the dialog with the
// window manager's request.
ModalScript& typeThenClose(ModalScript& script, const QString& text)
{
    return script.then([text](QWidget* dialog) {
        typeInto(dialog, text);
        closeByWindowManager(dialog);
    });
}

// Each dialog of a press or of a start, attacked through the window, then
// answered by `answer`.
ModalScript& assaultThen(ModalScript& script, const forms::Form& form, QStringList& through,
                         std::function<void(QWidget*)> answer)
{
    return script.then([&form, &through, answer](QWidget* dialog) {
        through << assault(forms::inspect::window(form), dialog);
        answer(dialog);
    });
}

} // namespace

class TestModal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "expected Qt's xcb platform on a private X server: run through tests/support/xrun.py");
        forms::prepareApplication(Tolvek4::title);
        QApplication::setQuitOnLastWindowClosed(false);
        g_wm = std::make_unique<testing::WindowManager>();
    }
    void cleanupTestCase() { g_wm.reset(); }

    // Every dialog of a press, the report of the division by zero included,
    // shuts the window off; afterwards the same click, key and request reach it.
    void tolvek4WindowBlocked()
    {
        Tolvek4 form;
        forms::inspect::show(form);
        QWidget* window = forms::inspect::window(form);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QStringList through;
        ModalScript script;
        const auto typed = [](const char* text) { return [text](QWidget* dialog) { testing::answer(dialog, text); }; };
        assaultThen(script, form, through, typed("0"));
        assaultThen(script, form, through, typed("2"));
        assaultThen(script, form, through, typed("1"));
        assaultThen(script, form, through, [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        QTest::mouseClick(testing::control<QPushButton>(form, "Command1"), Qt::LeftButton);
        QVERIFY(settle([&] { return script.done(); }));

        QCOMPARE(through, QStringList());
        QCOMPARE(script.seen().size(), 4);
        QCOMPARE(script.seen()[3].text, testing::expected::report("DivisionByZero"));
        QVERIFY(window->isVisible());

        // With no dialog open, the window takes the same click, key and request.
        ModalScript byClick;
        byClick.answer("1").answer("-3").answer("2");
        auto* command1 = testing::control<QPushButton>(form, "Command1");
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          command1->mapTo(window, command1->rect().center()));
        QVERIFY(settle([&] { return byClick.done(); }));
        QCOMPARE(form.Text1.text(), "x1= 1;   x2= 2");
        ModalScript byKey;
        byKey.answer("1").answer("0").answer("-4");
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
        QVERIFY(settle([&] { return byKey.done(); }));
        QCOMPARE(form.Text1.text(), "x1=-2;   x2= 2");
        closeByWindowManager(window);
        QVERIFY(settle([&] { return !window->isVisible(); }));
    }

    // Closing an input dialog is Cancel: what was typed is dropped and the
    // coefficient is 0. Here b and c are typed and then closed: x^2 = 0.
    void tolvek4ClosingIsCancel()
    {
        Tolvek4 form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowExposed(forms::inspect::window(form)));
        ModalScript script;
        script.answer("1");
        typeThenClose(script, "5");
        typeThenClose(script, "-4");
        QTest::mouseClick(testing::control<QPushButton>(form, "Command1"), Qt::LeftButton);
        QVERIFY(settle([&] { return script.done(); }));
        QCOMPARE(script.seen().size(), 3);
        QCOMPARE(form.Text1.text(), "x1= 0;   x2= 0");
        QVERIFY(forms::inspect::window(form)->isVisible());
    }

    // Closing the report of a run-time error is its OK: the report goes, the
    // window stays and takes the next press.
    void tolvek4ClosingTheReport()
    {
        Tolvek4 form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowExposed(forms::inspect::window(form)));
        ModalScript script;
        typeThenClose(script, "2"); // a = 0 after all
        script.answer("1").answer("1");
        script.then(closeByWindowManager);
        QTest::mouseClick(testing::control<QPushButton>(form, "Command1"), Qt::LeftButton);
        QVERIFY(settle([&] { return script.done(); }));
        QCOMPARE(script.seen().size(), 4);
        QCOMPARE(script.seen()[3].title, "Tolvek4");
        QCOMPARE(script.seen()[3].buttons, QStringList{"OK"});
        QVERIFY(forms::inspect::window(form)->isVisible());

        ModalScript next;
        next.answer("2").answer("-1").answer("-1");
        QTest::mouseClick(testing::control<QPushButton>(form, "Command1"), Qt::LeftButton);
        QVERIFY(settle([&] { return next.done(); }));
        QCOMPARE(form.Text1.text(), "x1=-.5;   x2= 1");
    }

    // Tolvek3's dialogs come before its window: a close request for the
    // window meanwhile changes nothing, closing either input dialog is
    // Cancel, and closing the message box is OK, after which the window shows.
    void tolvek3Closing()
    {
        QStringList through;
        Tolvek3 form;
        ModalScript script;
        const auto closeTyped = [](const char* text) {
            return [text](QWidget* dialog) {
                typeInto(dialog, text);
                closeByWindowManager(dialog);
            };
        };
        assaultThen(script, form, through, closeTyped("2"));
        assaultThen(script, form, through, closeTyped("3"));
        assaultThen(script, form, through, closeByWindowManager);
        forms::inspect::show(form);
        QVERIFY(settle([&] { return script.done(); }));

        QCOMPARE(through, QStringList());
        QCOMPARE(script.seen().size(), 3);
        QCOMPARE(script.seen()[2].text, "Сумма  0+ 0= 0");
        for (const testing::SeenDialog& d : script.seen())
            QCOMPARE(d.visibleWindows, QStringList());
        QVERIFY(forms::inspect::window(form)->isVisible());
    }

    // The report of the overflow, closed by the window manager, counts as
    // OK: the window is shown as after the sum.
    void tolvek3ClosingTheReport()
    {
        ModalScript script;
        script.answer("3e38").answer("3e38").then(closeByWindowManager);
        Tolvek3 form;
        forms::inspect::show(form);
        QVERIFY(settle([&] { return script.done(); }));
        QCOMPARE(script.seen().size(), 3);
        QCOMPARE(script.seen()[2].title, "Tolvek3");
        QVERIFY(forms::inspect::window(form)->isVisible());
        closeByWindowManager(forms::inspect::window(form));
        QVERIFY(settle([&] { return !forms::inspect::window(form)->isVisible(); }));
    }

    // A dialog that a script failed to answer would hold the test for ever:
    // after ten seconds any dialog still open is rejected, and the test fails.
    void init()
    {
        m_leftOpen = false;
        m_rescue = std::make_unique<QTimer>();
        QObject::connect(m_rescue.get(), &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_leftOpen = true;
                modal->close();
            }
        });
        QTimer::singleShot(10'000, m_rescue.get(), [this] { m_rescue->start(50); });
    }
    void cleanup()
    {
        m_rescue.reset();
        QVERIFY2(!m_leftOpen, "a dialog was left open");
        testing::verifyNothingLeft();
    }

private:
    std::unique_ptr<QTimer> m_rescue;
    bool m_leftOpen = false;
};

// On the private X server that ctest's runner starts (DISPLAY x11 in
// tests/forms/widgets/CMakeLists.txt), with Qt's xcb platform.
QTEST_MAIN(TestModal)

#include "test_modal.moc"
