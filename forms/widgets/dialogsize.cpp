// Dialog sizes against the title bar.

#include "widgets/dialogsize.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>

#include <algorithm>
#include <system_error>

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

// The title font is not the dialog's own (Qt gives the desktop's default
// face at its default size, not the application's font), so measuring the
// title loads two font faces of its own, regular and bold, and looks up
// their fallbacks: some 1.5-2 ms, the largest step of building the first
// dialog. Fonts can be measured on any thread once the application exists,
// and the answer is the same number; the first dialog is built while the
// accessibility bridge, made with its first control, waits for the session
// bus, so the measuring costs its start-up nothing there.
TitleBarWidth::TitleBarWidth(const QString& title) : m_title(title)
{
    try {
        m_thread = std::thread([this] { m_width = titleBarWidth(m_title); });
    } catch (const std::system_error&) {
        // No thread to be had: value() measures on this one.
    }
}

TitleBarWidth::~TitleBarWidth()
{
    if (m_thread.joinable())
        m_thread.join();
}

int TitleBarWidth::value()
{
    if (m_thread.joinable())
        m_thread.join();
    else if (m_width < 0)
        m_width = titleBarWidth(m_title);
    return m_width;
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
