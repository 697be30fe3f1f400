// The capture side of the workspace: the coordinator's reports and the after-capture pipeline
// that turns each finished capture into a history entry, a document and its actions.
#include "app/screenshot/workspace/ScreenshotWorkspace.h"

#include "app/entry/EntryPresentation.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/capture/CaptureComposition.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"
#include "app/text/ScreenTextRecognitionController.h"
#include "base/Files.h"
#include "platform/Pasteboard.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace quillarbor {

namespace {

QString unavailableImageText()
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
struct ScreenshotWorkspace::ClipboardClaim {
    std::shared_ptr<CapturePngPromise> png;
    PasteboardWriteResult write;
    qint64 imageKey = 0;
};

struct ScreenshotWorkspace::Pipeline {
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

// ---- The coordinator's callbacks

void ScreenshotWorkspace::installCaptureCallbacks()
{
    std::weak_ptr<bool> alive = alive_;
    capture_.onError = [this, alive](const QString& message) {
        if (alive.lock()) {
            showCaptureError(message);
        }
    };
    capture_.holdsForEditor = true;
    capture_.onSessionEnded = [this, alive](const QUuid& session) {
        if (alive.lock()) {
            captureSessionDidEnd(session);
        }
    };
    capture_.onCommit = [this, alive](const QImage& image, const QRectF& region) {
        if (alive.lock()) {
            captureDidCommit(image, region);
        }
    };
    capture_.showsCommittedCapture = [this, alive] { return alive.lock() && showsCommittedCapture(); };
    capture_.onCapture = [this, alive](const CaptureResult& result) {
        if (alive.lock()) {
            handleCaptureResult(result);
        }
    };
    capture_.onTextRegion = [this, alive](const QImage& image, const QRectF& region) {
        if (alive.lock()) {
            recognizeTextRegion(image, region);
        }
    };
    capture_.onScroll
        = [this, alive](const QRectF& region, const platform::DisplayInfo& display, bool horizontal) {
              if (alive.lock()) {
                  beginScrollCapture(region, display, horizontal);
              }
          };
}

void ScreenshotWorkspace::beginCapture(bool repeatingLastArea, ScreenshotCaptureMode mode, bool translates)
{
    translatesTextRegion_ = translates;
    if (services_.scrolling) {
        services_.scrolling->cancel();
    }
    if (textRecognition_) {
        textRecognition_->close();
    }
    capture_.beginCapture(repeatingLastArea, mode);
}

void ScreenshotWorkspace::showCaptureError(const QString& message)
{
    presentError(message);
}

void ScreenshotWorkspace::captureSessionDidEnd(const QUuid& session)
{
    if (editorHandoffs_.erase(session) > 0 && handoff_.phase() == CaptureHandoffAnimator::Phase::lifted) {
        fadeOutLiftedCard();
    }
    auto document = handoffDocuments_.find(session);
    if (document == handoffDocuments_.end()) {
        return;
    }
    QWidget* shown = window(document->second);
    handoffDocuments_.erase(document);
    if (shown && services_.cancelPresentation) {
        services_.cancelPresentation(shown);
    }
}

void ScreenshotWorkspace::captureDidCommit(const QImage& image, const QRectF& region)
{
    // Before the card and the overlays' leaving take the main thread: a paste target sees the
    // capture offered from the release on. The result, in this same call, takes the claim over.
    if (committedClaim_) {
        committedClaim_->png->fulfil(std::nullopt);
        committedClaim_.reset();
    }
    if (capture_.commitIsFinal()
        && ScreenshotAfterCaptureActions::stored(model_.settings())
               .contains(ScreenshotAfterCaptureActions::copy)) {
        committedClaim_ = claimClipboard(image);
        if (committedClaim_) {
            // Never left waiting: a result that does not come refuses its readers.
            std::weak_ptr<bool> alive = alive_;
            model_.mainThread().post([this, alive, claim = std::weak_ptr(committedClaim_)] {
                if (alive.lock() && committedClaim_ && committedClaim_ == claim.lock()) {
                    committedClaim_->png->fulfil(std::nullopt);
                    committedClaim_.reset();
                }
            });
        }
    }
    store(handoffStarted_, std::optional(services_.uptime()), &ScreenshotWorkspace::handoffStartedChanged);
    store(handoffLiftedPixels_, std::optional(QSizeF(image.size())),
        &ScreenshotWorkspace::handoffLiftedPixelsChanged);
    store(captureSkipsAutoStyle_, services_.keyboardModifiers().testFlag(Qt::ShiftModifier),
        &ScreenshotWorkspace::captureSkipsAutoStyleChanged);
    handoff_.lift(image, region);
}

bool ScreenshotWorkspace::showsCommittedCapture() const
{
    return handoff_.phase() != CaptureHandoffAnimator::Phase::idle;
}

void ScreenshotWorkspace::recognizeTextRegion(const QImage& image, const QRectF& region)
{
    if (textRecognition_) {
        textRecognition_->close();
    }
    if (!services_.makeTextRecognition) {
        return;
    }
    std::unique_ptr<ScreenTextRecognitionController> controller = services_.makeTextRecognition();
    if (!controller) {
        return;
    }
    const bool translates = translatesTextRegion_;
    controller->translates = translates;
    std::weak_ptr<bool> alive = alive_;
    controller->onCopy = [this, alive](const QString& text) {
        return alive.lock() && !text.isEmpty() && model_.copyText(text.toStdString(), model_.pasteboard());
    };
    controller->onSelectAgain = [this, alive, translates] {
        if (alive.lock()) {
            beginCapture(false, ScreenshotCaptureMode::text, translates);
        }
    };
    textRecognition_ = std::move(controller);
    Q_EMIT textRecognitionChanged();
    textRecognition_->recognize(image, services_.toTopLeft ? services_.toTopLeft(region) : region);
}

void ScreenshotWorkspace::beginScrollCapture(
    const QRectF& region, const platform::DisplayInfo& display, bool horizontal)
{
    if (!services_.scrolling) {
        return;
    }
    if (textRecognition_) {
        textRecognition_->close();
    }
    services_.scrolling->beginScrollCapture(display, horizontal, region);
}

// ---- The after-capture pipeline

void ScreenshotWorkspace::handleCaptureResult(const CaptureResult& result)
{
    // Raw bits as stored: a later version's actions pass through untouched.
    const ScreenshotAfterCaptureActions actions = result.actions
        ? ScreenshotAfterCaptureActions { static_cast<std::int64_t>(*result.actions) }
        : ScreenshotAfterCaptureActions::stored(model_.settings());
    if (result.sessionID) {
        editorHandoffs_.insert(*result.sessionID);
        if (capture_.generation() == *result.sessionID && capture_.isFinishing()
            && handoff_.replaceImage(result.image)) {
            store(handoffLiftedPixels_, std::optional(QSizeF(result.image.size())),
                &ScreenshotWorkspace::handoffLiftedPixelsChanged);
        }
    }
    processCapture(result, actions);
}

std::shared_ptr<ScreenshotWorkspace::ClipboardClaim> ScreenshotWorkspace::claimClipboard(const QImage& image)
{
    auto promised = std::make_shared<CapturePngPromise>();
    std::optional<PasteboardWriteResult> written = model_.writer().writePromisedPng(
        model_.pasteboard(), [promised] { return promised->take(); }, applicationIdentifier, Uuid::random(),
        model_.now());
    if (!written) {
        return nullptr;
    }
    model_.recordSelfWrite(*written);
    return std::make_shared<ClipboardClaim>(
        ClipboardClaim { std::move(promised), *written, image.cacheKey() });
}

bool ScreenshotWorkspace::isStale(const CaptureResult& result) const
{
    return result.sessionID && !(capture_.generation() == *result.sessionID && capture_.isFinishing());
}

void ScreenshotWorkspace::processCapture(const CaptureResult& result, ScreenshotAfterCaptureActions actions)
{
    auto pipeline = std::make_shared<Pipeline>();
    pipeline->result = result;
    pipeline->actions = actions;
    pipeline->start = handoffStarted_.value_or(services_.uptime());
    logHandoffStage("received", pipeline->start);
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
    platform::MainThread& mainThread = model_.mainThread();
    services_.background([this, alive, pipeline, image = result.image, assets = model_.assetStore(),
                             now = model_.now(), &mainThread, promised = pipeline->promisedPng] {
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
                captureEntryMade(pipeline, std::move(made));
            });
    });
}

