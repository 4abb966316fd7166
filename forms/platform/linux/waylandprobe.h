#pragma once
// Asking the Wayland compositor what it offers, over a connection of our own,
// before Qt makes its own. Private to platform/linux/.

#include <chrono>
#include <string>
#include <vector>

namespace forms::detail::platform {

struct WaylandOffer {
    // The compositor took the connection but gave no answer in time: Qt's own
    // connection would wait for it for ever.
    bool silent = false;
    // The names of the globals the compositor announces; empty when it
    // cannot be reached (Qt then reports that itself) or stays silent.
    std::vector<std::string> globals;
};

// What the client library says while it is asked is dropped; later, while Qt
// connects, held with Qt's messages.
WaylandOffer waylandGlobals(std::chrono::milliseconds patience);

} // namespace forms::detail::platform
