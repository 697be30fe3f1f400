#pragma once

#include <chrono>

namespace quillarbor {

// Termination by signal (SIGTERM, SIGINT, SIGHUP: Ctrl+C in a terminal, the session ending)
// quits through the event loop, so the model stops and removes its sockets as on any other
// quit. Should the event loop not take the request within `grace` (a main thread caught in
// long work), the signal ends the process as it does by default: a termination signal always
// ends the application. Call once, after the QCoreApplication exists.
void quitOnSignals(std::chrono::seconds grace = std::chrono::seconds(5));

} // namespace quillarbor
