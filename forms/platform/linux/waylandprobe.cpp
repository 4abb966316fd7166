// Asking the Wayland compositor what it offers (waylandprobe.h). The client
// library is loaded only here, where Qt's Wayland platform loads it anyway; a
// program on X11 never loads it.

#include "platform/linux/waylandprobe.h"

#include "platform/heldmessages.h"

#include <QLibrary>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include <poll.h>

namespace forms::detail::platform {

namespace {

// Opens a short-lived connection to the compositor, collects the names of the globals it announces
// and closes the connection again. waylandGlobals() has load() fill this table of function
// pointers, then requests the registry and leaves roundtrip() to read and dispatch events until
// the sync answer comes, the connection breaks or the deadline passes. The registry's listener
// appends names to the offer while roundtrip() runs. The pointers may be called only after load()
// has returned true, and g_asking tells logHandler() whether the asking is still going on.
struct WaylandClient {
    // The parts of libwayland-client's stable interface used here.
    struct Listener {
        // The library picks the handler by the event's number in the protocol, so the order of
        // these members must stay: global is 0, globalRemove is 1.
        void (*global)(void* data, void* registry, std::uint32_t name, const char* interface, std::uint32_t version);
        void (*globalRemove)(void* data, void* registry, std::uint32_t name);
    };
    struct CallbackListener {
        void (*done)(void* data, void* callback, std::uint32_t serial);
    };
    void* (*connect)(const char*) = nullptr;
    void (*disconnect)(void*) = nullptr;
    int (*getFd)(void*) = nullptr;
    int (*flush)(void*) = nullptr;
    int (*prepareRead)(void*) = nullptr;
    int (*readEvents)(void*) = nullptr;
    void (*cancelRead)(void*) = nullptr;
    int (*dispatchPending)(void*) = nullptr;
    void* (*marshalConstructor)(void*, std::uint32_t, const void*, ...) = nullptr;
    int (*addListener)(void*, void (**)(void), void*) = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*setLogHandler)(void (*)(const char*, va_list)) = nullptr;
    const void* registryInterface = nullptr;
    const void* callbackInterface = nullptr;

    bool load()
    {
        // Stays loaded: QLibrary unloads only when asked to.
        QLibrary library(QStringLiteral("wayland-client"), 0);
        // A library with unresolved symbols then fails in load() below, not at some later call.
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load())
            return false;
        const auto symbol = [&library](const char* name) { return library.resolve(name); };
        connect = reinterpret_cast<decltype(connect)>(symbol("wl_display_connect"));
        disconnect = reinterpret_cast<decltype(disconnect)>(symbol("wl_display_disconnect"));
        getFd = reinterpret_cast<decltype(getFd)>(symbol("wl_display_get_fd"));
        flush = reinterpret_cast<decltype(flush)>(symbol("wl_display_flush"));
        prepareRead = reinterpret_cast<decltype(prepareRead)>(symbol("wl_display_prepare_read"));
        readEvents = reinterpret_cast<decltype(readEvents)>(symbol("wl_display_read_events"));
        cancelRead = reinterpret_cast<decltype(cancelRead)>(symbol("wl_display_cancel_read"));
        dispatchPending = reinterpret_cast<decltype(dispatchPending)>(symbol("wl_display_dispatch_pending"));
        marshalConstructor = reinterpret_cast<decltype(marshalConstructor)>(symbol("wl_proxy_marshal_constructor"));
        addListener = reinterpret_cast<decltype(addListener)>(symbol("wl_proxy_add_listener"));
        destroy = reinterpret_cast<decltype(destroy)>(symbol("wl_proxy_destroy"));
        setLogHandler = reinterpret_cast<decltype(setLogHandler)>(symbol("wl_log_set_handler_client"));
        // The two interface symbols are data, not functions: their addresses are passed on as they
        // are when a proxy is made.
        registryInterface = reinterpret_cast<const void*>(symbol("wl_registry_interface"));
        callbackInterface = reinterpret_cast<const void*>(symbol("wl_callback_interface"));
        // All or nothing: one missing symbol makes load() fail, so callers need not check single
        // pointers.
        return connect && disconnect && getFd && flush && prepareRead && readEvents && cancelRead && dispatchPending
               && marshalConstructor && addListener && destroy && setLogHandler && registryInterface
               && callbackInterface;
    }
};

// What the client library says: nothing while the compositor is asked here
// (Qt's own connection says it again if it matters); while Qt connects, a
// message held back with Qt's own; later, on standard error, as without this
// handler.
bool g_asking = false;

