// What a press did, as screen readers are told it, in-process on the
// offscreen platform: each window's status line, a status bar that the screen
// shows nothing of, is the window's last accessible child and holds a
// notification named by the last press's result (forms/accessible/announcements.h,
// forms/accessible/window.h).
// That Orca speaks it as it shows, and when, is judged by tests/e2e/test_orca.py.

#include "tests/support/programs.h"

#include "accessible/announcements.h"
#include "widgets/list/rowmodel.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <functional>

using forms::ControlDescription;
using forms::Kind;
using forms::detail::FormWindow;

// What a press does to the window of the fixture.
using Press = std::function<void(FormWindow&)>;
Q_DECLARE_METATYPE(Press)

namespace {

// The notification of the window's status line, checked on the way there.
QAccessibleInterface* notice(QWidget* window)
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root || root->childCount() == 0)
        return nullptr;
    QAccessibleInterface* status = root->child(root->childCount() - 1);
    if (!status || status->role() != QAccessible::StatusBar || status->parent() != root
        || root->indexOfChild(status) != root->childCount() - 1 || status->childCount() != 1)
        return nullptr;
    QAccessibleInterface* n = status->child(0);
    if (!n || n->role() != QAccessible::Notification || n->parent() != status || status->indexOfChild(n) != 0)
        return nullptr;
    return n;
}

QString told(QWidget* window)
{
    QAccessibleInterface* n = notice(window);
    return n ? n->text(QAccessible::Name) : QStringLiteral("(no status line)");
}

ControlDescription control(const char* name, Kind kind, int top)
{
    return {name, kind, "", 100, top, 3000, 400, forms::kNoFont, 0};
}

// A window with a button, a text box and a list, and what a press did before.
struct Fixture {
    Fixture()
        : window({"F",
                  "F",
                  4000,
                  3000,
                  forms::kNoFont,
                  {control("B", Kind::CommandButton, 100), control("T", Kind::TextBox, 600),
                   control("L", Kind::ListBox, 1100)}})
    {
        auto owned = std::make_unique<forms::detail::Announcer>(window, nullptr);
        announcer = owned.get();
        window.setPrintWatcher(std::move(owned));
        window.show();
        window.activateWindow();
    }
    void press(const Press& what)
    {
        announcer->pressStarted();
        what(window);
        announcer->pressFinished();
    }
    FormWindow window;
    forms::detail::Announcer* announcer;
};

QLineEdit* textBox(FormWindow& w)
{
    return static_cast<QLineEdit*>(w.control("T"));
}
QListView* list(FormWindow& w)
{
    return static_cast<QListView*>(w.control("L"));
}
void addRows(FormWindow& w, const QStringList& rows)
{
    for (const QString& row : rows)
        static_cast<forms::detail::RowModel*>(list(w)->model())->append(row);
}

} // namespace

