#pragma once
// The text of a text box (a QLineEdit: the windows' TextBoxes and InputBox's
// field) as a screen reader reads it. Qt's own interface gives the text
// attribute runs of length zero (start and end both at the offset asked
// for); Orca joins such runs into 0..n-1 and drops the last character of
// what it reads ("2." for 2.5). Qt's interface is private to Qt and an
// object has one interface only, so the text boxes get one of their own: one
// run, without attributes, over the whole text, the word at the end of the
// text given rather than a hang (textAtOffsetMended), and otherwise what
// Qt's gives: the role, states, texts, caret, selection, editing and the
// controlling signals. tests/desktop/test_textbox_text.cpp compares the two.

#include <QAccessibleTextInterface>

class QAccessibleInterface;
class QObject;
class QString;

namespace forms::detail {

// QAccessibleTextInterface::textAtOffset() for `text`, but for a word or a
// sentence asked at the very end of the text: there Qt's looks for the next
// boundary past the end and never returns, which would hang the program on a
// screen reader's question; this gives the last word or sentence, as asked
// at the last character.
QString textAtOffsetMended(const QAccessibleTextInterface& text, int offset, QAccessible::TextBoundaryType type,
                           int* startOffset, int* endOffset);

// Puts the text boxes' interface before Qt's own, once a process; needs the
// application.
void presentTextBoxes();

// The factory presentTextBoxes() installs: the interface of a QLineEdit,
// asked at that class (not the one inside a spin box, which Qt's spin box
// interface covers); nothing for any other class.
QAccessibleInterface* textBoxInterface(const QString& className, QObject* object);

} // namespace forms::detail
