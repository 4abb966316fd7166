// Tolvek1 in-process, on the offscreen platform: the window as shown, the
// printed lines as data, and the ink a press leaves on the window, also after
// it repaints.

#include "table-print/Tolvek1.h"

#include "tests/support/controls.h"
#include "tests/support/ink.h"

#include "inspect/inspect.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

using testing::Ink;
using testing::ownInk;
using testing::screenInk;

// The lines one press leaves, from the top.
const QStringList kTable = testing::expected::texts("Tolvek1", "lines");
constexpr int kLines = 10;

QString tableLine(int line)
{
    return kTable.value(line);
}

std::vector<QString> table()
{
    return {kTable.begin(), kTable.end()};
}

QPushButton* command1(const Tolvek1& form)
{
    return testing::control<QPushButton>(form, "Command1");
}

// The ways a user presses the button.
enum class Press { Mouse, Space, Return, Enter };

void press(const Tolvek1& form, Press how)
{
    QPushButton* button = command1(form);
    switch (how) {
    case Press::Mouse: QTest::mouseClick(button, Qt::LeftButton); break;
    case Press::Space: QTest::keyClick(button, Qt::Key_Space); break;
    case Press::Return: QTest::keyClick(button, Qt::Key_Return); break;
    case Press::Enter: QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier); break;
    }
}

// The leftmost column with ink of `text` drawn in `font` from x = 0.
int inkLeftFromZero(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + metrics.height(), metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    return Ink{image, QColor(Qt::white).rgb()}.left(image.rect());
}

// The pixel rows of a printed line, from the top of the client area.
QRect lineBand(const QWidget* w, int line)
{
    const int height = QFontMetrics(w->font()).height();
    return QRect(0, line * height, w->width(), height);
}

} // namespace

