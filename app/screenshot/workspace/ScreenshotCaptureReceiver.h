#pragma once

#include <QObject>

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "app/screenshot/workspace/ScreenshotCapturePipeline.h"
#include "app/screenshot/workspace/ScreenshotHandoffFlights.h"
#include "base/Uuid.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>
#endif

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QUuid>

class QWidget;

namespace quillarbor::platform {
struct DisplayInfo;
}

namespace quillarbor {

class AppModel;
class CaptureCoordinator;
class CaptureHandoffAnimator;
class ScreenTextRecognitionController;
class ScreenshotEditorState;
class ScreenshotPresetStore;
class ScreenshotRepositoryActor;
class ScreenshotShelfPort;
class ScrollCaptureLauncher;

// What the workspace does with the capture coordinator's reports: the committed image lifts
// the hand-off's card, a finished capture goes through the after-capture pipeline, a text
// region opens its text window, a scroll region starts a scrolling capture, and a session the
// user left takes its card and its editor's showing with it. Holds the hand-off's state while
// a capture settles. The coordinator's callbacks are its own from construction to destruction.
// Main thread.
class ScreenshotCaptureReceiver final : public QObject {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        CaptureCoordinator& capture;
        CaptureHandoffAnimator& handoff;
        ScreenshotRepositoryActor& repository;
        ScreenshotPresetStore& presets;
        std::function<void(std::function<void()>)> background {};
        // Seconds of system uptime.
        std::function<double()> uptime {};
        // The modifier keys held right now (Shift at commit skips the automatic preset).
        std::function<Qt::KeyboardModifiers()> keyboardModifiers {};
        // A text window for each text region; without it text regions are not read.
        std::function<std::unique_ptr<ScreenTextRecognitionController>()> makeTextRecognition {};
        // The capture's regions (bottom-up points) in the windows' top-left space, and back.
        std::function<QRectF(const QRectF&)> toTopLeft {};
        std::function<QRectF(const QRectF&)> toBottomUp {};
        std::function<bool()> reduceMotion {};
        // Without it scroll regions start nothing.
        ScrollCaptureLauncher* scrolling = nullptr;
        // The pipeline's turns of the workspace.
        std::function<void(std::vector<ClipboardEntry>, QImage, ScreenshotCapturePipeline::Composed)>
            compose {};
        std::function<void(const base::Uuid& id)> editorOpening {};
        std::function<void(const base::Uuid& id)> editorFailed {};
        std::function<void(ScreenshotEditorState&, bool arriving, const QRectF& display)> showTile {};
        std::function<void(ScreenshotEditorState&, bool landsCapture, std::function<void(bool)> done)>
            openEditor {};
        std::function<void(ScreenshotEditorState&)> pin {};
        std::function<void(const QString&)> failed {};
        std::function<ScreenshotShelfPort*()> shelf {};
        std::function<QWidget*(const base::Uuid&)> window {};
        // The new editor's window has been shown (or failed to be): the editors it replaces close.
        std::function<void(const base::Uuid& id, bool presented)> finishReplacement {};
        std::function<void(QWidget*)> cancelPresentation {};
    };

    explicit ScreenshotCaptureReceiver(Services services, QObject* parent = nullptr);
    ~ScreenshotCaptureReceiver() override;
    ScreenshotCaptureReceiver(const ScreenshotCaptureReceiver&) = delete;
    ScreenshotCaptureReceiver& operator=(const ScreenshotCaptureReceiver&) = delete;

    // A new capture; `translates`: a text region's text is translated too. A scrolling capture
    // and the text window of the last one close first.
    void beginCapture(bool repeatingLastArea, ScreenshotCaptureMode mode, bool translates);
    // A finished capture (the coordinator's or a stitched scrolling capture) into the
    // after-capture pipeline.
    void handleCaptureResult(const CaptureResult& result);
    // "Capture handoff <stage>: <ms> ms" in the capture log, whole milliseconds since `since`.
    void logHandoffStage(std::string_view stage, double since) const;

    // While a capture, a hand-off or a scrolling capture runs, the shelf's stack stays put.
    bool holdsStack() const;
    // And the tiles' countdowns wait while one runs (a scrolling capture only while it scrolls).
    bool holdsCountdowns() const;

    ScreenshotHandoffFlights& flights() { return flights_; }
    const ScreenshotHandoffFlights& flights() const { return flights_; }
    ScreenTextRecognitionController* textRecognition() const { return textRecognition_.get(); }
    std::optional<double> handoffStarted() const { return handoffStarted_; }
    bool captureSkipsAutoStyle() const { return captureSkipsAutoStyle_; }
    std::optional<QSizeF> handoffLiftedPixels() const { return handoffLiftedPixels_; }
    // The sessions whose result arrived inside them, until they end.
    const std::set<QUuid>& editorHandoffs() const { return editorHandoffs_; }
    // The document each session's card lands in.
    const std::map<QUuid, base::Uuid>& handoffDocuments() const { return handoffDocuments_; }

Q_SIGNALS:
    void textRecognitionChanged();
    void handoffStartedChanged();
    void captureSkipsAutoStyleChanged();
    void handoffLiftedPixelsChanged();

private:
    // Observed fields publish only real changes.
    template<typename T> void store(T& field, const T& value, void (ScreenshotCaptureReceiver::*signal)())
    {
        if (field == value) {
            return;
        }
        field = value;
        Q_EMIT(this->*signal)();
    }
    void sessionEnded(const QUuid& session);
    void committed(const QImage& image, const QRectF& region);
    void recognizeTextRegion(const QImage& image, const QRectF& region);
    void beginScrollCapture(const QRectF& region, const platform::DisplayInfo& display, bool horizontal);
    void fadeOutLiftedCard();
    ScreenshotCapturePipeline::Services pipelineServices();

    Services services_;
    std::unique_ptr<ScreenTextRecognitionController> textRecognition_;
    bool translatesTextRegion_ = false;
    std::optional<double> handoffStarted_;
    bool captureSkipsAutoStyle_ = false;
    std::optional<QSizeF> handoffLiftedPixels_;
    std::set<QUuid> editorHandoffs_;
    std::map<QUuid, base::Uuid> handoffDocuments_;
    ScreenshotHandoffFlights flights_;
    ScreenshotCapturePipeline pipeline_;
};

} // namespace quillarbor
