// Keys for a blocked window on Windows (platform.h). Windows gives no keys
// to a disabled window, which is what Qt makes of a window a modal one
// blocks. Wine does: until the window manager has given a new dialog the
// X server's focus, the keys come to the program's window, disabled behind
// it, and Qt drops them there. The dispatcher hands its filters each message
// before it translates and dispatches it: the keyboard's messages for a
// blocked window are readdressed to the dialog, in the order they come.

#include "platform/platform.h"

#include <QByteArray>

#include <windows.h>

namespace forms::detail::platform {

namespace {

bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

class ModalKeys final : public QAbstractNativeEventFilter {
public:
    explicit ModalKeys(std::function<quintptr(quintptr)> target) : m_target(std::move(target)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        MSG* msg = static_cast<MSG*>(message);
        switch (msg->message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_DEADCHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
        case WM_SYSDEADCHAR:
            if (const quintptr dialog = m_target(reinterpret_cast<quintptr>(msg->hwnd)))
                msg->hwnd = reinterpret_cast<HWND>(dialog);
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<quintptr(quintptr)> m_target;
};

} // namespace

std::unique_ptr<QAbstractNativeEventFilter> modalKeys(std::function<quintptr(quintptr)> target)
{
    if (!underWine())
        return nullptr;
    return std::make_unique<ModalKeys>(std::move(target));
}

} // namespace forms::detail::platform
