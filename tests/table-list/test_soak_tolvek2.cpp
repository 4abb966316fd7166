// A soak of Tolvek2 in-process: 100,000 presses of its first button from the
// keyboard, with the window drawn as it goes. The program must not fail, the
// list must hold every row in order, and the heap may grow by at most 64
// bytes for each row added.

#include "tests/support/controls.h"
#include "table-list/Tolvek2.h"

#include "inspect/inspect.h"

#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstddef>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
// From AddressSanitizer's allocator, which GCC ships without its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kPresses = 100'000;
constexpr int kRowsPerPress = 9;
constexpr double kBytesPerRow = 64;

// Bytes the program has allocated and not freed, where the allocator tells.
std::optional<std::size_t> heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#else
    return std::nullopt;
#endif
}

} // namespace

class TestSoakTolvek2 : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::verifyNothingLeft(); }
    void initTestCase() { forms::prepareApplication(Tolvek2::title); }

    void hundredThousandPresses()
    {
        Tolvek2 form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowExposed(forms::inspect::window(form)));
        auto* command1 = forms::inspect::window(form)->findChild<QPushButton*>(QStringLiteral("Command1"));
        auto* list = forms::inspect::window(form)->findChild<QListView*>(QStringLiteral("List1"));
        QVERIFY(command1 && list);
        QVERIFY(command1->hasFocus());

        // The first press fills the caches that every later one shares.
        QTest::keyClick(command1, Qt::Key_Space);
        QCoreApplication::processEvents();
        const QStringList table = [&] {
            QStringList rows;
            for (int i = 0; i < kRowsPerPress; ++i)
                rows << forms::inspect::row(form.List1, i);
            return rows;
        }();
        const std::optional<std::size_t> before = heapInUse();

        for (int press = 1; press < kPresses; ++press) {
            QTest::keyClick(command1, Qt::Key_Space);
            if (press % 500 == 0) {
                // Now and then the list is drawn, scrolled to its end as a
                // user would look at the new rows.
                list->scrollToBottom();
                list->viewport()->repaint();
                QCoreApplication::processEvents();
            }
        }
        QCoreApplication::processEvents();

        const int rows = forms::inspect::rowCount(form.List1);
        QCOMPARE(rows, kPresses * kRowsPerPress);
        if (before) {
            const double perRow = double(*heapInUse() - *before) / double(rows - kRowsPerPress);
            qInfo("%d rows, %.1f bytes a row", rows, perRow);
            QVERIFY2(perRow <= kBytesPerRow, qPrintable(QStringLiteral("%1 bytes a row").arg(perRow)));
        }
        for (int row : {kRowsPerPress, rows / 2 - 3, rows - kRowsPerPress, rows - 1})
            QCOMPARE(forms::inspect::row(form.List1, row), table[row % kRowsPerPress]);

        // The window still answers: its last row can be shown and selected.
        list->scrollToBottom();
        list->setCurrentIndex(list->model()->index(rows - 1, 0));
        QCOMPARE(list->currentIndex().data().toString(), table.last());
        QVERIFY(!list->grab().isNull());
        QVERIFY(forms::inspect::window(form)->isVisible());
    }
};

QTEST_MAIN(TestSoakTolvek2)
#include "test_soak_tolvek2.moc"
