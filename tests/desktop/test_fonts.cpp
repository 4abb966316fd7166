// The installed face that stands in for "MS Sans Serif" has a glyph of its own
// for every character that the four programs show: captions, dialog texts,
// results, the runtime's error reports, and the Tajik letters that a user
// may type into a dialog or a text box. So does the desktop's default control
// font, in which the dialogs show their texts. A glyph taken from some other
// face would look out of place, and one that no face has shows as a box.

#include "tests/desktop/windows.h"

#include "forms/errors.h"
#include "forms/formwindow.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QRawFont>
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
    for (const desktop::Program& p : desktop::programs()) {
        auto form = desktop::afterMainAction(p, [&](QWidget* dialog) { collectDialog(dialog, texts); });
        QWidget* window = form->window();
        texts << window->windowTitle();
        for (const forms::ControlDescription& c : p.description->controls)
            texts << c.caption;
        for (auto* edit : window->findChildren<QLineEdit*>())
            texts << edit->text();
        for (auto* list : window->findChildren<QListView*>())
            for (int r = 0; r < list->model()->rowCount(); ++r)
                texts << list->model()->index(r, 0).data().toString();
        for (const QString& line : form->printedLines())
            texts << line;
    }
    for (auto kind : {forms::ErrorKind::Overflow, forms::ErrorKind::DivisionByZero, forms::ErrorKind::WrongKind,
                      forms::ErrorKind::InvalidArgument})
        texts << forms::RuntimeError(kind).message();
    return texts.join(QString());
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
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
        const QFont substitute13 = forms::detail::fontFor(forms::Font::sans(13.5));
        const QFont substitute18 = forms::detail::fontFor(forms::Font::sans(18));
        const QFont control = forms::detail::fontFor(forms::kNoFont);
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
                missing << QStringLiteral("U+%1 %2").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()
                               .arg(QString::fromUcs4(&c, 1));
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(face.familyName() + " has no glyph for: " + missing.join(", ")));
        qInfo("%s: all %d characters", qPrintable(QFontInfo(font).family()), int(checked.size()));
    }

    // The stand-in is a face of its own, not the generic fallback: the same
    // one at both sizes, regular, and not a face with the requested name.
    void substitute()
    {
        const QFontInfo small(forms::detail::fontFor(forms::Font::sans(13.5)));
        const QFontInfo large(forms::detail::fontFor(forms::Font::sans(18)));
        QCOMPARE(small.family(), large.family());
        QVERIFY(small.family() != "MS Sans Serif");
        QVERIFY2(QFont::substitutes("MS Sans Serif").contains(small.family(), Qt::CaseInsensitive),
                 qPrintable(small.family() + " among " + QFont::substitutes("MS Sans Serif").join(", ")));
        QCOMPARE(small.weight(), int(QFont::Normal));
        QVERIFY(!small.italic());
    }

private:
    QString m_shown;
};

QTEST_MAIN(TestFonts)
#include "test_fonts.moc"
