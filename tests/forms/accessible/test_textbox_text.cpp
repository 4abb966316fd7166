// A text box's text as a screen reader is given it, in-process on the
// offscreen platform: its attribute runs cover the whole text, so that a
// reader that joins them reads every character (Orca read Tolvek4's
// "x2= 2.5" as "x2= 2." from Qt's runs of length zero), and otherwise the
// text box reads and is edited exactly as through Qt's own interface
// (forms/accessible/textboxtext.h), but where Qt's never returns or takes
// what a reader sends past the text's ends: each piece of a text, at every
// offset and beyond, is asked for under a watchdog. A window's printed text
// gives such runs and pieces too.

#include "tests/support/programs.h"
#include "tests/support/watchdog.h"

#include "accessible/factory.h"
#include "accessible/textboxtext.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

using forms::detail::Piece;
using Setup = std::function<void(QLineEdit&, QLabel&)>;
Q_DECLARE_METATYPE(Setup)
using Edit = std::function<void(QAccessibleInterface&)>;
Q_DECLARE_METATYPE(Edit)

namespace {

const QString kRoots = QStringLiteral("x1= 1.5;   x2= 2.5");

// A window with one text box and a label beside it, the box set up by `setup`.
struct Fixture {
    explicit Fixture(const Setup& setup)
    {
        window.resize(320, 120);
        edit = new QLineEdit(&window);
        edit->setGeometry(10, 10, 280, 30);
        label = new QLabel(QStringLiteral("Натиҷа"), &window);
        label->setGeometry(10, 60, 120, 20);
        if (setup)
            setup(*edit, *label);
    }
    QWidget window;
    QLineEdit* edit;
    QLabel* label;
};

using Built = std::pair<std::unique_ptr<Fixture>, QAccessibleInterface*>;

Built ours(const Setup& setup)
{
    auto fixture = std::make_unique<Fixture>(setup);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(fixture->edit);
    return {std::move(fixture), iface};
}

// Qt's own interface for the same text box, asked for while the runtime's
// factory is out of the way.
Built qtsOwn(const Setup& setup)
{
    QAccessible::removeFactory(&forms::detail::accessibleInterface);
    Built built = ours(setup);
    QAccessible::installFactory(&forms::detail::accessibleInterface);
    return built;
}

quint64 bits(QAccessible::State state)
{
    static_assert(sizeof(QAccessible::State) == sizeof(quint64));
    quint64 b = 0;
    std::memcpy(&b, &state, sizeof b);
    return b;
}

// Everything a screen reader reads of a text box but its attribute runs, as
// lines that name what they read.
QStringList reading(QAccessibleInterface* iface)
{
    QStringList read;
    read << QStringLiteral("role %1 state %2").arg(iface->role()).arg(bits(iface->state()), 0, 16);
    for (const QAccessible::Text t :
         {QAccessible::Name, QAccessible::Value, QAccessible::Description, QAccessible::Help, QAccessible::Accelerator})
        read << QStringLiteral("text %1: %2").arg(t).arg(iface->text(t));
    for (const auto& [other, relation] : iface->relations())
        read << QStringLiteral("relation %1 to %2").arg(int(relation)).arg(other->text(QAccessible::Name));
    if (QAccessibleActionInterface* actions = iface->actionInterface())
        read << QStringLiteral("actions ") + actions->actionNames().join(u',');
    read << QStringLiteral("editable %1").arg(iface->editableTextInterface() != nullptr);

    QAccessibleTextInterface* text = iface->textInterface();
    if (!text)
        return read << QStringLiteral("no text");
    const int n = text->characterCount();
    int start = 0;
    int end = 0;
    read << QStringLiteral("count %1 text '%2' middle '%3' caret %4")
                .arg(n)
                .arg(text->text(0, n), text->text(1, 3))
                .arg(text->cursorPosition());
    read << QStringLiteral("selections %1").arg(text->selectionCount());
    text->selection(0, &start, &end);
    read << QStringLiteral("selection %1..%2").arg(start).arg(end);
    // A piece and its bounds; where there is none, Qt's gives the start -1
    // and an end of 0 or -1, ours -1 for both.
    const auto piece = [&](const char* which, int offset, int type, const QString& piece) {
        const QString bounds = start == -1 ? QStringLiteral("none") : QStringLiteral("%1..%2").arg(start).arg(end);
        return QStringLiteral("%1 %2/%3 '%4' %5").arg(QLatin1String(which)).arg(offset).arg(type).arg(piece, bounds);
    };
    for (const int offset : {-2, 0, n / 2, n}) {
        for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            // Qt's never returns for a word or sentence at the end (wordAtTheEnd).
            const bool atEnd = offset == n || (offset == -2 && text->cursorPosition() == n);
            if (!atEnd || (type != QAccessible::WordBoundary && type != QAccessible::SentenceBoundary))
                read << piece("at", offset, type, text->textAtOffset(offset, type, &start, &end));
            read << piece("before", offset, type, text->textBeforeOffset(offset, type, &start, &end));
            read << piece("after", offset, type, text->textAfterOffset(offset, type, &start, &end));
        }
    }
    for (int offset = 0; offset <= n; ++offset) {
        const QRect r = text->characterRect(offset);
        read << QStringLiteral("rect %1: %2,%3 %4x%5").arg(offset).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    const QRect box = iface->rect();
    for (const int x : {box.left() + 2, box.center().x(), box.right() - 2})
        read << QStringLiteral("at x %1: %2").arg(x - box.left()).arg(text->offsetAtPoint(QPoint(x, box.center().y())));
    return read;
}

// The text box's own text, caret and selection, after an edit.
QString state(const QLineEdit& edit)
{
    return QStringLiteral("'%1' caret %2 selected '%3' from %4")
        .arg(edit.text())
        .arg(edit.cursorPosition())
        .arg(edit.selectedText())
        .arg(edit.selectionStart());
}

const char* typeName(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary: return "character";
    case QAccessible::WordBoundary: return "word";
    case QAccessible::SentenceBoundary: return "sentence";
    case QAccessible::ParagraphBoundary: return "paragraph";
    case QAccessible::LineBoundary: return "line";
    case QAccessible::NoBoundary: return "all";
    }
    return "no such kind";
}

