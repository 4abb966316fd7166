#pragma once
// The input dialog's window from the moment it is answered until the
// program's next window has the keyboard focus. A window manager that sees
// the focused dialog go gives the focus elsewhere until it has mapped the
// next one: to the program's window, which the next dialog blocks and whose
// keys Qt then drops, or, under Wine, to a window of its own, since Wine's
// window turns the focus down while it is disabled. Keys typed meanwhile are
// lost, and a handler reads the wrong answers. So an answered dialog stays
// on the screen, modal and behind the next one, which covers it, until
// another window of the program has the display's focus (the next dialog,
// a message box, the program's window once the handler is done), or until
// the handler that opened it is done. The keys it is given once answered
// are held for the next dialog, which has them first when it runs.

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
    // Whether run() has not returned yet.
    bool running() const { return m_loop != nullptr; }
    // Whether the dialog has had its answer, though run() may not have
    // returned it yet.
    bool answered() const { return m_answered; }

protected:
    void done(int result) override;

private:
    QEventLoop* m_loop = nullptr;
    bool m_answered = false;
};

// A new dialog, owned by the runtime from now on: it is deleted when it goes.
KeptDialog& keptDialog(QWidget* parent);

// Hides and deletes every dialog that is not waiting for its answer.
void retireKeptDialogs();

// Where the focus the program is told of runs ahead of the display's (under
// Wine: a window has it as soon as it is shown, the X server gives it once
// the window manager has mapped it), start-up calls followFocusOffers(), and
// then focusOffered() with each window the window manager offers the focus:
// an answered dialog goes once another window is offered it, not once Qt
// says another has it.
void followFocusOffers();
void focusOffered(WId window);

// The modal window that is to have the keys the display gives the window
// `window` of the program, which it blocks: the dialog on top, or a message
// box; 0 when no such window blocks `window`.
// Start-up has the keys readdressed where the display gives them to a
// blocked window (platform.h, modalKeys()).
WId keysWindow(WId window);

} // namespace forms::detail
