#pragma once
// Start-up's plumbing: how forms::startUp<F> and forms::show<F> reach the
// runtime, and what the runtime's parts and their tests share. Programs read
// form.h; nothing here is theirs to call.

#include "form.h"

#include <functional>
#include <vector>

class QWidget;

namespace forms {

namespace detail {

struct ErasedBinding {
    QString control;
    Event event;
    std::function<void()> handler;
};

template <typename F>
std::vector<ErasedBinding> eraseBindings(F& form, const Bindings<F>& bindings)
{
    std::vector<ErasedBinding> erased;
    for (const Binding<F>& b : bindings)
        erased.push_back({b.control, b.event, [&form, h = b.handler] { (form.*h)(); }});
    return erased;
}

// Builds the window of `form` from its description, binds the handlers and
// the control handles and raises Load; with `exec`, shows the window and runs
// events until it closes, returning the exit status. A description, binding
// or handle that does not match throws std::logic_error naming it.
int startUp(Form& form, const char* title, const FormDescription& description,
            std::vector<ErasedBinding> bindings, bool exec);

// Builds the application for a program and calls `body`, returning its exit
// status; see startup.cpp for what a program gets before its window.
int runProgram(int argc, char** argv, const char* title, const std::function<int()>& body);

// What the runtime's parts reach the program's window and handles through.
struct FormAccess {
    static std::vector<Control*>& handles(Form& form) { return form.m_handles; }
    static std::unique_ptr<FormWindow>& window(Form& form) { return form.m_window; }
    static void bind(Control& handle, QWidget* control) { handle.bind(control); }
};

} // namespace detail

// Font substitution and the window icon for `title`. A program gets them from
// runProgram; tests build their own QApplication and call this on it.
void prepareApplication(const char* title);

// The window that dialogs are centred on: the program's window while it is
// shown, otherwise none (the screen).
QWidget* dialogParent();

template <typename F>
void show(F& form)
{
    detail::startUp(form, F::title, F::description, detail::eraseBindings(form, F::bindings), false);
}

template <typename F>
int startUp(int argc, char** argv)
{
    return detail::runProgram(argc, argv, F::title, [] {
        F form;
        return detail::startUp(form, F::title, F::description, detail::eraseBindings(form, F::bindings), true);
    });
}

} // namespace forms
