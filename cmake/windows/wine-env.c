/* Runs a Windows program with variables that Wine does not carry over from
 * Linux: Wine drops every QT_* (and VK_*) variable, so wine-run passes each
 * one as TOLVEK_WINE_ENV_<name>, and this sets <name> inside Windows, starts
 * the rest of its own command line, waits for it and returns its exit code.
 *
 *   wine wine-env.exe Z:\path\program.exe ARGS...
 *
 * The program's part of the command line is passed on as Wine wrote it, so
 * its quoting is untouched. wine-run builds this with MinGW-w64 on first use.
 */
#include <windows.h>
#include <wchar.h>

static const wchar_t prefix[] = L"TOLVEK_WINE_ENV_";

/* Sets NAME=VALUE for every TOLVEK_WINE_ENV_NAME=VALUE and removes the latter. */
static void unwrap_environment(void)
{
    wchar_t *block = GetEnvironmentStringsW();
    if (!block)
        return;
    const size_t prefix_length = wcslen(prefix);
    for (const wchar_t *entry = block; *entry; entry += wcslen(entry) + 1) {
        if (wcsncmp(entry, prefix, prefix_length) != 0)
            continue;
        const wchar_t *name = entry + prefix_length;
        const wchar_t *equals = wcschr(name, L'=');
        if (!equals || equals == name)
            continue;
        wchar_t wrapped[512], plain[512];
        const size_t name_length = (size_t)(equals - name);
        if (prefix_length + name_length >= 512)
            continue;
        wmemcpy(plain, name, name_length);
        plain[name_length] = L'\0';
        wmemcpy(wrapped, entry, prefix_length + name_length);
        wrapped[prefix_length + name_length] = L'\0';
        SetEnvironmentVariableW(plain, equals + 1);
        SetEnvironmentVariableW(wrapped, NULL);
    }
    FreeEnvironmentStringsW(block);
}

/* The command line after its first word, the way the C runtime splits words:
 * quotes group, and nothing inside the first word can be escaped. */
static wchar_t *after_first_word(wchar_t *line)
{
    int quoted = 0;
    for (; *line; ++line) {
        if (*line == L'"')
            quoted = !quoted;
        else if (!quoted && (*line == L' ' || *line == L'\t'))
            break;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

static void inherit(DWORD which, HANDLE *slot)
{
    HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE)
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    *slot = handle;
}

int main(void)
{
    wchar_t *command = after_first_word(GetCommandLineW());
    if (!*command) {
        static const char usage[] = "usage: wine-env.exe PROGRAM [ARGUMENTS]\n";
        DWORD written;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), usage, sizeof usage - 1, &written, NULL);
        return 2;
    }
    unwrap_environment();

    STARTUPINFOW startup = {0};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    inherit(STD_INPUT_HANDLE, &startup.hStdInput);
    inherit(STD_OUTPUT_HANDLE, &startup.hStdOutput);
    inherit(STD_ERROR_HANDLE, &startup.hStdError);
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
        static const char failed[] = "wine-env.exe: the program could not be started\n";
        DWORD written;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), failed, sizeof failed - 1, &written, NULL);
        return 127;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return (int)code;
}
