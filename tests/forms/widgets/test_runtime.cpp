// The forms runtime in-process, on the offscreen platform: windows built from
// descriptions, focus, events, run-time error reports, dialogs, Print and Cls.

#include "forms/dialogs.h"
#include "inspect/inspect.h"
#include "tests/support/controls.h"
#include "tests/support/expected.h"
#include "tests/support/ink.h"
#include "tests/support/modal.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

using forms::Kind;
using forms::Value;
using testing::ModalScript;

using Raise = std::function<void()>;
Q_DECLARE_METATYPE(Raise)
Q_DECLARE_METATYPE(std::function<void(forms::ListBox&)>)

namespace {

// A window with one control of each kind, in an order unlike its tab order.
class Sample : public forms::Form {
public:
    static const char* const title;
    static const forms::FormDescription description;
    static const forms::Bindings<Sample> bindings;

    forms::TextBox Text1{*this, "Text1"};
    forms::ListBox List1{*this, "List1"};
    QStringList log;
    bool shownAtLoad = true;

    void formLoad()
    {
        shownAtLoad = forms::inspect::window(*this)->isVisible();
        log << "load";
    }
    void command1Click() { log << "click"; }
    void command2Click()
    {
        log << "before";
        Value big = Value::integer(300) * Value::integer(300); // 16-bit overflow
        log << "after";
        Text1.setText(big.toText());
    }
    void command3Click()
    {
        log << "end";
        forms::end();
    }
};

const char* const Sample::title = "Sample";
// clang-format off
const forms::FormDescription Sample::description{
    .name = "Sample", .caption = "Намуна", .clientWidth = 7200, .clientHeight = 4500,
    .font = forms::Font::sans(18),
    .controls = {
    //   name        kind                 caption        left   top width height  font                      tab
        {"Text1",    Kind::TextBox,       "",             120, 2760, 3000,  615, forms::Font::sans(13.5), 3},
        {"Command1", Kind::CommandButton, "Якум",        1560, 1320, 1500,  615, forms::kNoFont,          1},
        {"Label1",   Kind::Label,         "Сарлавҳа",     360,  360, 3000,  495, forms::Font::sans(13.5), 0},
        {"Command2", Kind::CommandButton, "Дуюм",        3300, 1320, 1500,  615, forms::kNoFont,          2},
        {"List1",    Kind::ListBox,       "",            4000, 2000, 3000, 2000, forms::Font::sans(18),   4},
        {"Command3", Kind::CommandButton, "Интихо",      5000,  120, 1500,  615, forms::kNoFont,          5},
    }};
// clang-format on
const forms::Bindings<Sample> Sample::bindings{
    {"Sample", forms::Event::Load, &Sample::formLoad},
    {"Command1", forms::Event::Click, &Sample::command1Click},
    {"Command2", forms::Event::Click, &Sample::command2Click},
    {"Command3", forms::Event::Click, &Sample::command3Click},
};

// One button whose handler throws what the test puts in `raise`.
class Thrower : public forms::Form {
public:
    static const char* const title;
    static const forms::FormDescription description;
    static const forms::Bindings<Thrower> bindings;

    std::function<void()> raise;
    int calls = 0;
    void command1Click()
    {
        ++calls;
        raise();
    }
};
const char* const Thrower::title = "Thrower";
// clang-format off
const forms::FormDescription Thrower::description{
    .name = "Thrower", .caption = "Партоб", .clientWidth = 3000, .clientHeight = 1500, .font = forms::kNoFont,
    .controls = {{"Command1", Kind::CommandButton, "Якум", 120, 120, 1500, 615, forms::kNoFont, 0}}};
// clang-format on
const forms::Bindings<Thrower> Thrower::bindings{{"Command1", forms::Event::Click, &Thrower::command1Click}};

// A list and one button whose handler does what the test puts in `press`.
class Lister : public forms::Form {
public:
    static const char* const title;
    static const forms::FormDescription description;
    static const forms::Bindings<Lister> bindings;

