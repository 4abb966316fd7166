#pragma once
// The display a program starts on: what start-up sets before Qt connects to
// it, and the one line a program prints when it cannot reach one.

#include <QtGlobal>

#include <string>

class QString;

namespace forms::detail {

// What the environment says about the display, before Qt is asked.
struct DisplayEnvironment {
    std::string platform;     // QT_QPA_PLATFORM
    std::string sessionType;  // XDG_SESSION_TYPE
    bool x11 = false;         // DISPLAY is set
    bool wayland = false;     // WAYLAND_DISPLAY or WAYLAND_SOCKET is set

    static DisplayEnvironment current();
    // Qt is asked for a display: xcb, wayland or its own choice.
    bool displayNeeded() const;
    // Qt will try Wayland, first or after X11.
    bool waylandLikely() const;
};

// Why no display was reached, once Qt has given up.
enum class DisplayProblem {
    NoDisplay,             // neither DISPLAY nor WAYLAND_DISPLAY is set
    WaylandPluginMissing,  // a Wayland session, and Qt's Wayland plugin is not installed
    Unreachable,           // a display is named but Qt could not connect to it
};

// The line a program prints for the problem, without the program's name.
const char* problemText(DisplayProblem problem);

// Sets the environment through which Qt's Wayland platform starts: windows
// drawn in shared memory with their title bar (the plugin of forms/wayland),
// and no text input protocol where the compositor has no seat. Leaves every
// setting that the environment already makes. Does nothing unless Qt may
// choose Wayland.
void prepareWayland(const DisplayEnvironment& environment);

// Messages Qt gives while connecting are held back: if the connection fails,
// the program prints its one line instead. holdMessage() notes what a message
// says of a missing Wayland plugin and keeps it, unless Qt's messages are
// asked for (QT_DEBUG_PLUGINS, QT_LOGGING_RULES): then it returns false and
// the message goes on at once. releaseMessages() hands the kept ones on once
// connected.
bool holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
void releaseMessages(QtMessageHandler handler);
DisplayProblem heldProblem();

} // namespace forms::detail
