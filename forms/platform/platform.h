#pragma once
// What start-up asks of the system it runs on, before and while Qt connects
// to the display: whether there is a display at all, the settings Qt reads
// from the environment as it starts, what becomes of Qt's messages while it
// connects, whether its screen can be painted on, whether a message of Qt's
// says the display has gone, and what the system's own screen readers need
// to hear a press's result. One implementation a system, in a folder of its
// own (linux/, windows/), beside what every system does alike (the screen's
// depth); only start-up calls it.

#include <QtGlobal>

#include <QAbstractNativeEventFilter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <thread>

class QObject;

namespace forms::detail::platform {

// Before Qt is asked for anything: the line a program prints, without its
// name, and ends with status 1 when there is no display it could reach;
// nullptr when start-up goes on.
const char* missingDisplay();

// Start-up from the moment it knows there is a display until Qt has
// connected to it. Made before QApplication: sets what Qt reads from the
// environment as it starts, leaving every setting that the environment
// already makes, asks the display what start-up must know first, and begins
// on a helper thread what can be done while Qt connects. The helper belongs
// to this object: joined by connected(), or when the object goes, so that no
// thread of start-up outlives the scope that made it.
class Preparation {
public:
    Preparation();
    ~Preparation();
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

    // The line a program prints, without its name, and ends with status 1
    // when the display it found does not answer; nullptr when start-up goes on.
    const char* failure() const { return m_failure; }

    // Qt has connected: hands the kept messages on to `handler` and waits for
    // the helper.
    void connected(QtMessageHandler handler);

private:
    const char* m_failure = nullptr;
    std::thread m_helper;
};

// Once Qt has connected, before its held messages go on: the line a program
// prints, without its name, and ends with status 1 when its screen has
// `depth` bits a pixel, too few for Qt to paint on; empty when start-up goes
// on. The same on every system (screendepth.cpp).
QString unpaintableScreen(int depth);

// The installed faces that stand in for "MS Sans Serif" where the system has
// no face of that name, best first.
QStringList sansSerifStandIns();

// Messages Qt gives while connecting are held back: if the connection fails,
// the program prints its one line (connectionFailure()) instead. holdMessage()
// keeps a message and returns true, unless Qt's messages are asked for
// (QT_DEBUG_PLUGINS, QT_LOGGING_RULES): then it returns false and the message
// goes on at once.
bool holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The line a program prints, without its name, when Qt could not connect to
// the display, judged by the messages held while it tried.
const char* connectionFailure();

// The line a program prints, without its name, when `message` is Qt's word
// that its connection to the display has broken, after which Qt would end the
// program itself; nullptr for any other message.
const char* lostDisplay(const QString& message);

// A press's result as it is told to screen readers (accessible/announcements.h),
// for those of the system that do not hear the window's status line: on
// Windows, a UI Automation notification raised on the window; on Linux
// nothing, Orca hears the status line.
void tellResult(QObject& window, const QString& result);

// Where the focus the program is told of runs ahead of the display's, a
// filter of the system's messages (for QCoreApplication's
// installNativeEventFilter) that calls `offered` with the native id of each
// window of the program the window manager offers the focus; nullptr where
// the focus the program is told of is the display's. Under Wine a window is
// told it has the focus as soon as it is shown, while the X server gives it
// the focus only once the window manager has mapped it and offered it
// (WM_TAKE_FOCUS, which Wine hands the window as WM_MOUSEACTIVATE). On X11
// modalKeys() moves Qt's focus to a modal window ahead of the X server's:
// the window the X server gives the focus is told.
std::unique_ptr<QAbstractNativeEventFilter> focusOffers(std::function<void(quintptr window)> offered);

// A filter of the system's messages (for installNativeEventFilter) that
// gives each key meant for a window of the program that a modal window
// blocks to that modal window instead, in the order the keys come; nullptr
// where the display never gives keys to a blocked window (Windows, Wine,
// Wayland). Qt drops a key for a blocked window, and on X11 the display
// gives the keys to the window that had the focus until the window manager
// has given it to the dialog that opened over it. `target`
// is told the native id of the window a key came to and answers with the
// native id of the modal window that blocks it, or 0.
std::unique_ptr<QAbstractNativeEventFilter> modalKeys(std::function<quintptr(quintptr window)> target);

} // namespace forms::detail::platform