struct Found {
    QString text;
    int start;
    int end;
    bool operator==(const Found&) const = default;
};
const Found kNone{{}, -1, -1};

QString shown(const Found& found)
{
    return QStringLiteral("'%1' %2..%3").arg(found.text).arg(found.start).arg(found.end);
}

// Every piece of `text` a reader can ask `iface` for, each call under the
// watchdog, checked against the others: the pieces at the offsets inside the
// text tile it, each holding its offset; the piece after an offset is the
// next tile, the one before it the previous; outside the text there is none.
// Puts the tiles of each kind in `tiles`.
void checkPieces(QAccessibleTextInterface* iface, const QString& text,
                 std::map<QAccessible::TextBoundaryType, QStringList>* tiles = nullptr)
{
    static testing::Watchdog watchdog;
    const int n = int(text.size());
    QString what;
    const auto ask = [&](Piece which, int offset, QAccessible::TextBoundaryType type) {
        static const char* const names[] = {"Before", "At", "After"};
        what = QStringLiteral("text%1Offset(%2, %3) of \"%4\"")
                   .arg(QLatin1String(names[int(which)]))
                   .arg(offset)
                   .arg(QLatin1String(typeName(type)), text);
        Found found{{}, -7, -7};
        found.text = watchdog(what, [&] {
            switch (which) {
            case Piece::Before: return iface->textBeforeOffset(offset, type, &found.start, &found.end);
            case Piece::At: return iface->textAtOffset(offset, type, &found.start, &found.end);
            case Piece::After: break;
            }
            return iface->textAfterOffset(offset, type, &found.start, &found.end);
        });
        what += QStringLiteral(": ") + shown(found);
        return found;
    };
    const auto check = [&](bool ok) {
        if (!ok)
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        return ok;
    };
    const auto sound = [&](const Found& found) { // none, or a piece of the text
        return found == kNone
               || (found.start >= 0 && found.start <= found.end && found.end <= n
                   && found.text == text.mid(found.start, found.end - found.start));
    };

    for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                            QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
        for (const int offset : {INT_MIN, -5, -3, n + 1, n + 2, INT_MAX})
            for (const Piece which : {Piece::Before, Piece::At, Piece::After})
                if (!check(ask(which, offset, type) == kNone))
                    return;
        if (type == QAccessible::NoBoundary || n == 0) {
            if (!check(ask(Piece::At, 0, type)
                       == (type == QAccessible::NoBoundary && n > 0 ? Found{text, 0, n} : kNone)))
                return;
            continue;
        }
        std::vector<Found> at;
        for (int offset = 0; offset < n; ++offset) {
            at.push_back(ask(Piece::At, offset, type));
            const Found& here = at.back();
            if (!check(sound(here) && here.start <= offset && offset < here.end)
                || !check(here.start == 0 || at[std::size_t(here.start - 1)].end == here.start))
                return;
            if (tiles && here.start == offset)
                (*tiles)[type] << here.text;
        }
        for (int offset = 0; offset < n; ++offset) {
            const Found& here = at[std::size_t(offset)];
            if (!check(ask(Piece::After, offset, type) == (here.end < n ? at[std::size_t(here.end)] : kNone)))
                return;
            if (offset > 0
                && !check(ask(Piece::Before, offset, type)
                          == (here.start > 0 ? at[std::size_t(here.start - 1)] : kNone)))
                return;
        }
        // At the end, also as -1, a word or sentence is the last one, as at
        // the last character, and a character none.
        for (const int end : {n, -1}) {
            if (!check(ask(Piece::At, end, type) == (type == QAccessible::CharBoundary ? kNone : at.back()))
                || !check(sound(ask(Piece::Before, end, type))) || !check(ask(Piece::After, end, type) == kNone))
                return;
        }
    }
    for (const int offset : {INT_MIN, -5, -1, n + 1, INT_MAX}) {
        what = QStringLiteral("characterRect(%1) of \"%2\"").arg(offset).arg(text);
        if (!check(watchdog(what, [&] { return iface->characterRect(offset); }) == QRect()))
            return;
    }
    what = QStringLiteral("text(INT_MIN, INT_MAX) of \"%1\"").arg(text);
    check(iface->text(INT_MIN, INT_MAX) == text);
}

