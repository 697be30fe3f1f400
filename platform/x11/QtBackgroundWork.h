#pragma once

#include <functional>

namespace quillarbor::platform {

// Runs `work` on Qt's shared thread pool, on a thread the kernel treats as batch work
// (base/BatchThread.h) while `work` runs, so that handing a render or an encode over never
// costs the main thread its core; Qt's own jobs on that pool run as ordinary work.
void startBackgroundWork(std::function<void()> work);

} // namespace quillarbor::platform
