#pragma once
// The runtime as its tests reach it: a form's window without the event loop,
// what it printed, the rows of a list. Not for programs, which see only the
// published "forms/..." headers.

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/startup.h"
#include "startup/application.h"
#include "widgets/formaccess.h"
#include "widgets/formwindow.h"
#include "widgets/list/rowmodel.h"

#include <QString>

#include <vector>

namespace forms::inspect {

// Builds the window of `form`, raises Load and shows it, without running the
// event loop: tests drive events themselves.
template <typename F>
void show(F& form)
{
    detail::startUp(form, F::title, F::description, detail::eraseBindings(form, F::bindings), false);
}

// The form's window, once built.
inline detail::FormWindow* window(const Form& form)
{
    return detail::FormAccess::window(form);
}

// What has been printed since the last Cls, one text a line.
inline const std::vector<QString>& printedLines(const Form& form)
{
    return window(form)->surface().lines();
}

// The print position, in twips from the top-left of the client area.
inline int printX(const Form& form)
{
    return window(form)->printX();
}
inline int printY(const Form& form)
{
    return window(form)->printY();
}

// The rows of a list box; a row the list does not hold raises InvalidArgument.
inline int rowCount(const ListBox& list)
{
    return detail::FormAccess::rows(list).rowCount();
}
inline QString row(const ListBox& list, int i)
{
    return detail::FormAccess::rows(list).row(i);
}

} // namespace forms::inspect