// Stays installed after waylandGlobals() returns, so it also serves messages that come later in
// the process.
void logHandler(const char* format, va_list arguments)
{
    if (g_asking)
        return;
    if (held::released()) {
        std::vfprintf(stderr, format, arguments);
        return;
    }
    // A longer text is cut to 1023 bytes and still ends in a null.
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    held::keep(QtWarningMsg, QByteArray("wayland"), QString::fromLocal8Bit(text).trimmed());
}

enum class Answer { Done, Broken, Silent };

// wl_display_roundtrip(), but waiting no longer than until `deadline`: the
// compositor answers a sync request once it has sent everything asked before.
Answer roundtrip(const WaylandClient& wl, void* display, std::chrono::steady_clock::time_point deadline)
{
    constexpr std::uint32_t kSync = 0; // wl_display.sync
    void* callback = wl.marshalConstructor(display, kSync, wl.callbackInterface, nullptr);
    if (!callback)
        return Answer::Broken;
    bool done = false;
    // Static because the library keeps the pointer to the listener and does not copy it.
    static WaylandClient::CallbackListener listener{
        [](void* data, void*, std::uint32_t) { *static_cast<bool*>(data) = true; },
    };
    wl.addListener(callback, reinterpret_cast<void (**)(void)>(&listener), &done);
    Answer answer = Answer::Done;
    while (!done) {
        // Non-zero means events are already queued: they must be dispatched before a read can be
        // announced. Once it returns 0, either readEvents() or cancelRead() has to follow.
        if (wl.prepareRead(display) != 0) {
            if (wl.dispatchPending(display) < 0) {
                answer = Answer::Broken;
                break;
            }
            continue;
        }
        // Requests wait in a buffer; unsent, the sync would get no answer and the poll would run
        // to the deadline.
        wl.flush(display);
        // Worked out anew each turn, so a trickle of events cannot stretch the deadline. Rounded
        // up: 0.4 ms left polls for 1 ms, where cutting it to 0 would count as silence too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd socket{wl.getFd(display), POLLIN, 0};
        // With no time left poll() is skipped, as a negative timeout would make it wait without
        // end; the 0 then reads as Silent.
        const int ready = left.count() > 0 ? ::poll(&socket, 1, static_cast<int>(left.count())) : 0;
        if (ready <= 0) {
            wl.cancelRead(display);
            if (ready < 0 && errno == EINTR)
                continue;
            answer = ready == 0 ? Answer::Silent : Answer::Broken;
            break;
        }
        // Reading only queues the events; dispatching runs the listeners, and so sets `done`.
        if (wl.readEvents(display) < 0 || wl.dispatchPending(display) < 0) {
            answer = Answer::Broken;
            break;
        }
    }
    // The listener writes to `done` on this stack frame, so the callback must go before the
    // return.
    wl.destroy(callback);
    return answer;
}

} // namespace

WaylandOffer waylandGlobals(std::chrono::milliseconds patience)
{
    // Taken before the library is loaded: with 500 ms of patience and 20 ms spent on loading and
    // connecting, roundtrip() has 480 ms left.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    WaylandOffer offer;
    WaylandClient wl;
    if (!wl.load())
        return offer;
    wl.setLogHandler(&logHandler);
    g_asking = true;
    // Clears g_asking on every way out, the early return included.
    struct Done {
        ~Done() { g_asking = false; }
    } done;
    void* display = wl.connect(nullptr);
    if (!display)
        return offer;
    constexpr std::uint32_t kGetRegistry = 1; // wl_display.get_registry
    void* registry = wl.marshalConstructor(display, kGetRegistry, wl.registryInterface, nullptr);
    static WaylandClient::Listener listener{
        [](void* data, void*, std::uint32_t, const char* interface, std::uint32_t) {
            // Copied into a string, as the name belongs to the event being dispatched.
            static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
        },
        [](void*, void*, std::uint32_t) {},
    };
    if (registry) {
        // Must come before roundtrip(): events dispatched while the registry has no listener are
        // dropped.
        wl.addListener(registry, reinterpret_cast<void (**)(void)>(&listener), &offer.globals);
        // A broken connection is not silence: `silent` stays false and the names received so far
        // are kept.
        offer.silent = roundtrip(wl, display, deadline) == Answer::Silent;
        wl.destroy(registry);
    }
    wl.disconnect(display);
    // A list cut off by the deadline could pass for a complete one.
    if (offer.silent)
        offer.globals.clear();
    return offer;
}

} // namespace forms::detail::platform
