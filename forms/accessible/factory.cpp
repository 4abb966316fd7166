// Which widget gets which of the runtime's interfaces (factory.h).

#include "accessible/factory.h"

#include "accessible/buttonactions.h"
#include "accessible/listinterface.h"
#include "accessible/textboxtext.h"
#include "accessible/window.h"
#include "widgets/formwindow.h"
#include "widgets/list/rowview.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>

namespace forms::detail {

QAccessibleInterface* accessibleInterface(const QString& className, QObject* object)
{
    // The window is asked first at its most derived class, where Qt's own
    // would give it a plain widget's interface.
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return windowInterface(window);
    if (className == QLatin1String("QPushButton")) {
        auto* button = qobject_cast<QPushButton*>(object);
        return button ? buttonInterface(button) : nullptr;
    }
    if (className == QLatin1String("QLineEdit")) {
        auto* edit = qobject_cast<QLineEdit*>(object);
        return edit ? textBoxInterface(edit) : nullptr;
    }
    if (className == QLatin1String("QListView")) {
        auto* view = dynamic_cast<RowView*>(object);
        return view ? listInterface(view) : nullptr;
    }
    return nullptr;
}

void installInterfaces()
{
    // The factory installed last is asked first, before Qt's own.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&accessibleInterface);
        return true;
    }();
}

} // namespace forms::detail
