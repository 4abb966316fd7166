// Start-up on a Linux desktop: X11 or Wayland, as the environment names them
// (platform.h).

#include "platform/platform.h"

#include "platform/heldmessages.h"
#include "platform/linux/waylandprobe.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#if defined(TOLVEK_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace forms::detail::platform {

namespace {

bool g_waylandPluginMissing = false;

// How long start-up waits for the Wayland compositor's first answer; one that
// never comes would hold Qt's own connection for ever.
constexpr std::chrono::seconds kCompositorPatience{5};

// What the environment says about the display, before Qt is asked.
struct DisplayEnvironment {
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QByteArray sessionType = qgetenv("XDG_SESSION_TYPE");
    bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");

    // Qt is asked for a display: xcb, wayland or its own choice.
    bool displayNeeded() const
    {
        return platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    }
    // Qt will try Wayland, first or after X11.
    bool waylandLikely() const
    {
        if (!platform.isEmpty())
            return platform.contains("wayland");
        // Qt's own choice: Wayland in a Wayland session, and after X11 fails.
        return wayland && (sessionType == "wayland" || !x11);
    }
};

#if defined(TOLVEK_WAYLAND_PLUGINS)
// Qt 6.4 draws the title bar only with a client buffer integration that
// allows it; the one it ships starts OpenGL for that (linux/wayland/README.md).
// The plugin is built against this very Qt, whose private classes it uses, so
// it is offered only to that version.
void offerShmPlugin()
{
    if (!qEnvironmentVariableIsEmpty("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION")
        || std::strcmp(qVersion(), QT_VERSION_STR) != 0)
        return;
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (program.isEmpty())
        return;
    const QString plugins = QFileInfo(program).absolutePath() + QStringLiteral("/" TOLVEK_WAYLAND_PLUGINS);
    if (!QFileInfo(plugins + QStringLiteral("/" TOLVEK_WAYLAND_SHM)).isReadable())
        return;
    const QByteArray path = qgetenv("QT_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", path.isEmpty() ? plugins.toLocal8Bit() : plugins.toLocal8Bit() + ':' + path);
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "tolvek-shm");
}
#endif

// Qt 6.4's Wayland input context reads the text input of the compositor's
// first seat, and fails with none: a text box drawn under a compositor that
// offers text input but no keyboard or pointer ends the program. Without a
// seat nothing is typed anyway; Qt's compose input context then stands in.
void avoidSeatlessTextInput(const std::vector<std::string>& globals)
{
    if (!qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        return;
    bool seat = false;
    bool textInput = false;
    for (const std::string& global : globals) {
        seat = seat || global == "wl_seat";
        textInput = textInput || global == "zwp_text_input_manager_v1" || global == "zwp_text_input_manager_v2"
                    || global == "qt_text_input_method_manager_v1";
    }
    if (textInput && !seat)
        qputenv("QT_IM_MODULE", "compose");
}

} // namespace

const char* missingDisplay()
{
    const DisplayEnvironment display;
    if (display.displayNeeded() && !display.x11 && !display.wayland)
        return "экран нест (DISPLAY ва WAYLAND_DISPLAY холӣ), барнома оғоз намешавад.";
    return nullptr;
}

// Only where Qt may choose Wayland: the shared-memory plugin with its title
// bar (linux/wayland), a compositor that answers, and no text input without
// a seat. A program on X11 asks the compositor nothing. A compositor reached
// through WAYLAND_SOCKET is Qt's alone: that socket can be taken only once.
//
// Then, on the helper: reading the font configuration (its XML files and the
// font caches) is a step of Qt's start-up that needs no display; it runs
// while Qt connects, and Qt finds it done when it asks for its first font:
// fontconfig loads its configuration once a process, safely from whichever
// thread asks first. It reads the environment, so it begins only once
// start-up has set what it sets there: setenv() beside another thread's
// getenv() is a data race.
Preparation::Preparation()
{
    // libxcb writes to the X server's socket without MSG_NOSIGNAL: a write
    // after the server has gone would raise SIGPIPE and end the program
    // before Qt sees the broken connection and the one line is said.
    std::signal(SIGPIPE, SIG_IGN);
    if (DisplayEnvironment().waylandLikely()) {
#if defined(TOLVEK_WAYLAND_PLUGINS)
        offerShmPlugin();
#endif
        if (qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
            const WaylandOffer offer = waylandGlobals(kCompositorPatience);
            if (offer.silent) {
                static_assert(kCompositorPatience == std::chrono::seconds(5), "the line names the wait");
                m_failure = "композитори Wayland дар 5 сония ҷавоб надод, барнома оғоз намешавад.";
                return;
            }
            avoidSeatlessTextInput(offer.globals);
        }
    }
#if defined(TOLVEK_FONTCONFIG)
    try {
        m_helper = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads it itself, later.
    }
#endif
}

Preparation::~Preparation()
{
    if (m_helper.joinable())
        m_helper.join();
}

void Preparation::connected(QtMessageHandler handler)
{
    held::release(handler);
    if (m_helper.joinable())
        m_helper.join();
}

// The condensed face comes closest to the widths the descriptions were laid
// out for: Tolvek4's instruction wraps onto two lines, as intended.
QStringList sansSerifStandIns()
{
    return {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
            QStringLiteral("Liberation Sans"), QStringLiteral("FreeSans")};
}

bool holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("Could not find the Qt platform plugin \"wayland\"")))
        g_waylandPluginMissing = true;
    return held::hold(type, context, message);
}

const char* connectionFailure()
{
    if (g_waylandPluginMissing)
        return "дар сессияи Wayland плагини Wayland-и Qt нест; бастаи qt6-wayland-ро насб кунед.";
    return "ба экран пайваст шуда натавонист.";
}

// Qt's xcb platform says so, then calls exit(); its Wayland platform says so
// as a fatal message.
const char* lostDisplay(const QString& message)
{
    if (message.startsWith(QLatin1String("The X11 connection broke"))
        || message.startsWith(QLatin1String("The Wayland connection broke"))
        || message.startsWith(QLatin1String("The Wayland connection experienced a fatal error")))
        return "пайвастшавӣ ба экран қатъ шуд, барнома баста мешавад.";
    return nullptr;
}

// Orca hears each result through the window's status line; nothing more.
void tellResult(QObject&, const QString&) {}

} // namespace forms::detail::platform