void ScreenshotWorkspace::captureEntryMade(
    std::shared_ptr<Pipeline> pipeline, std::expected<std::optional<ClipboardEntry>, QString> made)
{
    if (!made) {
        captureFailed(pipeline, made.error());
        return;
    }
    if (!*made) {
        captureFailed(pipeline, unavailableImageText());
        return;
    }
    logHandoffStage("stored", pipeline->start);
    if (isStale(pipeline->result)) {
        returnUnkeptEntry(**made);
        return;
    }
    pipeline->entry = std::move(**made);
    std::weak_ptr<bool> alive = alive_;
    composeDocument({ *pipeline->entry }, true, pipeline->result.image,
        [this, alive, pipeline](std::expected<ScreenshotEditorState*, QString> composed) {
            if (alive.lock()) {
                captureComposed(pipeline, std::move(composed));
            }
        });
}

void ScreenshotWorkspace::captureComposed(
    std::shared_ptr<Pipeline> pipeline, std::expected<ScreenshotEditorState*, QString> composed)
{
    if (!composed) {
        captureFailed(pipeline, composed.error());
        return;
    }
    pipeline->state = *composed;
    const std::optional<base::Uuid> presetID = (*composed)->autoApplyPresetID();
    if (!presetID || captureSkipsAutoStyle_) {
        capturePresetApplied(pipeline);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    presets_->whenLoaded([this, alive, pipeline, presetID] {
        if (!alive.lock()) {
            return;
        }
        const std::vector<ShotPreset> presets = presets_->presets();
        auto preset
            = std::ranges::find_if(presets, [&](const ShotPreset& each) { return each.id == *presetID; });
        if (preset != presets.end() && pipeline->state) {
            pipeline->state->adjustDocument([background = preset->background](ScreenshotDocument& document) {
                document.background = background;
            });
            pipeline->state->scheduleRender();
        }
        capturePresetApplied(pipeline);
    });
}

void ScreenshotWorkspace::capturePresetApplied(std::shared_ptr<Pipeline> pipeline)
{
    store(captureSkipsAutoStyle_, false, &ScreenshotWorkspace::captureSkipsAutoStyleChanged);
    logHandoffStage("state ready", pipeline->start);
    if (!pipeline->state) {
        captureFailed(pipeline, unavailableImageText());
        return;
    }
    pipeline->state->adjustDocument([target = pipeline->result.target](ScreenshotDocument& document) {
        document.targetApplication = target;
    });
    std::weak_ptr<bool> alive = alive_;
    repository_->save(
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

void ScreenshotWorkspace::captureSaved(std::shared_ptr<Pipeline> pipeline, std::expected<void, QString> saved)
{
    if (!saved) {
        captureFailed(pipeline, saved.error());
        return;
    }
    logHandoffStage("saved", pipeline->start);
    if (isStale(pipeline->result) || !pipeline->state) {
        return;
    }
    if (pipeline->result.sessionID) {
        handoffDocuments_[*pipeline->result.sessionID] = pipeline->state->document().id;
    }
    pipeline->landsCapture = handoff_.phase() == CaptureHandoffAnimator::Phase::lifted;
    if (pipeline->actions.contains(ScreenshotAfterCaptureActions::editor)) {
        openEditorIDs_.insert(pipeline->state->document().id);
        keepRenderMemory();
        if (shelf_) {
            shelf_->setEditing(true, true);
        }
    }
    pipeline->list = afterCaptureActionList(pipeline->actions);
    applyAfterCapture(pipeline, 0);
}

void ScreenshotWorkspace::applyAfterCapture(std::shared_ptr<Pipeline> pipeline, std::size_t next)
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
            showPreview(state, arriving, pipeline->result.displayFrame);
            if (arriving) {
                flyHandoffToShelf(state);
            }
            break;
        }
        case ScreenshotAfterCaptureActions::editor: {
            std::weak_ptr<bool> alive = alive_;
            const base::Uuid id = state.document().id;
            openEditor(
                state, true, pipeline->landsCapture, [this, alive, pipeline, next, id](bool presented) {
                    if (!alive.lock()) {
                        return;
                    }
                    // The capture session ends once the card has landed in the editor (at
                    // once without a flight); the actions after the editor's go on meanwhile.
                    const std::optional<QUuid> session = pipeline->result.sessionID;
                    auto endSession = [this, alive, session] {
                        if (alive.lock()) {
                            finishCaptureSession(session);
                        }
                    };
                    if (pipeline->state) {
                        handoffEditorPresented(presented, pipeline->landsCapture, *pipeline->state, session,
                            std::move(endSession));
                    } else {
                        endSession();
                    }
                    if (!presented) {
                        openEditorIDs_.erase(id);
                        if (shelf_) {
                            shelf_->setEditing(!openEditorIDs_.empty(), false);
                        }
                    }
                    // The copy and the pin asked for do not depend on the editor: a window
                    // that could not open leaves them to run.
                    applyAfterCapture(pipeline, next + 1);
                });
            return;
        }
        case ScreenshotAfterCaptureActions::copy:
            if (pipeline->entry && pipeline->clipboardWrite) {
                announceCapturedCopy(*pipeline->clipboardWrite, *pipeline->entry, pipeline->state);
            } else if (pipeline->entry) {
                copyCapture(*pipeline->entry, pipeline->state);
            }
            break;
        case ScreenshotAfterCaptureActions::pin:
            pin(state);
            break;
        default:
            break;
        }
    }
    afterCaptureActionsDone(pipeline);
}

