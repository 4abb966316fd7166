#pragma once
// Qt's messages while a program runs (messages.cpp): the display going away
// and Qt's fatal messages end the program with one line on standard error,
// not in English and with no core dump; while Qt connects to the display,
// its messages are held back (platform.h). Every other message goes on to
// the handler there was before.

#include <QtGlobal>

namespace forms::detail {

// Installs the program's handler of Qt's messages; returns the handler it
// replaced, to which the messages it lets through go.
QtMessageHandler installMessageHandler();

// Whether Qt is connecting to the display (the QApplication is being made):
// meanwhile its messages are held, and a fatal one ends the program with the
// line of a connection that failed.
void setConnecting(bool connecting);

} // namespace forms::detail
