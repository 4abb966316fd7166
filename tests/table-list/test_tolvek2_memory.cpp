// Tolvek2's press when memory runs out: the n-th allocation of a press fails,
// for every n until a press needs fewer, and each time the list has gained
// all nine rows or none, its rows are still the table's rows in order (no
// bytes of a row that failed to go in, no row left behind), and a press that
// added none showed the report of a failure. The allocations are this binary's operator new.

#include "table-list/Tolvek2.h"

#include "tests/support/controls.h"
#include "tests/support/modal.h"

#include "inspect/inspect.h"

#include <QAccessible>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <new>

namespace {

// The allocation that fails, counted from when it was set, on the thread that
// set it; -1: none.
thread_local long t_failAt = -1;
thread_local bool t_failed = false;

void* allocate(std::size_t size)
{
    if (t_failAt >= 0 && t_failAt-- == 0) {
        t_failed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

// clang-format off
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// clang-format on

namespace {

const QStringList kTable = testing::expected::texts("Tolvek2", "rows");

} // namespace

class TestTolvek2Memory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication(Tolvek2::title); }

    // The presses before the one that fails: the list empty, with a page of
    // rows begun, and with the failing press's rows crossing into a new page
    // (1024 rows a page: 1017 + 9).
    void pressAddsAllRowsOrNone_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("empty list") << 0;
        QTest::newRow("rows on the first page") << 1;
        QTest::newRow("into a new page") << 113;
    }
    void pressAddsAllRowsOrNone()
    {
        QFETCH(int, presses);
        Tolvek2 form;
        forms::inspect::show(form);
        auto* command1 = testing::control<QPushButton>(form, "Command1");
        auto* view = testing::control<QListView>(form, "List1");
        for (int p = 0; p < presses; ++p)
            command1->click();
        QCoreApplication::processEvents();

        int failures = 0;
        int whole = 0;
        for (long n = 0;; ++n) {
            const int before = forms::inspect::rowCount(form.List1);
            testing::ModalScript reports;
            reports.key(Qt::Key_Return);
            t_failed = false;
            t_failAt = n;
            command1->click();
            t_failAt = -1;
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();

            const int rows = forms::inspect::rowCount(form.List1);
            const int added = rows - before;
            QVERIFY2(added == 0 || added == kTable.size(),
                     qPrintable(QStringLiteral("allocation %1: %2 rows added").arg(n).arg(added)));
            for (int r = 0; r < rows; ++r)
                QCOMPARE(forms::inspect::row(form.List1, r), kTable[r % kTable.size()]);
            QCOMPARE(view->model()->rowCount(), rows);
            QCOMPARE(QAccessible::queryAccessibleInterface(view)->tableInterface()->rowCount(), rows);
            if (reports.seen().isEmpty()) {
                // No failure, or one that the press got over (a full page
                // trimmed to its size stays as it is): the rows are in.
                QCOMPARE(added, kTable.size());
            } else {
                QCOMPARE(reports.seen().size(), 1);
                QVERIFY2(reports.seen().first().text.contains(QStringLiteral("хотира")),
                         qPrintable(reports.seen().first().text));
                QVERIFY(QTest::qWaitFor([&] { return reports.done(); }));
            }
            if (!t_failed)
                break;
            ++failures;
            whole += added != 0;
        }
        // The press allocates: the loop above went through every allocation.
        QVERIFY(failures > 0);
        qInfo("%d allocations of a press made to fail: %d left all nine rows, %d none", failures, whole,
              failures - whole);

        // The scroll bar follows the rows the list holds.
        const int page = view->verticalScrollBar()->pageStep();
        QCOMPARE(view->verticalScrollBar()->maximum(), std::max(forms::inspect::rowCount(form.List1) - page, 0));
    }
};

QTEST_MAIN(TestTolvek2Memory)
#include "test_tolvek2_memory.moc"
