#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#endif

namespace quillarbor::platform {
class MainThread;
} // namespace quillarbor::platform

namespace quillarbor {

// The renders of one edited document and the bitmaps they publish for the canvas: each
// render saves its document first, then draws it off the main thread, and publishes only
// while the document is still at the rendered revision. Inside a gesture renders are
// throttled and made at the canvas's size; the exact one is owed until the gesture ends.
class EditorRenderPipeline final : public QObject {
    Q_OBJECT

public:
    // A hook that finishes later, on the main thread, with success or an error text.
    using Completion = std::function<void(std::expected<void, QString>)>;
    // Given the document to store, shared and never changed: a large one is not copied again.
    using SaveDocumentHook = std::function<void(std::shared_ptr<const ScreenshotDocument>, Completion)>;
    // Given the saved document and its finished image as the save rendered it (the document
    // whole with its background), or a null image when the save rendered only its content.
    using DidSaveHook = std::function<void(const ScreenshotDocument&, const QImage&, Completion)>;

    // What a render reads of the editor when it starts; every one outlives the pipeline.
    struct Inputs {
        // Not const only so that a render's base copies no annotation above its split point.
        ScreenshotDocument& document;
        const QPointF& translation; // the pan the render is drawn for
        const SaveDocumentHook& saveDocument;
        const DidSaveHook& didSave;
        const std::function<void()>& published; // after each publication, when installed
    };

    // Inside a coalesced gesture, renders start at most this often.
    static constexpr base::Scheduler::Duration gestureRenderInterval { 100 };

    EditorRenderPipeline(Inputs inputs, base::Scheduler& scheduler, platform::MainThread& mainThread,
        EditorRenderer& renderer, QObject* parent = nullptr);
    ~EditorRenderPipeline() override;

    // Starts a render of the current document, cancelling the one still running.
    void schedule(bool inGesture);
    // A throttled render, or one made for display only, still owes the last edit its save.
    bool owesRender() const { return pending_ || exactRenderOwed_; }
    // The gesture ended: starts the exact render it owes, if any.
    void finishGesture();

    QRectF canvasRenderedRect() const { return canvasRenderedRect_; }
    QPointF canvasRenderedTranslation() const { return canvasRenderedTranslation_; }
    const QImage& preview() const { return preview_; }
    // The revision whose finished image the preview is; none when it is a reduced or partial one.
    std::optional<std::int64_t> finishedRevision() const { return finishedRevision_; }
    const QImage& canvasPreview() const { return canvasPreview_; }
    const QImage& canvasShadow() const { return canvasShadow_; }
    // Where the reduced shadow mask lies, stretched, in output coordinates.
    QRect canvasShadowArea() const { return canvasShadowArea_; }
    const ShotCanvasImages& canvasImages() const { return canvasImages_; }
    const QImage& canvasVectorBase() const { return canvasVectorBase_; }
    // The vector base scaled to where the canvas shows it, by the render that made the base;
    // null when the base is not far larger.
    const QImage& canvasVectorBaseForDisplay() const { return canvasVectorBaseForDisplay_; }
    std::int64_t canvasVectorStart() const { return canvasVectorStart_; }
    const ScreenshotDocument* vectorBaseDocument() const { return vectorBaseDocument_.get(); }
    bool isRendering() const { return isRendering_; }
    const QString& renderFailure() const { return renderFailure_; }

    void setDisplayPixelSize(int longestSide) { displayPixelSize_ = std::max(longestSide, 0); }
    int displayPixelSize() const { return displayPixelSize_; }
    // Shows a freshly captured image at once, before the first render of a document of that
    // one image and no annotations; does nothing for any other document.
    void primeCanvas(const QImage& image);
    // Gives back the canvas's layers, decoded images and shadow; nothing while a render runs,
    // whose save and history image must still come.
    bool releaseCanvas();
    // Gives back the finished image.
    void releasePreview();
    bool rendersReleased() const { return rendersReleased_; }

Q_SIGNALS:
    void canvasRenderedRectChanged();
    void canvasRenderedTranslationChanged();
    void previewChanged();
    void canvasPreviewChanged();
    void canvasShadowChanged();
    void canvasImagesChanged();
    void canvasVectorBaseChanged();
    void canvasVectorStartChanged();
    void isRenderingChanged();
    // A render of the current document failed; `renderFailure` holds the message as well.
    void failed(const QString& message);

private:
    friend class EditorRenderTask;

    void setIsRendering(bool rendering);
    // `forDisplay`: inside a gesture, the output at the canvas's size.
    void startRender(bool forDisplay);
    void publishRender(const EditorRenderResult& result, std::shared_ptr<const EditorRenderRequest> request,
        ScreenshotDocument contentFrame, QPointF translation);
    void publishCanvas(const ShotCanvasImages& images, const QRectF& renderedRect, QPointF translation,
        const QImage& content, const QImage* shadow, const QImage& vectorBase, std::int64_t vectorStart);
    void publishPreview(const QImage& output, const ScreenshotDocument& rendered);

    Inputs inputs_;
    base::Scheduler& scheduler_;
    platform::MainThread& mainThread_;
    EditorRenderer& renderer_;

    QRectF canvasRenderedRect_;
    QPointF canvasRenderedTranslation_;
    QImage preview_;
    std::optional<std::int64_t> finishedRevision_;
    QImage canvasPreview_;
    QImage canvasShadow_;
    QRect canvasShadowArea_;
    ShotCanvasImages canvasImages_;
    QImage canvasVectorBase_;
    std::int64_t canvasVectorStart_ = 0;
    QImage canvasVectorBaseForDisplay_;
    std::shared_ptr<const ScreenshotDocument> vectorBaseDocument_;
    // The document `canvasPreview` was made of, without its frame: `contentFrame_` with the
    // annotations of the request it was rendered for, kept whole rather than copied on every
    // render of a large document. A render reuses the content while both are equal.
    std::optional<ScreenshotDocument> contentFrame_;
    std::shared_ptr<const EditorRenderRequest> contentRequest_;
    bool rendersReleased_ = false;
    bool isRendering_ = false;
    QString renderFailure_;

    // The last render was asked for inside a gesture, which has not ended since.
    bool inGesture_ = false;
    bool pending_ = false;
    base::Scheduler::Token timer_ = 0;
    base::Scheduler::TimePoint lastRenderStart_ {};
    int displayPixelSize_ = 0;
    // The last render started made its output for display only: the finished image, and the
    // save that hands it on, are still owed.
    bool exactRenderOwed_ = false;
    std::stop_source renderStop_;
};

} // namespace quillarbor
