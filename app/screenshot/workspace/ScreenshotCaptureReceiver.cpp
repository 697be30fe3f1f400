#include "app/screenshot/workspace/ScreenshotCaptureReceiver.h"

#include "app/model/AppModel.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"
#include "app/screenshot/workspace/ScrollCaptureLauncher.h"
#include "app/text/ScreenTextRecognitionController.h"
#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillarbor {

ScreenshotCaptureReceiver::ScreenshotCaptureReceiver(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)),
      flights_(ScreenshotHandoffFlights::Services { .model = services_.model,
          .capture = services_.capture,
          .handoff = services_.handoff,
          .toBottomUp = services_.toBottomUp,
          .reduceMotion = services_.reduceMotion,
          .shelf = services_.shelf,
          .window = services_.window,
          .fadeOutLiftedCard = [this] { fadeOutLiftedCard(); },
          .started = [this] { return handoffStarted_; },
          .logStage = [this](std::string_view stage, double since) { logHandoffStage(stage, since); },
          .liftedPixels = [this] { return handoffLiftedPixels_; },
          .finishReplacement = services_.finishReplacement }),
      pipeline_(pipelineServices())
{
    CaptureCoordinator& capture = services_.capture;
    capture.onError = [this](const QString& message) { services_.failed(message); };
    capture.holdsForEditor = true;
    capture.onSessionEnded = [this](const QUuid& session) { sessionEnded(session); };
    capture.onCommit = [this](const QImage& image, const QRectF& region) { committed(image, region); };
    capture.showsCommittedCapture
        = [this] { return services_.handoff.phase() != CaptureHandoffAnimator::Phase::idle; };
    capture.onCapture = [this](const CaptureResult& result) { handleCaptureResult(result); };
    capture.onTextRegion
        = [this](const QImage& image, const QRectF& region) { recognizeTextRegion(image, region); };
    capture.onScroll = [this](const QRectF& region, const platform::DisplayInfo& display, bool horizontal) {
        beginScrollCapture(region, display, horizontal);
    };
}

ScreenshotCaptureReceiver::~ScreenshotCaptureReceiver()
{
    CaptureCoordinator& capture = services_.capture;
    capture.onError = nullptr;
    capture.onSessionEnded = nullptr;
    capture.onCommit = nullptr;
    capture.showsCommittedCapture = [] { return false; };
    capture.onCapture = nullptr;
    capture.onTextRegion = nullptr;
    capture.onScroll = nullptr;
    capture.holdsForEditor = false;
}

ScreenshotCapturePipeline::Services ScreenshotCaptureReceiver::pipelineServices()
{
    return { .model = services_.model,
        .capture = services_.capture,
        .handoff = services_.handoff,
        .repository = services_.repository,
        .presets = services_.presets,
        .background = services_.background,
        .logStage = [this](std::string_view stage, double since) { logHandoffStage(stage, since); },
        .compose = services_.compose,
        .returnUnkept
        = [this](const ClipboardEntry& entry) { services_.model.history().returnUnkeptFiles(entry); },
        .skipsAutoStyle = [this] { return captureSkipsAutoStyle_; },
        .presetSettled =
            [this] {
                store(
                    captureSkipsAutoStyle_, false, &ScreenshotCaptureReceiver::captureSkipsAutoStyleChanged);
            },
        .handoffDocument
        = [this](const QUuid& session, const base::Uuid& id) { handoffDocuments_[session] = id; },
        .editorOpening = services_.editorOpening,
        .editorFailed = services_.editorFailed,
        .showTile =
            [this](ScreenshotEditorState& state, bool arriving, const QRectF& display) {
                services_.showTile(state, arriving, display);
                if (arriving) {
                    flights_.flyToShelf(state);
                }
            },
        .openEditor = services_.openEditor,
        .editorPresented =
            [this](bool presented, bool landsCapture, ScreenshotEditorState& state,
                const std::optional<QUuid>& token, std::function<void()> landed) {
                flights_.editorPresented(presented, landsCapture, state, token, std::move(landed));
            },
        .pin = services_.pin,
        .fadeOutLiftedCard = [this] { fadeOutLiftedCard(); },
        .failed = services_.failed };
}

void ScreenshotCaptureReceiver::beginCapture(
    bool repeatingLastArea, ScreenshotCaptureMode mode, bool translates)
{
    translatesTextRegion_ = translates;
    if (services_.scrolling) {
        services_.scrolling->cancel();
    }
    if (textRecognition_) {
        textRecognition_->close();
    }
    services_.capture.beginCapture(repeatingLastArea, mode);
}

