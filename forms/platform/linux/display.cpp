// Start-up on a Linux desktop: X11 or Wayland, as the environment names them
// (platform.h).

#include "platform/platform.h"

#include "platform/heldmessages.h"
#include "platform/linux/waylandprobe.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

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
std::thread g_fontConfiguration;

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
void avoidSeatlessTextInput()
{
    if (!qEnvironmentVariableIsEmpty("QT_IM_MODULE") || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return;
    bool seat = false;
    bool textInput = false;
    for (const std::string& global : waylandGlobals()) {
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

// Reading the font configuration (its XML files and the font caches) is a
// step of Qt's start-up that needs no display; it runs while Qt connects,
// and Qt finds it done when it asks for its first font: fontconfig loads its
// configuration once a process, safely from whichever thread asks first.
// It reads the environment, so it begins only once start-up has set what it
// sets there: setenv() beside another thread's getenv() is a data race.
namespace {

void readFontConfiguration()
{
#if defined(TOLVEK_FONTCONFIG)
    try {
        g_fontConfiguration = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads it itself, later.
    }
#endif
}

} // namespace

// Only where Qt may choose Wayland: the shared-memory plugin with its title
// bar (linux/wayland), and no text input without a seat. A program on X11
// asks the compositor nothing.
void prepare()
{
    if (DisplayEnvironment().waylandLikely()) {
#if defined(TOLVEK_WAYLAND_PLUGINS)
        offerShmPlugin();
#endif
        avoidSeatlessTextInput();
    }
    readFontConfiguration();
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

void connected(QtMessageHandler handler)
{
    held::release(handler);
    if (g_fontConfiguration.joinable())
        g_fontConfiguration.join();
}

const char* connectionFailure()
{
    if (g_waylandPluginMissing)
        return "дар сессияи Wayland плагини Wayland-и Qt нест; бастаи qt6-wayland-ро насб кунед.";
    return "ба экран пайваст шуда натавонист.";
}

} // namespace forms::detail::platform
