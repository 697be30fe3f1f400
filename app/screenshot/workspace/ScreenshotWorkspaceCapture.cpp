// The capture side of the workspace: the coordinator's reports, the hand-off's state, and the
// finished captures handed to the after-capture pipeline.
#include "app/screenshot/workspace/ScreenshotWorkspace.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/text/ScreenTextRecognitionController.h"

#include <algorithm>

namespace quillarbor {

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
    capturePipeline_->imageCommitted(image, capture_.commitIsFinal());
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
    capturePipeline_->process(result, actions, handoffStarted_.value_or(services_.uptime()));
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

void ScreenshotWorkspace::composeDocument(
    std::vector<ClipboardEntry> entries, bool isCapture, QImage image, Composed done)
{
    composer_->compose(std::move(entries), isCapture, std::move(image), std::move(done));
}

void ScreenshotWorkspace::returnUnkeptEntry(const ClipboardEntry& entry)
{
    model_.history().returnUnkeptFiles(entry);
}

} // namespace quillarbor
