// What a screen reader finds in each window, read in-process through Qt's
// accessibility interfaces, as the desktop's screen reader reads them: every
// button by its caption, Text1 and List1 by a name that says what they hold,
// the rows of a list, Tolvek4's button described by its instruction, and the
// prompts of the dialogs. Also the rule that names a text box or list box after
// the label that heads it, and describes a button by it (forms/accessible/controlnames.h).

#include "tests/support/controls.h"
#include "tests/support/watchdog.h"
#include "tests/support/programs.h"

#include "accessible/controlnames.h"
#include "accessible/listinterface.h"
#include "inspect/inspect.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <map>
#include <utility>

using forms::ControlDescription;
using forms::FormDescription;
using forms::Kind;

Q_DECLARE_METATYPE(forms::FormDescription)

namespace {

// What each program's unlabelled controls are called: Tolvek4's text box after
// the label above it, Tolvek2's list after what it holds.
const std::map<QString, std::map<QString, QString>> kNames{
    {"Tolvek4", {{"Text1", "Халли муодила"}}},
    {"Tolvek2", {{"List1", "Ҷадвали зарб"}}},
};

// What a button is for, where a label above it says so: Tolvek4's instruction.
const std::map<QString, std::map<QString, QString>> kDescriptions{
    {"Tolvek4", {{"Command1", "Барои халли муодилаи  ax^2+bx+c=0  тугмачаи дохилнамоии маълумотро пахш намоед."}}},
};

QAccessibleInterface* nodeFor(const std::vector<QAccessibleInterface*>& nodes, QObject* object)
{
    for (QAccessibleInterface* node : nodes)
        if (node->object() == object)
            return node;
    return nullptr;
}

QStringList names(const std::vector<QAccessibleInterface*>& nodes, QAccessible::Role role)
{
    QStringList found;
    for (QAccessibleInterface* node : nodes)
        if (node->role() == role)
            found << node->text(QAccessible::Name);
    return found;
}

ControlDescription control(const char* name, Kind kind, const char* caption, int left, int top, int width, int height,
                           const char* accessibleName = "")
{
    return {name, kind, caption, left, top, width, height, forms::kNoFont, 0, accessibleName};
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::verifyNothingLeft(); }
    void initTestCase() { forms::prepareApplication("Tolvek"); }

