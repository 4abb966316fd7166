// The focus on Linux (platform.h). On Wayland Qt's focus window is the one
// the compositor has given the focus. On X11 the keys for a blocked window
// move Qt's focus to the modal window ahead of the X server's (modalkeys.cpp):
// the window the X server gives the focus (FocusIn) is told as offered.

#include "platform/platform.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace forms::detail::platform {

namespace {

class FocusOffers final : public QAbstractNativeEventFilter {
public:
    explicit FocusOffers(std::function<void(quintptr)> offered) : m_offered(std::move(offered)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The X server's own (SendEvent sets the top bit), not one that only
        // says the pointer is over the window, as Qt too ignores.
        if (event->response_type != XCB_FOCUS_IN)
            return false;
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        if (focus->detail != XCB_NOTIFY_DETAIL_POINTER)
            m_offered(focus->event);
        return false;
    }

private:
    std::function<void(quintptr)> m_offered;
};

} // namespace

std::unique_ptr<QAbstractNativeEventFilter> focusOffers(std::function<void(quintptr)> offered)
{
    if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return nullptr;
    return std::make_unique<FocusOffers>(std::move(offered));
}

} // namespace forms::detail::platform
