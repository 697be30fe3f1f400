#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"
#include "base/Uuid.h"

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>
#endif

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUuid>

namespace quillarbor {

class AppModel;
class CaptureCoordinator;
class CaptureHandoffAnimator;
class ScreenshotEditorState;
class ScreenshotPresetStore;
class ScreenshotRepositoryActor;
struct PasteboardWriteResult;

// The after-capture pipeline: each finished capture becomes a history entry (its PNG encoded
// and stored off the main thread), a document with its editor state, the automatic preset and
// a save, and then its after-capture actions in order (tile, editor, copy, pin). The clipboard
// is taken at the release of a final image when copying is among the actions, so a paste
// target sees the capture at once and gets its PNG as soon as it is encoded. A capture whose
// session the user has left behind is dropped between the steps. Main thread.
class ScreenshotCapturePipeline {
public:
    using Composed = std::function<void(std::expected<ScreenshotEditorState*, QString>)>;

    struct Services {
        AppModel& model;
        CaptureCoordinator& capture;
        CaptureHandoffAnimator& handoff;
        ScreenshotRepositoryActor& repository;
        ScreenshotPresetStore& presets;
        std::function<void(std::function<void()>)> background;
        // "Capture handoff <stage>" in the capture log, since `since`.
        std::function<void(std::string_view stage, double since)> logStage;
        // A capture's document of its entry, the bitmap shown at once.
        std::function<void(std::vector<ClipboardEntry>, QImage, Composed)> compose;
        std::function<void(const ClipboardEntry&)> returnUnkept;
        // Shift held at the commit: the automatic preset is skipped. `presetSettled` clears it.
        std::function<bool()> skipsAutoStyle;
        std::function<void()> presetSettled;
        // The document a capture session's card lands in.
        std::function<void(const QUuid& session, const base::Uuid& id)> handoffDocument;
        // The editor asked for is about to open, or failed to.
        std::function<void(const base::Uuid& id)> editorOpening;
        std::function<void(const base::Uuid& id)> editorFailed;
        // The tile; `arriving`: the lifted card flies onto it.
        std::function<void(ScreenshotEditorState&, bool arriving, const QRectF& display)> showTile;
        std::function<void(ScreenshotEditorState&, bool landsCapture, std::function<void(bool)> done)>
            openEditor;
        // The editor presented (or not): the card lands on it, then `landed`.
        std::function<void(bool presented, bool landsCapture, ScreenshotEditorState&,
            const std::optional<QUuid>&, std::function<void()> landed)>
            editorPresented;
        std::function<void(ScreenshotEditorState&)> pin;
        std::function<void()> fadeOutLiftedCard;
        std::function<void(const QString&)> failed;
    };

    explicit ScreenshotCapturePipeline(Services services);
    ~ScreenshotCapturePipeline();
    ScreenshotCapturePipeline(const ScreenshotCapturePipeline&) = delete;
    ScreenshotCapturePipeline& operator=(const ScreenshotCapturePipeline&) = delete;

    // The user released a capture's image: a final one takes the clipboard at once when copying
    // is among the stored actions, until that capture's result takes the claim over.
    void imageCommitted(const QImage& image, bool final);
    // A finished capture through the pipeline; `start` is the hand-off's start in uptime seconds.
    void process(const CaptureResult& result, ScreenshotAfterCaptureActions actions, double start);

private:
    struct Run;
    struct ClipboardClaim;

    std::shared_ptr<ClipboardClaim> claimClipboard(const QImage& image);
    // One step per method; each takes the capture on.
    void entryMade(std::shared_ptr<Run> pipeline, std::expected<std::optional<ClipboardEntry>, QString> made);
    void captureComposed(
        std::shared_ptr<Run> pipeline, std::expected<ScreenshotEditorState*, QString> composed);
    void presetApplied(std::shared_ptr<Run> pipeline);
    void captureSaved(std::shared_ptr<Run> pipeline, std::expected<void, QString> saved);
    void applyActions(std::shared_ptr<Run> pipeline, std::size_t next);
    void actionsDone(std::shared_ptr<Run> pipeline);
    void failed(const std::shared_ptr<Run>& pipeline, const QString& message);
    bool isStale(const CaptureResult& result) const;
    void finishSession(const std::optional<QUuid>& session);
    void copyCapture(const ClipboardEntry& entry, QPointer<ScreenshotEditorState> state);
    void announceCopy(const PasteboardWriteResult& written, const ClipboardEntry& entry,
        QPointer<ScreenshotEditorState> state);

    Services services_;
    // The clipboard taken at the commit of a final image, until that capture's result takes it.
    std::shared_ptr<ClipboardClaim> committedClaim_;
    // Replies of work handed elsewhere check it: none reaches a pipeline that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