    void windows_data() { programs::rows(); }
    void windows()
    {
        QFETCH(QString, program);
        const programs::Program& p = programs::find(program);
        QStringList dialogTitles;
        auto form = programs::afterMainAction(p, [&](QWidget* dialog) {
            dialogTitles << dialog->windowTitle();
            checkDialog(dialog);
        });
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(dialogTitles.size(), p.atStart.size() + p.onPress.size());

        QWidget* window = forms::inspect::window(*form);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        QVERIFY(root);
        QCOMPARE(root->role(), QAccessible::Window);
        QCOMPARE(root->text(QAccessible::Name), p.description->caption);
        const std::vector<QAccessibleInterface*> nodes = testing::accessibleTree(root);

        const auto named = kNames.find(program);
        for (const ControlDescription& c : p.description->controls) {
            QWidget* w = window->findChild<QWidget*>(c.name);
            QVERIFY(w);
            QAccessibleInterface* node = nodeFor(nodes, w);
            QVERIFY2(node, qPrintable(c.name + " is not in the window's accessibility tree"));
            switch (c.kind) {
            case Kind::CommandButton:
                QCOMPARE(node->role(), QAccessible::Button);
                QCOMPARE(node->text(QAccessible::Name), c.caption);
                if (const auto described = kDescriptions.find(program);
                    described != kDescriptions.end() && described->second.count(c.name))
                    QCOMPARE(node->text(QAccessible::Description), described->second.at(c.name));
                else
                    QCOMPARE(node->text(QAccessible::Description), QString());
                QVERIFY(node->actionInterface());
                QVERIFY(node->actionInterface()->actionNames().contains(
                    testing::expected::actionName(QAccessibleActionInterface::pressAction())));
                break;
            case Kind::Label:
                QCOMPARE(node->role(), QAccessible::StaticText);
                QCOMPARE(node->text(QAccessible::Name), c.caption);
                break;
            case Kind::TextBox:
            case Kind::ListBox: {
                QVERIFY2(named != kNames.end() && named->second.count(c.name),
                         qPrintable(program + ": no name is expected for " + c.name));
                QCOMPARE(node->text(QAccessible::Name), named->second.at(c.name));
                break;
            }
            case Kind::Form: QFAIL("a control described as a window");
            }
        }

        // What each text box and list shows after the main action is read out.
        for (auto* edit : window->findChildren<QLineEdit*>()) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(edit);
            QCOMPARE(node->role(), QAccessible::EditableText);
            QVERIFY(node->textInterface());
            QCOMPARE(node->textInterface()->text(0, node->textInterface()->characterCount()), edit->text());
            QVERIFY(!edit->text().isEmpty());
        }
        for (auto* list : window->findChildren<QListView*>()) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
            QCOMPARE(node->role(), QAccessible::List);
            const int rows = list->model()->rowCount();
            QVERIFY(rows > 0);
            // One press's rows are all in view: a reader counts them all.
            QCOMPARE(node->childCount(), rows);
            QVERIFY(node->tableInterface());
            QCOMPARE(node->tableInterface()->rowCount(), rows);
            for (int r = 0; r < rows; ++r) {
                QAccessibleInterface* row = node->child(r);
                QVERIFY(row);
                QCOMPARE(row->role(), QAccessible::ListItem);
                QCOMPARE(row->text(QAccessible::Name), list->model()->index(r, 0).data().toString());
                QCOMPARE(node->indexOfChild(row), r);
                QCOMPARE(node->tableInterface()->cellAt(r, 0), row);
            }
        }
    }

    // A list of a few presses, longer than the rows it shows, still gives
    // every row as a child: a reader counts them to say how many there are.
    void fewPressesAllChildren()
    {
        const programs::Program& p = programs::find("Tolvek2");
        auto form = programs::afterMainAction(p);
        QWidget* window = forms::inspect::window(*form);
        auto* list = window->findChild<QListView*>();
        auto* command1 = window->findChild<QPushButton*>("Command1");
        QVERIFY(list && command1);
        command1->click();
        command1->click();
        QCoreApplication::processEvents();
        const int rows = list->model()->rowCount();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        QVERIFY(list->indexAt(QPoint(0, list->viewport()->height() - 1)).row() < rows - 1); // not all in view
        QCOMPARE(node->childCount(), rows);
        QCOMPARE(node->child(rows - 1)->text(QAccessible::Name), list->model()->index(rows - 1, 0).data().toString());
        QCOMPARE(node->indexOfChild(node->child(rows - 1)), rows - 1);
    }

    // A long list gives a reader the rows in view as its children, every row
    // through its table, and keeps the interfaces of about the rows in view
    // however many rows were asked for; the children follow the scrolling.
    void longList()
    {
        const programs::Program& p = programs::find("Tolvek2");
        auto form = programs::afterMainAction(p);
        QWidget* window = forms::inspect::window(*form);
        auto* list = window->findChild<QListView*>();
        auto* command1 = window->findChild<QPushButton*>("Command1");
        QVERIFY(list && command1);
        while (list->model()->rowCount() < 10000)
            command1->click();
        QCoreApplication::processEvents();
        const int rows = list->model()->rowCount();
        const auto text = [&](int r) { return list->model()->index(r, 0).data().toString(); };

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        QAccessibleTableInterface* table = node->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), rows);
        const int shown = node->childCount();
        QVERIFY2(shown > 0 && shown < 40, qPrintable(QString::number(shown)));
        for (int r = 0; r < rows; ++r)
            QCOMPARE(table->cellAt(r, 0)->text(QAccessible::Name), text(r));
        QVERIFY(forms::detail::rowInterfacesKept(list) <= shown + 5);
        QAccessibleInterface* first = node->child(0);
        QCOMPARE(first->text(QAccessible::Name), text(0));
        QCOMPARE(node->child(0), first); // the same object while it is in view
        QVERIFY(!node->child(shown));

        list->setFocus();
        list->setCurrentIndex(list->model()->index(rows - 1, 0));
        // At the end no row is cut at the bottom: one child fewer, perhaps.
        const int atEnd = node->childCount();
        QVERIFY(atEnd == shown || atEnd == shown - 1);
        QCOMPARE(node->child(atEnd - 1)->text(QAccessible::Name), text(rows - 1));
        QCOMPARE(node->focusChild()->tableCellInterface()->rowIndex(), rows - 1);
        QCOMPARE(node->indexOfChild(node->focusChild()), atEnd - 1);
        QVERIFY(node->focusChild()->state().focused);
        QVERIFY(forms::detail::rowInterfacesKept(list) <= shown + 5);
    }

    // Whatever cell or row a reader names, the list's table answers; outside
    // the table with a cell that is none (no extent, not selected, at row and
    // column -1): Qt 6.4's bridge asks the cell it is given for these
    // (GetRowExtentAt(-1, -1)) without looking whether there is one.
    void cellsAnywhere_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("empty") << 0;
        QTest::newRow("one press") << 1;
        QTest::newRow("past 500 rows") << 60;
    }
    void cellsAnywhere()
    {
        QFETCH(int, presses);
        auto form = programs::find("Tolvek2").open();
        QWidget* window = forms::inspect::window(*form);
        auto* list = window->findChild<QListView*>();
        auto* command1 = window->findChild<QPushButton*>("Command1");
        QVERIFY(list && command1);
        for (int i = 0; i < presses; ++i)
            command1->click();
        QCoreApplication::processEvents();
        const int rows = list->model()->rowCount();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        QAccessibleTableInterface* table = node->tableInterface();
        QVERIFY(table);
        static testing::Watchdog watchdog;
        for (const auto& [r, c] :
             {std::pair(-1, -1), std::pair(-1, 0), std::pair(0, -1), std::pair(0, 0), std::pair(0, 1),
              std::pair(rows - 1, 0), std::pair(rows, 0), std::pair(INT_MIN, INT_MAX), std::pair(INT_MAX, 0)}) {
            const QString what = QStringLiteral("the cell at %1, %2 of %3 rows").arg(r).arg(c).arg(rows);
            const bool row = r >= 0 && r < rows;
            const bool rowSelected = row && list->selectionModel()->isSelected(list->model()->index(r, 0));
            const bool inside = row && c == 0;
            const bool selected = inside && rowSelected;
            watchdog(what, [&] {
                // What the bridge asks, as it asks it.
                QAccessibleTableCellInterface* cell = table->cellAt(r, c)->tableCellInterface();
                QVERIFY2(cell, qPrintable(what));
                QCOMPARE(cell->rowExtent(), inside ? 1 : 0);
                QCOMPARE(cell->columnExtent(), inside ? 1 : 0);
                QCOMPARE(cell->isSelected(), selected);
                QCOMPARE(cell->rowIndex(), inside ? r : -1);
                QCOMPARE(cell->columnIndex(), inside ? 0 : -1);
                QAccessibleInterface* at = table->cellAt(r, c);
                QCOMPARE(at->text(QAccessible::Name),
                         inside ? list->model()->index(r, 0).data().toString() : QString());
                QCOMPARE(at->state().selected, selected);
                if (!inside)
                    QCOMPARE(node->indexOfChild(at), -1);
                QCOMPARE(table->isRowSelected(r), rowSelected);
                if (!row) {
                    QVERIFY(!table->selectRow(r));
                    QVERIFY(!table->unselectRow(r));
                }
            });
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(!node->child(-1));
        QVERIFY(!node->child(node->childCount()));
        QVERIFY(!node->child(INT_MAX));
    }

    // A text box under a label: the label names it and is its buddy, so the
    // screen reader also finds the text box from the label.
    void labelIsRelated()
    {
        const programs::Program& p = programs::find("Tolvek4");
        auto form = programs::afterMainAction(p);
        QWidget* window = forms::inspect::window(*form);
        auto* label = qobject_cast<QLabel*>(window->findChild<QWidget*>("Label2"));
        QWidget* text = window->findChild<QWidget*>("Text1");
        QVERIFY(label && text);
        QCOMPARE(label->buddy(), text);
        const auto labelledBy = QAccessible::queryAccessibleInterface(text)->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.first().first->object(), label);
    }

    // Which label heads a text box or list box, and so names it, or a button,
    // and so describes it, on small windows made up for it; positions in
    // twips. The control X is at left 1000, top 2000, 3000 wide.
    void headingLabel_data()
    {
        QTest::addColumn<FormDescription>("description");
        QTest::addColumn<QString>("name");      // X's accessible name
        QTest::addColumn<QString>("buddy");     // the label whose buddy X is, if any
        QTest::addColumn<QString>("described"); // X's accessible description

        const auto box = [](Kind kind = Kind::TextBox, const char* name = "") {
            return control("X", kind, "", 1000, 2000, 3000, 400, name);
        };
        const auto form = [](std::vector<ControlDescription> controls) {
            return FormDescription{"F", "F", 6000, 5000, forms::kNoFont, std::move(controls)};
        };
        // clang-format off
        QTest::newRow("label above")
            << form({control("L", Kind::Label, "Натиҷа", 1500, 1400, 1500, 400), box()}) << "Натиҷа" << "L" << "";
        QTest::newRow("caption trimmed")
            << form({control("L", Kind::Label, " Натиҷа ", 1500, 1400, 1500, 400), box()}) << "Натиҷа" << "L" << "";
        QTest::newRow("list box too")
            << form({control("L", Kind::Label, "Рӯйхат", 1000, 1400, 1500, 400), box(Kind::ListBox)}) << "Рӯйхат"
            << "L" << "";
        QTest::newRow("touching its left edge only")
            << form({control("L", Kind::Label, "Чап", 0, 1400, 1000, 400), box()}) << "" << "" << "";
        QTest::newRow("overlapping by a twip")
            << form({control("L", Kind::Label, "Чап", 0, 1400, 1001, 400), box()}) << "Чап" << "L" << "";
        QTest::newRow("beside it, not above")
            << form({control("L", Kind::Label, "Паҳлу", 1500, 1900, 1500, 400), box()}) << "" << "" << "";
        QTest::newRow("below it")
            << form({box(), control("L", Kind::Label, "Поён", 1500, 2600, 1500, 400)}) << "" << "" << "";
        QTest::newRow("nearest of two above")
            << form({control("Far", Kind::Label, "Дур", 1000, 200, 3000, 400),
                     control("Near", Kind::Label, "Наздик", 1000, 1200, 3000, 400), box()})
            << "Наздик" << "Near" << "";
        QTest::newRow("equally near: the one overlapping more")
            << form({control("A", Kind::Label, "Кам", 0, 1400, 1200, 400),
                     control("B", Kind::Label, "Бисёр", 2000, 1400, 1500, 400), box()})
            << "Бисёр" << "B" << "";
        QTest::newRow("not a label")
            << form({control("C", Kind::CommandButton, "Тугма", 1000, 1400, 3000, 400), box()}) << "" << "" << "";
        QTest::newRow("name in the description")
            << form({control("L", Kind::Label, "Натиҷа", 1500, 1400, 1500, 400), box(Kind::TextBox, "Ҷавоб")})
            << "Ҷавоб" << "" << "";
        QTest::newRow("no label, name in the description")
            << form({box(Kind::ListBox, "Ҷадвали зарб")}) << "Ҷадвали зарб" << "" << "";
        // A button keeps its caption as its name and is described by the label above it.
        QTest::newRow("button under a label")
            << form({control("L", Kind::Label, " Пахш кунед ", 1500, 1400, 1500, 400), box(Kind::CommandButton)})
            << "" << "" << "Пахш кунед";
        QTest::newRow("button beside a label")
            << form({control("L", Kind::Label, "Паҳлу", 1500, 1900, 1500, 400), box(Kind::CommandButton)})
            << "" << "" << "";
        QTest::newRow("button under the label that names a box")
            << form({control("L", Kind::Label, "Натиҷа", 1000, 200, 3000, 400),
                     control("T", Kind::TextBox, "", 1000, 1000, 3000, 400), box(Kind::CommandButton)})
            << "" << "" << "";
        // clang-format on
    }
    void headingLabel()
    {
        QFETCH(FormDescription, description);
        QFETCH(QString, name);
        QFETCH(QString, buddy);
        QFETCH(QString, described);
        forms::detail::FormWindow window(description);
        forms::detail::nameControls(window, description);
        QWidget* x = window.control("X");
        QVERIFY(x);
        QCOMPARE(x->accessibleName(), name);
        QCOMPARE(x->accessibleDescription(), described);
        for (QLabel* label : window.findChildren<QLabel*>())
            QCOMPARE(label->buddy() == x, label->objectName() == buddy);
    }

private:
    // An input box reads its prompt as a label and as the name of its field;
    // a message box reads its text.
    static void checkDialog(QWidget* dialog)
    {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(root);
        QCOMPARE(root->text(QAccessible::Name), dialog->windowTitle());
        const std::vector<QAccessibleInterface*> nodes = testing::accessibleTree(root);
        QString prompt;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            prompt = box->text();
            QCOMPARE(names(nodes, QAccessible::Button), QStringList{"OK"});
        } else {
            QLabel* label = dialog->findChild<QLabel*>();
            QVERIFY(label);
            prompt = label->text();
            QCOMPARE(names(nodes, QAccessible::EditableText), QStringList{prompt});
            QCOMPARE(names(nodes, QAccessible::Button), testing::expected::inputDialogButtons());
        }
        QVERIFY(!prompt.isEmpty());
        QVERIFY2(names(nodes, QAccessible::StaticText).contains(prompt),
                 qPrintable(names(nodes, QAccessible::StaticText).join(" | ")));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