void addSetups()
{
    QTest::addColumn<Setup>("setup");
    QTest::newRow("empty") << Setup{};
    QTest::newRow("roots") << Setup{[](QLineEdit& e, QLabel&) { e.setText(kRoots); }};
    QTest::newRow("no solution") << Setup{[](QLineEdit& e, QLabel&) { e.setText("Муодила хал надорад"); }};
    QTest::newRow("all selected, as Tab leaves it") << Setup{[](QLineEdit& e, QLabel&) {
        e.setText(kRoots);
        e.selectAll();
    }};
    QTest::newRow("caret inside, part selected") << Setup{[](QLineEdit& e, QLabel&) {
        e.setText(kRoots);
        e.setSelection(4, 3);
    }};
    QTest::newRow("read only") << Setup{[](QLineEdit& e, QLabel&) {
        e.setText(kRoots);
        e.setReadOnly(true);
    }};
    QTest::newRow("placeholder") << Setup{[](QLineEdit& e, QLabel&) { e.setPlaceholderText("Адад"); }};
    QTest::newRow("named, labelled, disabled") << Setup{[](QLineEdit& e, QLabel& l) {
        e.setText("2");
        e.setAccessibleName("Халли муодила");
        l.setBuddy(&e);
        e.setEnabled(false);
    }};
}

} // namespace

