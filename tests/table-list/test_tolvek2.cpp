// Tolvek2 in-process, on the offscreen platform: the window as described, the
// rows a press appends, End from the second button, and a list that a user
// selects in and scrolls without changing it.

#include "table-list/Tolvek2.h"

#include "tests/support/controls.h"
#include "tests/support/ink.h"

#include "inspect/inspect.h"

#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// The rows one press appends, top to bottom.
const QStringList kTable = testing::expected::texts("Tolvek2", "rows");
// Rows added by one press. It is written out and not taken from kTable, so a table that is too
// short fails the comparisons instead of shrinking them.
constexpr int kRows = 9;

QString tableRow(int row)
{
    // value() gives an empty text for a row outside the table, so the comparison fails with both
    // texts printed where operator[] would assert.
    return kTable.value(row);
}

using testing::control;

QListView* list(const Tolvek2& form)
{
    return control<QListView>(form, "List1");
}

// Reads the rows through forms::inspect, while shown() asks the view's model; the tests compare
// the two paths with each other.
QStringList rows(const Tolvek2& form)
{
    QStringList all;
    for (int i = 0; i < forms::inspect::rowCount(form.List1); ++i)
        all << forms::inspect::row(form.List1, i);
    return all;
}

// What the view shows for a row, as a screen reader reads it.
QString shown(const Tolvek2& form, int row)
{
    return list(form)->model()->index(row, 0).data().toString();
}

} // namespace

