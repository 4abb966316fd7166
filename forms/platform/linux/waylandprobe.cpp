// Asking the Wayland compositor what it offers (waylandprobe.h). The client
// library is loaded only here, where Qt's Wayland platform loads it anyway; a
// program on X11 never loads it.

#include "platform/linux/waylandprobe.h"

#include "platform/heldmessages.h"

#include <QLibrary>

#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace forms::detail::platform {

namespace {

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
        // Stays loaded: QLibrary unloads only when asked to.
        QLibrary library(QStringLiteral("wayland-client"), 0);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load())
            return false;
        const auto symbol = [&library](const char* name) { return library.resolve(name); };
        connect = reinterpret_cast<decltype(connect)>(symbol("wl_display_connect"));
        disconnect = reinterpret_cast<decltype(disconnect)>(symbol("wl_display_disconnect"));
        roundtrip = reinterpret_cast<decltype(roundtrip)>(symbol("wl_display_roundtrip"));
        marshalConstructor = reinterpret_cast<decltype(marshalConstructor)>(symbol("wl_proxy_marshal_constructor"));
        addListener = reinterpret_cast<decltype(addListener)>(symbol("wl_proxy_add_listener"));
        destroy = reinterpret_cast<decltype(destroy)>(symbol("wl_proxy_destroy"));
        setLogHandler = reinterpret_cast<decltype(setLogHandler)>(symbol("wl_log_set_handler_client"));
        registryInterface = reinterpret_cast<const void*>(symbol("wl_registry_interface"));
        return connect && disconnect && roundtrip && marshalConstructor && addListener && destroy && setLogHandler
               && registryInterface;
    }
};

// What the client library says: nothing while the compositor is asked here
// (Qt's own connection says it again if it matters); while Qt connects, a
// message held back with Qt's own; later, on standard error, as without this
// handler.
bool g_asking = false;

void logHandler(const char* format, va_list arguments)
{
    if (g_asking)
        return;
    if (held::released()) {
        std::vfprintf(stderr, format, arguments);
        return;
    }
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    held::keep(QtWarningMsg, QByteArray("wayland"), QString::fromLocal8Bit(text).trimmed());
}

} // namespace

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

} // namespace forms::detail::platform
