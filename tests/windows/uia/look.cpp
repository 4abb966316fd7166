// A screen reader's first look at the window in the foreground, for the tests
// under Wine: WM_GETOBJECT with UiaRootObjectId, sent from a process of its
// own as a screen reader sends it. The program's UI Automation provider
// answers through uiautomationcore.dll, whose stand-in (uiautomationcore.cpp)
// records the window's tree as it does.
//
//   wine look.exe        prints the window's title; exit status 0 when the
//                        window answered, 1 when it did not, 2 when no
//                        window is in the foreground

#include <windows.h>

#include <cstdio>

int main()
{
    const HWND window = GetForegroundWindow();
    if (!window) {
        std::fputs("look: no window in the foreground\n", stderr);
        return 2;
    }
    wchar_t title[512] = {};
    GetWindowTextW(window, title, 512);
    char utf8[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    DWORD_PTR answer = 0;
    constexpr LPARAM kRootObjectId = -25; // UiaRootObjectId
    const LRESULT sent = SendMessageTimeoutW(window, WM_GETOBJECT, 0, kRootObjectId, SMTO_ABORTIFHUNG, 10000, &answer);
    return sent && answer ? 0 : 1;
}