class TestTolvek1 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication(Tolvek1::title); }
    void cleanup() { testing::verifyNothingLeft(); }

    void windowAsShown()
    {
        Tolvek1 form;
        forms::inspect::show(form);
        QWidget* w = forms::inspect::window(form);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->windowTitle(), testing::expected::title("Tolvek1"));
        QCOMPARE(w->size(), testing::expected::client("Tolvek1")); // 7755 x 5805 twips
        testing::verifyStandIn(w, 18);

        QPushButton* button = command1(form);
        QCOMPARE(w->findChildren<QWidget*>(), QList<QWidget*>{button});
        QCOMPARE(button->text(), testing::expected::text("Tolvek1", "buttons", "Command1"));
        QCOMPARE(button->geometry(), QRect(120, 340, 289, 37)); // 1800, 5100, 4335 x 555 twips
        // The desktop's control font, not the window's 18 points.
        testing::verifyControlFont(button);
        QCOMPARE(QApplication::focusWidget(), button);

        // Nothing is printed before the first press.
        QCOMPARE(forms::inspect::printedLines(form), std::vector<QString>{""});
        QVERIFY(ownInk(w).bands().empty());
    }

    // One press, by any way a user has, leaves exactly the table, and no line
    // end after row 9. The 10 of rows 2 and 5 gets no blanks in front; the 9
    // of rows 1, 3 and 9 gets two.
    void lines_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("length");
        QTest::newRow("line 1 empty") << 0 << 0;
        QTest::newRow("row 1: 9 padded like 1") << 1 << 45;
        QTest::newRow("row 2: 10 not padded") << 2 << 40;
        QTest::newRow("row 3: 9 padded, 12 not") << 3 << 39;
        QTest::newRow("row 4") << 4 << 38;
        QTest::newRow("row 5: 5 padded, 10 not") << 5 << 37;
        QTest::newRow("row 6") << 6 << 37;
        QTest::newRow("row 7") << 7 << 37;
        QTest::newRow("row 8") << 8 << 37;
        QTest::newRow("row 9: 9 padded, 81 last") << 9 << 37;
    }
    void lines()
    {
        QFETCH(int, line);
        QFETCH(int, length);
        Tolvek1 form;
        forms::inspect::show(form);
        press(form, Press::Mouse);
        QCOMPARE(forms::inspect::printedLines(form).size(), std::size_t(kLines));
        QCOMPARE(forms::inspect::printedLines(form)[line], tableLine(line));
        QCOMPARE(forms::inspect::printedLines(form)[line].size(), length);
    }

    // Later presses clear first: the same ten lines once, and the print
    // position behind the last blank of row 9.
    void presses_data()
    {
        QTest::addColumn<Press>("first");
        QTest::addColumn<Press>("second");
        QTest::addColumn<int>("times");
        QTest::newRow("mouse once") << Press::Mouse << Press::Mouse << 1;
        QTest::newRow("Space once") << Press::Space << Press::Space << 1;
        QTest::newRow("Return once") << Press::Return << Press::Return << 1;
        QTest::newRow("keypad Enter once") << Press::Enter << Press::Enter << 1;
        QTest::newRow("mouse, then Space") << Press::Mouse << Press::Space << 2;
        QTest::newRow("Space, then mouse, three times") << Press::Space << Press::Mouse << 3;
    }
    void presses()
    {
        QFETCH(Press, first);
        QFETCH(Press, second);
        QFETCH(int, times);
        Tolvek1 form;
        forms::inspect::show(form);
        QVERIFY(QTest::qWaitForWindowActive(forms::inspect::window(form)));
        for (int n = 0; n < times; ++n)
            press(form, n == 0 ? first : second);
        QCOMPARE(forms::inspect::printedLines(form), table());
        const QFontMetrics metrics(forms::inspect::window(form)->font());
        QCOMPARE(forms::inspect::printX(form), metrics.horizontalAdvance(tableLine(9)) * 15);
        QCOMPARE(forms::inspect::printY(form), 9 * metrics.height() * 15);
        // The button keeps the focus for the next press.
        QCOMPARE(QApplication::focusWidget(), command1(form));
    }

    // The window's own drawing after a press: one band of ink in each of the
    // lines 2 to 10, none in line 1, each row from the left edge, and nothing
    // at or below the button's top.
    void inkOfTheTable()
    {
        Tolvek1 form;
        forms::inspect::show(form);
        QWidget* w = forms::inspect::window(form);
        press(form, Press::Space);
        const Ink ink = ownInk(w);
        const std::vector<std::pair<int, int>> bands = ink.bands();
        QCOMPARE(bands.size(), std::size_t(kLines - 1));
        for (int line = 1; line < kLines; ++line) {
            const QRect band = lineBand(w, line);
            const auto [top, bottom] = bands[line - 1];
            QVERIFY2(top >= band.top() && bottom <= band.bottom(),
                     qPrintable(QStringLiteral("line %1: ink %2..%3, line %4..%5")
                                    .arg(line + 1)
                                    .arg(top)
                                    .arg(bottom)
                                    .arg(band.top())
                                    .arg(band.bottom())));
            // Drawn from the left edge: the first digit stands where three
            // blanks from x = 0 put it (1 pixel of leeway for smoothing).
            const int left = ink.left(band);
            const int expected = inkLeftFromZero(w->font(), tableLine(line));
            QVERIFY2(qAbs(left - expected) <= 1,
                     qPrintable(QStringLiteral("line %1 starts at %2, not %3").arg(line + 1).arg(left).arg(expected)));
        }
        const QRect button = command1(form)->geometry();
        QVERIFY(!ink.at(QRect(0, button.top(), w->width(), w->height() - button.top())));
    }

    // On the screen the table is drawn again whenever the window repaints:
    // after it is hidden and shown, and after resizing, which moves neither
    // the table nor the button. Only Cls takes it away.
    void tableKeptOnRepaint_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("hidden and shown") << QSize();
        QTest::newRow("enlarged") << QSize(900, 700);
        QTest::newRow("narrowed") << QSize(400, 387);
    }
    void tableKeptOnRepaint()
    {
        QFETCH(QSize, size);
        Tolvek1 form;
        forms::inspect::show(form);
        QWidget* w = forms::inspect::window(form);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect tableArea(0, 0, w->width(), lineBand(w, kLines - 1).bottom() + 1);
        QVERIFY(!screenInk(w).at(tableArea));
        press(form, Press::Return);
        QTRY_VERIFY(screenInk(w).at(tableArea));
        const std::vector<std::pair<int, int>> before = ownInk(w).bands();

        if (size.isValid()) {
            w->resize(size);
            QTRY_COMPARE(w->size(), size);
        } else {
            w->hide();
            QCoreApplication::processEvents();
            w->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(screenInk(w).at(tableArea));
        for (int line = 1; line < kLines; ++line)
            QVERIFY2(screenInk(w).at(lineBand(w, line)), qPrintable(QString::number(line + 1)));
        QCOMPARE(ownInk(w).bands(), before);
        QCOMPARE(command1(form)->geometry(), QRect(120, 340, 289, 37));
        QCOMPARE(forms::inspect::printedLines(form), table());

        form.cls();
        QTRY_VERIFY(!screenInk(w).at(tableArea));
    }
};

QTEST_MAIN(TestTolvek1)
#include "test_tolvek1.moc"
