// A text box's interface for screen readers, its attribute runs covering the
// text (textboxtext.h). Built on QAccessibleWidget, as Qt's own is, and
// giving what Qt's gives; only attributes() differs.

#include "desktop/textboxtext.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QTextLayout>
#include <QValidator>

namespace forms::detail {

namespace {

// Answers a screen reader's questions about one QLineEdit. It keeps no text, caret or selection of
// its own: each call reads or changes the widget through edit(), so offsets hold only for the text
// of that moment. The echo mode decides what may be read: the text, before, after and at-offset
// queries give nothing unless it is Normal. The queries by offset turn the caret's -2 into a
// position and then use Qt's default algorithms, which read back through text() and
// characterCount() here.
class TextBoxInterface final : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit TextBoxInterface(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // Each cast moves the pointer to the right base subobject. The void* result carries no type,
    // so returning plain `this` would give the caller a wrong address.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        QString str;
        // A masked field gives one asterisk per character, so five typed characters read "*****".
        // With NoEcho the string stays empty and not even the length is told here.
        if (t == QAccessible::Value) {
            if (edit()->echoMode() == QLineEdit::Normal)
                str = edit()->text();
            else if (edit()->echoMode() != QLineEdit::NoEcho)
                str = QString(edit()->text().size(), u'*');
        }
        if (str.isEmpty())
            str = QAccessibleWidget::text(t);
        // The placeholder serves as the description only when the widget has none of its own.
        if (str.isEmpty() && t == QAccessible::Description)
            str = edit()->placeholderText();
        return str;
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // validate() takes its text by reference and may rewrite it, hence the copy; the rewritten
        // text is what gets set. Intermediate is refused like Invalid: under an integer validator
        // for 10 to 99, "5" leaves the field unchanged.
        QString newText = text;
        if (const QValidator* validator = edit()->validator()) {
            int pos = 0;
            if (validator->validate(newText, pos) != QValidator::Acceptable)
                return;
        }
        edit()->setText(newText);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        if (edit()->isReadOnly())
            state.readOnly = true;
        if (edit()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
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
        // The order check matters because mid() takes a negative length as "to the end": offsets 1
        // and 0 would otherwise give everything from 1 on.
        if (startOffset > endOffset || edit()->echoMode() != QLineEdit::Normal)
            return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    // Counts the real text in any echo mode, which agrees with the number of asterisks a masked
    // field gives as its value.
    int characterCount() const override { return int(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (hidden(start, end))
            return {};
        return QAccessibleTextInterface::textBeforeOffset(caretFor(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (hidden(start, end))
            return {};
        return QAccessibleTextInterface::textAfterOffset(caretFor(offset), type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (hidden(start, end))
            return {};
        return textAtOffsetMended(*this, caretFor(offset), type, start, end);
    }

    // As Qt's: x where the line edit's text layout puts the character, y the
    // top text margin, mapped to the screen.
    QRect characterRect(int offset) const override
    {
        // Empty past the end of the text and in any hidden echo mode, so neither yields a
        // rectangle.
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
        // Up to here the rectangle is in the line edit's own coordinates; moving it keeps its
        // size.
        r.moveTo(edit()->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The line edit scrolls to keep its caret in view, so the end is shown first and the start
        // last. Where both don't fit, the start wins, and the caret stays there.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // ---- the selection ----

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, number 0. With "bc" selected in "abcd" the
        // offsets are 1 and 3, the end being exclusive.
        if (selectionIndex != 0)
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + int(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // There is no second selection to add, so this replaces the current one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLineEdit wants a start and a length: offsets 2 and 5 become start 2, length 3.
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }

    // ---- editing ----

    void deleteText(int startOffset, int endOffset) override
    {
        // text() returns a copy, so the edit takes effect only through setText(), which also moves
        // the caret to the end and clears the selection and the undo history. The same goes for
        // insertText() and replaceText().
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // Done in one setText(), so listeners get one textChanged and never see the text half
        // replaced.
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // A password's text is not given out, piece by piece either.
    bool hidden(int* start, int* end) const
    {
        // On true both offsets are already -1 and the caller must return at once; on false they
        // are untouched, for the query to fill.
        if (edit()->echoMode() == QLineEdit::Normal)
            return false;
        *start = *end = -1;
        return true;
    }
    // -2 is the caret.
    int caretFor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

} // namespace

QString textAtOffsetMended(const QAccessibleTextInterface& text, int offset, QAccessible::TextBoundaryType type,
                           int* startOffset, int* endOffset)
{
    const int count = text.characterCount();
    // In "2.5" the count is 3, so offset 3 or -1 becomes 2, the last character. An empty text is
    // left alone, since count - 1 would be -1. Other boundary types keep their offset: a character
    // asked for at the end must not turn into the last one.
    if ((offset == count || offset == -1) && count > 0
        && (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary))
        offset = count - 1;
    // The qualified name bypasses virtual dispatch. The overrides of textAtOffset() call this
    // function, so a plain call would recurse without end.
    return text.QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
}

QAccessibleInterface* textBoxInterface(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name first and then with those of its base classes, so a
    // subclass of QLineEdit gets here too. A null answer passes the question on to the next
    // factory.
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (!edit || edit->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return nullptr;
    return new TextBoxInterface(edit);
}

void presentTextBoxes()
{
    // The factory installed last is asked first, before Qt's own.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&textBoxInterface);
        return true;
    }();
}

} // namespace forms::detail
