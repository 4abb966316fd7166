// A program's window as the Qt benchmarks open it, in-process: the
// application prepared as the program's start-up prepares it, the form built,
// Load raised and the window shown without the event loop, and its controls
// found by name. A benchmark whose window is not as it expects stops with a
// line naming what it missed.
#pragma once

#include "inspect/inspect.h"
#include "startup/application.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace bench {

// Where the benchmark's windows are shown.
enum class Platform {
    Offscreen, // Qt's offscreen platform, unless QT_QPA_PLATFORM names another
    Given,     // whatever QT_QPA_PLATFORM or Qt's default gives (a real display)
};

namespace detail {
// Sets the platform before QApplication reads it: a base of Application
// that is made first.
struct PlatformChoice {
    explicit PlatformChoice(Platform platform)
    {
        if (platform == Platform::Offscreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};
} // namespace detail

// The QApplication of a benchmark, prepared for the program titled `title`.
class Application : detail::PlatformChoice, public QApplication {
public:
    Application(int& argc, char** argv, const char* title, Platform platform = Platform::Offscreen)
        : detail::PlatformChoice(platform), QApplication(argc, argv)
    {
        forms::prepareApplication(title);
    }
};

// The window of form F, shown once made; `name`, the benchmark's, heads the
// line of a control it lacks.
template <typename F>
class Window {
public:
    explicit Window(const char* name) : m_name(name) { forms::inspect::show(form); }

    QWidget* widget() const { return forms::inspect::window(form); }

    // The control of that name, which must be a C.
    template <typename C>
    C* control(const char* controlName) const
    {
        auto* found = qobject_cast<C*>(forms::inspect::window(form)->control(controlName));
        if (!found) {
            std::fprintf(stderr, "%s: the window has no %s of the kind expected\n", m_name, controlName);
            std::exit(1);
        }
        return found;
    }

    F form;

private:
    const char* m_name;
};

} // namespace bench
