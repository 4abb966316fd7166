#pragma once
// Calling a handler: the one place where what a handler throws ends up. A
// run-time error, or any other failure that leaves a handler, is reported to
// the user in a Tajik message box and abandons the handler; End ends the
// program.

#include <QByteArray>

#include <functional>

namespace forms::detail {

// The program's name: the title of every report.
void setProgramTitle(const char* title);
const QByteArray& programTitle();

// Calls `handler`. Whatever it throws is reported here and goes no further:
// the window stays and the program goes on, but after End, which hides the
// window and leaves the event loop with status 0.
void runHandler(const std::function<void()>& handler);

// Whether a handler has called End since the last clearEnd().
bool endCalled();
void clearEnd();

} // namespace forms::detail
