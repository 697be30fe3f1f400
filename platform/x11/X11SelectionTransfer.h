#pragma once

#include "base/SerialQueue.h"

#include <xcb/xcb.h>

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace quillarbor::platform {

class X11SelectionReader;
class XcbConnection;

// Reads another client's selection on a thread of its own, over a connection and window of
// its own, so that a transfer of hundreds of megabytes in the incremental protocol never holds
// up the thread that asked for it. Transfers run one at a time, in the order they were asked
// for. Destroying it waits for the transfers already asked for.
class X11SelectionTransfer {
public:
    explicit X11SelectionTransfer(std::string selection);
    ~X11SelectionTransfer();
    X11SelectionTransfer(const X11SelectionTransfer&) = delete;
    X11SelectionTransfer& operator=(const X11SelectionTransfer&) = delete;

    // The bytes under the target of the owner that took the selection at `ownerTime`; nothing
    // when it refuses, is gone by then, or stalls more than 10 s at one step.
    std::future<std::optional<std::string>> read(std::string target, xcb_timestamp_t ownerTime);

private:
    struct Connection;

    std::string selection_;
    // Made and used on the queue's thread only.
    std::unique_ptr<Connection> connection_;
    // Last, so that it is joined before the connection goes.
    base::SerialQueue queue_;
};

} // namespace quillarbor::platform
