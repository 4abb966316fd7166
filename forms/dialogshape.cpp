// Dialog sizes against the title bar, and the keypad's decimal key.

#include "dialogshape.h"

#include "startup.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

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

namespace {

// Rewrites the keypad's decimal key, whatever character the layout gives it,
// into the key "." before the field sees it.
class KeypadDecimalPoint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The layouts give the key a comma (KP_Separator, as the Tajik one
        // does), a point, or the Arabic decimal separator; "." itself passes.
        const QString text = key->text();
        if (!(key->modifiers() & Qt::KeypadModifier)
            || (text != QLatin1String(",") && text != QString(QChar(0x066B))))
            return false;
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), QStringLiteral("."),
                        key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &point);
        return true;
    }
};

} // namespace

void decimalPointOnKeypad(QLineEdit& field)
{
    field.installEventFilter(new KeypadDecimalPoint(&field));
}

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
    case QEvent::LayoutRequest:
        widenToTitle();
        break;
    default:
        break;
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
