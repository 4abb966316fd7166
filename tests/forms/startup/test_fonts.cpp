// The installed face that stands in for "MS Sans Serif" has a glyph of its own
// for every character that the four programs show: captions, dialog texts,
// results, the runtime's error reports, and the Tajik letters that a user
// may type into a dialog or a text box. So does the desktop's default control
// font, in which the dialogs show their texts. A glyph taken from some other
// face would look out of place, and one that no face has shows as a box.

#include "tests/support/programs.h"

#include "tests/support/controls.h"
#include "tests/support/expected.h"
#include "tests/support/ink.h"

#include "inspect/inspect.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QSet>
#include <QTest>

namespace {

// The letters of Tajik beyond those of Russian, both cases.
const QString kTajikLetters = "ҒғӢӣҚқӮӯҲҳҶҷ";

void collectDialog(QWidget* dialog, QStringList& texts)
{
    texts << dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        texts << box->text();
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
}

// Everything the programs show, gathered from their windows and dialogs as
// they carry out their main actions.
QString shownCharacters()
{
    QStringList texts;
    for (const programs::Program& p : programs::all()) {
        auto form = programs::afterMainAction(p, [&](QWidget* dialog) { collectDialog(dialog, texts); });
        QWidget* window = forms::inspect::window(*form);
        texts << window->windowTitle();
        for (const forms::ControlDescription& c : p.description->controls)
            texts << c.caption;
        for (auto* edit : window->findChildren<QLineEdit*>())
            texts << edit->text();
        for (auto* list : window->findChildren<QListView*>())
            for (int r = 0; r < list->model()->rowCount(); ++r)
                texts << list->model()->index(r, 0).data().toString();
        for (const QString& line : forms::inspect::printedLines(*form))
            texts << line;
    }
    for (const QString& kind : testing::expected::reportKinds())
        texts << testing::expected::report(kind);
    return texts.join(QString());
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::verifyNothingLeft(); }
    void initTestCase()
    {
        forms::prepareApplication("Tolvek");
        m_shown = shownCharacters();
        QVERIFY(!QTest::currentTestFailed());
        // The windows gave texts in both alphabets and digits.
        QVERIFY(m_shown.contains(QStringLiteral("Ч")) && m_shown.contains('x') && m_shown.contains('9'));
    }

