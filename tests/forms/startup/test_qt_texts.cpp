// Qt's own texts in Tajik, in-process on the offscreen platform: the context
// menus of a text field and of both scroll bars, item by item against a table
// of the expected texts, with their shortcuts left as Qt writes them; and the
// name and description of every action a screen reader is offered in each
// program's window, in its dialogs and in those menus.

#include "tests/support/programs.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

const QRegularExpression kLatin(QStringLiteral("[A-Za-z]"));

struct MenuItem {
    QString text;     // with its mnemonic
    QString shortcut; // what follows the tab, empty for none
};

// Opens the context menu of `widget` as a right click does and reads its
// items, separators left out; the menu is closed again.
QList<MenuItem> contextMenu(QWidget* widget)
{
    QList<MenuItem> items;
    bool caught = false;
    QPointer<QMenu> seen;
    QTimer catcher;
    // The scroll bar runs its menu modally, the text field pops it up.
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || caught)
            return;
        caught = true;
        seen = menu;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString text = action->text();
            items.append({text.section(QLatin1Char('\t'), 0, 0), text.section(QLatin1Char('\t'), 1)});
        }
        menu->close();
    });
    catcher.start(5);
    const QPoint at(widget->width() / 2, widget->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
    if (!QTest::qWaitFor([&] { return caught && (!seen || !seen->isVisible()); }, 5000))
        QTest::qFail("the context menu did not open and close", __FILE__, __LINE__);
    return items;
}

// "name: what is wrong" for each action offered in the accessibility tree of
// `widget` whose spoken name or description is empty or has a Latin letter.
QStringList untranslatedActions(QWidget* widget, int* offered)
{
    QStringList wrong;
    for (QAccessibleInterface* node : testing::accessibleTree(QAccessible::queryAccessibleInterface(widget))) {
        QAccessibleActionInterface* actions = node->actionInterface();
        if (!actions)
            continue;
        for (const QString& action : actions->actionNames()) {
            ++*offered;
            const QString name = actions->localizedActionName(action);
            const QString description = actions->localizedActionDescription(action);
            if (name.isEmpty() || name.contains(kLatin) || description.isEmpty() || description.contains(kLatin))
                wrong
                    << QStringLiteral("%1 (%2): %3 / %4").arg(action, node->text(QAccessible::Name), name, description);
        }
    }
    return wrong;
}

} // namespace

class TestQtTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication("Tolvek"); }
    void cleanup() { testing::verifyNothingLeft(); }

    void menus_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("shortcuts");
        // clang-format off
        QTest::newRow("text field") << "line edit" << testing::expected::textFieldMenu() << true;
        QTest::newRow("vertical scroll bar") << "vertical" << QStringList{
            "Ҳаракат кардан ба ин ҷо", "Боло", "Поён", "Ба саҳифаи болоӣ", "Ба саҳифаи поёнӣ",
            "Ҳаракат кардан ба боло", "Ҳаракат кардан ба поён"} << false;
        QTest::newRow("horizontal scroll bar") << "horizontal" << QStringList{
            "Ҳаракат кардан ба ин ҷо", "Канори чап", "Канори рост", "Ба саҳифаи чапӣ", "Ба саҳифаи ростӣ",
            "Ҳаракат кардан ба чап", "Ҳаракат кардан ба рост"} << false;
        // clang-format on
    }
    void menus()
    {
        QFETCH(QString, widget);
        QFETCH(QStringList, texts);
        QFETCH(bool, shortcuts);
        QWidget window;
        QWidget* target = nullptr;
        if (widget == "line edit")
            target = new QLineEdit(QStringLiteral("1.5"), &window);
        else
            target = new QScrollBar(widget == "vertical" ? Qt::Vertical : Qt::Horizontal, &window);
        target->resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QList<MenuItem> items = contextMenu(target);
        QVERIFY2(!items.isEmpty(), "no context menu");
        QStringList seen;
        for (const MenuItem& item : items) {
            seen << item.text;
            QVERIFY2(!item.text.contains(kLatin), qPrintable(item.text));
            // Shortcuts stay as they are: Ctrl+Z, Ctrl+A and so on.
            if (shortcuts && item.text != "Нест кардан")
                QVERIFY2(QRegularExpression("^[A-Za-z]+(\\+[A-Za-z]+)+$").match(item.shortcut).hasMatch(),
                         qPrintable(item.text + " / " + item.shortcut));
        }
        QCOMPARE(seen, texts);
    }

    void press_action()
    {
        QPushButton button(QStringLiteral("Тугма"));
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(&button)->actionInterface();
        QVERIFY(actions);
        // Listed by its Tajik name, which the bridge hands a screen reader.
        const QString press = QAccessibleActionInterface::pressAction();
        QVERIFY(actions->actionNames().contains(testing::expected::actionName(press)));
        QCOMPARE(actions->localizedActionName(press), testing::expected::actionName(press));
        QCOMPARE(actions->localizedActionDescription(press), testing::expected::actionDescription(press));
    }

    // Every action offered in a program's window after its main action, in
    // each of its dialogs while shown, and in the text field's context menu.
    void spoken_actions_data() { programs::rows(); }
    void spoken_actions()
    {
        QFETCH(QString, program);
        int offered = 0;
        QStringList wrong;
        const auto form = programs::afterMainAction(
            programs::find(program), [&](QWidget* dialog) { wrong << untranslatedActions(dialog, &offered); });
        QWidget* window = forms::inspect::window(*form);
        wrong << untranslatedActions(window, &offered);
        for (auto* field : window->findChildren<QLineEdit*>()) {
            QPointer<QMenu> menu = field->createStandardContextMenu();
            menu->popup(field->mapToGlobal(QPoint(0, 0)));
            wrong << untranslatedActions(menu, &offered);
            delete menu;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
        QVERIFY(offered > 0);
    }
};

QTEST_MAIN(TestQtTexts)
#include "test_qt_texts.moc"
