// What Windows' screen readers hear of a press (platform.h: tellResult).
//
// Windows' screen readers do not hear the status line that tells Orca each
// result (accessible/announcements.h): Qt's UI Automation provider leaves
// invisible elements out of the tree and passes no ObjectShow on, and NVDA
// and Narrator speak no text change of a control that has not the focus.
// They speak a UI Automation notification (UiaRaiseNotificationEvent,
// Windows 10 1709 and later) of the program that has the focus, and Qt
// raises one for a value change whose value is a text, on the element it is
// sent for. So the result is sent as such a change of the window, which is
// the root of the window's tree; Qt raises it only while a client of UI
// Automation listens.

#include "platform/platform.h"

#include <QAccessible>
#include <QObject>
#include <QString>

namespace forms::detail::platform {

void tellResult(QObject& window, const QString& result)
{
    QAccessibleValueChangeEvent told(&window, result);
    QAccessible::updateAccessibility(&told);
}

} // namespace forms::detail::platform