void ScreenshotWorkspace::afterCaptureActionsDone(std::shared_ptr<Pipeline> pipeline)
{
    logHandoffStage("after-capture actions done", pipeline->start);
    if (!pipeline->actions.contains(ScreenshotAfterCaptureActions::editor)) {
        finishCaptureSession(pipeline->result.sessionID);
    }
    if (handoff_.phase() == CaptureHandoffAnimator::Phase::lifted) {
        fadeOutLiftedCard();
    }
}

void ScreenshotWorkspace::finishCaptureSession(const std::optional<QUuid>& session)
{
    if (session && capture_.generation() == *session && capture_.isFinishing()) {
        capture_.endSession();
    }
}

void ScreenshotWorkspace::fadeOutLiftedCard()
{
    if (!handoff_.hasCard()) {
        handoff_.setPhase(CaptureHandoffAnimator::Phase::idle);
    } else if (handoff_.phase() != CaptureHandoffAnimator::Phase::settling) {
        handoff_.setPhase(CaptureHandoffAnimator::Phase::settling);
        handoff_.fadeOut(0);
    }
}

void ScreenshotWorkspace::captureFailed(const std::shared_ptr<Pipeline>& pipeline, const QString& message)
{
    if (pipeline->entry) {
        const bool kept = std::ranges::any_of(model_.history().entries(),
            [&](const ClipboardEntry& existing) { return existing.id == pipeline->entry->id; });
        if (!kept) {
            returnUnkeptEntry(*pipeline->entry);
        }
    }
    fadeOutLiftedCard();
    const std::optional<QUuid>& session = pipeline->result.sessionID;
    if (!session) {
        presentError(message);
        return;
    }
    // A failure of a capture the user has already left behind is no news to them.
    if (capture_.generation() == *session && capture_.isFinishing()) {
        capture_.endSession();
        presentError(message);
    }
}

