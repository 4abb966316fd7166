// Run-time error reports and End: what becomes of what a handler throws.

#include "widgets/handlers.h"

#include "forms/errors.h"
#include "forms/form.h"
#include "widgets/formwindow.h"
#include "widgets/keptdialog.h"
#include "widgets/list/rowmodel.h"
#include "widgets/messagebox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace forms {

namespace {

QByteArray g_title;
bool g_ended = false;

// Thrown by End and caught where handlers are called: abandons the handler.
struct EndRequest {};

// Shows the report of a failure. A report that cannot be shown, because
// memory ran out again while it was being built, leaves the program no way to
// tell the user anything: it writes one line and ends at once with status 1
// (_Exit, since unwinding and destructors would need memory too).
void report(const QString& message) noexcept
{
    try {
        detail::showOkBox(QMessageBox::Critical, QString::fromUtf8(g_title), message);
    } catch (...) {
        std::fprintf(stderr, "%s: хотира тамом шуд.\n", g_title.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// A literal: building it needs no memory.
QString noMemory()
{
    return QStringLiteral("Хатои иҷро: барои ин амал хотира намерасад.");
}

void finishEnd()
{
    g_ended = true;
    if (QWidget* window = detail::dialogParent())
        window->hide();
    QCoreApplication::exit(0);
}

} // namespace

void end()
{
    throw EndRequest{};
}

namespace detail {

void setProgramTitle(const char* title)
{
    g_title = title;
}
const QByteArray& programTitle()
{
    return g_title;
}
bool endCalled()
{
    return g_ended;
}
void clearEnd()
{
    g_ended = false;
}

void runHandler(const std::function<void()>& handler)
{
    // The last dialog the handler answered goes with it (keptdialog.h), after
    // any report of a failure has taken the focus.
    struct Retire {
        ~Retire() { retireKeptDialogs(); }
    } const retire;
    // The rows a handler appends are shown when it is done (rowmodel.h): a
    // handler that fails for memory adds none.
    RowsHeld held;
    try {
        handler();
    } catch (const EndRequest&) {
        held.show();
        finishEnd();
        return;
    } catch (const RuntimeError& error) {
        report(held.show() ? error.message() : noMemory());
        return;
    } catch (const std::bad_alloc&) {
        held.drop();
        report(noMemory());
        return;
    } catch (...) {
        const bool shown = held.show();
        report(shown ? QStringLiteral("Хатои иҷро: амал бо хато қатъ шуд.") : noMemory());
        return;
    }
    if (!held.show())
        report(noMemory());
}

} // namespace detail

} // namespace forms
