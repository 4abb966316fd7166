// Dialog sizes against the title bar.

#include "widgets/dialogsize.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>

#include <algorithm>

namespace forms::detail {

int titleBarWidth(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    const QFontMetrics regular(font);
    font.setBold(true);
    const QFontMetrics bold(font);
    const int text = std::max(regular.horizontalAdvance(title), bold.horizontalAdvance(title));
    // A title bar is about twice as high as a line of its font, and each of
    // its buttons takes a square of that height. A dialog of a fixed size
    // keeps two (minimise and close) on one side; a window manager that
    // centres the title needs as much room on the other, where the window's
    // icon sits; half a square stays clear at each end.
    const int square = 2 * bold.height();
    return text + 5 * square;
}

Qt::WindowFlags fixedSizeFlags(Qt::WindowFlags flags)
{
    return (flags & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint)) | Qt::CustomizeWindowHint
           | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

void fixDialogSize(QDialog& dialog, int titleWidth)
{
    dialog.setWindowFlags(fixedSizeFlags(dialog.windowFlags()));
    dialog.ensurePolished();
    if (QLayout* layout = dialog.layout())
        layout->activate();
    const int width = std::max({dialog.sizeHint().width(), dialog.minimumWidth(), titleWidth});
    const int height = dialog.hasHeightForWidth() ? dialog.heightForWidth(width) : dialog.sizeHint().height();
    dialog.setFixedSize(width, std::max(height, dialog.minimumSizeHint().height()));
}

} // namespace forms::detail
