// Start-up steps begun early on helper threads. Measured alone and together
// against the bare Qt window (docs/performance.md); only the steps that paid
// are here. Each helper is joined before the application object goes.

#include "prewarm.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QtGlobal>

#include <thread>

#if defined(TOLVEK_DBUS)
#include <QDBusConnection>
#endif
#if defined(TOLVEK_PLUGIN_DIR)
#include <dlfcn.h>
#endif

namespace forms::detail::prewarm {

namespace {

bool g_running = false;  // between beforeApplication() and finish(): a program, not a test
std::thread g_plugins;
std::thread g_bus;
std::thread g_fontDatabase;

void join(std::thread& thread)
{
    if (thread.joinable())
        thread.join();
}

#if defined(TOLVEK_PLUGIN_DIR)
// Loading and relocating Qt's X11 platform plugin and the libraries it needs
// (some 1.75 ms), the input method plugin, and the cursor library the
// platform plugin loads for the first window. The application object asks
// for the same files by the same names a few milliseconds later and finds
// them loaded.
void loadPlugins()
{
    const QByteArray dir = TOLVEK_PLUGIN_DIR;
    // The handles stay open: Qt keeps these libraries loaded to the end anyway.
    dlopen((dir + "/platforms/libqxcb.so").constData(), RTLD_LAZY | RTLD_LOCAL);
    QByteArray inputMethod = qgetenv("QT_IM_MODULE");
    if (inputMethod.isEmpty())
        inputMethod = "compose";
    if (inputMethod == "compose" || inputMethod == "ibus")
        dlopen((dir + "/platforminputcontexts/lib" + inputMethod + "platforminputcontextplugin.so").constData(),
               RTLD_LAZY | RTLD_LOCAL);
    dlopen("libXcursor.so.1", RTLD_LAZY | RTLD_LOCAL);
}
#endif

} // namespace

void beforeApplication(const DisplayEnvironment& display)
{
    g_running = true;
#if defined(TOLVEK_PLUGIN_DIR)
    // Only where Qt will pick its X11 plugin from its own folder: asked for
    // first, or Qt's own choice where it will not try Wayland; not with other
    // plugin folders.
    const bool x11 = display.platform.empty() ? !display.waylandLikely() : display.platform.starts_with("xcb");
    if (x11 && qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH"))
        g_plugins = std::thread(loadPlugins);
#else
    Q_UNUSED(display);
#endif
}

void afterApplication()
{
    join(g_plugins);
    if (!g_running)
        return;
#if defined(TOLVEK_DBUS)
    // The accessibility bridge, made with the window's first control, asks
    // for the session bus first (to learn whether a screen reader is on);
    // opened here, the connection is ready or under way by then. Qt opens
    // it once a process and hands every caller the same connection.
    g_bus = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

void beforeWindow()
{
    // Qt reads the list of installed fonts (from the font configuration,
    // already loaded) when the first text is measured: in Tolvek4 while its
    // text box is built, elsewhere when the window is shown or painted. Read
    // here, while the window's controls are built; Qt's font database is
    // safe from any thread and does the reading once.
    if (!g_running || g_fontDatabase.joinable())
        return;
    g_fontDatabase = std::thread([] { QFontDatabase::families(); });
}

void finish()
{
    join(g_plugins);
    join(g_bus);
    join(g_fontDatabase);
    g_running = false;
}

} // namespace forms::detail::prewarm
