#pragma once

#include <functional>

namespace quillarbor::platform {

// Runs `work` on Qt's shared thread pool, on a thread the kernel treats as batch work: it gets
// its fair share of the processors, but waking it never takes the processor from the thread
// that handed it the work. Handing a render or an encode to the pool from the main thread had
// let the woken worker take the main thread's core for its whole time slice, milliseconds in
// which the application answered nothing.
void startBackgroundWork(std::function<void()> work);

// Whether the calling thread runs as batch work (a pool thread after its first job).
bool runsAsBackgroundWork();

} // namespace quillarbor::platform
