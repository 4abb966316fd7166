// The display a program starts on (platform.h).

#include "platform.h"

#include <QByteArray>
#include <QString>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace forms::detail {

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// ---- what the compositor offers ---------------------------------------------
//
// Asked of the compositor over a connection of our own, before Qt makes its
// own. The Wayland client library is loaded only here, where Qt's Wayland
// platform loads it anyway; a program on X11 never loads it.

struct WaylandClient {
    // The parts of libwayland-client's stable interface used here.
    struct Listener {
        void (*global)(void* data, void* registry, std::uint32_t name, const char* interface, std::uint32_t version);
        void (*globalRemove)(void* data, void* registry, std::uint32_t name);
    };
    void* (*connect)(const char*) = nullptr;
    void (*disconnect)(void*) = nullptr;
    int (*roundtrip)(void*) = nullptr;
    void* (*marshalConstructor)(void*, std::uint32_t, const void*, ...) = nullptr;
    int (*addListener)(void*, void (**)(void), void*) = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*setLogHandler)(void (*)(const char*, va_list)) = nullptr;
    const void* registryInterface = nullptr;

    bool load()
    {
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
        connect = reinterpret_cast<decltype(connect)>(dlsym(library, "wl_display_connect"));
        disconnect = reinterpret_cast<decltype(disconnect)>(dlsym(library, "wl_display_disconnect"));
        roundtrip = reinterpret_cast<decltype(roundtrip)>(dlsym(library, "wl_display_roundtrip"));
        marshalConstructor = reinterpret_cast<decltype(marshalConstructor)>(dlsym(library, "wl_proxy_marshal_constructor"));
        addListener = reinterpret_cast<decltype(addListener)>(dlsym(library, "wl_proxy_add_listener"));
        destroy = reinterpret_cast<decltype(destroy)>(dlsym(library, "wl_proxy_destroy"));
        setLogHandler = reinterpret_cast<decltype(setLogHandler)>(dlsym(library, "wl_log_set_handler_client"));
        registryInterface = dlsym(library, "wl_registry_interface");
        return connect && disconnect && roundtrip && marshalConstructor && addListener && destroy && setLogHandler
               && registryInterface;
    }
};

// What the client library says: nothing while the compositor is asked here
// (Qt's own connection says it again if it matters); while Qt connects, a
// message held back with Qt's own (below); later, on standard error, as
// without this handler.
bool g_asking = false;
void holdLibraryMessage(const char* format, va_list arguments);

void logHandler(const char* format, va_list arguments)
{
    if (!g_asking)
        holdLibraryMessage(format, arguments);
}

// The names of the globals the compositor announces; empty when it cannot be
// reached (Qt then reports that itself).
std::vector<std::string> waylandGlobals()
{
    std::vector<std::string> globals;
    WaylandClient wl;
    if (!wl.load())
        return globals;
    wl.setLogHandler(&logHandler);
    g_asking = true;
    struct Done {
        ~Done() { g_asking = false; }
    } done;
    void* display = wl.connect(nullptr);
    if (!display)
        return globals;
    constexpr std::uint32_t kGetRegistry = 1;  // wl_display.get_registry
    void* registry = wl.marshalConstructor(display, kGetRegistry, wl.registryInterface, nullptr);
    static WaylandClient::Listener listener{
        [](void* data, void*, std::uint32_t, const char* interface, std::uint32_t) {
            static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
        },
        [](void*, void*, std::uint32_t) {},
    };
    if (registry) {
        wl.addListener(registry, reinterpret_cast<void (**)(void)>(&listener), &globals);
        wl.roundtrip(display);
        wl.destroy(registry);
    }
    wl.disconnect(display);
    return globals;
}

// ---- messages held while connecting ------------------------------------------

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> g_held;
bool g_released = false;
bool g_waylandPluginMissing = false;

void holdLibraryMessage(const char* format, va_list arguments)
{
    if (g_released) {
        std::vfprintf(stderr, format, arguments);
        return;
    }
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    g_held.push_back({QtWarningMsg, QByteArray("wayland"), QString::fromLocal8Bit(text).trimmed()});
}

} // namespace

