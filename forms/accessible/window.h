#pragma once
// The program's window as screen readers reach it: a window named by its
// caption, its controls, then its status line, and as text what has been
// printed in it (printedtext.h tells them what changed). Its interface owns
// the status line: a status bar that only screen readers see (AT-SPI: no
// extent), holding a notification named by the last result told on it, which
// Orca speaks as it shows (announcements.h says what a press's result is).

#include <QString>

class QAccessibleInterface;

namespace forms::detail {

class FormWindow;

// The interface of `window` (factory.h).
QAccessibleInterface* windowInterface(FormWindow* window);

// Names the notification on the status line of `window` by `text` and shows
// it to screen readers that listen; the window's interface is made if it has
// none yet. Nothing where the window's interface is not the runtime's.
void showOnStatusLine(FormWindow& window, const QString& text);

} // namespace forms::detail
