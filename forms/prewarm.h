#pragma once
// Start-up work begun early on helper threads: steps that Qt takes later on
// the main thread, one after the other, and that need nothing from it. Each
// step leaves its result where Qt looks for it (a library loaded, a
// connection open, the list of fonts read), so Qt's own step then finds it
// done; the programs behave the same with the helpers or without them.
// Inside forms/ only.

#include "platform.h"

namespace forms::detail::prewarm {

// At the start of main, before the application object is built, on the
// display the environment names.
void beforeApplication(const DisplayEnvironment& display);
// Right after the application object is built.
void afterApplication();
// Before the program's window is built, once the application is prepared.
void beforeWindow();
// Before the application object goes: waits for any helper still running.
void finish();

} // namespace forms::detail::prewarm
