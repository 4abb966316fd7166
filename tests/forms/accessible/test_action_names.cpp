// The actions of a push button as a screen reader is offered them, in-process
// on the offscreen platform: listed by their Tajik names, which are also the
// names they are carried out by (Qt's bridge asks for an action by the name it
// was given), and otherwise the button reads exactly as Qt's own interface
// reads it (forms/accessible/buttonactions.h).

#include "tests/support/programs.h"

#include "accessible/factory.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

// Sets up a fixture's button, and the label beside it where a case needs one.
using Setup = std::function<void(QPushButton&, QLabel&)>;
Q_DECLARE_METATYPE(Setup)

namespace {

// The Tajik names of the actions, by Qt's names for them.
const QString kPress = testing::expected::actionName(QStringLiteral("Press"));
const QString kSetFocus = testing::expected::actionName(QStringLiteral("SetFocus"));

// A window with one button and a label beside it, the button set up by `setup`.
struct Fixture {
    explicit Fixture(const Setup& setup)
    {
        window.resize(240, 120);
        button = new QPushButton(QStringLiteral("Тугма"), &window);
        button->setGeometry(10, 10, 120, 30);
        label = new QLabel(QStringLiteral("Нишона"), &window);
        label->setGeometry(10, 60, 120, 20);
        if (setup)
            setup(*button, *label);
    }
    QWidget window;
    QPushButton* button;
    QLabel* label;
};

// Qt's own interface for a button built from `setup`: the fixture's button
// asked for while the runtime's factory is out of the way.
std::pair<std::unique_ptr<Fixture>, QAccessibleInterface*> qtsOwn(const Setup& setup)
{
    QAccessible::removeFactory(&forms::detail::accessibleInterface);
    auto fixture = std::make_unique<Fixture>(setup);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(fixture->button);
    QAccessible::installFactory(&forms::detail::accessibleInterface);
    return {std::move(fixture), iface};
}

// `iface`'s relations as (the related widget, the relation).
QList<std::pair<QObject*, int>> relations(QAccessibleInterface* iface)
{
    QList<std::pair<QObject*, int>> found;
    for (const auto& [other, relation] : iface->relations())
        found.append({other->object(), int(relation)});
    return found;
}

} // namespace

class TestActionNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication("Tolvek"); }
    void cleanup() { testing::verifyNothingLeft(); }

    // A program's command button: Tajik names, and pressing by the first
    // clicks the button, as the bridge does when a screen reader asks.
    void command_button()
    {
        const auto form = programs::find("Tolvek1").open();
        auto* button = testing::control<QPushButton>(*form, "Command1");
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList({kPress, kSetFocus}));
        QCOMPARE(actions->localizedActionName(kPress), kPress);
        QCOMPARE(actions->localizedActionDescription(kPress), testing::expected::actionDescription("Press"));
        QCOMPARE(actions->localizedActionDescription(kSetFocus), testing::expected::actionDescription("SetFocus"));

        QSignalSpy clicked(button, &QPushButton::clicked);
        actions->doAction(actions->actionNames().at(0));
        QTRY_COMPARE(clicked.count(), 1);
        // Qt's identifier still does it, for whoever in the process asks by it.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicked.count(), 2);
        // A name that is no action does nothing.
        actions->doAction("Press it");
        actions->doAction(QString());
        QTest::qWait(300);
        QCOMPARE(clicked.count(), 2);
    }

    // What each kind of button offers, and what doing its first action does.
    void actions_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("clicks"); // after the first action
        // clang-format off
        QTest::newRow("plain") << Setup{} << QStringList{kPress, kSetFocus} << 1;
        QTest::newRow("no focus") << Setup([](QPushButton& b, QLabel&) { b.setFocusPolicy(Qt::NoFocus); })
                                  << QStringList{kPress} << 1;
        QTest::newRow("disabled") << Setup([](QPushButton& b, QLabel&) { b.setEnabled(false); }) << QStringList{}
                                  << 0;
        // clang-format on
    }
    void actions()
    {
        QFETCH(Setup, setup);
        QFETCH(QStringList, names);
        QFETCH(int, clicks);
        Fixture f(setup);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(f.button)->actionInterface();
        QCOMPARE(actions->actionNames(), names);
        QSignalSpy clicked(f.button, &QPushButton::clicked);
        if (!names.isEmpty())
            actions->doAction(names.at(0));
        else
            actions->doAction(kPress); // a disabled button does nothing
        if (clicks)
            QTRY_COMPARE(clicked.count(), clicks);
        QTest::qWait(300);
        QCOMPARE(clicked.count(), clicks);
    }

    // Everything else a screen reader reads of a button, against Qt's own
    // interface for the same button.
    void as_qt_reads_it_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::newRow("plain") << Setup{};
        QTest::newRow("mnemonic") << Setup([](QPushButton& b, QLabel&) { b.setText("&Қабул"); });
        QTest::newRow("literal ampersands") << Setup([](QPushButton& b, QLabel&) { b.setText("a&&b &c && d&"); });
        QTest::newRow("ampersand at the end") << Setup([](QPushButton& b, QLabel&) { b.setText("Тугма&"); });
        QTest::newRow("default") << Setup([](QPushButton& b, QLabel&) { b.setDefault(true); });
        QTest::newRow("default with a mnemonic") << Setup([](QPushButton& b, QLabel&) {
            b.setText("&Ҳа");
            b.setDefault(true);
        });
        QTest::newRow("disabled") << Setup([](QPushButton& b, QLabel&) { b.setEnabled(false); });
        QTest::newRow("down") << Setup([](QPushButton& b, QLabel&) { b.setDown(true); });
        QTest::newRow("hidden") << Setup([](QPushButton& b, QLabel&) { b.hide(); });
        QTest::newRow("no focus") << Setup([](QPushButton& b, QLabel&) { b.setFocusPolicy(Qt::NoFocus); });
        QTest::newRow("named and described") << Setup([](QPushButton& b, QLabel&) {
            b.setAccessibleName("Номи дигар");
            b.setAccessibleDescription("Тавсиф");
            b.setWhatsThis("Ин чист");
        });
        QTest::newRow("tool tip") << Setup([](QPushButton& b, QLabel&) { b.setToolTip("Маслиҳат"); });
        QTest::newRow("shortcut") << Setup([](QPushButton& b, QLabel&) { b.setShortcut(QKeySequence("Ctrl+K")); });
        QTest::newRow("labelled, controlling") << Setup([](QPushButton& b, QLabel& l) {
            l.setText("&Нишона");
            l.setBuddy(&b);
            QObject::connect(&b, &QPushButton::clicked, &l, &QLabel::clear);
        });
    }
    void as_qt_reads_it()
    {
        QFETCH(Setup, setup);
        const auto own = qtsOwn(setup);
        Fixture* theirs = own.first.get();
        QAccessibleInterface* qt = own.second;
        Fixture mine(setup);
        for (QWidget* w : {&theirs->window, &mine.window}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        // Neither button holds the focus, which goes to the window shown last.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(mine.button);
        QVERIFY(ours != qt);

        QCOMPARE(ours->role(), qt->role());
        QCOMPARE(ours->state(), qt->state());
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help,
                                    QAccessible::Accelerator})
            QCOMPARE(ours->text(t), qt->text(t));
        QCOMPARE(ours->rect().translated(-mine.window.mapToGlobal(QPoint(0, 0))),
                 qt->rect().translated(-theirs->window.mapToGlobal(QPoint(0, 0))));
        QCOMPARE(ours->childCount(), qt->childCount());
        QCOMPARE(ours->parent()->object(), &mine.window);
        QCOMPARE(qt->parent()->object(), &theirs->window);
        auto asMine = [&](QList<std::pair<QObject*, int>> rels) {
            for (auto& [object, relation] : rels)
                object = object == theirs->label ? mine.label : object == theirs->button ? mine.button : object;
            return rels;
        };
        QCOMPARE(relations(ours), asMine(relations(qt)));
        for (auto type : {QAccessible::TextInterface, QAccessible::EditableTextInterface, QAccessible::ValueInterface,
                          QAccessible::ImageInterface, QAccessible::TableInterface, QAccessible::TableCellInterface})
            QCOMPARE(ours->interface_cast(type) != nullptr, qt->interface_cast(type) != nullptr);

        // The same actions in the same order, with the same descriptions and keys.
        QAccessibleActionInterface* mineActs = ours->actionInterface();
        QAccessibleActionInterface* qtActs = qt->actionInterface();
        const QStringList names = mineActs->actionNames();
        const QStringList identifiers = qtActs->actionNames();
        QCOMPARE(names.size(), identifiers.size());
        // Qt's interface, not the runtime's, names them by Qt's identifiers.
        for (const QString& identifier : identifiers)
            QVERIFY2(QRegularExpression("^[A-Za-z]+$").match(identifier).hasMatch(), qPrintable(identifier));
        for (qsizetype i = 0; i < names.size(); ++i) {
            QCOMPARE(names.at(i), qtActs->localizedActionName(identifiers.at(i)));
            QCOMPARE(mineActs->localizedActionDescription(names.at(i)),
                     qtActs->localizedActionDescription(identifiers.at(i)));
            QCOMPARE(mineActs->keyBindingsForAction(names.at(i)), qtActs->keyBindingsForAction(identifiers.at(i)));
        }
    }
};

QTEST_MAIN(TestActionNames)
#include "test_action_names.moc"
