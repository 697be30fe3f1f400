#pragma once

#include "app/pasteboard/CapturePolicy.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardPollState.h"
#include "app/pasteboard/PasteboardReader.h"
#include "app/pasteboard/PasteboardSelfWriteTracker.h"

#include <expected>
#include <optional>

namespace quillarbor::platform {
class Pasteboard;
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

class AssetStore;

// The road of one settled pasteboard change, without the watcher's timers and threads: what
// the main thread decides and reads, then what the processing queue builds.

// A change read on the main thread and ready for building.
struct SettledCapture {
    PasteboardPayload payload;
    std::int64_t changeCount = 0;
    // A copy of the application's recent writes, taken when the change was read.
    PasteboardSelfWriteTracker selfWrites;
    Date observedAt;
    // A remote-desktop clipboard file is named: build it in the remote-file wait, which
    // tries again while the file is still being filled.
    bool awaitsRemoteFile = false;
    // Flavours still on their way from the owner; completePayload() puts them in the payload
    // off the main thread, before the entry is built.
    std::vector<PendingFlavour> pendingFlavours;
    // What the capture policy said when whether a clipboard tool delivered the copy could only
    // be told from a file list still on its way; settled by passesDeferredSourceCheck().
    struct DeferredSourceCheck {
        bool allowsWithoutTool = false; // the frontmost and the resolved application allowed
        std::vector<std::string> allowedTools; // bundle identifiers
    };
    std::optional<DeferredSourceCheck> sourceCheck;
};

// Processing queue, once the pending flavours are in: whether the capture passes the policy
// check the main thread left for the file list.
bool passesDeferredSourceCheck(const SettledCapture& capture);

// Why a settled change is not recorded. Every case is silent.
enum class CaptureDrop {
    excludedSource, // an excluded application or a password manager
    secretContent, // marked secret by a password manager
    nothingRead, // the reader yielded nothing
    ownWrite, // a well-formed operation identifier of ours, or the change count of a recorded write
};

// Main thread: drops the application's own writes, known by the change count of a recorded
// write or by a well-formed operation identifier, before any other flavour is read; applies
// the capture policy to the frontmost application of the change's first sighting (unless a
// known clipboard tool delivered it) and to the resolved source; then reads the pasteboard.
std::expected<SettledCapture, CaptureDrop> takeSettledChange(const platform::Pasteboard& pasteboard,
    const platform::Workspace& workspace, const CapturePolicy& policy,
    const PasteboardSelfWriteTracker& selfWrites, const PasteboardPollState::SettledChange& change, Date now);

// Processing queue: builds the entry and drops it (giving none) when it is one of the
// application's own writes whose marker was lost or there is nothing to record. A build
// failure is logged in the "Capture" category and given back, so that the owner can say why
// the copy is missing; the watcher logs the capture once its owner has stored it.
using ProcessedCapture = std::expected<std::optional<ClipboardEntry>, EntryBuildError>;
ProcessedCapture processCapture(
    const SettledCapture& capture, const AssetStore& assetStore, const EntryBuildOptions& options = {});
// As above, taking the payload's texts over into the entry instead of copying them.
ProcessedCapture processCapture(
    SettledCapture&& capture, const AssetStore& assetStore, const EntryBuildOptions& options = {});

// From this size of a copy on, the memory its build freed is handed back to the system.
inline constexpr std::int64_t largeCaptureBytes = 8 * 1024 * 1024;

// One attempt of the remote-file wait.
struct RemoteRead {
    enum class Kind { ready, pending, failed };
    Kind kind = Kind::failed;
    // With `ready`: the entry, unless building produced none or it is our own write.
    std::optional<ClipboardEntry> entry;
    // With `failed`: why the file could not be taken in.
    std::optional<EntryBuildError> failure;
};
RemoteRead readRemoteCapture(const SettledCapture& capture, const AssetStore& assetStore, Date now,
    const EntryBuildOptions& options = {});

} // namespace quillarbor
