#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/HistoryDatabase.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/pasteboard/PasteboardCapture.h"
#include "app/pasteboard/PasteboardPollState.h"
#include "app/pasteboard/PasteboardSelfWriteTracker.h"
#include "base/Scheduler.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor::base {
class SerialQueue;
class Settings;
} // namespace quillarbor::base
namespace quillarbor::platform {
class MainThread;
class Pasteboard;
class SessionState;
class Workspace;
enum class SessionEvent;
} // namespace quillarbor::platform

namespace quillarbor {

class AssetStore;

// Turns every settled change of the pasteboard into one entry for its owner. Polls the change
// count with one-shot timers whose interval adapts to how long the pasteboard has been quiet
// and, where the pasteboard tells of changes as they happen, reads each change when told,
// decides about a settled change and starts reading it on the main thread, and builds and
// encodes its entry on the processing queue ("com.quillarbor.capture-processing"). Flavours
// the pasteboard transfers in the background (another X client's) are waited for there too,
// so the transfer, hashing, thumbnails and the payload of a huge copy never stall the main
// thread, and the queue keeps the copies in the order they were made. A remote-desktop file
// found only there goes back to the main thread for its wait. Polling pauses while the system
// sleeps and, unless "pauseWhenLocked" is false, while the screen is locked.
//
// Bound to the main thread: the scheduler's callbacks, the session observer and the main
// thread's posted work must all run there. Every dependency must outlive the watcher, and the
// processing queue and main thread also every job handed to them. The owner calls stop()
// before destroying it; an entry still on its way then is not delivered.
class PasteboardWatcher {
public:
    struct Dependencies {
        platform::Pasteboard& pasteboard;
        platform::Workspace& workspace;
        platform::SessionState& session;
        platform::MainThread& mainThread;
        base::Scheduler& scheduler;
        base::SerialQueue& processingQueue;
        const AssetStore& assetStore;
        const base::Settings& settings;
        // How entries are built; its functions run on the processing queue.
        EntryBuildOptions buildOptions = {};
        // When given, files a copy names (and PDF data) are read as images here, after their
        // entry is stored, so one slow file never holds up the copies after it; the results
        // go to the image-analysis handler. Without it they are read while the entry is built.
        base::SerialQueue* analysisQueue = nullptr;
    };
    // One image read after its entry was stored: the original it was read from and what came
    // of it (nothing when it is no image, or its reading was cut short and logged).
    struct AnalysedImage {
        Uuid representationID;
        std::filesystem::path original;
        std::optional<ImageMetadata> metadata;
        std::optional<std::string> thumbnailPath;
    };
    // Called on the main thread with the images of a stored entry, once all are read.
    using ImageAnalysisHandler = std::function<void(const Uuid& entryID, std::vector<AnalysedImage>)>;
    // Called by the owner once it has stored the entry, or failed to (its history store says
    // why): a failed capture is logged as failed, never as captured. May be called later, on
    // the main thread, when the owner writes in the background.
    using CaptureStored = std::function<void(bool stored)>;
    // The entry comes with its row payload, encoded on the processing queue, unless encoding
    // failed there.
    using CaptureCallback = std::function<void(ClipboardEntry, std::optional<EncodedEntry>, CaptureStored)>;
    // Called on the main thread when a copy could not be built because its originals could
    // not be stored (a full disk, a folder that refuses writes): it never reaches the owner.
    using CaptureFailureHandler = std::function<void(const EntryBuildError&)>;

    static constexpr const char* processingQueueLabel = "com.quillarbor.capture-processing";

    // What is on the pasteboard now is never recorded. `wallClock` stamps the captures.
    PasteboardWatcher(
        Dependencies dependencies, CaptureCallback onCapture,
        std::function<Date()> wallClock = [] { return std::chrono::system_clock::now(); });
    ~PasteboardWatcher();
    PasteboardWatcher(const PasteboardWatcher&) = delete;
    PasteboardWatcher& operator=(const PasteboardWatcher&) = delete;

    // Starting twice does nothing; start() may follow stop(). An entry already handed to the
    // processing queue at stop() is still delivered.
    void start();
    void stop();
    bool isWatching() const { return watching_; }

    void setImageAnalysisHandler(ImageAnalysisHandler handler) { onAnalysed_ = std::move(handler); }
    void setCaptureFailureHandler(CaptureFailureHandler handler) { onFailed_ = std::move(handler); }

    // Every pasteboard write of the application is recorded here right after it, so the
    // watcher does not record it again.
    PasteboardSelfWriteTracker& pendingSelfWrites() { return selfWrites_; }

    const PasteboardPollState& pollState() const { return state_; }
    bool isAwaitingRemoteFile() const { return remote_ != nullptr; }

private:
    struct RemoteWait;

    void onTimer();
    void onPasteboardChanged();
    PasteboardPollState::Outcome poll();
    void scheduleNextPoll(std::optional<PasteboardPollState::Duration> delay);
    void cancelTimer();
    void handleSettled(const PasteboardPollState::SettledChange& change);
    void process(SettledCapture capture);
    void analyzeImages(const Uuid& entryID, std::vector<PendingImageAnalysis> pending);
    void onSessionEvent(platform::SessionEvent event);
    void resumeAfterSystemPause();

    void startRemoteWait(SettledCapture capture);
    void attemptRemoteRead(std::uint64_t generation);
    void finishRemoteRead(std::uint64_t generation, RemoteRead read);
    bool remoteWaitContinues(std::uint64_t generation) const;
    void cancelRemoteWait();
    void reportFailure(const EntryBuildError& failure);

    Dependencies deps_;
    CaptureCallback onCapture_;
    ImageAnalysisHandler onAnalysed_;
    CaptureFailureHandler onFailed_;
    std::function<Date()> wallClock_;
    CapturePolicy policy_;
    PasteboardPollState state_;
    PasteboardSelfWriteTracker selfWrites_;
    std::optional<base::Scheduler::Token> timer_;
    bool watching_ = false;
    std::unique_ptr<RemoteWait> remote_;
    std::uint64_t remoteGeneration_ = 0;
    // Work that comes back to the main thread checks this before touching the watcher.
    std::shared_ptr<PasteboardWatcher*> self_;
};

} // namespace quillarbor