DisplayEnvironment DisplayEnvironment::current()
{
    DisplayEnvironment e;
    e.platform = variable("QT_QPA_PLATFORM");
    e.sessionType = variable("XDG_SESSION_TYPE");
    e.x11 = !variable("DISPLAY").empty();
    e.wayland = !variable("WAYLAND_DISPLAY").empty() || !variable("WAYLAND_SOCKET").empty();
    return e;
}

bool DisplayEnvironment::displayNeeded() const
{
    return platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
}

bool DisplayEnvironment::waylandLikely() const
{
    if (!platform.empty())
        return platform.find("wayland") != std::string::npos;
    // Qt's own choice: Wayland in a Wayland session, and after X11 fails.
    return wayland && (sessionType == "wayland" || !x11);
}

const char* problemText(DisplayProblem problem)
{
    switch (problem) {
    case DisplayProblem::NoDisplay:
        return "экран нест (DISPLAY ва WAYLAND_DISPLAY холӣ), барнома оғоз намешавад.";
    case DisplayProblem::WaylandPluginMissing:
        return "дар сессияи Wayland плагини Wayland-и Qt нест; бастаи qt6-wayland-ро насб кунед.";
    case DisplayProblem::Unreachable:
        break;
    }
    return "ба экран пайваст шуда натавонист.";
}

void prepareWayland(const DisplayEnvironment& environment)
{
    if (!environment.waylandLikely())
        return;
#if defined(TOLVEK_WAYLAND_PLUGINS)
    char executable[4096];
    const ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
    const std::string program(executable, length > 0 ? std::size_t(length) : 0);
    const std::string programDir = program.substr(0, program.rfind('/'));
    // Qt 6.4 draws the title bar only with a client buffer integration that
    // allows it; the one it ships starts OpenGL for that (forms/wayland). The
    // plugin is built against this very Qt, whose private classes it uses.
    if (!programDir.empty() && variable("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION").empty()
        && std::strcmp(qVersion(), QT_VERSION_STR) == 0) {
        const std::string plugins = programDir + "/" TOLVEK_WAYLAND_PLUGINS;
        if (access((plugins + "/" TOLVEK_WAYLAND_SHM).c_str(), R_OK) == 0) {
            const std::string path = variable("QT_PLUGIN_PATH");
            setenv("QT_PLUGIN_PATH", (path.empty() ? plugins : plugins + ":" + path).c_str(), 1);
            setenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "tolvek-shm", 1);
        }
    }
#endif
    // Qt 6.4's Wayland input context reads the text input of the compositor's
    // first seat, and fails with none: a text box drawn under a compositor
    // that offers text input but no keyboard or pointer ends the program.
    // Without a seat nothing is typed anyway; Qt's compose input context
    // then stands in.
    if (variable("QT_IM_MODULE").empty() && variable("WAYLAND_SOCKET").empty()) {
        bool seat = false;
        bool textInput = false;
        for (const std::string& global : waylandGlobals()) {
            seat = seat || global == "wl_seat";
            textInput = textInput || global == "zwp_text_input_manager_v1" || global == "zwp_text_input_manager_v2"
                        || global == "qt_text_input_method_manager_v1";
        }
        if (textInput && !seat)
            setenv("QT_IM_MODULE", "compose", 1);
    }
}

bool holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("Could not find the Qt platform plugin \"wayland\"")))
        g_waylandPluginMissing = true;
    static const bool asked = !variable("QT_DEBUG_PLUGINS").empty() || !variable("QT_LOGGING_RULES").empty();
    if (asked)
        return false;
    g_held.push_back({type, context.category ? QByteArray(context.category) : QByteArray(), message});
    return true;
}

void releaseMessages(QtMessageHandler handler)
{
    g_released = true;
    std::vector<HeldMessage> held;
    held.swap(g_held);
    if (!handler)
        return;
    for (const HeldMessage& m : held) {
        QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        handler(m.type, context, m.text);
    }
}

DisplayProblem heldProblem()
{
    return g_waylandPluginMissing ? DisplayProblem::WaylandPluginMissing : DisplayProblem::Unreachable;
}

} // namespace forms::detail
