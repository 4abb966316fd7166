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

// No helper: nothing to prepare.
Preparation::Preparation() = default;
Preparation::~Preparation() = default;

void Preparation::connected(QtMessageHandler handler)
{
    held::release(handler);
}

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

const char* connectionFailure()
{
    return "ба экран пайваст шуда натавонист.";
}

// The desktop of a Windows session does not go away under its programs.
const char* lostDisplay(const QString&)
{
    return nullptr;
}

} // namespace forms::detail::platform
