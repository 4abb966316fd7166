#pragma once
// The input dialog's window from the moment it is answered until the
// program's next window has the keyboard focus. A window manager that sees a
// focused dialog go gives the focus elsewhere until the next dialog is
// mapped: to the window behind it, or (under Wine, whose disabled window
// turns the focus down) to a window of its own, where keys typed meanwhile
// are lost. An answered dialog therefore stays on the screen, modal, behind
// the next one, and goes once another window of the program (the next
// dialog, a message box, the program's window) has taken the focus, or when
// the handler that opened it is done.

#include <QDialog>

class QEventLoop;

namespace forms::detail {

class KeptDialog : public QDialog {
public:
    explicit KeptDialog(QWidget* parent);
    ~KeptDialog() override;

    // Shows the dialog modally and returns its result once it is answered,
    // as QDialog::exec() does, but leaves it shown: retireKeptDialogs() or the
    // focus reaching another window of the program hides it.
    int run();
    // Whether run() is waiting for the answer.
    bool running() const { return m_loop != nullptr; }

protected:
    void done(int result) override;

private:
    QEventLoop* m_loop = nullptr;
};

// A new dialog, owned by the runtime from now on: it is deleted when it goes.
KeptDialog& keptDialog(QWidget* parent);

// Hides and deletes every dialog that is not waiting for its answer.
void retireKeptDialogs();

} // namespace forms::detail
