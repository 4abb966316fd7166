#pragma once
// The dialogs a handler shows and waits for: InputBox and MsgBox
// (dialogs.cpp).

#include <QString>

namespace forms {

// InputBox returns the typed text, or the empty text for Cancel, Escape or
// closing the dialog.
QString inputBox(const QString& prompt, const QString& title);
// MsgBox shows OK alone, without an icon, and returns 1 (OK) however it is
// closed. `buttons` must be 0, the only value the programs pass: any other
// raises InvalidArgument before anything is shown, rather than showing OK
// where other buttons were asked for.
int msgBox(const QString& prompt, int buttons, const QString& title);

} // namespace forms