    void coverage_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("characters");
        // The faces the windows' fonts resolve to (expected.json; substitute()
        // checks the windows against it).
        QFont substitute13(testing::expected::standInFamily());
        substitute13.setPointSizeF(13.5);
        QFont substitute18 = substitute13;
        substitute18.setPointSizeF(18);
        const testing::expected::ResolvedFont desktop = testing::expected::controlFont();
        const QFont control(desktop.family, int(desktop.points));
        QTest::newRow("MS Sans Serif 13.5 pt: what is shown") << substitute13 << m_shown;
        QTest::newRow("MS Sans Serif 18 pt: what is shown") << substitute18 << m_shown;
        QTest::newRow("MS Sans Serif: Tajik letters typed") << substitute13 << kTajikLetters;
        QTest::newRow("control font: what is shown") << control << m_shown;
        QTest::newRow("control font: Tajik letters typed") << control << kTajikLetters;
    }
    void coverage()
    {
        QFETCH(QFont, font);
        QFETCH(QString, characters);
        // The face that Qt settles on for this font; its own glyphs, without
        // the fallback faces that would fill a gap.
        const QRawFont face = QRawFont::fromFont(font);
        QVERIFY(face.isValid());
        QCOMPARE(face.familyName().toLower(), QFontInfo(font).family().toLower());
        QStringList missing;
        QSet<char32_t> checked;
        for (char32_t c : characters.toUcs4()) {
            if (checked.contains(c))
                continue;
            checked.insert(c);
            if (!face.supportsCharacter(c))
                missing << QStringLiteral("U+%1 %2")
                               .arg(uint(c), 4, 16, QLatin1Char('0'))
                               .toUpper()
                               .arg(QString::fromUcs4(&c, 1));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(face.familyName() + " has no glyph for: " + missing.join(", ")));
        qInfo("%s: all %d characters", qPrintable(QFontInfo(font).family()), int(checked.size()));
    }

    // Every font of every window and control is the stand-in face at the
    // size its description gives, or the desktop's control font.
    void substitute()
    {
        for (const programs::Program& p : programs::all()) {
            auto form = programs::afterMainAction(p);
            const auto check = [&](const QWidget* w, const std::optional<forms::Font>& font) {
                if (font)
                    testing::verifyStandIn(w, font->points);
                else
                    testing::verifyControlFont(w);
            };
            check(forms::inspect::window(*form), p.description->font);
            if (QTest::currentTestFailed())
                return qWarning("%s: the window", qPrintable(p.name));
            for (const forms::ControlDescription& c : p.description->controls) {
                check(forms::inspect::window(*form)->control(c.name), c.font);
                if (QTest::currentTestFailed())
                    return qWarning("%s: %s", qPrintable(p.name), qPrintable(c.name));
            }
        }
    }

    // Every caption is shown whole in whatever face stands in for "MS Sans
    // Serif": a button's on one line inside its frame, a label's wrapped
    // lines inside its box, a list's rows inside the list, all of them
    // without a scroll bar. Run also with the faces the layout was made for
    // hidden (Linux) and on Windows' own faces (Wine).
    void whole_data() { programs::rows(); }
    void whole()
    {
        QFETCH(QString, program);
        auto form = programs::afterMainAction(programs::find(program));
        QWidget* window = forms::inspect::window(*form);
        for (auto* button : window->findChildren<QPushButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
            QVERIFY2(width <= contents.width(),
                     qPrintable(QStringLiteral("%1 \"%2\": %3 px wide, %4 px inside its frame")
                                    .arg(button->objectName(), button->text())
                                    .arg(width)
                                    .arg(contents.width())));
        }
        for (auto* label : window->findChildren<QLabel*>()) {
            const int height = label->heightForWidth(label->contentsRect().width());
            QVERIFY2(height <= label->contentsRect().height(),
                     qPrintable(QStringLiteral("%1 \"%2\": %3 px high wrapped, %4 px in its box")
                                    .arg(label->objectName(), label->text())
                                    .arg(height)
                                    .arg(label->contentsRect().height())));
        }
        for (auto* list : window->findChildren<QListView*>()) {
            // Drawn as shown: every row has ink in its line.
            const QImage image = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const testing::Ink ink{image, image.pixel(image.width() - 1, 0)};
            for (int r = 0; r < list->model()->rowCount(); ++r)
                QVERIFY2(ink.at(list->visualRect(list->model()->index(r, 0))),
                         qPrintable(QStringLiteral("%1 row %2 not drawn").arg(list->objectName()).arg(r + 1)));
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            const int inside = list->viewport()->width() - 2 * margin;
            const QFontMetrics metrics(list->font());
            const int rows = list->model()->rowCount();
            for (int r = 0; r < rows; ++r) {
                const QString row = list->model()->index(r, 0).data().toString();
                QVERIFY2(metrics.horizontalAdvance(row) <= inside,
                         qPrintable(QStringLiteral("%1 row %2 \"%3\": %4 px wide, %5 px inside the list")
                                        .arg(list->objectName())
                                        .arg(r + 1)
                                        .arg(row)
                                        .arg(metrics.horizontalAdvance(row))
                                        .arg(inside)));
            }
            const int shown = list->viewport()->height() / list->visualRect(list->model()->index(0, 0)).height();
            QVERIFY2(rows <= shown && !list->verticalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("%1: %2 rows, %3 shown").arg(list->objectName()).arg(rows).arg(shown)));
            qInfo("%s: %s %g pt at %d%% width; %d rows, room for %d without scrolling", qPrintable(list->objectName()),
                  qPrintable(QFontInfo(list->font()).family()), QFontInfo(list->font()).pointSizeF(),
                  list->font().stretch() ? list->font().stretch() : 100, rows, shown);
        }
    }

private:
    QString m_shown;
};

QTEST_MAIN(TestFonts)
#include "test_fonts.moc"