void ScreenshotWorkspace::composeDocument(
    std::vector<ClipboardEntry> entries, bool isCapture, QImage image, Composed done)
{
    composer_->compose(std::move(entries), isCapture, std::move(image), std::move(done));
}

void ScreenshotWorkspace::returnUnkeptEntry(const ClipboardEntry& entry)
{
    model_.history().returnUnkeptFiles(entry);
}

void ScreenshotWorkspace::announceCapturedCopy(
    const PasteboardWriteResult& written, const ClipboardEntry& entry, QPointer<ScreenshotEditorState> state)
{
    // Something copied since the release replaced the capture: that newer copy is what the user
    // has on the clipboard, so nothing is announced and nothing is written over it.
    if (model_.pasteboard().changeCount() != written.changeCount) {
        return;
    }
    if (model_.finishCopy(written, { entry }, false, true) && state) {
        state->showNotification(localizedText("Copied"));
    }
}

void ScreenshotWorkspace::copyCapture(const ClipboardEntry& entry, QPointer<ScreenshotEditorState> state)
{
    // The original is read from disk for the write: off the main thread, then written here.
    std::weak_ptr<bool> alive = alive_;
    platform::MainThread& mainThread = model_.mainThread();
    services_.background([this, alive, entry, state, &mainThread, writer = &model_.writer()] {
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
                written = model_.writePrepared(*ready);
            }
            if (model_.finishCopy(written, { entry }, false, true) && state) {
                state->showNotification(localizedText("Copied"));
            }
        });
    });
}

} // namespace quillarbor