    forms::ListBox List1{*this, "List1"};
    std::function<void(forms::ListBox&)> press;
    void command1Click() { press(List1); }
};
const char* const Lister::title = "Lister";
// clang-format off
const forms::FormDescription Lister::description{
    .name = "Lister", .caption = "Рӯйхат", .clientWidth = 4000, .clientHeight = 3000, .font = forms::kNoFont,
    .controls = {{"List1", Kind::ListBox, "", 120, 120, 3000, 2000, forms::kNoFont, 1},
                 {"Command1", Kind::CommandButton, "Якум", 120, 2200, 1500, 615, forms::kNoFont, 0}}};
// clang-format on
const forms::Bindings<Lister> Lister::bindings{{"Command1", forms::Event::Click, &Lister::command1Click}};
using Press = std::function<void(forms::ListBox&)>;

// Windows whose handles do not match their description: a name it lacks, and
// a name of a control of another kind.
class MissingHandle : public Sample {
public:
    forms::TextBox Text9{*this, "Text9"};
};
class WrongKindHandle : public Sample {
public:
    forms::ListBox Command1{*this, "Command1"};
};

template <typename F>
QString startUpFailure()
{
    F form;
    try {
        forms::detail::startUp(form, F::title, F::description, forms::detail::eraseBindings<Sample>(form, F::bindings),
                               false);
    } catch (const std::logic_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

using testing::control;

} // namespace

class TestRuntime : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication(Sample::title); }

    void geometryInTwips()
    {
        Sample form;
        forms::inspect::show(form);
        QCOMPARE(forms::inspect::window(form)->windowTitle(), "Намуна");
        QCOMPARE(forms::inspect::window(form)->size(), QSize(480, 300));
        QCOMPARE(control(form, "Text1")->geometry(), QRect(8, 184, 200, 41));
        QCOMPARE(control(form, "Label1")->geometry(), QRect(24, 24, 200, 33));
        // Controls keep place and size when the window is resized.
        forms::inspect::window(form)->resize(900, 700);
        QCoreApplication::processEvents();
        QCOMPARE(control(form, "Text1")->geometry(), QRect(8, 184, 200, 41));
        forms::inspect::window(form)->resize(200, 100);
        QCoreApplication::processEvents();
        QCOMPARE(control(form, "List1")->geometry(), QRect(267, 133, 200, 133));
    }

