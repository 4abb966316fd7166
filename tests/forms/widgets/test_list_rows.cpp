// The rows of a list box as the runtime keeps them: every row read back as
// it was added, across the pages they are kept in, and the memory they take;
// and the list's type-ahead, which selects the row a QListView would.

#include "tests/support/expected.h"

#include "forms/errors.h"
#include "widgets/list/rowmodel.h"
#include "widgets/list/rowview.h"

#include <QApplication>
#include <QStringListModel>
#include <QTest>

using forms::detail::RowModel;

namespace {

// Row k: texts of every UTF-8 length, the empty row among them.
QString sampleRow(int k)
{
    static const QString pieces[] = {
        QStringLiteral(""),    QStringLiteral("   7"), QStringLiteral("Ҷадвал"), QString::fromUtf16(u"\U0001F600x"),
        QStringLiteral(" 81"),
    };
    return pieces[k % 5] + QString::number(k).repeated(k % 3);
}

// Tolvek2's rows after a press, as it appends them.
const QStringList kTable = testing::expected::texts("Tolvek2", "rows");

// Types `keys` into a view, one key at a time; a "|" between keys stands for
// a pause longer than the keyboard input interval. Returns the current row
// after each key (-1: none).
QList<int> typeInto(QListView& view, const QString& keys)
{
    QList<int> current;
    const QStringList groups = keys.split(QLatin1Char('|'));
    for (const QString& group : groups) {
        // Each group begins after a pause: a new search.
        QApplication::setKeyboardInputInterval(0);
        QTest::qWait(2);
        for (qsizetype k = 0; k < group.size(); ++k) {
            const qsizetype length = group[k].isHighSurrogate() && k + 1 < group.size() ? 2 : 1;
            const QString key = group.mid(k, length);
            k += length - 1;
            const Qt::Key code = key == QLatin1String(" ") ? Qt::Key_Space : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, &view, code, key, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &view, code, key, Qt::NoModifier);
            current << view.currentIndex().row();
            QApplication::setKeyboardInputInterval(60 * 1000);
        }
    }
    return current;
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
        RowModel rows;
        for (int p = 0; p < presses; ++p)
            for (const QString& row : kTable)
                rows.append(row);
        const double perRow = double(rows.bytesHeld()) / rows.rowCount();
        QVERIFY2(perRow <= (presses > 1000 ? 34.0 : 40.0), qPrintable(QString::number(perRow)));
        QCOMPARE(rows.row(rows.rowCount() - 1), kTable.last());
    }

    // Keys typed into the list select what they select in a QListView on a
    // QStringListModel of the same rows: the same rows found, the same typed
    // text carried from key to key, the same wrap past the last row, and
    // nothing changed when no row begins with what was typed.
    void typeAheadAsQListView_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("startAt"); // the current row before typing; -1 none
        QTest::addColumn<QString>("keys");

        QStringList table;
        for (int p = 0; p < 4; ++p)
            table += kTable;
        // clang-format off
        QTest::newRow("table: a digit, a letter") << table << -1 << "5|a|9";
        QTest::newRow("table: blanks, one at a time") << table << -1 << " | | | ";
        QTest::newRow("table: the same key again and again") << table << 3 << "     ";
        QTest::newRow("table: a cell, typed together") << table << 10 << "   5| 5|   5 10";
        QTest::newRow("table: longer than a beginning") << table << 0 << "   9 18 27 36 45 54|   9 18 27 36 45 55";
        QTest::newRow("table: round past the end") << table << 34 << "   2|   1";
        QTest::newRow("table: a blank then a digit") << table << 0 << " 1| 5";

        const QStringList words = {"abc", "", "Abd", "Ҷадвал", "😀x", "ҷадвал 2", "  a", "ABC", "kelvin",
                                   QString::fromUtf16(u"\u212Aelvin"), "éa", "Éb"};
        QTest::newRow("words: case") << words << -1 << "a|ab|abd|ABC|x";
        QTest::newRow("words: Cyrillic, either case") << words << -1 << "ҷ|Ҷ|ҷа|Ҷадвал 2";
        QTest::newRow("words: beyond ASCII") << words << 2 << "😀|k|K|é|É|éb";
        QTest::newRow("words: the same letter round the list") << words << -1 << "a|a|a|a|aaa";
        QTest::newRow("words: blanks") << words << 0 << "  |  a|  b";

        // More different beginnings than the list keeps: it looks at every row.
        QStringList many;
        for (int k = 0; k < int(forms::detail::RowBeginnings::kMost) + 50; ++k)
            many << QStringLiteral("row %1 of many").arg(k, 4, 10, QLatin1Char('0'));
        QTest::newRow("many: beyond the beginnings kept") << many << 5 << "row 0290|row 0003|r|x|row 9";
        // clang-format on
    }
    void typeAheadAsQListView()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, startAt);
        QFETCH(QString, keys);
        const int interval = QApplication::keyboardInputInterval();

        forms::detail::RowView view(nullptr);
        auto* model = new RowModel(&view);
        for (const QString& row : rows)
            model->append(row);
        view.setModel(model);
        QListView reference;
        QStringListModel referenceRows(rows);
        reference.setModel(&referenceRows);
        for (QListView* v : {static_cast<QListView*>(&view), &reference}) {
            v->setSelectionMode(QAbstractItemView::SingleSelection);
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
            if (startAt >= 0)
                v->setCurrentIndex(v->model()->index(startAt, 0));
        }

        const QList<int> expected = typeInto(reference, keys);
        const QList<int> got = typeInto(view, keys);
        QApplication::setKeyboardInputInterval(interval);
        QCOMPARE(got, expected);
        QCOMPARE(view.selectionModel()->selectedIndexes().value(0).row(),
                 reference.selectionModel()->selectedIndexes().value(0).row());
    }
};

QTEST_MAIN(TestListRows)
#include "test_list_rows.moc"