// Each test makes its own Tolvek2 on the stack, so rows, focus and scroll position never carry
// over from one test or data row to the next.
class TestTolvek2 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication(Tolvek2::title); }

    void windowAsDescribed()
    {
        Tolvek2 form;
        forms::inspect::show(form);
        QWidget* w = forms::inspect::window(form);
        QCOMPARE(w->windowTitle(), testing::expected::title("Tolvek2"));
        QCOMPARE(w->size(), testing::expected::client("Tolvek2"));
        // Created in the order the description lists them.
        QStringList names;
        // children() keeps the order of creation as long as no child is raised or lowered. An
        // extra child widget would add a name and fail the comparison; children that are not
        // widgets are passed over.
        for (QObject* child : w->children())
            if (child->isWidgetType())
                names << child->objectName();
        QCOMPARE(names, QStringList({"List1", "Command2", "Command1"}));

        QCOMPARE(list(form)->geometry(), QRect(72, 16, 329, 294));
        auto* command2 = control<QPushButton>(form, "Command2");
        auto* command1 = control<QPushButton>(form, "Command1");
        QCOMPARE(command2->geometry(), QRect(312, 336, 145, 33));
        QCOMPARE(command1->geometry(), QRect(24, 336, 233, 33));
        QCOMPARE(command2->text(), QString::fromUtf16(u"\u0418\u043d\u0442\u0438\u0445\u043e"));
        QCOMPARE(command1->text(), QString::fromUtf16(u"\u0427\u0430\u0434\u0432\u0430\u043b\u0438 "
                                                      u"\u041f\u0438\u0444\u0430\u0433\u043e\u0440 "));
        // Seven letters and a blank, twice, make 16: the blank at the end belongs to the caption,
        // and a trimmed text would have 15.
        QCOMPARE(command1->text().size(), 16);
        for (QWidget* c :
             {static_cast<QWidget*>(list(form)), static_cast<QWidget*>(command2), static_cast<QWidget*>(command1)})
            testing::verifyStandIn(c, 18);
        QVERIFY(!command1->isDefault());
        QVERIFY(!command2->isDefault());
        QCOMPARE(forms::inspect::rowCount(form.List1), 0);
    }

    void focusAndTabOrder()
    {
        Tolvek2 form;
        forms::inspect::show(form);
        // focusWidget() is null until the window is active, so the focus can be read only after
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(forms::inspect::window(form)));
        QCOMPARE(QApplication::focusWidget(), control(form, "Command1"));
        // Three Tabs from Command1 go round the whole ring and back to it. The order is the
        // reverse of the creation order that windowAsDescribed() checks.
        for (const char* next : {"Command2", "List1", "Command1"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    void onePress_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("length");
        // A product of one digit takes four characters, one of two digits takes three. Row 2 has
        // four of the first kind (2 to 8) and five of the second (10 to 18): 4 * 4 + 5 * 3 = 31.
        // Row 1 has nine of the first, 36; rows 5 to 9 have one each, 4 + 8 * 3 = 28.
        const int lengths[kRows] = {36, 31, 30, 29, 28, 28, 28, 28, 28};
        for (int row = 0; row < kRows; ++row)
            // clang-format off
            QTest::addRow("row %d", row + 1) << row << lengths[row];
        // clang-format on
    }
    void onePress()
    {
        QFETCH(int, row);
        QFETCH(int, length);
        Tolvek2 form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowActive(forms::inspect::window(form)));
        // The focus starts on Command1, so the keyboard presses it at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(forms::inspect::rowCount(form.List1), kRows);
        const QString text = forms::inspect::row(form.List1, row);
        QCOMPARE(text, tableRow(row));
        QCOMPARE(text.size(), length);
        QCOMPARE(shown(form, row), text);
        // The first product is the row's own number, a single digit, hence exactly three blanks
        // before it. The row must end in a digit, so a blank left at the end fails.
        static const QRegularExpression blanksAndDigits(QStringLiteral("^   [1-9][ 0-9]*[0-9]$"));
        QVERIFY2(blanksAndDigits.match(text).hasMatch(), qPrintable(text));
    }

    // A product of 10 gets one blank, one of 9 gets three.
    void cellsAroundTen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::newRow("2 x 5") << 2 << 5 << " 10";
        QTest::newRow("5 x 2") << 5 << 2 << " 10";
        QTest::newRow("1 x 9") << 1 << 9 << "   9";
        QTest::newRow("3 x 3") << 3 << 3 << "   9";
        QTest::newRow("9 x 1") << 9 << 1 << "   9";
    }
    void cellsAroundTen()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, cell);
        Tolvek2 form;
        forms::inspect::show(form);
        control<QPushButton>(form, "Command1")->click();
        // The blanks are matched together with the number, so each match is a whole cell with its
        // padding, which is what the test is about.
        static const QRegularExpression cells(QStringLiteral(" +[0-9]+"));
        QStringList found;
        for (const QRegularExpressionMatch& m : cells.globalMatch(forms::inspect::row(form.List1, row - 1)))
            found << m.captured();
        // Also guards the index below: QCOMPARE leaves the test when the count is wrong.
        QCOMPARE(found.size(), 9);
        // Rows and columns count from 1 in the data: for "2 x 5" the text is row 1 of the list and
        // the cell is found[4], " 10".
        QCOMPARE(found[column - 1], cell);
    }

    // The rows are drawn: the first line of the list has ink after a press
    // and none before, also once it was scrolled away and back.
    void rowsDrawn()
    {
        Tolvek2 form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowExposed(forms::inspect::window(form)));
        QListView* view = list(form);
        const auto inkInFirstLine = [view] {
            const QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The helpers in ink.h take the palette's Window colour as background. The viewport
            // may be painted in another, so its top right pixel is taken instead, which must be
            // free of text.
            const testing::Ink ink{image, image.pixel(image.width() - 1, 0)};
            return ink.at(QRect(0, 0, image.width(), view->visualRect(view->model()->index(0, 0)).height()));
        };
        QVERIFY(!inkInFirstLine());
        auto* command1 = control<QPushButton>(form, "Command1");
        command1->click();
        QVERIFY(inkInFirstLine());
        for (int p = 0; p < 3; ++p)
            command1->click();
        // The view lays out its items later, from the event loop, so the scroll bar's range has to
        // be waited for. Four presses give 36 rows, more than the list's height holds.
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->verticalScrollBar()->setValue(0);
        QVERIFY(inkInFirstLine());
    }

    void pressesAppend_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("two") << 2;
        QTest::newRow("five") << 5;
    }
    void pressesAppend()
    {
        QFETCH(int, presses);
        Tolvek2 form;
        forms::inspect::show(form);
        auto* command1 = control<QPushButton>(form, "Command1");
        QTest::keyClick(command1, Qt::Key_Space);
        const QStringList first = rows(form);
        // Starts at 1 because the key press above was the first. The others come from the mouse,
        // so both ways of pressing are covered.
        for (int p = 1; p < presses; ++p)
            QTest::mouseClick(command1, Qt::LeftButton);
        const QStringList all = rows(form);
        QCOMPARE(all.size(), kRows * presses);
        // Later presses must add below: the first nine rows are still those that the first press
        // left.
        QCOMPARE(all.mid(0, kRows), first);
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(all[i], tableRow(i % kRows));
        QCOMPARE(list(form)->model()->rowCount(), kRows * presses);
    }

    void command2Ends_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("before any press") << 0;
        QTest::newRow("after presses") << 3;
    }
    void command2Ends()
    {
        QFETCH(int, presses);
        Tolvek2 form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowActive(forms::inspect::window(form)));
        for (int p = 0; p < presses; ++p)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(forms::inspect::rowCount(form.List1), kRows * presses);
        // Queued so that it runs inside exec() below: a request to quit made before the loop has
        // started would be lost. The captured locals outlive it, since exec() returns before they
        // go out of scope.
        QTimer::singleShot(0, [&] {
            auto* command2 = control<QPushButton>(form, "Command2");
            command2->setFocus(Qt::TabFocusReason);
            QTest::keyClick(command2, Qt::Key_Space);
        });
        // No message box or question comes: the loop ends on the press itself.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        // Keeps a failure from hanging the run: if the press does not end the loop within 5
        // seconds, exec() returns 99 and the comparison with 0 fails.
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        giveUp.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!forms::inspect::window(form)->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Selecting, double-clicking, moving through and scrolling the list leave
    // its rows as they were.
    void listUseChangesNoRow()
    {
        Tolvek2 form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowExposed(forms::inspect::window(form)));
        auto* command1 = control<QPushButton>(form, "Command1");
        for (int p = 0; p < 40; ++p)
            command1->click();
        const QStringList before = rows(form);
        QListView* view = list(form);
        QWidget* viewport = view->viewport();
        QTRY_VERIFY(view->verticalScrollBar()->isVisible());
        // A row is shown when its line lies wholly inside the viewport; the
        // widest rows run on to the right, past the scroll bar.
        const auto isShown = [view, viewport](const QModelIndex& index) {
            // Only the left corners are tested, since the right ones may lie outside the viewport.
            // QRect's bottom is the last row of pixels inside it, so a line that ends exactly at
            // the viewport's edge still counts.
            const QRect r = view->visualRect(index);
            return viewport->rect().contains(r.topLeft()) && viewport->rect().contains(r.bottomLeft());
        };

        // In viewport coordinates, so it names row 2 only while the list is not scrolled; the
        // indexAt() check after the double click shows that it still is not.
        const QRect third = view->visualRect(view->model()->index(2, 0));
        QVERIFY(isShown(view->model()->index(2, 0)));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, third.center());
        QCOMPARE(view->currentIndex().row(), 2);
        // value(0) gives an invalid index, whose row is -1, when nothing is selected, so the test
        // fails there and does not assert.
        QCOMPARE(view->selectionModel()->selectedIndexes().value(0).row(), 2);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, third.center());
        QCOMPARE(view->indexAt(third.center()).row(), 2);

        QTest::keyClick(view, Qt::Key_End);
        // 40 presses of 9 rows make 360, so End must reach row 359.
        QCOMPARE(view->currentIndex().row(), before.size() - 1);
        QVERIFY(isShown(view->currentIndex()));
        QTest::keyClick(view, Qt::Key_PageUp);
        // How far a page goes depends on the height of a line, so the test asks only that the
        // current row moved up and is in view.
        QVERIFY(view->currentIndex().row() < before.size() - 1);
        QVERIFY(isShown(view->currentIndex()));
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->currentIndex().row(), 0);
        QCOMPARE(view->verticalScrollBar()->value(), 0);

        QScrollBar* bar = view->verticalScrollBar();
        // Moves the list by its scroll bar this time, which leaves the current row alone; the keys
        // above scrolled by moving it.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const QModelIndex last = view->model()->index(before.size() - 1, 0);
        QVERIFY(isShown(last));
        // There and back: the middle of the last row's rectangle must lead to the same index, so
        // drawing and hit testing agree at the far end of the list.
        QCOMPARE(view->indexAt(view->visualRect(last).center()), last);
        bar->setValue(0);
        QCoreApplication::processEvents();
        QCOMPARE(view->indexAt(QPoint(1, 1)).row(), 0);

        // Compares all 360 rows with those read before the list was used, then the last one once
        // more as the view's model gives it.
        QCOMPARE(rows(form), before);
        QCOMPARE(shown(form, before.size() - 1), before.last());
    }

    // QTest calls this after each test function and each of its data rows, when the test's own
    // form has already been destroyed.
    void cleanup() { testing::verifyNothingLeft(); }
};

// Supplies main() and the QApplication that widgets need. The include after it brings in the
// meta-object code, which a Q_OBJECT class declared in a .cpp file needs in order to link.
QTEST_MAIN(TestTolvek2)
#include "test_tolvek2.moc"