class TestAnnouncements : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication("Tolvek"); }
    void cleanup() { testing::verifyNothingLeft(); }

    // Each program's main action, as its user hears it: the first printed
    // row, the first row listed, the roots; Tolvek3's sum is a message box,
    // heard as it opens, and no press.
    void programs_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("result");
        // clang-format off
        QTest::newRow("Tolvek1") << "Tolvek1" << testing::expected::texts("Tolvek1", "lines").at(1).trimmed();
        QTest::newRow("Tolvek2") << "Tolvek2" << testing::expected::texts("Tolvek2", "rows").at(0).trimmed();
        QTest::newRow("Tolvek3") << "Tolvek3" << "";
        QTest::newRow("Tolvek4") << "Tolvek4" << "x1= 1;   x2= 2";
        // clang-format on
    }
    void programs()
    {
        QFETCH(QString, program);
        QFETCH(QString, result);
        auto form = programs::afterMainAction(programs::find(program));
        QWidget* window = forms::inspect::window(*form);
        QTRY_COMPARE(told(window), result);
        // Nothing on the screen: no extent, not showing, never the focus.
        QAccessibleInterface* n = notice(window);
        QVERIFY(n->rect().isEmpty() && n->parent()->rect().isEmpty());
        QVERIFY(n->state().invisible && !n->state().focusable && n->parent()->state().invisible);
        // The controls before it, as they were.
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        const auto widgets = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(root->childCount(), widgets.size() + 1);
        for (int i = 0; i + 1 < root->childCount(); ++i)
            QVERIFY(widgets.contains(root->child(i)->object()));
    }

    // What a press did, and what it is told as; `earlier` is done before it,
    // outside any press.
    void rules_data()
    {
        QTest::addColumn<Press>("earlier");
        QTest::addColumn<Press>("press");
        QTest::addColumn<QString>("result");
        const Press none = [](FormWindow&) {};
        // clang-format off
        QTest::newRow("nothing") << none << none << "";
        QTest::newRow("text set") << none << Press{[](FormWindow& w) { textBox(w)->setText("5"); }} << "5";
        QTest::newRow("the same text set again")
            << Press{[](FormWindow& w) { textBox(w)->setText("5"); }}
            << Press{[](FormWindow& w) {
                   textBox(w)->setText("");
                   textBox(w)->setText("5");
               }}
            << "5";
        QTest::newRow("text emptied") << Press{[](FormWindow& w) { textBox(w)->setText("5"); }}
                                      << Press{[](FormWindow& w) { textBox(w)->setText(""); }} << "";
        QTest::newRow("rows added: the first of them")
            << Press{[](FormWindow& w) { addRows(w, {"a", "b"}); }}
            << Press{[](FormWindow& w) { addRows(w, {"  c ", "d"}); }} << "c";
        QTest::newRow("rows added to the list that has the focus")
            << Press{[](FormWindow& w) { list(w)->setFocus(); }}
            << Press{[](FormWindow& w) { addRows(w, {"c"}); }} << "";
        QTest::newRow("printed after Cls: the first line not blank")
            << Press{[](FormWindow& w) { w.print("a", forms::PrintEnd::NewLine); }}
            << Press{[](FormWindow& w) {
                   w.clear();
                   w.newLine();
                   w.print("  ", forms::PrintEnd::NewLine);
                   w.print(" b", forms::PrintEnd::Semicolon);
                   w.print("c ", forms::PrintEnd::NewLine);
                   w.print("d", forms::PrintEnd::NewLine);
               }}
            << "bc";
        QTest::newRow("printed on the line it was on: the whole line")
            << Press{[](FormWindow& w) {
                   w.print("a", forms::PrintEnd::NewLine);
                   w.print("x", forms::PrintEnd::Semicolon);
               }}
            << Press{[](FormWindow& w) { w.print("y", forms::PrintEnd::NewLine); }} << "xy";
        QTest::newRow("only blanks printed")
            << none << Press{[](FormWindow& w) { w.print("   ", forms::PrintEnd::NewLine); }} << "";
        QTest::newRow("Cls alone") << Press{[](FormWindow& w) { w.print("a", forms::PrintEnd::NewLine); }}
                                   << Press{[](FormWindow& w) { w.clear(); }} << "";
        QTest::newRow("all at once: printed, text, rows")
            << none
            << Press{[](FormWindow& w) {
                   addRows(w, {"r"});
                   textBox(w)->setText("t");
                   w.print("p", forms::PrintEnd::NewLine);
               }}
            << "p. t. r";
        QTest::newRow("the window gone meanwhile (End)")
            << none
            << Press{[](FormWindow& w) {
                   textBox(w)->setText("5");
            // clang-format on
            w.hide();
        }} << "";
    }
    void rules()
    {
        QFETCH(Press, earlier);
        QFETCH(Press, press);
        QFETCH(QString, result);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        earlier(f.window);
        QCOMPARE(told(&f.window), QString()); // nothing told outside a press
        f.press(press);
        // The window is active, so what a press did is told as it ends.
        QCOMPARE(told(&f.window), result);
    }

    // Told again for the next press, also with the same result; a press
    // that did nothing leaves the last one as it was.
    void eachPressIsTold()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        const Press roots = [](FormWindow& w) {
            textBox(w)->setText("");
            textBox(w)->setText("x1= 1;   x2= 2");
        };
        f.press(roots);
        QCOMPARE(told(&f.window), "x1= 1;   x2= 2");
        f.press([](FormWindow& w) { textBox(w)->setText("Муодила хал надорад"); });
        QCOMPARE(told(&f.window), "Муодила хал надорад");
        f.press([](FormWindow&) {});
        QCOMPARE(told(&f.window), "Муодила хал надорад");
    }

    // A press whose window is not active as it ends (a dialog has just
    // closed) is told once the window is active again.
    void toldOnceTheWindowIsActive()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.press([](FormWindow& w) { textBox(w)->setText("5"); });
        QCOMPARE(told(&f.window), QString());
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Well before the wait for the window runs out (3 s).
        QTRY_COMPARE_WITH_TIMEOUT(told(&f.window), QStringLiteral("5"), 1000);
    }
};

QTEST_MAIN(TestAnnouncements)
#include "test_announcements.moc"
