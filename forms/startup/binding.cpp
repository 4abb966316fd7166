// Binding a program's form to its window (binding.h): handles by name and
// kind, handlers by control and event.

#include "startup/binding.h"

#include "accessible/announcements.h"
#include "widgets/formaccess.h"
#include "widgets/formwindow.h"
#include "widgets/handlers.h"

#include <QAbstractButton>
#include <QString>

#include <stdexcept>

namespace forms::detail {

namespace {

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Form: return "Form";
    case Kind::CommandButton: return "CommandButton";
    case Kind::ListBox: return "ListBox";
    case Kind::TextBox: return "TextBox";
    case Kind::Label: return "Label";
    }
    // Reached only by a value outside the cases above. With no default label there, a compiler can
    // warn when a new kind is added without a name.
    return "?";
}

[[noreturn]] void fail(const QString& line)
{
    throw std::logic_error(line.toStdString());
}

} // namespace

void bindHandles(Form& form, const FormDescription& description, FormWindow& window)
{
    // The handles are those the Control constructor registered with the form. A control described
    // without a handle passes unnoticed; a handle without a described control ends the start.
    for (Control* handle : FormAccess::handles(form)) {
        const ControlDescription* found = nullptr;
        // The search does not stop at a match, so of two controls with the same name the later one
        // counts.
        for (const ControlDescription& c : description.controls)
            if (c.name == handle->name())
                found = &c;
        if (!found)
            fail(QStringLiteral("дар равзанаи %1 идоракунии %2 нест").arg(description.name, handle->name()));
        // TextBox::edit() and ListBox::rows() cast the widget statically by kind, so a wrong kind
        // must stop here.
        if (found->kind != handle->kind())
            fail(QStringLiteral("%1 дар равзанаи %2 %3 аст, на %4")
                     .arg(handle->name(), description.name, QLatin1String(kindName(found->kind)),
                          QLatin1String(kindName(handle->kind()))));
        FormAccess::bind(*handle, window.control(handle->name()));
    }
}

std::vector<std::function<void()>> bindHandlers(std::vector<ErasedBinding> bindings, const FormDescription& description,
                                                FormWindow& window, Announcer& announcer)
{
    Announcer* results = &announcer;
    std::vector<std::function<void()>> load;
    for (ErasedBinding& b : bindings) {
        // Load belongs to the window's own name. Load on a button's name falls through to the
        // check below and fails, since its event is not Click.
        if (b.event == Event::Load && b.control == description.name) {
            load.push_back(std::move(b.handler));
            continue;
        }
        auto* button = qobject_cast<QAbstractButton*>(window.control(b.control));
        if (b.event != Event::Click || !button)
            fail(QStringLiteral("дар равзанаи %1 тугмаи %2 барои коркарди басташуда нест")
                     .arg(description.name, b.control));
        // With the window as context, the connection ends when the window is destroyed, and no
        // press then reaches the handler or the announcer, held here by plain pointer.
        QObject::connect(button, &QAbstractButton::clicked, &window, [handler = std::move(b.handler), results] {
            results->pressStarted();
            runHandler(handler);
            results->pressFinished();
        });
    }
    return load;
}

} // namespace forms::detail