    void fonts()
    {
        Sample form;
        forms::inspect::show(form);
        const QFont labelFont = control(form, "Label1")->font();
        testing::verifyStandIn(control(form, "Label1"), 13.5);
        testing::verifyStandIn(control(form, "List1"), 18);
        testing::verifyStandIn(forms::inspect::window(form), 18);
        // A control without a font of its own has the desktop's, not the window's.
        testing::verifyControlFont(control(form, "Command1"));
        // The stand-in face for "MS Sans Serif" draws Cyrillic and the Tajik letters.
        const QRawFont raw = QRawFont::fromFont(labelFont);
        QVERIFY2(raw.isValid(), qPrintable(QFontInfo(labelFont).family()));
        for (QChar c : QStringLiteral("АБВабвҒғӢӣҚқӮӯҲҳҶҷ"))
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QFontInfo(labelFont).family() + ": " + QString(c)));
    }

    void focusAndTabOrder()
    {
        Sample form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowActive(forms::inspect::window(form)));
        // The label (tab index 0) takes no focus: the focus starts on tab index 1.
        QCOMPARE(QApplication::focusWidget(), control(form, "Command1"));
        const QStringList order{"Command2", "Text1", "List1", "Command3", "Command1"};
        for (const QString& next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    void loadBeforeShownAndClicks()
    {
        Sample form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowActive(forms::inspect::window(form)));
        QCOMPARE(form.log, QStringList{"load"});
        QVERIFY(!form.shownAtLoad);
        auto* button = control<QPushButton>(form, "Command1");
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(form.log, QStringList({"load", "click", "click", "click", "click"}));
    }

    // A run-time error is reported in Tajik under the program's name; the
    // handler stops at the failing step and the window goes on working.
    void errorAbandonsTheHandler()
    {
        Sample form;
        forms::inspect::show(form);
        ModalScript script;
        script.key(Qt::Key_Return);
        control<QPushButton>(form, "Command2")->click();
        QCOMPARE(script.seen().size(), 1);
        QCOMPARE(script.seen()[0].title, "Sample");
        QCOMPARE(script.seen()[0].buttons, QStringList{"OK"});
        QCOMPARE(script.seen()[0].parentTitle, "Намуна");
        QCOMPARE(form.log, QStringList({"load", "before"}));
        QVERIFY(forms::inspect::window(form)->isVisible());
        control<QPushButton>(form, "Command1")->click();
        QCOMPARE(form.log.last(), "click");
    }

    // The rows a handler appends reach the list when it is done, or before a
    // dialog it opens, which shows them behind it; a run-time error keeps
    // them, a failure for memory drops them all.
    void handlersRows_data()
    {
        QTest::addColumn<Press>("press");
        QTest::addColumn<int>("rows");          // the list's rows after the press
        QTest::addColumn<QList<int>>("behind"); // the rows behind each dialog and report, in turn
        QTest::addColumn<QString>("report");    // the failure reported, if any
        QTest::addColumn<bool>("failShowing");  // memory runs out as the list is first told of new rows
        const auto two = [](forms::ListBox& list) {
            list.addItem("якум");
            list.addItem("дуюм");
        };
        using testing::expected::report;
        // clang-format off
        QTest::newRow("done") << Press(two) << 2 << QList<int>{} << "" << false;
        QTest::newRow("then a message box")
            << Press([two](forms::ListBox& list) {
                   two(list);
                   forms::msgBox("Паём", 0, "Сарлавҳа");
                   list.addItem("сеюм");
               })
            << 3 << QList<int>{2} << "" << false;
        // An answered input dialog stays shown behind the next one (keptdialog.h):
        // the rows appended between the two are behind the second.
        QTest::newRow("between two input dialogs")
            << Press([two](forms::ListBox& list) {
                   two(list);
                   forms::inputBox("Адад", "Сарлавҳа");
                   list.addItem("сеюм");
                   forms::inputBox("Адад", "Сарлавҳа");
                   list.addItem("чорум");
               })
            << 4 << QList<int>{2, 3} << "" << false;
        QTest::newRow("then a run-time error")
            << Press([two](forms::ListBox& list) { two(list); throw forms::RuntimeError(forms::ErrorKind::Overflow); })
            << 2 << QList<int>{2} << report("Overflow") << false;
        QTest::newRow("then out of memory")
            << Press([two](forms::ListBox& list) { two(list); throw std::bad_alloc(); }) << 0 << QList<int>{0}
            << report("OutOfMemory") << false;
        QTest::newRow("after a message box, out of memory")
            << Press([two](forms::ListBox& list) {
                   two(list);
                   forms::msgBox("Паём", 0, "Сарлавҳа");
                   list.addItem("сеюм");
                   throw std::bad_alloc();
               })
            << 2 << QList<int>{2, 2} << report("OutOfMemory") << false;
        QTest::newRow("after an input dialog, out of memory")
            << Press([two](forms::ListBox& list) {
                   two(list);
                   forms::inputBox("Адад", "Сарлавҳа");
                   list.addItem("сеюм");
                   throw std::bad_alloc();
               })
            << 2 << QList<int>{2, 2} << report("OutOfMemory") << false;
        QTest::newRow("shown behind a message box, out of memory")
            << Press([two](forms::ListBox& list) {
                   two(list);
                   forms::msgBox("Паём", 0, "Сарлавҳа");
                   list.addItem("сеюм");
               })
            << 0 << QList<int>{0, 0} << report("OutOfMemory") << true;
        // clang-format on
    }
    void handlersRows()
    {
        QFETCH(Press, press);
        QFETCH(int, rows);
        QFETCH(QList<int>, behind);
        QFETCH(QString, report);
        QFETCH(bool, failShowing);
        Lister form;
        form.press = press;
        forms::inspect::show(form);
        auto* view = control<QListView>(form, "List1");
        bool failNext = failShowing;
        QObject::connect(view->model(), &QAbstractItemModel::rowsAboutToBeInserted, view, [&failNext] {
            if (std::exchange(failNext, false))
                throw std::bad_alloc();
        });
        QList<int> seenBehind;
        ModalScript script;
        for (int k = 0; k < 3; ++k)
            script.then([&](QWidget* dialog) {
                seenBehind << view->model()->rowCount();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Return);
            });
        control<QPushButton>(form, "Command1")->click();
        QCOMPARE(view->model()->rowCount(), rows);
        QCOMPARE(forms::inspect::rowCount(form.List1), rows);
        QCOMPARE(seenBehind, behind);
        QString reported; // a report has an icon; MsgBox's box has none
        for (const testing::SeenDialog& seen : script.seen())
            if (seen.hasIcon)
                reported = seen.text;
        QCOMPARE(reported, report);
        // The rows that stay are whole: the next press appends after them.
        form.press = [](forms::ListBox& list) { list.addItem("охир"); };
        control<QPushButton>(form, "Command1")->click();
        QCOMPARE(forms::inspect::row(form.List1, rows), "охир");
        if (rows > 0)
            QCOMPARE(forms::inspect::row(form.List1, 0), "якум");
    }

    // Whatever leaves a handler is reported under the program's name with its
    // Tajik sentence, word for word; the handler is abandoned and the window
    // goes on working.
    void everyFailureReported_data()
    {
        QTest::addColumn<Raise>("raise");
        QTest::addColumn<QString>("text");
        using forms::ErrorKind;
        auto error = [](ErrorKind kind) { return Raise([kind] { throw forms::RuntimeError(kind); }); };
        using testing::expected::report;
        // clang-format off
        QTest::newRow("overflow") << error(ErrorKind::Overflow) << report("Overflow");
        QTest::newRow("division by zero") << error(ErrorKind::DivisionByZero) << report("DivisionByZero");
        QTest::newRow("wrong kind") << error(ErrorKind::WrongKind) << report("WrongKind");
        QTest::newRow("invalid argument") << error(ErrorKind::InvalidArgument) << report("InvalidArgument");
        QTest::newRow("from the value type") << Raise([] { (void)(Value(1) / Value(0)); })
                                             << report("DivisionByZero");
        QTest::newRow("MsgBox asked for other buttons") << Raise([] { forms::msgBox("Паём", 4, "Сарлавҳа"); })
                                                        << report("InvalidArgument");
        QTest::newRow("memory ran out") << Raise([] { throw std::bad_alloc(); }) << report("OutOfMemory");
        QTest::newRow("a standard exception") << Raise([] { throw std::out_of_range("index"); }) << report("Other");
        QTest::newRow("anything else") << Raise([] { throw 42; }) << report("Other");
        // clang-format on
    }
    void everyFailureReported()
    {
        QFETCH(Raise, raise);
        QFETCH(QString, text);
        Thrower form;
        form.raise = raise;
        forms::inspect::show(form);
        ModalScript script;
        script.key(Qt::Key_Return).key(Qt::Key_Escape);
        control<QPushButton>(form, "Command1")->click();
        control<QPushButton>(form, "Command1")->click();
        QCOMPARE(form.calls, 2);
        QCOMPARE(script.seen().size(), 2);
        for (const testing::SeenDialog& report : script.seen()) {
            QCOMPARE(report.title, "Thrower");
            QCOMPARE(report.text, text);
            QCOMPARE(report.buttons, QStringList{"OK"});
            QVERIFY(report.hasIcon);
            QCOMPARE(report.parentTitle, "Партоб");
        }
        QVERIFY(forms::inspect::window(form)->isVisible());
    }

    // Start-up binds each handle once, by name and kind, and names the one
    // that does not match.
    void handlesCheckedAtStartUp()
    {
        QCOMPARE(startUpFailure<MissingHandle>(), "дар равзанаи Sample идоракунии Text9 нест");
        QCOMPARE(startUpFailure<WrongKindHandle>(), "Command1 дар равзанаи Sample CommandButton аст, на ListBox");
        QVERIFY(startUpFailure<Sample>().isEmpty());
        // A handle that start-up has not bound says so rather than reaching nothing.
        Sample unbound;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, unbound.Text1.setText("x"));
    }

    void endStopsTheEventLoop()
    {
        Sample form;
        forms::inspect::show(form);
        QTimer::singleShot(0, [&] { control<QPushButton>(form, "Command3")->click(); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!forms::inspect::window(form)->isVisible());
        QCOMPARE(form.log.last(), "end");
    }

    void textBoxAndList()
    {
        Sample form;
        forms::inspect::show(form);
        form.Text1.setText("x1= 1;   x2= 2");
        QCOMPARE(control<QLineEdit>(form, "Text1")->text(), "x1= 1;   x2= 2");
        const QString longText(100000, QLatin1Char('7'));
        form.Text1.setText(longText);
        QCOMPARE(form.Text1.text(), longText);

        form.List1.addItem("   1   2");
        form.List1.addItem("Ҷадвал ғ");
        form.List1.addItem("");
        QCOMPARE(forms::inspect::rowCount(form.List1), 3);
        QCOMPARE(forms::inspect::row(form.List1, 1), "Ҷадвал ғ");
        QCOMPARE(forms::inspect::row(form.List1, 2), "");
        auto* view = control<QListView>(form, "List1");
        QCOMPARE(view->model()->index(0, 0).data().toString(), "   1   2");
    }

    void printAndCls()
    {
        Sample form;
        forms::inspect::show(form);
        QCOMPARE(forms::inspect::printX(form), 0);
        QCOMPARE(forms::inspect::printY(form), 0);
        form.print();
        form.print(Value::text("  "), forms::PrintEnd::Semicolon);
        form.print(Value::integer(7), forms::PrintEnd::Semicolon);
        form.print(Value::real(-2.5));
        form.print(Value::text("ok"), forms::PrintEnd::Semicolon);
        QCOMPARE(forms::inspect::printedLines(form), (std::vector<QString>{"", "   7 -2.5 ", "ok"}));
        const QFontMetrics metrics(forms::inspect::window(form)->font());
        QCOMPARE(forms::inspect::printY(form), 2 * metrics.height() * 15);
        QCOMPARE(forms::inspect::printX(form), metrics.horizontalAdvance("ok") * 15);
        form.cls();
        QCOMPARE(forms::inspect::printedLines(form), std::vector<QString>{""});
        QCOMPARE(forms::inspect::printX(form), 0);
        QCOMPARE(forms::inspect::printY(form), 0);
    }

    // What is printed stays on the window: it is drawn again after the window
    // is hidden and shown, until the next Cls.
    void printKeptOnRepaint()
    {
        Sample form;
        forms::inspect::show(form);
        QWidget* w = forms::inspect::window(form);
        const auto inkAt = [w](QRect area) { return testing::grabbedInk(w, area).any(); };
        const QRect firstLine(0, 0, 20, 20);
        QVERIFY(!inkAt(firstLine));
        form.print(Value::text("ЖЖЖ"));
        QVERIFY(inkAt(firstLine));
        w->hide();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(inkAt(firstLine));
        form.cls();
        QVERIFY(!inkAt(firstLine));
    }

    void dialogsCentredOnTheWindow()
    {
        Sample form;
        forms::inspect::show(form);
        ModalScript script;
        script.answer("  12 ").key(Qt::Key_Escape).close();
        QCOMPARE(forms::inputBox("Саволи якум", "Сарлавҳа"), "  12 ");
        QCOMPARE(forms::msgBox("Паём", 0, "Сарлавҳа"), 1);
        QCOMPARE(forms::msgBox("Паём", 0, "Сарлавҳа"), 1);
        QCOMPARE(script.seen().size(), 3);
        QCOMPARE(script.seen()[0].parentTitle, "Намуна");
        QCOMPARE(script.seen()[0].text, "Саволи якум");
        QCOMPARE(script.seen()[1].text, "Паём");
        QVERIFY(!script.seen()[1].hasIcon);
    }

    void cleanup() { testing::verifyNothingLeft(); }
};

QTEST_MAIN(TestRuntime)
#include "test_runtime.moc"
