// Keys for a blocked window on Linux (platform.h). On X11 Qt gives a key to
// the window its connection last saw take the focus, whatever window the
// key came to, and drops it there when a modal window blocks that one: the
// keys the display sends to the program's window until the window manager
// has given a new dialog the focus. Each such key is taken from Qt and sent
// back through the X server to the dialog, after an XEMBED "focus in" for
// the dialog, the message Qt takes as the display's word that a window has
// the focus (Qt 6.4's QXcbWindow::handleXEmbedMessage). While keys sent back
// are on their way every key takes the same way, so that none overtakes
// them. Qt's key events on X11 are the core protocol's (XInput 2 is for the
// pointer only). On Wayland the compositor gives the keys to the window
// that has the focus: nothing to do.

#include "platform/platform.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace forms::detail::platform {

namespace {

// From the XEMBED protocol.
constexpr std::uint32_t kXEmbedFocusIn = 4;
constexpr std::uint32_t kXEmbedFocusCurrent = 0;

class ModalKeys final : public QAbstractNativeEventFilter {
public:
    ModalKeys(xcb_connection_t* connection, std::function<quintptr(quintptr)> target)
        : m_connection(connection), m_target(std::move(target))
    {
        const char name[] = "_XEMBED";
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof name - 1, name);
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            m_xembed = reply->atom;
            std::free(reply);
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || m_xembed == XCB_ATOM_NONE)
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const std::uint8_t type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        // Key press and release events have the same layout.
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        // One sent back (SendEvent sets the top bit): Qt has it now.
        if ((event->response_type & 0x80) && m_onTheirWay > 0) {
            --m_onTheirWay;
            return false;
        }
        const auto dialog = static_cast<xcb_window_t>(m_target(key->event));
        if (dialog == XCB_WINDOW_NONE && m_onTheirWay == 0)
            return false;
        xcb_key_press_event_t resent = *key;
        if (dialog != XCB_WINDOW_NONE) {
            focusIn(dialog, key->time);
            resent.event = dialog;
        }
        // Sent with no event mask: to the program that made the window, this one.
        xcb_send_event(m_connection, 0, resent.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&resent));
        xcb_flush(m_connection);
        ++m_onTheirWay;
        return true;
    }

private:
    void focusIn(xcb_window_t window, xcb_timestamp_t time)
    {
        xcb_client_message_event_t focus;
        std::memset(&focus, 0, sizeof focus);
        focus.response_type = XCB_CLIENT_MESSAGE;
        focus.format = 32;
        focus.window = window;
        focus.type = m_xembed;
        focus.data.data32[0] = time;
        focus.data.data32[1] = kXEmbedFocusIn;
        focus.data.data32[2] = kXEmbedFocusCurrent;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&focus));
    }

    xcb_connection_t* m_connection;
    std::function<quintptr(quintptr)> m_target;
    xcb_atom_t m_xembed = XCB_ATOM_NONE;
    // Keys sent back that have not come back yet.
    int m_onTheirWay = 0;
};

} // namespace

std::unique_ptr<QAbstractNativeEventFilter> modalKeys(std::function<quintptr(quintptr)> target)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<ModalKeys>(x11->connection(), std::move(target));
}

} // namespace forms::detail::platform
