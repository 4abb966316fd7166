#pragma once
// What start-up asks of the system it runs on, before and while Qt connects
// to the display: whether there is a display at all, the settings Qt reads
// from the environment as it starts, and what becomes of Qt's messages while
// it connects. One implementation a system, in a folder of its own (linux/);
// only start-up calls it.

#include <QtGlobal>

#include <QStringList>

class QString;

namespace forms::detail::platform {

// Before Qt is asked for anything: the line a program prints, without its
// name, and ends with status 1 when there is no display it could reach;
// nullptr when start-up goes on.
const char* missingDisplay();

// Sets what Qt reads from the environment as it starts, leaving every
// setting that the environment already makes, and begins what can be done
// while Qt connects.
void prepare();

// The installed faces that stand in for "MS Sans Serif" where the system has
// no face of that name, best first.
QStringList sansSerifStandIns();

// Messages Qt gives while connecting are held back: if the connection fails,
// the program prints its one line (connectionFailure()) instead. holdMessage()
// keeps a message and returns true, unless Qt's messages are asked for
// (QT_DEBUG_PLUGINS, QT_LOGGING_RULES): then it returns false and the message
// goes on at once.
bool holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Qt has connected: hands the kept messages on to `handler` and waits for
// what prepare() began.
void connected(QtMessageHandler handler);

// The line a program prints, without its name, when Qt could not connect to
// the display, judged by the messages held while it tried.
const char* connectionFailure();

} // namespace forms::detail::platform
