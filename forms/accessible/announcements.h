#pragma once
// What a press did, told to screen readers without moving the focus. A
// screen reader speaks changes to the control that has the focus, and the
// result of a press lands elsewhere: the roots in a text box, the table on
// the window or in a list, while the button keeps the focus. So after each
// press a notification on the window's status line (window.h), named by what
// the press wrote, is shown: Orca speaks a notification as it shows, and one
// in a status bar without its role's name, so that the user hears the result
// alone. It is what a press left, read once it has finished:
// - the window's printed text: the first line the press printed that is not
//   blank;
// - each text box whose text the press set: its text, when not empty (a
//   press that sets the same result again is heard again);
// - each list the press added rows to and that has not the focus (the list
//   speaks its own rows there): the first row added.
// A press that opened a dialog has its result told once the window is
// active again, after what the screen reader says of the window and its
// focus. Nothing is sent while no screen reader listens, nor for a window
// that is gone. Sighted users see nothing of it.
//
// Qt 6.4: its UI Automation provider leaves invisible elements out and
// passes no ObjectShow on, so Windows' screen readers do not hear the
// status line; they are told each result as it is told, through a hook that
// start-up gives from the platform layer (platform.h: tellResult).

#include "widgets/formwindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace forms::detail {

class Announcer final : public QObject, public PrintWatcher {
public:
    // Called with the window and each result as it is told; none: the
    // status line alone.
    using ResultHook = void (*)(QObject& window, const QString& result);

    // What the presses on `window` did; `next` is told of every change to the
    // printed text as before (accessible/printedtext.h).
    Announcer(FormWindow& window, std::unique_ptr<PrintWatcher> next, ResultHook tellResult = nullptr);

    // Around one press: what the window shows as it starts, and what it
    // shows as it ends, told when it differs.
    void pressStarted();
    void pressFinished();

    // PrintWatcher: passes each change on and notes what a press printed.
    void aboutToChange(const PrintSurface& surface, bool clears) override;
    void changed(const PrintSurface& surface) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString result() const;
    void announce(const QString& text);
    void announceWhenActive(const QString& text);

    FormWindow& m_window;
    std::unique_ptr<PrintWatcher> m_next;
    ResultHook m_tellResult;
    QString m_pending; // waiting for the window to be active

    // What the window showed as the press started.
    bool m_pressing = false;
    std::size_t m_printedFrom = 0; // the first line the press printed on
    bool m_printed = false;
    std::vector<QPointer<QObject>> m_setTexts;             // text boxes the press set
    std::vector<std::pair<QPointer<QObject>, int>> m_rows; // list, rows as it started
};

} // namespace forms::detail
