// A program's start (startup.h's detail::runProgram): the display checked
// before Qt is asked for anything, Qt's application made without the command
// line and its messages handled (messages.cpp), the screen's depth checked,
// the application prepared (application.cpp), the focus offers followed
// where Qt's focus runs ahead of the display's; then the program's window
// (window.cpp), a mismatch of which ends the program with its line.

#include "forms/startup.h"

#include "platform/platform.h"
#include "startup/application.h"
#include "startup/messages.h"
#include "widgets/handlers.h"
#include "widgets/keptdialog.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QScreen>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace forms::detail {
namespace {

// Qt's application, with a last stop for running out of memory: an event that
// cannot get the memory it asks for is dropped, and the program goes on. Our
// handlers report it themselves (handlers.cpp); this catches what Qt's own
// code asks for on behalf of others, such as the accessibility bridge sizing
// a string to a length a screen reader sent.
class Application final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
};

} // namespace

// A program gets, before its window: one Tajik line and exit status 1 when no
// display can be reached or drawn on, Qt's fatal messages as one line instead
// of a core dump, then prepareApplication(). A window description that does
// not match its program ends it with one line naming what does not match, and
// status 1.
int runProgram(int argc, char** argv, const char* title, const std::function<int()>& body)
{
    setProgramTitle(title);
    if (const char* problem = platform::missingDisplay()) {
        std::fprintf(stderr, "%s: %s\n", title, problem);
        return 1;
    }
    platform::Preparation preparation;
    if (const char* problem = preparation.failure()) {
        std::fprintf(stderr, "%s: %s\n", title, problem);
        return 1;
    }
    // The programs read no command line: Qt gets the program's name alone, so
    // that none of its own options (-reverse, -stylesheet, -qwindowtitle, ...)
    // applies. Qt on Windows reads the process's command line for arguments()
    // only while argv is the one the process was given: there too nothing
    // else reaches it.
    std::string program = argc > 0 && argv && argv[0] ? argv[0] : title;
    char* arguments[] = {program.data(), nullptr};
    int count = 1;
    const QtMessageHandler previousHandler = installMessageHandler();
    setConnecting(true);
    Application app(count, arguments);
    setConnecting(false);
    // Before Qt's held messages go on: a screen Qt cannot paint on gets the
    // one line alone, as a display that cannot be reached does.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        if (const QString problem = platform::unpaintableScreen(screen->depth()); !problem.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", title, qUtf8Printable(problem));
            return 1;
        }
    }
    preparation.connected(previousHandler);
    prepareApplication(title);
    // Where Qt's focus runs ahead of the display's, an answered dialog waits
    // for the window manager to offer the next window the focus.
    const std::unique_ptr<QAbstractNativeEventFilter> offers =
        platform::focusOffers([](quintptr window) { focusOffered(static_cast<WId>(window)); });
    if (offers) {
        app.installNativeEventFilter(offers.get());
        followFocusOffers();
    }
    // Keys the display gives a window that a dialog blocks go to the dialog.
    const std::unique_ptr<QAbstractNativeEventFilter> keys = platform::modalKeys(
        [](quintptr window) { return static_cast<quintptr>(keysWindow(static_cast<WId>(window))); });
    if (keys)
        app.installNativeEventFilter(keys.get());
    try {
        return body();
    } catch (const std::logic_error& error) {
        std::fprintf(stderr, "%s: %s\n", title, error.what());
        return EXIT_FAILURE;
    }
}

} // namespace forms::detail
