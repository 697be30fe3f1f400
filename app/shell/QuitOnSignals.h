#pragma once

#include <chrono>
#include <functional>

namespace quillarbor {

// Termination by signal (SIGTERM, SIGINT, SIGHUP: Ctrl+C in a terminal, the session ending)
// quits through the event loop, so the model stops and removes its sockets as on any other
// quit. Should the event loop not take the request within `grace` (a main thread caught in
// long work), the signal ends the process as it does by default: a termination signal always
// ends the application. Call once, after the QCoreApplication exists.
//
// With `request` the event loop hands the signal to it (the application's quit request, which
// lets open work finish) instead of quitting at once; the same grace then runs again from that
// moment, so a request that never ends the event loop still ends the process.
void quitOnSignals(std::chrono::seconds grace = std::chrono::seconds(5), std::function<void()> request = {});

} // namespace quillarbor
