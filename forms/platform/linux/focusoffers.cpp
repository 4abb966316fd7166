// The focus on Linux (platform.h): Qt's focus window is the one the display
// has given the focus, on X11 (FocusIn) as on Wayland.

#include "platform/platform.h"

namespace forms::detail::platform {

std::unique_ptr<QAbstractNativeEventFilter> focusOffers(std::function<void(quintptr)>)
{
    return nullptr;
}

} // namespace forms::detail::platform
