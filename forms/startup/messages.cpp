// Qt's messages while a program runs (messages.h): which end the program,
// with what line, and which are held while Qt connects.

#include "startup/messages.h"

#include "platform/platform.h"
#include "widgets/handlers.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace forms::detail {

namespace {

bool g_startingGui = false; // QApplication is connecting to the display

QtMessageHandler g_previousHandler = nullptr;

// Ends the program at once with one line: no atexit handler, no static
// destructor runs while Qt's threads and the program's own may still run.
// Qt's Wayland platform may say the display has gone on two threads at once:
// the first to come prints the line, the second waits for the end.
[[noreturn]] void endWith(const char* line)
{
    static std::atomic_flag ending; // clear
    if (ending.test_and_set())
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    std::fprintf(stderr, "%s: %s\n", programTitle().constData(), line);
    std::fflush(stderr);
    std::_Exit(1);
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The display has gone (logout, a crashed server): Qt would end the
    // program next, through exit() or a fatal message, in English.
    if (const char* lost = platform::lostDisplay(message))
        endWith(lost);
    if (g_startingGui && type != QtFatalMsg && platform::holdMessage(type, context, message))
        return;
    if (type == QtFatalMsg) {
        // Qt cannot go on (most often: no connection to the display) and would
        // abort with a core dump once this returns; end with one line instead.
        if (g_startingGui)
            endWith(platform::connectionFailure());
        endWith(qUtf8Printable(message.section(QLatin1Char('\n'), 0, 0)));
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

QtMessageHandler installMessageHandler()
{
    g_previousHandler = qInstallMessageHandler(messageHandler);
    return g_previousHandler;
}

void setConnecting(bool connecting)
{
    g_startingGui = connecting;
}

} // namespace forms::detail
