#pragma once
// The messages Qt, and the libraries it starts, give while it connects to the
// display: kept until the connection is made, then handed on as they came.
// Private to platform/.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace forms::detail::platform::held {

// Qt's messages are asked for (QT_DEBUG_PLUGINS, QT_LOGGING_RULES): none is
// held back.
bool asked();
void keep(QtMsgType type, const QByteArray& category, const QString& text);
// Keeps a message of Qt's and returns true, unless Qt's messages are asked for.
bool hold(QtMsgType type, const QMessageLogContext& context, const QString& message);
// Whether release() has been called: later messages go on at once.
bool released();
void release(QtMessageHandler handler);

} // namespace forms::detail::platform::held
