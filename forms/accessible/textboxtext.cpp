// A text box's interface for screen readers, its attribute runs covering the
// text (textboxtext.h). Built on QAccessibleWidget, as Qt's own is, and
// giving what Qt's gives but for attributes(), the pieces of the text
// (textPiece() below) and the offsets and lengths a reader sends. Qt 6.4:
// its AT-SPI bridge passes those on to an interface unchecked, as the reader
// sent them (InsertText(2147483647, "x", 1) would make the text 2³¹ blanks
// long, 4 GB).

#include "accessible/textboxtext.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace forms::detail {

namespace {

// Holds no text or offsets of its own: each call reads the line edit afresh, so there is nothing
// to keep in step when the field changes. Reading calls end in text() or textPiece(), and those
// that edit or select first bring their offsets into range with inText().
class TextBoxInterface final : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit TextBoxInterface(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        // QAccessibleWidget uses this list to find the objects connected to the signals, which it
        // reports as controlled by the field.
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The casts to the exact base matter: each base sits at its own address within the object,
        // and once the pointer is a void* the compiler can no longer adjust it.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        QString str;
        if (t == QAccessible::Value)
            str = edit()->text();
        // Fallbacks run in order, each only while the string is still empty. The placeholder
        // therefore serves as description only when the widget has none of its own.
        if (str.isEmpty())
            str = QAccessibleWidget::text(t);
        if (str.isEmpty() && t == QAccessible::Description)
            str = edit()->placeholderText();
        return str;
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        // A read-only field reports both editable and readOnly, since the first is set whatever
        // the field's mode.
        if (edit()->isReadOnly())
            state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    // ---- the text ----

    // One run over the whole text, without attributes: a line edit has none.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        // The subtraction is done in qsizetype because two extreme int offsets would overflow an
        // int. mid() cuts the range to the text: on "hello", 3 to 100 gives "lo", and -2 to 3
        // gives "hel".
        return edit()->text().mid(startOffset, qsizetype(endOffset) - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return piece(offset, type, Piece::Before, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return piece(offset, type, Piece::After, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return piece(offset, type, Piece::At, start, end);
    }

    // As Qt's: x where the line edit's text layout puts the character, y the
    // top text margin, mapped to the screen.
    QRect characterRect(int offset) const override
    {
        // The end of the text is a valid caret position but has no character, so it gets an empty
        // rectangle.
        if (offset < 0 || offset >= characterCount())
            return {};
        const QString ch = text(offset, offset + 1);
        if (ch.isEmpty())
            return {};
        QTextLayout layout(edit()->displayText(), edit()->font());
        QTextOption option = layout.textOption();
        option.setTextDirection(edit()->layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QFontMetrics metrics(edit()->font());
        QRect r(int(line.cursorToX(offset)), edit()->textMargins().top(), metrics.horizontalAdvance(ch),
                metrics.height());
        // The rectangle was built in the widget's coordinates; only its corner is mapped, and the
        // size stays.
        r.moveTo(edit()->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // A line edit scrolls to keep its caret visible. Going to the end first and the start last
        // means the start is what stays in view when the range is wider than the field; the caret
        // is left there.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // ---- the selection ----

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + int(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        startOffset = inText(startOffset);
        // QLineEdit takes a start and a length, and a negative length selects backwards. With 8
        // characters, offsets 5 and 2 become 5 and -3, which selects characters 2 to 4.
        edit()->setSelection(startOffset, inText(endOffset) - startOffset);
    }

    // ---- editing: offsets kept to the text, what is added to the room left ----

    void deleteText(int startOffset, int endOffset) override
    {
        startOffset = inText(startOffset);
        endOffset = inText(endOffset);
        // An empty or reversed range leaves the field alone, so no setText() resets its caret. On
        // "hello", 2 to 100 is clamped to 2 to 5 and leaves "he".
        if (startOffset < endOffset)
            edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        startOffset = inText(startOffset);
        // A reversed range becomes an empty one at the start offset, so the call inserts there and
        // removes nothing. The start has to be clamped before this line uses it.
        endOffset = std::max(startOffset, inText(endOffset));
        // The new text is shortened here because setText() would cut the end of the result
        // instead, losing old characters. With a maximum of 10 and 8 characters, replacing 2 to 4
        // keeps 6 and leaves room for 4, so a text of 6 loses its last two.
        const qsizetype kept = characterCount() - (endOffset - startOffset);
        // Never below zero, as left() returns the whole string for a negative count.
        const qsizetype room = std::max<qsizetype>(0, edit()->maxLength() - kept);
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text.left(room)));
    }

private:
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // -2 is the caret.
    int caretFor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    // The upper bound is the length itself, so text can be added after the last character. Here -1
    // becomes 0, whereas textPiece() reads it as the end.
    int inText(int offset) const { return std::clamp(offset, 0, characterCount()); }

    QString piece(int offset, QAccessible::TextBoundaryType type, Piece which, int* start, int* end) const
    {
        return textPiece(edit()->text(), caretFor(offset), type, which, start, end);
    }
};

} // namespace

namespace {

// A line and its line end, as Qt's interfaces give it: `which` is -1 for
// the line before the one at `offset`, 0 for that one, 1 for the one after.
QString linePiece(const QString& text, int offset, int which, int* start, int* end)
{
    // The text has at least one character, since textPiece() returns early for an empty one;
    // length - 1 is thus a valid index below.
    const qsizetype length = text.size();
    if (which == 1) {
        offset = int(text.indexOf(QChar::LineFeed, std::min<qsizetype>(offset, length - 1)));
        if (offset < 0)
            return {};
        ++offset;
    } else if (which == -1) {
        // The search starts one before the offset because a line feed belongs to the line it ends.
        // In "ab\ncd", offset 4 finds the feed at 2, and the bounds then come out as 0 and 3.
        offset = int(text.lastIndexOf(QChar::LineFeed, std::max(offset - 1, 0)));
        if (offset < 0)
            return {};
    }
    *start = offset > 0 ? int(text.lastIndexOf(QChar::LineFeed, offset - 1)) + 1 : 0;
    *end = int(text.indexOf(QChar::LineFeed, std::min<qsizetype>(offset, length - 1))) + 1;
    // Without a further line feed the search gives -1 and the sum 0, so the last line runs to the
    // end of the text.
    if (*end <= 0 || *end > length)
        *end = int(length);
    return text.mid(*start, *end - *start);
}

// The boundaries of `text`'s items of one kind where a piece starts or ends.
class Items {
public:
    Items(QTextBoundaryFinder::BoundaryType type, const QString& text)
        : m_finder(type, text), m_length(int(text.size()))
    {
    }

    // The last such boundary at or before `position`, or 0.
    int atOrBefore(int position)
    {
        m_finder.setPosition(position);
        if (isItem())
            return position;
        for (;;) {
            const qsizetype previous = m_finder.toPreviousBoundary();
            // Every step moves back and the finder gives -1 once it runs out, so the loop ends
            // even if the text begins with no item, as "-3" does for words.
            if (previous <= 0)
                return 0;
            if (isItem())
                return int(previous);
        }
    }
    // The first such boundary after `position`, or the end of the text.
    int after(int position)
    {
        m_finder.setPosition(position);
        for (;;) {
            const qsizetype next = m_finder.toNextBoundary();
            // The end of the text counts as a boundary whether or not an item ends there, so a
            // closing run of punctuation still makes a piece.
            if (next < 0 || next >= m_length)
                return m_length;
            if (isItem())
                return int(next);
        }
    }

private:
    bool isItem() const
    {
        // Word boundaries also fall between two punctuation marks, where no word starts or ends.
        // Skipping them makes "(-3" the pieces "(-" and "3".
        return m_finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    }

    QTextBoundaryFinder m_finder;
    int m_length;
};

} // namespace

QString textPiece(const QString& text, int offset, QAccessible::TextBoundaryType type, Piece piece, int* startOffset,
                  int* endOffset)
{
    *startOffset = *endOffset = -1;
    const int length = int(text.size());
    // Translated before the range check, so -1 passes for At and Before but finds nothing for
    // After.
    if (offset == -1)
        offset = length;
    if (length == 0)
        return {};
    const bool inRange = piece == Piece::Before  ? offset > 0 && offset <= length
                         : piece == Piece::After ? offset >= 0 && offset < length
                                                 : offset >= 0 && offset <= length;
    if (!inRange)
        return {};

    QTextBoundaryFinder::BoundaryType kind = QTextBoundaryFinder::Grapheme;
    switch (type) {
    case QAccessible::CharBoundary:
        // A position past the last character holds no character, while a word, sentence or line
        // asked for there is still found.
        if (piece == Piece::At && offset == length)
            return {};
        break;
    case QAccessible::WordBoundary: kind = QTextBoundaryFinder::Word; break;
    case QAccessible::SentenceBoundary: kind = QTextBoundaryFinder::Sentence; break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        return linePiece(text, offset,
                         piece == Piece::Before  ? -1
                         : piece == Piece::After ? 1
                                                 : 0,
                         startOffset, endOffset);
    case QAccessible::NoBoundary:
        if (piece != Piece::At)
            return {};
        *startOffset = 0;
        *endOffset = length;
        return text;
    default: return {};
    }

    // Made only now, as the finder analyses the whole text and the cases that returned above do
    // without it.
    Items items(kind, text);
    int start = 0;
    int end = 0;
    switch (piece) {
    case Piece::At:
        // At the end, the search starts from the last character; from the length itself it could
        // return that position and leave an empty piece. In "ab cd", offset 5 searches from 4 and
        // gives 3 to 5, "cd".
        start = items.atOrBefore(offset == length ? length - 1 : offset);
        end = items.after(start);
        break;
    case Piece::Before:
        // The piece before ends where the one holding the offset starts. In "ab cd", offset 4
        // gives end 3, then a search from 2 gives start 2: the blank. An end of 0 means the offset
        // is in the first piece.
        end = items.atOrBefore(offset);
        if (end == 0)
            return {};
        start = items.atOrBefore(end - 1);
        break;
    case Piece::After:
        // The next piece starts where the one at the offset ends: in "ab cd", offset 0 gives 2,
        // then 3, the blank. Reaching the length means the offset was in the last piece.
        start = items.after(offset);
        if (start == length)
            return {};
        end = items.after(start);
        break;
    }
    *startOffset = start;
    *endOffset = end;
    return text.mid(start, end - start);
}

// Each call makes a new object, which nothing here keeps or deletes.
QAccessibleInterface* textBoxInterface(QLineEdit* edit)
{
    return new TextBoxInterface(edit);
}

} // namespace forms::detail
