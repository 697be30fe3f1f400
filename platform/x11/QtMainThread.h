#pragma once

#include "platform/MainThread.h"

namespace quillarbor::platform {

// Queues work on the Qt application object's thread. Work posted while no application object
// exists, or after it is gone, is dropped: there is no main loop left to run it.
class QtMainThread final : public MainThread {
public:
    void post(std::function<void()> work) override;
};

} // namespace quillarbor::platform
