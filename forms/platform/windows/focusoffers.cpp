// The focus on Windows (platform.h). Windows itself gives a window the focus
// as the program activates it, which is what Qt tells: no filter. Wine runs
// ahead of its X server there: a window shown is active at once, and the X
// server gives it the keys only when the window manager has mapped it and
// offered it the focus with WM_TAKE_FOCUS, which Wine hands the window as a
// WM_MOUSEACTIVATE (as for a click on it) before it asks the X server for
// the focus. A click on a window is an offer too.

#include "platform/platform.h"

#include <windows.h>

namespace forms::detail::platform {

namespace {

bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

class FocusOffers final : public QAbstractNativeEventFilter {
public:
    explicit FocusOffers(std::function<void(quintptr)> offered) : m_offered(std::move(offered)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_MOUSEACTIVATE)
            m_offered(reinterpret_cast<quintptr>(msg->hwnd));
        return false;
    }

private:
    std::function<void(quintptr)> m_offered;
};

} // namespace

std::unique_ptr<QAbstractNativeEventFilter> focusOffers(std::function<void(quintptr)> offered)
{
    if (!underWine())
        return nullptr;
    return std::make_unique<FocusOffers>(std::move(offered));
}

// Windows gives the keys to the window that has the focus, never to one a
// modal window has disabled; so does Wine, whose focus runs ahead of the X
// server's.
std::unique_ptr<QAbstractNativeEventFilter> modalKeys(std::function<quintptr(quintptr)>)
{
    return nullptr;
}

} // namespace forms::detail::platform
