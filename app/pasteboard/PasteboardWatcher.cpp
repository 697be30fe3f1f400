#include "app/pasteboard/PasteboardWatcher.h"

#include "app/history/AssetStore.h"
#include "app/pasteboard/ClipboardSourceResolver.h"
#include "app/pasteboard/PasteboardReader.h"
#include "app/pasteboard/RemoteClipboardFile.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/SerialQueue.h"
#include "platform/MainThread.h"
#include "platform/Pasteboard.h"
#include "platform/SessionState.h"

namespace quillarbor {

namespace {

std::size_t representationCount(const ClipboardEntry& entry)
{
    std::size_t count = 0;
    for (const ClipboardItem& item : entry.items) {
        count += item.representations.size();
    }
    return count;
}

// A copy this large, in files listed or in bytes to write, leaves the heap holding pages that
// the windows and models showing it free after it is stored.
constexpr std::size_t manyRepresentations = 10'000;
// Long enough for the repaints and model updates that follow a recording to be over.
constexpr std::chrono::seconds afterLargeCapture { 3 };

bool isLargeCapture(const ClipboardEntry& entry, const std::optional<EncodedEntry>& encoded)
{
    return representationCount(entry) >= manyRepresentations
        || (encoded && static_cast<std::int64_t>(encoded->payloadBytes()) >= largeCaptureBytes);
}

} // namespace

struct PasteboardWatcher::RemoteWait {
    std::shared_ptr<const SettledCapture> capture;
    base::Scheduler::TimePoint deadline;
    std::uint64_t generation = 0;
    std::optional<base::Scheduler::Token> retry;
};

PasteboardWatcher::PasteboardWatcher(
    Dependencies dependencies, CaptureCallback onCapture, std::function<Date()> wallClock)
    : deps_(dependencies), onCapture_(std::move(onCapture)), wallClock_(std::move(wallClock)),
      policy_(deps_.settings), state_(deps_.pasteboard.changeCount()),
      self_(std::make_shared<PasteboardWatcher*>(this))
{
    deps_.buildOptions.deferImageAnalysis = deps_.analysisQueue != nullptr;
    // Observed from construction, so that a lock while stopped still holds when started.
    deps_.session.setObserver([this](platform::SessionEvent event) { onSessionEvent(event); });
}

PasteboardWatcher::~PasteboardWatcher()
{
    deps_.session.setObserver({});
    if (watching_) {
        deps_.pasteboard.setChangeObserver({});
    }
    cancelTimer();
    cancelRemoteWait();
}

void PasteboardWatcher::start()
{
    if (watching_) {
        return;
    }
    watching_ = true;
    // Where the pasteboard tells of each change, a change is read the moment it is told: on
    // X11 its owner may quit right after. Polling goes on beside it, slowly once quiet, and
    // keeps the rules for pausing and for inactive capture.
    if (deps_.pasteboard.notifiesChanges()) {
        state_.setSettlesAtOnce(true);
        deps_.pasteboard.setChangeObserver([this] { onPasteboardChanged(); });
    }
    scheduleNextPoll(std::nullopt);
}

void PasteboardWatcher::onPasteboardChanged()
{
    if (!watching_ || state_.isPaused()) {
        return;
    }
    cancelTimer();
    onTimer();
}

void PasteboardWatcher::stop()
{
    deps_.pasteboard.setChangeObserver({});
    watching_ = false;
    cancelTimer();
    cancelRemoteWait();
}

void PasteboardWatcher::cancelTimer()
{
    if (timer_) {
        deps_.scheduler.cancel(*timer_);
        timer_.reset();
    }
}

void PasteboardWatcher::scheduleNextPoll(std::optional<PasteboardPollState::Duration> delay)
{
    if (timer_ || state_.isPaused() || !watching_) {
        return;
    }
    const PasteboardPollState::Duration interval = delay.value_or(state_.adaptiveInterval());
    // The slack lets an idle desktop batch this wake-up with others.
    timer_ = deps_.scheduler.scheduleWithTolerance(
        interval, PasteboardPollState::tolerance(interval), [this] { onTimer(); });
}

void PasteboardWatcher::onTimer()
{
    timer_.reset();
    const PasteboardPollState::Outcome outcome = poll();
    scheduleNextPoll(outcome.delay);
}

PasteboardPollState::Outcome PasteboardWatcher::poll()
{
    const bool active = policy_.isCaptureActive(wallClock_());
    PasteboardPollState::Outcome outcome = state_.poll(deps_.pasteboard.changeCount(), active,
        deps_.scheduler.now(), [this] { return ClipboardSourceResolver::foregroundSource(deps_.workspace); });
    if (outcome.cancelsRemoteWait) {
        cancelRemoteWait();
    }
    if (outcome.settled) {
        handleSettled(*outcome.settled);
    }
    return outcome;
}

void PasteboardWatcher::handleSettled(const PasteboardPollState::SettledChange& change)
{
    auto capture
        = takeSettledChange(deps_.pasteboard, deps_.workspace, policy_, selfWrites_, change, wallClock_());
    if (!capture) {
        return;
    }
    if (capture->awaitsRemoteFile) {
        startRemoteWait(std::move(*capture));
    } else {
        process(std::move(*capture));
    }
}

void PasteboardWatcher::process(SettledCapture capture)
{
    // Only copies cross to the queue; the way back checks that the watcher still exists.
    deps_.processingQueue.async([capture = std::move(capture), &assets = deps_.assetStore,
                                    options = deps_.buildOptions, &mainThread = deps_.mainThread,
                                    onCapture = onCapture_, self = std::weak_ptr(self_)]() mutable {
        // The flavours the main thread did not wait for; the queue takes the copies in the
        // order they came, so a later copy is never built before a slow one.
        if (!capture.pendingFlavours.empty()) {
            if (!completePayload(capture.payload, std::exchange(capture.pendingFlavours, {}))) {
                // The owner quit, was replaced or stalled before its data came.
                base::log::error(
                    base::LogCategory::Capture, "Clipboard data did not arrive; the copy is not recorded");
                return;
            }
            if (!passesDeferredSourceCheck(capture)) {
                return;
            }
            if (RemoteClipboardFile::remoteFileURL(capture.payload)) {
                mainThread.post([capture = std::move(capture), self]() mutable {
                    if (auto watcher = self.lock(); watcher && (*watcher)->watching_) {
                        (*watcher)->startRemoteWait(std::move(capture));
                    }
                });
                return;
            }
        }
        if (!passesDeferredSourceCheck(capture)) {
            return;
        }
        ProcessedCapture processed = processCapture(std::move(capture), assets, options);
        if (!processed) {
            mainThread.post([failure = std::move(processed.error()), self] {
                if (auto watcher = self.lock()) {
                    (*watcher)->reportFailure(failure);
                }
            });
            return;
        }
        std::optional<ClipboardEntry>& entry = *processed;
        if (!entry) {
            return;
        }
        // A failure here is met again, and reported, when the main thread writes the entry.
        std::optional<EncodedEntry> encoded;
        if (HistoryDatabaseResult<EncodedEntry> made = HistoryDatabase::encode(*entry)) {
            encoded = std::move(*made);
        }
        std::vector<PendingImageAnalysis> pending = options.deferImageAnalysis
            ? pendingImageAnalyses(*entry)
            : std::vector<PendingImageAnalysis> {};
        mainThread.post([entry = std::move(*entry), encoded = std::move(encoded),
                            pending = std::move(pending), onCapture, self]() mutable {
            auto watcher = self.lock();
            if (!watcher || !onCapture) {
                return;
            }
            if (isLargeCapture(entry, encoded)) {
                // The history gives back what its write freed at once; what showing the entry
                // frees goes back once that is over, from the processing queue: trimming the
                // heap takes milliseconds the main thread would keep everything waiting.
                (*watcher)->deps_.scheduler.schedule(afterLargeCapture, [self] {
                    if (auto alive = self.lock()) {
                        (*alive)->deps_.processingQueue.async([] { base::releaseFreeMemory(); });
                    }
                });
            }
            const ClipboardKind kind = entry.primaryKind;
            const std::size_t representations = representationCount(entry);
            const Uuid entryID = entry.id;
            onCapture(std::move(entry), std::move(encoded),
                [kind, representations, entryID, pending = std::move(pending), self](bool stored) mutable {
                    if (stored) {
                        base::log::info(base::LogCategory::Capture,
                            "Captured item kind={} representations={}", rawValue(kind), representations);
                        if (auto watcher = self.lock(); watcher && !pending.empty()) {
                            (*watcher)->analyzeImages(entryID, std::move(pending));
                        }
                    } else {
                        base::log::error(base::LogCategory::Capture,
                            "Clipboard item could not be stored; it is not in the history");
                    }
                });
        });
    });
}

void PasteboardWatcher::analyzeImages(const Uuid& entryID, std::vector<PendingImageAnalysis> pending)
{
    deps_.analysisQueue->async([entryID, pending = std::move(pending), &assets = deps_.assetStore,
                                   &mainThread = deps_.mainThread, self = std::weak_ptr(self_)] {
        std::vector<AnalysedImage> analysed;
        for (const PendingImageAnalysis& image : pending) {
            // Quitting drops what is still waiting: the entries keep their generic icons.
            if (self.expired()) {
                return;
            }
            AssetStore::StoredImageAnalysis read = assets.analyzeStoredImage(
                image.original, image.uti, image.isOriginalFile, image.thumbnailName);
            if (read.failure) {
                base::log::notice(base::LogCategory::Capture,
                    "Image of a copied file not read, so its entry keeps a generic icon: {} ({})", image.name,
                    *read.failure);
            }
            analysed.push_back({ image.representationID, image.original, std::move(read.metadata),
                read.thumbnail ? std::optional(read.thumbnail->string()) : std::nullopt });
        }
        mainThread.post([entryID, analysed = std::move(analysed), self]() mutable {
            if (auto watcher = self.lock(); watcher && (*watcher)->onAnalysed_) {
                (*watcher)->onAnalysed_(entryID, std::move(analysed));
            }
        });
    });
}

void PasteboardWatcher::onSessionEvent(platform::SessionEvent event)
{
    switch (event) {
    case platform::SessionEvent::willSleep:
        state_.systemWillSleep();
        cancelTimer();
        break;
    case platform::SessionEvent::screenLocked:
        state_.screenLocked(captureSettings::readPauseWhenLocked(deps_.settings));
        if (state_.isPaused()) {
            cancelTimer();
        }
        break;
    case platform::SessionEvent::didWake:
        if (state_.systemDidWake()) {
            resumeAfterSystemPause();
        }
        break;
    case platform::SessionEvent::screenUnlocked:
        if (state_.screenUnlocked()) {
            resumeAfterSystemPause();
        }
        break;
    case platform::SessionEvent::sessionActive:
    case platform::SessionEvent::sessionInactive:
    case platform::SessionEvent::displaySlept:
    case platform::SessionEvent::displayWoke:
        // The clipboard belongs to the X display, which stays this session's either way, and
        // may still change while the monitors are dark.
        break;
    }
}

void PasteboardWatcher::resumeAfterSystemPause()
{
    if (!watching_) {
        return;
    }
    // A change made while paused is seen now and recorded by a later poll; an already
    // scheduled timer stays as it is.
    poll();
    scheduleNextPoll(std::nullopt);
}

void PasteboardWatcher::startRemoteWait(SettledCapture capture)
{
    cancelRemoteWait();
    remote_ = std::make_unique<RemoteWait>();
    remote_->capture = std::make_shared<const SettledCapture>(std::move(capture));
    remote_->deadline = deps_.scheduler.now() + PasteboardPollState::remoteFileTimeout;
    remote_->generation = ++remoteGeneration_;
    attemptRemoteRead(remote_->generation);
}

bool PasteboardWatcher::remoteWaitContinues(std::uint64_t generation) const
{
    return remote_ && remote_->generation == generation && watching_ && !state_.isPaused()
        && policy_.isCaptureActive(wallClock_())
        && deps_.pasteboard.changeCount() == remote_->capture->changeCount;
}

void PasteboardWatcher::attemptRemoteRead(std::uint64_t generation)
{
    if (remote_ && remote_->generation == generation) {
        remote_->retry.reset();
    }
    if (!remoteWaitContinues(generation) || deps_.scheduler.now() >= remote_->deadline) {
        if (remote_ && remote_->generation == generation) {
            remote_.reset();
        }
        return;
    }
    // The time of this attempt stands for "now" in the self-write check of its result.
    deps_.processingQueue.async([capture = remote_->capture, now = wallClock_(), &assets = deps_.assetStore,
                                    options = deps_.buildOptions, &mainThread = deps_.mainThread,
                                    self = std::weak_ptr(self_), generation] {
        RemoteRead read = readRemoteCapture(*capture, assets, now, options);
        mainThread.post([read = std::move(read), self, generation]() mutable {
            if (auto watcher = self.lock()) {
                (*watcher)->finishRemoteRead(generation, std::move(read));
            }
        });
    });
}

void PasteboardWatcher::finishRemoteRead(std::uint64_t generation, RemoteRead read)
{
    if (!remoteWaitContinues(generation)) {
        if (remote_ && remote_->generation == generation) {
            remote_.reset();
        }
        return;
    }
    if (read.kind == RemoteRead::Kind::pending) {
        remote_->retry = deps_.scheduler.schedule(
            PasteboardPollState::remoteFileRetryDelay, [this, generation] { attemptRemoteRead(generation); });
        return;
    }
    remote_.reset();
    if (read.kind == RemoteRead::Kind::ready && read.entry && onCapture_) {
        onCapture_(std::move(*read.entry), std::nullopt, {});
    } else if (read.failure) {
        reportFailure(*read.failure);
    }
}

void PasteboardWatcher::reportFailure(const EntryBuildError& failure)
{
    if (failure.kind == EntryBuildError::Kind::storage && onFailed_) {
        onFailed_(failure);
    }
}

void PasteboardWatcher::cancelRemoteWait()
{
    if (!remote_) {
        return;
    }
    if (remote_->retry) {
        deps_.scheduler.cancel(*remote_->retry);
    }
    remote_.reset();
}

} // namespace quillarbor
