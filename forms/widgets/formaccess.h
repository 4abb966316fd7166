#pragma once
// What the runtime reaches a program's form and its control handles through:
// the window it owns and the handles start-up binds. Private to forms/ (and
// the test API of inspect/).

#include "forms/controls.h"
#include "forms/form.h"

#include <memory>
#include <vector>

class QWidget;

namespace forms::detail {

class FormWindow;
class RowModel;

struct FormAccess {
    static std::vector<Control*>& handles(Form& form) { return form.m_handles; }
    static std::unique_ptr<FormWindow>& window(Form& form) { return form.m_window; }
    static FormWindow* window(const Form& form) { return form.m_window.get(); }
    static void bind(Control& handle, QWidget* control) { handle.m_control = control; }
    static RowModel& rows(const ListBox& list) { return list.rows(); }
};

} // namespace forms::detail
