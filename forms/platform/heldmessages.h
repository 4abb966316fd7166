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
// Whether release() has been called: later messages go on at once.
bool released();
void release(QtMessageHandler handler);

} // namespace forms::detail::platform::held