class TestTextBoxText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication("Tolvek"); }
    void cleanup() { testing::verifyNothingLeft(); }

    // One run, without attributes, over the whole text, asked at any offset;
    // Qt's own gives runs of length zero.
    void attributeRunsCoverTheText_data() { addSetups(); }
    void attributeRunsCoverTheText()
    {
        QFETCH(Setup, setup);
        auto [fixture, iface] = ours(setup);
        auto [qtFixture, qts] = qtsOwn(setup);
        QVERIFY(iface->textInterface() && qts->textInterface());
        const int n = iface->textInterface()->characterCount();
        for (int offset = 0; offset <= n; ++offset) {
            int start = -1;
            int end = -1;
            QCOMPARE(iface->textInterface()->attributes(offset, &start, &end), QString());
            QCOMPARE(std::pair(start, end), std::pair(0, n));
            qts->textInterface()->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(offset, offset)); // what is mended
        }
    }

    void readsAsQtsOwn_data() { addSetups(); }
    void readsAsQtsOwn()
    {
        QFETCH(Setup, setup);
        auto [fixture, iface] = ours(setup);
        auto [qtFixture, qts] = qtsOwn(setup);
        QVERIFY(iface && qts && iface != qts);
        QCOMPARE(reading(iface), reading(qts));
    }

    // A word or sentence asked at the end of the text is the last one, as
    // asked at the last character; Qt's own never returns there. The same
    // for the window's printed text.
    void wordAtTheEnd()
    {
        auto [fixture, iface] = ours([](QLineEdit& e, QLabel&) { e.setText(kRoots); });
        QAccessibleTextInterface* text = iface->textInterface();
        const int n = text->characterCount();
        QCOMPARE(text->cursorPosition(), n);
        for (const auto type : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
            for (const int offset : {-2, -1, n}) {
                int start = -1;
                int end = -1;
                int lastStart = -1;
                int lastEnd = -1;
                const QString last = text->textAtOffset(n - 1, type, &lastStart, &lastEnd);
                QCOMPARE(text->textAtOffset(offset, type, &start, &end), last);
                QCOMPARE(std::pair(start, end), std::pair(lastStart, lastEnd));
            }
        }
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(n, QAccessible::WordBoundary, &start, &end), QStringLiteral("2.5"));

        auto table = programs::afterMainAction(programs::find("Tolvek1"));
        QAccessibleTextInterface* printed =
            QAccessible::queryAccessibleInterface(forms::inspect::window(*table))->textInterface();
        const int count = printed->characterCount();
        const QString atEnd = printed->textAtOffset(count, QAccessible::WordBoundary, &start, &end);
        int lastStart = -1;
        int lastEnd = -1;
        QCOMPARE(atEnd, printed->textAtOffset(count - 1, QAccessible::WordBoundary, &lastStart, &lastEnd));
        QCOMPARE(std::pair(start, end), std::pair(lastStart, lastEnd));
        QCOMPARE(end, count);
    }

    // Every piece at every offset, and past both ends, answers, of texts that
    // begin or end with what is not a word: Qt's own never returns from the
    // word at 0 of " 2", "-3" or "(1)", nor from the one at the end of "2".
    void everyPieceAnswers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words"); // as the pieces at the offsets tile the text
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("a word") << "2" << QStringList{"2"};
        QTest::newRow("a blank first") << " 2" << QStringList{" ", "2"};
        QTest::newRow("a sign first") << "-3" << QStringList{"-", "3"};
        QTest::newRow("in brackets") << "(1)" << QStringList{"(", "1", ")"};
        QTest::newRow("a blank last") << "2 " << QStringList{"2", " "};
        QTest::newRow("blanks only") << "   " << QStringList{"   "};
        QTest::newRow("roots") << kRoots << QStringList{"x1", "= ", "1.5", ";   ", "x2", "= ", "2.5"};
        QTest::newRow("a sentence") << "Муодила хал надорад."
                                    << QStringList{"Муодила", " ", "хал", " ", "надорад", "."};
    }
    void everyPieceAnswers()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        auto [fixture, iface] = ours([&](QLineEdit& e, QLabel&) { e.setText(text); });
        std::map<QAccessible::TextBoundaryType, QStringList> tiles;
        checkPieces(iface->textInterface(), text, &tiles);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tiles[QAccessible::WordBoundary], words);
        QCOMPARE(tiles[QAccessible::LineBoundary], text.isEmpty() ? QStringList{} : QStringList{text});
    }

    // The same of a window's printed text: empty, and after presses, when it
    // begins with a line break; and the place of each character from before
    // the text on, as Qt's bridge answers GetRangeExtents(-5, 2).
    void printedTextEveryPiece_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("nothing printed") << 0;
        QTest::newRow("a press") << 1;
        QTest::newRow("two presses") << 2;
    }
    void printedTextEveryPiece()
    {
        QFETCH(int, presses);
        auto form = programs::find("Tolvek1").open();
        QWidget* window = forms::inspect::window(*form);
        auto* command1 = window->findChild<QAbstractButton*>("Command1");
        QVERIFY(command1);
        for (int i = 0; i < presses; ++i)
            command1->click();
        QAccessibleTextInterface* printed = QAccessible::queryAccessibleInterface(window)->textInterface();
        QVERIFY(printed);
        const QString text = printed->text(0, printed->characterCount());
        std::map<QAccessible::TextBoundaryType, QStringList> tiles;
        checkPieces(printed, text, &tiles);
        if (QTest::currentTestFailed() || presses == 0)
            return;
        QVERIFY(text.startsWith(u'\n'));
        QCOMPARE(tiles[QAccessible::LineBoundary].first(), QStringLiteral("\n"));
        QCOMPARE(tiles[QAccessible::LineBoundary].join(QString()), text);
        QCOMPARE(tiles[QAccessible::WordBoundary].first().trimmed(), QString()); // the line break and blanks
        QCOMPARE(tiles[QAccessible::WordBoundary].at(1), QStringLiteral("1"));
        QRect range;
        for (int i = -5; i <= 2; ++i)
            range |= printed->characterRect(i);
        QCOMPARE(range, printed->characterRect(0) | printed->characterRect(1) | printed->characterRect(2));
    }

    // What a reader inserts, deletes, replaces or selects is kept to the text
    // and to the field's maximum length, wherever it says: Qt's own makes the
    // text of an insertion at 2147483647 that long, in 4 GB.
    void editsKeepToTheText_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("state"); // of "12.5", at most 8 long, the caret at 0
        const auto editable = [](QAccessibleInterface& i) { return i.editableTextInterface(); };
        const auto text = [](QAccessibleInterface& i) { return i.textInterface(); };
        // clang-format off
        QTest::newRow("insert past the end")
            << Edit{[=](QAccessibleInterface& i) { editable(i)->insertText(INT_MAX, "x"); }}
            << "'12.5x' caret 5 selected '' from -1";
        QTest::newRow("insert before the start")
            << Edit{[=](QAccessibleInterface& i) { editable(i)->insertText(INT_MIN, "x"); }}
            << "'x12.5' caret 5 selected '' from -1";
        QTest::newRow("insert more than there is room for")
            << Edit{[=](QAccessibleInterface& i) { editable(i)->insertText(1, QString(100000, u'7')); }}
            << "'177772.5' caret 8 selected '' from -1";
        QTest::newRow("replace past the end")
            << Edit{[=](QAccessibleInterface& i) { editable(i)->replaceText(2, INT_MAX, "75"); }}
            << "'1275' caret 4 selected '' from -1";
        QTest::newRow("replace from before the start")
            << Edit{[=](QAccessibleInterface& i) { editable(i)->replaceText(INT_MIN, 2, ""); }}
            << "'.5' caret 2 selected '' from -1";
        QTest::newRow("replace with more than there is room for")
            << Edit{[=](QAccessibleInterface& i) { editable(i)->replaceText(0, 1, "3456789"); }}
            << "'345672.5' caret 8 selected '' from -1";
        QTest::newRow("delete past both ends")
            << Edit{[=](QAccessibleInterface& i) { editable(i)->deleteText(INT_MIN, INT_MAX); }}
            << "'' caret 0 selected '' from -1";
        QTest::newRow("delete backwards")
            << Edit{[=](QAccessibleInterface& i) { editable(i)->deleteText(3, 1); }}
            << "'12.5' caret 0 selected '' from -1";
        QTest::newRow("select past both ends")
            << Edit{[=](QAccessibleInterface& i) { text(i)->setSelection(0, INT_MIN, INT_MAX); }}
            << "'12.5' caret 4 selected '12.5' from 0";
        QTest::newRow("add a selection past the end")
            << Edit{[=](QAccessibleInterface& i) { text(i)->addSelection(2, INT_MAX); }}
            << "'12.5' caret 4 selected '.5' from 2";
        // clang-format on
    }
    void editsKeepToTheText()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, state);
        auto [fixture, iface] = ours([](QLineEdit& e, QLabel&) {
            e.setMaxLength(8);
            e.setText("12.5");
            e.setCursorPosition(0);
        });
        static testing::Watchdog watchdog;
        watchdog(QString::fromLatin1(QTest::currentDataTag()), [&] { edit(*iface); });
        QCOMPARE(::state(*fixture->edit), state);
    }

    // What a screen reader does to the text, through either interface, leaves
    // the text box alike.
    void editsAsQtsOwn_data()
    {
        QTest::addColumn<Edit>("edit");
        const auto text = [](QAccessibleInterface& i) { return i.textInterface(); };
        const auto editable = [](QAccessibleInterface& i) { return i.editableTextInterface(); };
        QTest::newRow("insert") << Edit{[=](QAccessibleInterface& i) { editable(i)->insertText(3, "-"); }};
        QTest::newRow("delete") << Edit{[=](QAccessibleInterface& i) { editable(i)->deleteText(0, 4); }};
        QTest::newRow("replace") << Edit{[=](QAccessibleInterface& i) { editable(i)->replaceText(4, 7, "2"); }};
        QTest::newRow("set the value") << Edit{[](QAccessibleInterface& i) { i.setText(QAccessible::Value, "7.5"); }};
        QTest::newRow("set the name") << Edit{[](QAccessibleInterface& i) { i.setText(QAccessible::Name, "Ном"); }};
        QTest::newRow("caret") << Edit{[=](QAccessibleInterface& i) { text(i)->setCursorPosition(5); }};
        QTest::newRow("select") << Edit{[=](QAccessibleInterface& i) { text(i)->setSelection(0, 2, 6); }};
        QTest::newRow("add a selection") << Edit{[=](QAccessibleInterface& i) { text(i)->addSelection(1, 3); }};
        QTest::newRow("remove the selection") << Edit{[=](QAccessibleInterface& i) {
            text(i)->setSelection(0, 2, 6);
            text(i)->removeSelection(0);
        }};
        QTest::newRow("scroll to a part") << Edit{[=](QAccessibleInterface& i) { text(i)->scrollToSubstring(2, 8); }};
    }
    void editsAsQtsOwn()
    {
        QFETCH(Edit, edit);
        const Setup setup = [](QLineEdit& e, QLabel&) {
            e.setText("12.5");
            e.setCursorPosition(0);
        };
        auto [fixture, iface] = ours(setup);
        auto [qtFixture, qts] = qtsOwn(setup);
        edit(*iface);
        edit(*qts);
        QCOMPARE(state(*fixture->edit), state(*qtFixture->edit));
        QCOMPARE(iface->text(QAccessible::Name), qts->text(QAccessible::Name));
    }

    // The runtime's text boxes get this interface, InputBox's field as well
    // as Tolvek4's Text1; the window's printed text has the same runs.
    void programsTextsHaveCoveringRuns()
    {
        QStringList prompts;
        auto form = programs::afterMainAction(programs::find("Tolvek4"), [&](QWidget* dialog) {
            auto* field = dialog->findChild<QLineEdit*>();
            QVERIFY(field);
            int start = -1;
            int end = -1;
            QAccessible::queryAccessibleInterface(field)->textInterface()->attributes(0, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, 0)); // empty as it opens
            prompts << dialog->windowTitle();
        });
        QCOMPARE(prompts.size(), 3);
        auto* text1 = testing::control<QLineEdit>(*form, "Text1");
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(text1)->textInterface();
        int start = -1;
        int end = -1;
        text->attributes(int(text1->text().size()) - 1, &start, &end);
        QCOMPARE(text->text(start, end), QStringLiteral("x1= 1;   x2= 2"));

        auto table = programs::afterMainAction(programs::find("Tolvek1"));
        QAccessibleTextInterface* printed =
            QAccessible::queryAccessibleInterface(forms::inspect::window(*table))->textInterface();
        QVERIFY(printed);
        printed->attributes(printed->characterCount() - 1, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, printed->characterCount()));
    }
};

QTEST_MAIN(TestTextBoxText)
#include "test_textbox_text.moc"
