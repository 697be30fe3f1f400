#pragma once

#include <chrono>

namespace quillarbor::testing {

// Tests that post and listen on D-Bus must never reach the desktop's own session bus.
// Such a test starts with
//
//     QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(30s);
//
// The first run starts dbus-run-session with this same program and only the current test
// selected, and reports that child's outcome (skipping when dbus-run-session is missing);
// the child, under its own bus daemon, goes on to the real body.
bool insidePrivateSessionBus();
void rerunInPrivateSessionBus(std::chrono::seconds timeLimit);

} // namespace quillarbor::testing

// Returns from the test on its first run, with the outcome of the run under a bus of its own.
#define QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(timeLimit)                                                     \
    do {                                                                                                     \
        if (!::quillarbor::testing::insidePrivateSessionBus()) {                                             \
            ::quillarbor::testing::rerunInPrivateSessionBus(timeLimit);                                      \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)
