#pragma once
// How the runtime's dialogs meet the desktop: a size that shows the whole
// title and stays as it is, and a keypad whose decimal key types ".".

#include <QMessageBox>
#include <QString>

#include <thread>

class QDialog;
class QLineEdit;

namespace forms::detail {

// The width a window needs for `title` on its title bar: the title in the
// desktop's title font, in the bold face of it too where the window manager
// draws that, and room for the title bar's buttons and the window's icon.
int titleBarWidth(const QString& title);

// A dialog's window flags without the maximise and minimise buttons: a title,
// the window menu and the close button.
Qt::WindowFlags fixedSizeFlags(Qt::WindowFlags flags);

// titleBarWidth(title), measured on a helper thread from the moment this is
// made while the dialog is being built; value() waits for it.
class TitleBarWidth {
public:
    explicit TitleBarWidth(const QString& title);
    ~TitleBarWidth();
    TitleBarWidth(const TitleBarWidth&) = delete;
    TitleBarWidth& operator=(const TitleBarWidth&) = delete;
    int value();

private:
    const QString m_title;
    int m_width = -1;
    std::thread m_thread;
};

// Gives `dialog` a fixed size: its layout's, widened to its title bar's
// width (`titleWidth`, from titleBarWidth() of its title); the window manager
// then offers neither maximising nor resizing.
void fixDialogSize(QDialog& dialog, int titleWidth);

// Makes the keypad's decimal key type "." into `field` whatever the keyboard
// layout, since "." is the only decimal separator the programs read. A comma
// typed on the main keys stays a comma.
void decimalPointOnKeypad(QLineEdit& field);

// A message box of a fixed size that is at least as wide as its title bar;
// the text stays where QMessageBox puts it.
class MessageBox : public QMessageBox {
public:
    explicit MessageBox(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void widenToTitle();
    int m_titleWidth = -1;  // titleBarWidth() of the title, once measured
};

// Shows a MessageBox with `text` as plain text, `icon` and one OK button, which
// Escape and closing the box press too; returns when it is closed. MsgBox and
// the run-time error reports are both made by it.
void showOkBox(QMessageBox::Icon icon, const QString& title, const QString& text);

} // namespace forms::detail
