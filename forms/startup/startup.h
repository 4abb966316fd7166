#pragma once
// A program's start: main() calls forms::startUp<ThatClass>(argc, argv) for
// its form (form.h). runProgram makes the application (startup.cpp);
// detail::startUp builds the window from the description, binds it and shows
// it (window.cpp).

#include "forms/form.h"

#include <QString>

#include <functional>
#include <vector>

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
int startUp(Form& form, const char* title, const FormDescription& description, std::vector<ErasedBinding> bindings,
            bool exec);

// Builds the application for a program and calls `body`, returning its exit
// status.
int runProgram(int argc, char** argv, const char* title, const std::function<int()>& body);

} // namespace detail

// The program's entry: builds the window, raises Load, shows it and runs events
// until it closes; returns the exit status.
template <typename F>
int startUp(int argc, char** argv)
{
    return detail::runProgram(argc, argv, F::title, [] {
        F form;
        return detail::startUp(form, F::title, F::description, detail::eraseBindings(form, F::bindings), true);
    });
}

} // namespace forms
