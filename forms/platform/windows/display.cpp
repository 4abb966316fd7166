// Start-up on Windows (platform.h): a desktop is always there, and Qt's
// windows platform reads nothing of the environment that start-up would set.

#include "platform/platform.h"

#include "platform/heldmessages.h"

#include <QByteArray>
#include <QString>

namespace forms::detail::platform {

const char* missingDisplay()
{
    return nullptr;
}

void prepare() {}

// Windows has "MS Sans Serif" itself, and maps it to its TrueType successor
// on its own; where it has neither, the faces of its dialogs.
QStringList sansSerifStandIns()
{
    return {QStringLiteral("Tahoma"), QStringLiteral("Segoe UI")};
}

bool holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    return held::hold(type, context, message);
}

void connected(QtMessageHandler handler)
{
    held::release(handler);
}

const char* connectionFailure()
{
    return "ба экран пайваст шуда натавонист.";
}

} // namespace forms::detail::platform
