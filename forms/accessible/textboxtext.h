#pragma once
// The text of a text box (a QLineEdit: the windows' TextBoxes and InputBox's
// field) as a screen reader reads it. Qt 6.4: its own interface gives the
// text attribute runs of length zero (start and end both at the offset asked
// for); Orca joins such runs into 0..n-1 and drops the last character of
// what it reads ("2." for 2.5). Qt's interface is private to Qt and an
// object has one interface only, so the text boxes get one of their own: one
// run, without attributes, over the whole text, its characters, words,
// sentences and lines found by textPiece() (Qt 6.4's hang on some), any
// offset or length a reader sends kept to the text and the field's maximum
// length, and otherwise what Qt's gives: the role, states, texts, caret,
// selection, editing and the controlling signals.
// tests/forms/accessible/test_textbox_text.cpp compares the two.

#include <QAccessibleTextInterface>

class QAccessibleInterface;
class QLineEdit;
class QString;

namespace forms::detail {

// Which piece of a text a screen reader asks for, around an offset.
enum class Piece { Before, At, After };

// The character, word, sentence or line of `text` before, at or after
// `offset`, as QAccessibleTextInterface's textBeforeOffset(), textAtOffset()
// and textAfterOffset() give it: a piece runs from one boundary that starts
// or ends an item (a word, a sentence) to the next, so that " 2" is the
// words " " and "2", and "-3" is "-" and "3"; a line includes its line end.
// Sets *startOffset and *endOffset to the piece's bounds, or both to -1, with
// the empty text, where there is none: an offset outside the text, nothing
// before the first piece or after the last, a text without characters. An
// offset of -1 is the end of the text, where a word or a sentence is the
// last one, as at the last character. Qt 6.4: its own never returns there
// when the text ends in a word or a sentence, nor at 0 when the text does
// not begin with a word (" 2", "-3", "(1)", a line break first), and would
// hang the program on a screen reader's question; this one takes time
// linear in the text's length, and one byte a character while it runs.
QString textPiece(const QString& text, int offset, QAccessible::TextBoundaryType type, Piece piece, int* startOffset,
                  int* endOffset);

// The interface of `edit` (factory.h): the runtime's line edits show what
// is typed and take any text; none is a password field, none has a
// validator, none is a spin box's.
QAccessibleInterface* textBoxInterface(QLineEdit* edit);

} // namespace forms::detail
