// The runtime's message box.

#include "widgets/messagebox.h"

#include "widgets/dialogsize.h"
#include "widgets/formwindow.h"

#include <QEvent>
#include <QPushButton>

#include <algorithm>

namespace forms::detail {

MessageBox::MessageBox(QWidget* parent) : QMessageBox(parent)
{
    setWindowFlags(fixedSizeFlags(windowFlags()));
}

// QMessageBox sets its own fixed size whenever it lays itself out (on show,
// on a layout request, on a change of font or style), from its text and a
// title measured in another font with little room for the buttons; this box
// widens that size after each time. The title is measured again only when it,
// the font or the style changes.
bool MessageBox::event(QEvent* event)
{
    const bool handled = QMessageBox::event(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::WindowTitleChange:
        m_titleWidth = -1;
        widenToTitle();
        break;
    case QEvent::LayoutRequest: widenToTitle(); break;
    default: break;
    }
    return handled;
}

void MessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    widenToTitle();
}

void MessageBox::widenToTitle()
{
    if (m_titleWidth < 0)
        m_titleWidth = titleBarWidth(windowTitle());
    const int needed = m_titleWidth;
    if (width() < needed || minimumWidth() < needed)
        setFixedSize(std::max(width(), needed), height());
}

void showOkBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    MessageBox box(dialogParent());
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace forms::detail
