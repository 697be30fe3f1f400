#include "app/screenshot/workspace/ScreenshotCapturePipeline.h"

#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/screenshot/capture/CaptureComposition.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotPreset.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"
#include "app/screenshot/workspace/ScreenshotPresetStore.h"
#include "platform/MainThread.h"
#include "platform/Pasteboard.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace quillarbor {

namespace {

QString capturedImageUnavailable()
{
    return QString::fromStdString(localizedDescription(ShotError::imageUnavailable));
}

} // namespace

// A capture's PNG on its way from the encoder to the clipboard, which is taken at once: a reader
// that asks before the encoder is done waits here for the rest of the encoding (the bytes are
// made once, for the history's original and the clipboard alike).
class CapturePngPromise {
public:
    void fulfil(std::optional<std::string> png)
    {
        {
            std::lock_guard lock(mutex_);
            png_ = std::move(png);
        }
        made_.notify_all();
    }

    // Bounded, so a reader is never held by an encoding that was dropped (the application
    // quitting under it).
    std::optional<std::string> take()
    {
        constexpr std::chrono::seconds longestEncoding(30);
        std::unique_lock lock(mutex_);
        if (!made_.wait_for(lock, longestEncoding, [this] { return png_.has_value(); })) {
            return std::nullopt;
        }
        return *png_;
    }

private:
    std::mutex mutex_;
    std::condition_variable made_;
    std::optional<std::optional<std::string>> png_;
};

// The clipboard taken for one capture's image: what its readers wait on, and the write.
struct ScreenshotCapturePipeline::ClipboardClaim {
    std::shared_ptr<CapturePngPromise> png;
    PasteboardWriteResult write;
    qint64 imageKey = 0;
};

// One capture on its way through the steps.
struct ScreenshotCapturePipeline::Run {
    CaptureResult result;
    ScreenshotAfterCaptureActions actions;
    double start = 0;
    std::optional<ClipboardEntry> entry;
    QPointer<ScreenshotEditorState> state;
    std::vector<std::int64_t> list;
    bool landsCapture = false;
    // The clipboard taken for the capture's PNG as soon as it arrived, when copying is among
    // its actions; the copy action then only announces it.
    std::shared_ptr<CapturePngPromise> promisedPng;
    std::optional<PasteboardWriteResult> clipboardWrite;
};

ScreenshotCapturePipeline::ScreenshotCapturePipeline(Services services) : services_(std::move(services))
{ }

ScreenshotCapturePipeline::~ScreenshotCapturePipeline()
{
    *alive_ = false;
}

void ScreenshotCapturePipeline::imageCommitted(const QImage& image, bool final)
{
    if (committedClaim_) {
        committedClaim_->png->fulfil(std::nullopt);
        committedClaim_.reset();
    }
    if (final
        && ScreenshotAfterCaptureActions::stored(services_.model.settings())
               .contains(ScreenshotAfterCaptureActions::copy)) {
        committedClaim_ = claimClipboard(image);
        if (committedClaim_) {
            // Never left waiting: a result that does not come refuses its readers.
            std::weak_ptr<bool> alive = alive_;
            services_.model.mainThread().post([this, alive, claim = std::weak_ptr(committedClaim_)] {
                if (alive.lock() && committedClaim_ && committedClaim_ == claim.lock()) {
                    committedClaim_->png->fulfil(std::nullopt);
                    committedClaim_.reset();
                }
            });
        }
    }
}

std::shared_ptr<ScreenshotCapturePipeline::ClipboardClaim> ScreenshotCapturePipeline::claimClipboard(
    const QImage& image)
{
    auto promised = std::make_shared<CapturePngPromise>();
    std::optional<PasteboardWriteResult> written = services_.model.writer().writePromisedPng(
        services_.model.pasteboard(), [promised] { return promised->take(); }, applicationIdentifier,
        Uuid::random(), services_.model.now());
    if (!written) {
        return nullptr;
    }
    services_.model.recordSelfWrite(*written);
    return std::make_shared<ClipboardClaim>(
        ClipboardClaim { std::move(promised), *written, image.cacheKey() });
}

