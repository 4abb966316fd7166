#pragma once
// Binding a program's form to its window (binding.cpp): each control handle
// to its control, each handler to its event. What does not match throws
// std::logic_error with one Tajik line naming the window and the control;
// runProgram() prints it and ends the program with status 1.

#include "forms/startup.h"

#include <functional>
#include <vector>

namespace forms::detail {

class Announcer;
class FormWindow;

// Binds each control handle of `form` to its control: by name, and only to a
// control of the handle's kind.
void bindHandles(Form& form, const FormDescription& description, FormWindow& window);

// Connects each Click binding to its button, each press told to `announcer`
// as it starts and as it ends; returns the form's Load handlers, in the
// bindings' order, for the caller to run.
std::vector<std::function<void()>> bindHandlers(std::vector<ErasedBinding> bindings, const FormDescription& description,
                                                FormWindow& window, Announcer& announcer);

} // namespace forms::detail
