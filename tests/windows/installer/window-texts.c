/* Prints, as UTF-8 lines "CLASS<TAB>TEXT", the first visible top-level window
 * whose title begins with argv[1] and every visible window in it: how the
 * installer's test reads the texts of a page, which Wine hands to X11 only
 * for the title. Without an argument, the visible top-level windows alone.
 * Exits 1 when no such window is shown. */
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

static void print_window(HWND window)
{
    wchar_t cls[128];
    wchar_t text[4096];
    char line[3 * (128 + 4096) + 4];
    int n;
    GetClassNameW(window, cls, 128);
    GetWindowTextW(window, text, 4096);
    for (wchar_t* p = text; *p; ++p)
        if (*p == L'\r' || *p == L'\n' || *p == L'\t')
            *p = L' ';
    n = WideCharToMultiByte(CP_UTF8, 0, cls, -1, line, 3 * 128, NULL, NULL);
    line[n - 1] = '\t';
    WideCharToMultiByte(CP_UTF8, 0, text, -1, line + n, 3 * 4096 + 4, NULL, NULL);
    printf("%s\n", line);
}

static BOOL CALLBACK top_level(HWND window, LPARAM unused)
{
    (void)unused;
    if (IsWindowVisible(window))
        print_window(window);
    return TRUE;
}

struct search {
    const wchar_t* prefix;
    HWND found;
};

static BOOL CALLBACK find_top_level(HWND window, LPARAM data)
{
    struct search* search = (struct search*)data;
    wchar_t title[512];
    if (!IsWindowVisible(window) || GetWindowTextW(window, title, 512) == 0)
        return TRUE;
    if (wcsncmp(title, search->prefix, wcslen(search->prefix)) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

static BOOL CALLBACK child(HWND window, LPARAM unused)
{
    (void)unused;
    if (IsWindowVisible(window))
        print_window(window);
    return TRUE;
}

int wmain(int argc, wchar_t** argv)
{
    struct search search = {NULL, NULL};
    if (argc == 1) {
        EnumWindows(top_level, 0);
        fflush(stdout);
        return 0;
    }
    if (argc != 2)
        return 2;
    search.prefix = argv[1];
    EnumWindows(find_top_level, (LPARAM)&search);
    if (search.found == NULL)
        return 1;
    print_window(search.found);
    EnumChildWindows(search.found, child, 0);
    fflush(stdout);
    return 0;
}
