#pragma once
// Asking the Wayland compositor what it offers, over a connection of our own,
// before Qt makes its own. Private to platform/linux/.

#include <string>
#include <vector>

namespace forms::detail::platform {

// The names of the globals the compositor announces; empty when it cannot be
// reached (Qt then reports that itself). What the client library says while
// it is asked is dropped; later, while Qt connects, held with Qt's messages.
std::vector<std::string> waylandGlobals();

} // namespace forms::detail::platform