bool ScreenshotCapturePipeline::isStale(const CaptureResult& result) const
{
    return result.sessionID
        && !(services_.capture.generation() == *result.sessionID && services_.capture.isFinishing());
}

void ScreenshotCapturePipeline::process(
    const CaptureResult& result, ScreenshotAfterCaptureActions actions, double start)
{
    auto pipeline = std::make_shared<Run>();
    pipeline->result = result;
    pipeline->actions = actions;
    pipeline->start = start;
    services_.logStage("received", pipeline->start);
    // The clipboard is ours from the release on: a paste target sees the capture offered at
    // once and gets its PNG as soon as it is encoded, instead of after the files, the document
    // and its save. A capture held for the editor may still be abandoned, so it copies later.
    std::shared_ptr<ClipboardClaim> claim = std::exchange(committedClaim_, nullptr);
    if (actions.contains(ScreenshotAfterCaptureActions::copy) && !result.sessionID) {
        if (!claim || claim->imageKey != result.image.cacheKey()) {
            if (claim) {
                claim->png->fulfil(std::nullopt);
            }
            claim = claimClipboard(result.image);
        }
        if (claim) {
            pipeline->clipboardWrite = claim->write;
            pipeline->promisedPng = claim->png;
        }
    } else if (claim) {
        claim->png->fulfil(std::nullopt);
    }

    // Encoding a screen's PNG takes long enough to drop frames; the files are written there too.
    std::weak_ptr<bool> alive = alive_;
    platform::MainThread& mainThread = services_.model.mainThread();
    services_.background([this, alive, pipeline, image = result.image, assets = services_.model.assetStore(),
                             now = services_.model.now(), &mainThread, promised = pipeline->promisedPng] {
        std::expected<PreparedCaptureImage, QString> prepared = prepareCaptureImage(image);
        if (promised) {
            promised->fulfil(prepared ? std::optional(prepared->png) : std::nullopt);
        }
        std::expected<std::optional<ClipboardEntry>, QString> made = prepared
            ? storeCaptureImage(std::move(*prepared), assets, now)
            : std::unexpected(prepared.error());
        // The document and its caches keep the image: a region still sharing the whole frozen
        // screen's pixels becomes an image of its own first.
        std::optional<QImage> compact;
        if (isSharedRegion(image)) {
            compact = image.copy();
        }
        mainThread.post(
            [this, alive, pipeline, made = std::move(made), assets, compact = std::move(compact)]() mutable {
                if (!alive.lock()) {
                    return;
                }
                if (compact) {
                    pipeline->result.image = std::move(*compact);
                }
                entryMade(pipeline, std::move(made));
            });
    });
}

void ScreenshotCapturePipeline::entryMade(
    std::shared_ptr<Run> pipeline, std::expected<std::optional<ClipboardEntry>, QString> made)
{
    if (!made) {
        failed(pipeline, made.error());
        return;
    }
    if (!*made) {
        failed(pipeline, capturedImageUnavailable());
        return;
    }
    services_.logStage("stored", pipeline->start);
    if (isStale(pipeline->result)) {
        services_.returnUnkept(**made);
        return;
    }
    pipeline->entry = std::move(**made);
    std::weak_ptr<bool> alive = alive_;
    services_.compose({ *pipeline->entry }, pipeline->result.image,
        [this, alive, pipeline](std::expected<ScreenshotEditorState*, QString> composed) {
            if (alive.lock()) {
                captureComposed(pipeline, std::move(composed));
            }
        });
}

