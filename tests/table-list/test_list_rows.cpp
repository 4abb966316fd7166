// The rows of a list box as the runtime keeps them: every row read back as
// it was added, across the pages they are kept in, and the memory they take.

#include "forms/errors.h"
#include "forms/listbox.h"

#include <QTest>

using forms::detail::RowModel;

namespace {

// Row k: texts of every UTF-8 length, the empty row among them.
QString sampleRow(int k)
{
    static const QString pieces[] = {
        QStringLiteral(""), QStringLiteral("   7"), QStringLiteral("Ҷадвал"),
        QString::fromUtf16(u"\U0001F600x"), QStringLiteral(" 81"),
    };
    return pieces[k % 5] + QString::number(k).repeated(k % 3);
}

} // namespace

class TestListRows : public QObject {
    Q_OBJECT
private slots:
    void readBack_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one row") << 1;
        QTest::newRow("one page less a row") << RowModel::kPageRows - 1;
        QTest::newRow("one page") << RowModel::kPageRows;
        QTest::newRow("a row into the second page") << RowModel::kPageRows + 1;
        QTest::newRow("three pages and a bit") << 3 * RowModel::kPageRows + 5;
    }
    void readBack()
    {
        QFETCH(int, count);
        RowModel rows;
        for (int k = 0; k < count; ++k)
            rows.append(sampleRow(k));
        QCOMPARE(rows.rowCount(), count);
        for (int k = 0; k < count; ++k)
            QCOMPARE(rows.row(k), sampleRow(k));
        QCOMPARE(rows.data(rows.index(count - 1), Qt::DisplayRole).toString(), sampleRow(count - 1));
        QCOMPARE(rows.data(rows.index(count - 1), Qt::AccessibleTextRole).toString(), sampleRow(count - 1));
        QVERIFY(!rows.data(rows.index(count - 1), Qt::EditRole).isValid());
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, rows.row(count));
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, rows.row(-1));
    }

    // The table's rows average 29.6 bytes; with 4 bytes for each row's end
    // that is 33.6. Spare room that grows with the list (a buffer doubled
    // when full) would show here as far more.
    void memoryPerRow_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("a page just begun") << 114;
        QTest::newRow("eleven thousand presses") << 11112;
    }
    void memoryPerRow()
    {
        QFETCH(int, presses);
        const QStringList table = {
            "   1   2   3   4   5   6   7   8   9", "   2   4   6   8 10 12 14 16 18",
            "   3   6   9 12 15 18 21 24 27",      "   4   8 12 16 20 24 28 32 36",
            "   5 10 15 20 25 30 35 40 45",        "   6 12 18 24 30 36 42 48 54",
            "   7 14 21 28 35 42 49 56 63",        "   8 16 24 32 40 48 56 64 72",
            "   9 18 27 36 45 54 63 72 81",
        };
        RowModel rows;
        for (int p = 0; p < presses; ++p)
            for (const QString& row : table)
                rows.append(row);
        const double perRow = double(rows.bytesHeld()) / rows.rowCount();
        QVERIFY2(perRow <= (presses > 1000 ? 34.0 : 40.0), qPrintable(QString::number(perRow)));
        QCOMPARE(rows.row(rows.rowCount() - 1), table.last());
    }
};

QTEST_MAIN(TestListRows)
#include "test_list_rows.moc"
