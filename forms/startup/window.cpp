// The program's window (startup.h's detail::startUp): built from its
// description, its controls named for screen readers and the results of its
// presses told to them, its handles and handlers bound, Load raised, then
// shown and run until it closes.

#include "forms/startup.h"

#include "accessible/announcements.h"
#include "accessible/controlnames.h"
#include "accessible/printedtext.h"
#include "platform/platform.h"
#include "startup/binding.h"
#include "startup/fontlist.h"
#include "widgets/formaccess.h"
#include "widgets/formwindow.h"
#include "widgets/handlers.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace forms::detail {

int startUp(Form& form, const char* title, const FormDescription& description, std::vector<ErasedBinding> bindings,
            bool exec)
{
    setProgramTitle(title);
    clearEnd();
    std::unique_ptr<FormWindow>& owned = FormAccess::window(form);
    std::optional<FontListReader> fontList;
    if (exec)
        fontList.emplace();
    owned = std::make_unique<FormWindow>(description);
    FormWindow* window = owned.get();
    nameControls(*window, description);
    // What each press did is told to screen readers once it is done.
    auto announcer =
        std::make_unique<Announcer>(*window, std::make_unique<PrintedTextWatcher>(*window), &platform::tellResult);
    Announcer* results = announcer.get();
    window->setPrintWatcher(std::move(announcer));
    bindHandles(form, description, *window);
    const std::vector<std::function<void()>> load = bindHandlers(std::move(bindings), description, *window, *results);

    for (const auto& handler : load)
        runHandler(handler);
    if (endCalled())
        return 0;

    setProgramWindow(window);
    window->show();
    window->activateWindow();
    return exec ? QApplication::exec() : 0;
}

} // namespace forms::detail
