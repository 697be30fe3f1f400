#pragma once

#include <functional>

namespace quillarbor::platform {

// Runs `work` on Qt's shared thread pool, on a thread the kernel treats as batch work
// (base/BatchThread.h) while `work` runs, so that handing a render or an encode over never
// costs the main thread its core. Jobs wait their turn beyond one per core: the pool keeps
// threads free for the shares of a paint's large fills that Qt's raster engine hands it.
void startBackgroundWork(std::function<void()> work);

} // namespace quillarbor::platform
