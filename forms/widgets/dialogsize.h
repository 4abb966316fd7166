#pragma once
// Dialog sizes against the title bar: a size that shows the whole title and
// stays as it is. Private to forms/.

#include <QString>
#include <qnamespace.h>

class QDialog;

namespace forms::detail {

// The width a window needs for `title` on its title bar: the title in the
// desktop's title font, in the bold face of it too where the window manager
// draws that, and room for the title bar's buttons and the window's icon.
int titleBarWidth(const QString& title);

// A dialog's window flags without the maximise and minimise buttons: a title,
// the window menu and the close button.
Qt::WindowFlags fixedSizeFlags(Qt::WindowFlags flags);

// Gives `dialog` a fixed size: its layout's, widened to its title bar's
// width (`titleWidth`, from titleBarWidth() of its title); the window manager
// then offers neither maximising nor resizing.
void fixDialogSize(QDialog& dialog, int titleWidth);

} // namespace forms::detail
