#pragma once

#include <chrono>

namespace quillarbor::testing {

// Tests that post and listen on D-Bus must never reach the desktop's own session bus.
// Such a test starts with
//
//     if (!insidePrivateSessionBus()) {
//         rerunInPrivateSessionBus(30s);
//         return;
//     }
//
// The first run starts dbus-run-session with this same program and only the current test
// selected, and reports that child's outcome (skipping when dbus-run-session is missing);
// the child, under its own bus daemon, goes on to the real body.
bool insidePrivateSessionBus();
void rerunInPrivateSessionBus(std::chrono::seconds timeLimit);

} // namespace quillarbor::testing