bool ScreenshotCaptureReceiver::holdsStack() const
{
    const bool scrolling = services_.scrolling && services_.scrolling->scrollSession();
    return services_.capture.isCapturing() || !editorHandoffs_.empty() || scrolling;
}

bool ScreenshotCaptureReceiver::holdsCountdowns() const
{
    const bool scrolling = services_.scrolling && services_.scrolling->scrollSession()
        && services_.scrolling->scrollSession()->running();
    return services_.capture.isCapturing() || !editorHandoffs_.empty() || scrolling;
}

void ScreenshotCaptureReceiver::logHandoffStage(std::string_view stage, double since) const
{
    const double elapsed = (services_.uptime() - since) * 1000.0;
    const long milliseconds = static_cast<long>(std::trunc(std::max(elapsed, 0.0)));
    base::log::info(base::LogCategory::Capture, "Capture handoff {}: {} ms", stage, milliseconds);
}

// ---- The coordinator's reports

void ScreenshotCaptureReceiver::sessionEnded(const QUuid& session)
{
    if (editorHandoffs_.erase(session) > 0
        && services_.handoff.phase() == CaptureHandoffAnimator::Phase::lifted) {
        fadeOutLiftedCard();
    }
    auto document = handoffDocuments_.find(session);
    if (document == handoffDocuments_.end()) {
        return;
    }
    QWidget* shown = services_.window(document->second);
    handoffDocuments_.erase(document);
    if (shown && services_.cancelPresentation) {
        services_.cancelPresentation(shown);
    }
}

void ScreenshotCaptureReceiver::committed(const QImage& image, const QRectF& region)
{
    // Before the card and the overlays' leaving take the main thread: a paste target sees the
    // capture offered from the release on. The result, in this same call, takes the claim over.
    pipeline_.imageCommitted(image, services_.capture.commitIsFinal());
    store(handoffStarted_, std::optional(services_.uptime()),
        &ScreenshotCaptureReceiver::handoffStartedChanged);
    store(handoffLiftedPixels_, std::optional(QSizeF(image.size())),
        &ScreenshotCaptureReceiver::handoffLiftedPixelsChanged);
    store(captureSkipsAutoStyle_, services_.keyboardModifiers().testFlag(Qt::ShiftModifier),
        &ScreenshotCaptureReceiver::captureSkipsAutoStyleChanged);
    services_.handoff.lift(image, region);
}

void ScreenshotCaptureReceiver::recognizeTextRegion(const QImage& image, const QRectF& region)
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
    QPointer<ScreenshotCaptureReceiver> self(this);
    controller->onCopy = [self](const QString& text) {
        return self && !text.isEmpty()
            && self->services_.model.copyText(text.toStdString(), self->services_.model.pasteboard());
    };
    controller->onSelectAgain = [self, translates] {
        if (self) {
            self->beginCapture(false, ScreenshotCaptureMode::text, translates);
        }
    };
    textRecognition_ = std::move(controller);
    Q_EMIT textRecognitionChanged();
    textRecognition_->recognize(image, services_.toTopLeft ? services_.toTopLeft(region) : region);
}

void ScreenshotCaptureReceiver::beginScrollCapture(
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

void ScreenshotCaptureReceiver::handleCaptureResult(const CaptureResult& result)
{
    // Raw bits as stored: a later version's actions pass through untouched.
    const ScreenshotAfterCaptureActions actions = result.actions
        ? ScreenshotAfterCaptureActions { static_cast<std::int64_t>(*result.actions) }
        : ScreenshotAfterCaptureActions::stored(services_.model.settings());
    if (result.sessionID) {
        editorHandoffs_.insert(*result.sessionID);
        if (services_.capture.generation() == *result.sessionID && services_.capture.isFinishing()
            && services_.handoff.replaceImage(result.image)) {
            store(handoffLiftedPixels_, std::optional(QSizeF(result.image.size())),
                &ScreenshotCaptureReceiver::handoffLiftedPixelsChanged);
        }
    }
    pipeline_.process(result, actions, handoffStarted_.value_or(services_.uptime()));
}

void ScreenshotCaptureReceiver::fadeOutLiftedCard()
{
    CaptureHandoffAnimator& handoff = services_.handoff;
    if (!handoff.hasCard()) {
        handoff.setPhase(CaptureHandoffAnimator::Phase::idle);
    } else if (handoff.phase() != CaptureHandoffAnimator::Phase::settling) {
        handoff.setPhase(CaptureHandoffAnimator::Phase::settling);
        handoff.fadeOut(0);
    }
}

} // namespace quillarbor

#include "moc_ScreenshotCaptureReceiver.cpp"
