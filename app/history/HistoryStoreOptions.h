#pragma once

#include "app/entry/ClipboardEntry.h"
#include "base/Url.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

// What the store asks the pasteboard side about remote-clipboard files. Without
// them no entry is an empty placeholder and no remote source is known.
struct RemoteClipboardRules {
    // One remote-clipboard placeholder file that is, right now, still empty.
    std::function<bool(const ClipboardEntry&)> isEmptyPlaceholder;
    // The remote or cross-device tool whose clipboard files these are, told whether the
    // entry holds an original image.
    std::function<std::optional<SourceApplication>(const std::vector<base::UrlComponents>&, bool)>
        remoteClipboardSource;
};

struct HistoryStoreOptions {
    std::function<Date()> now = [] { return std::chrono::system_clock::now(); };
    RemoteClipboardRules remoteClipboard;
    // The store's own thread, where a capture written in the background comes back. Without
    // it every capture is written on the store's thread.
    platform::MainThread* storeThread = nullptr;
    // From this size of a capture's row on, recordInOrder() writes it on the store's writer
    // queue, over a connection of its own, instead of on the store's thread.
    std::size_t backgroundWriteBytes = 1024 * 1024;
};

} // namespace quillarbor