void ScreenshotCapturePipeline::captureComposed(
    std::shared_ptr<Run> pipeline, std::expected<ScreenshotEditorState*, QString> composed)
{
    if (!composed) {
        failed(pipeline, composed.error());
        return;
    }
    pipeline->state = *composed;
    const std::optional<base::Uuid> presetID = (*composed)->autoApplyPresetID();
    if (!presetID || services_.skipsAutoStyle()) {
        presetApplied(pipeline);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    services_.presets.whenLoaded([this, alive, pipeline, presetID] {
        if (!alive.lock()) {
            return;
        }
        const std::vector<ShotPreset> presets = services_.presets.presets();
        auto preset
            = std::ranges::find_if(presets, [&](const ShotPreset& each) { return each.id == *presetID; });
        if (preset != presets.end() && pipeline->state) {
            pipeline->state->adjustDocument([background = preset->background](ScreenshotDocument& document) {
                document.background = background;
            });
            pipeline->state->scheduleRender();
        }
        presetApplied(pipeline);
    });
}

void ScreenshotCapturePipeline::presetApplied(std::shared_ptr<Run> pipeline)
{
    services_.presetSettled();
    services_.logStage("state ready", pipeline->start);
    if (!pipeline->state) {
        failed(pipeline, capturedImageUnavailable());
        return;
    }
    pipeline->state->adjustDocument([target = pipeline->result.target](ScreenshotDocument& document) {
        document.targetApplication = target;
    });
    std::weak_ptr<bool> alive = alive_;
    services_.repository.save(
        pipeline->state->document(), [this, alive, pipeline](ScreenshotRepository::Result<void> saved) {
            if (!alive.lock()) {
                return;
            }
            if (!saved) {
                captureSaved(pipeline, std::unexpected(QString::fromStdString(describe(saved.error()))));
            } else {
                captureSaved(pipeline, {});
            }
        });
}

void ScreenshotCapturePipeline::captureSaved(
    std::shared_ptr<Run> pipeline, std::expected<void, QString> saved)
{
    if (!saved) {
        failed(pipeline, saved.error());
        return;
    }
    services_.logStage("saved", pipeline->start);
    if (isStale(pipeline->result) || !pipeline->state) {
        return;
    }
    if (pipeline->result.sessionID) {
        services_.handoffDocument(*pipeline->result.sessionID, pipeline->state->document().id);
    }
    pipeline->landsCapture = services_.handoff.phase() == CaptureHandoffAnimator::Phase::lifted;
    if (pipeline->actions.contains(ScreenshotAfterCaptureActions::editor)) {
        services_.editorOpening(pipeline->state->document().id);
    }
    pipeline->list = afterCaptureActionList(pipeline->actions);
    applyActions(pipeline, 0);
}

void ScreenshotCapturePipeline::applyActions(std::shared_ptr<Run> pipeline, std::size_t next)
{
    for (; next < pipeline->list.size(); ++next) {
        if (!pipeline->state) {
            break;
        }
        ScreenshotEditorState& state = *pipeline->state;
        switch (pipeline->list[next]) {
        case ScreenshotAfterCaptureActions::preview: {
            const bool arriving = !pipeline->actions.contains(ScreenshotAfterCaptureActions::editor)
                && pipeline->landsCapture;
            services_.showTile(state, arriving, pipeline->result.displayFrame);
            break;
        }
        case ScreenshotAfterCaptureActions::editor: {
            std::weak_ptr<bool> alive = alive_;
            const base::Uuid id = state.document().id;
            services_.openEditor(
                state, pipeline->landsCapture, [this, alive, pipeline, next, id](bool presented) {
                    if (!alive.lock()) {
                        return;
                    }
                    // The capture session ends once the card has landed in the editor (at
                    // once without a flight); the actions after the editor's go on meanwhile.
                    const std::optional<QUuid> session = pipeline->result.sessionID;
                    auto endSession = [this, alive, session] {
                        if (alive.lock()) {
                            finishSession(session);
                        }
                    };
                    if (pipeline->state) {
                        services_.editorPresented(presented, pipeline->landsCapture, *pipeline->state,
                            session, std::move(endSession));
                    } else {
                        endSession();
                    }
                    if (!presented) {
                        services_.editorFailed(id);
                    }
                    // The copy and the pin asked for do not depend on the editor: a window
                    // that could not open leaves them to run.
                    applyActions(pipeline, next + 1);
                });
            return;
        }
        case ScreenshotAfterCaptureActions::copy:
            if (pipeline->entry && pipeline->clipboardWrite) {
                announceCopy(*pipeline->clipboardWrite, *pipeline->entry, pipeline->state);
            } else if (pipeline->entry) {
                copyCapture(*pipeline->entry, pipeline->state);
            }
            break;
        case ScreenshotAfterCaptureActions::pin:
            services_.pin(state);
            break;
        default:
            break;
        }
    }
    actionsDone(pipeline);
}

void ScreenshotCapturePipeline::actionsDone(std::shared_ptr<Run> pipeline)
{
    services_.logStage("after-capture actions done", pipeline->start);
    if (!pipeline->actions.contains(ScreenshotAfterCaptureActions::editor)) {
        finishSession(pipeline->result.sessionID);
    }
    if (services_.handoff.phase() == CaptureHandoffAnimator::Phase::lifted) {
        services_.fadeOutLiftedCard();
    }
}

void ScreenshotCapturePipeline::finishSession(const std::optional<QUuid>& session)
{
    if (session && services_.capture.generation() == *session && services_.capture.isFinishing()) {
        services_.capture.endSession();
    }
}

void ScreenshotCapturePipeline::failed(const std::shared_ptr<Run>& pipeline, const QString& message)
{
    if (pipeline->entry) {
        const bool kept = std::ranges::any_of(services_.model.history().entries(),
            [&](const ClipboardEntry& existing) { return existing.id == pipeline->entry->id; });
        if (!kept) {
            services_.returnUnkept(*pipeline->entry);
        }
    }
    services_.fadeOutLiftedCard();
    const std::optional<QUuid>& session = pipeline->result.sessionID;
    if (!session) {
        services_.failed(message);
        return;
    }
    // A failure of a capture the user has already left behind is no news to them.
    if (services_.capture.generation() == *session && services_.capture.isFinishing()) {
        services_.capture.endSession();
        services_.failed(message);
    }
}

void ScreenshotCapturePipeline::announceCopy(
    const PasteboardWriteResult& written, const ClipboardEntry& entry, QPointer<ScreenshotEditorState> state)
{
    // Something copied since the release replaced the capture: that newer copy is what the user
    // has on the clipboard, so nothing is announced and nothing is written over it.
    if (services_.model.pasteboard().changeCount() != written.changeCount) {
        return;
    }
    if (services_.model.finishCopy(written, { entry }, false, true) && state) {
        state->showNotification(localizedText("Copied"));
    }
}

void ScreenshotCapturePipeline::copyCapture(
    const ClipboardEntry& entry, QPointer<ScreenshotEditorState> state)
{
    // The original is read from disk for the write: off the main thread, then written here.
    std::weak_ptr<bool> alive = alive_;
    platform::MainThread& mainThread = services_.model.mainThread();
    services_.background([this, alive, entry, state, &mainThread, writer = &services_.model.writer()] {
        auto prepared = writer->prepareWrite({ entry }, false, false);
        std::optional<PreparedPasteboardWrite> ready;
        if (prepared && *prepared) {
            ready = std::move(**prepared);
        }
        mainThread.post([this, alive, entry, state, ready = std::move(ready)] {
            if (!alive.lock()) {
                return;
            }
            std::optional<PasteboardWriteResult> written;
            if (ready) {
                written = services_.model.writePrepared(*ready);
            }
            if (services_.model.finishCopy(written, { entry }, false, true) && state) {
                state->showNotification(localizedText("Copied"));
            }
        });
    });
}

} // namespace quillarbor
