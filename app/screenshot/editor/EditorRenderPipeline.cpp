#include "app/screenshot/editor/EditorRenderPipeline.h"

#include "app/screenshot/document/ShotText.h"
#include "app/screenshot/editor/ChangeNotifying.h"
#include "platform/MainThread.h"

#include <QPointer>

#include <chrono>
#include <utility>

namespace quillarbor {

namespace {

bool sameImage(const QImage& a, const QImage& b)
{
    return a.cacheKey() == b.cacheKey();
}

bool sameImages(const ShotCanvasImages& a, const ShotCanvasImages& b)
{
    return a.size() == b.size() && std::ranges::all_of(a, [&b](const auto& entry) {
        auto found = b.find(entry.first);
        return found != b.end() && sameImage(found->second, entry.second);
    });
}

// The document a vector base is made of: the annotations below the split point, with the
// fields that say nothing about pixels (`revision`, `ocrText`) neutral so they never spoil
// the reuse.
ScreenshotDocument vectorBaseCandidate(ScreenshotDocument& document, std::size_t splitPoint)
{
    // Copies only the annotations below the split, however many lie above it.
    std::vector<ShotObject> objects = std::move(document.objects);
    ScreenshotDocument candidate = document;
    document.objects = std::move(objects);
    candidate.objects.assign(document.objects.begin(),
        document.objects.begin()
            + static_cast<std::ptrdiff_t>(std::min(splitPoint, document.objects.size())));
    candidate.revision = 0;
    candidate.ocrText.clear();
    // The base is drawn without the frame, so a drag of padding, corners or fill keeps it: a
    // new one would be a new 5K bitmap for the canvas to scale on every published render.
    candidate.background = ShotBackground {};
    return candidate;
}

} // namespace

// One render of one document version, on the main thread apart from the rendering steps. It
// holds the hooks and the document itself, so a render of the last commit still reaches
// storage when the editor is closed meanwhile; only publishing needs the pipeline.
class EditorRenderTask : public std::enable_shared_from_this<EditorRenderTask> {
public:
    QPointer<EditorRenderPipeline> pipeline;
    EditorRenderPipeline::SaveDocumentHook saveDocument;
    EditorRenderPipeline::DidSaveHook didSave;
    std::shared_ptr<const EditorRenderRequest> request;
    // The request's document without its frame and annotations, for the next render to tell
    // whether the content it draws is still the same.
    ScreenshotDocument contentFrame;
    QPointF translation;
    std::stop_token stop;
    platform::MainThread* mainThread = nullptr;
    EditorRenderer* renderer = nullptr;

    void start()
    {
        if (stop.stop_requested()) {
            return;
        }
        if (!saveDocument) {
            saved({});
            return;
        }
        saveDocument(std::shared_ptr<const ScreenshotDocument>(request, &request->document),
            [self = shared_from_this()](
                std::expected<void, QString> result) { self->saved(std::move(result)); });
    }

private:
    void saved(std::expected<void, QString> result)
    {
        if (!result) {
            fail(result.error());
            return;
        }
        if (stop.stop_requested()) {
            return;
        }
        renderer->render(request, stop, [self = shared_from_this()](EditorRenderOutcome outcome) {
            self->mainThread->post([self, outcome = std::move(outcome)]() mutable {
                const std::optional<EditorCanvasLayers>& layers = self->request->layers;
                const std::size_t live = layers ? layers->splitPoint : self->request->document.objects.size();
                self->shapeLiveTexts(std::move(outcome), live);
            });
        });
    }

    // The notes the canvas draws as vectors over the new layers are shaped first, a slice per
    // turn: the paint that showed the layers shaped them all at once, which held the main
    // thread for a tenth of a second on a document of long notes.
    void shapeLiveTexts(EditorRenderOutcome outcome, std::size_t next)
    {
        const std::vector<ShotObject>& objects = request->document.objects;
        if (outcome && !stop.stop_requested() && next < objects.size()) {
            next = shapeShotTextsAhead(objects, next, std::chrono::milliseconds(8));
            if (next < objects.size()) {
                mainThread->post([self = shared_from_this(), outcome = std::move(outcome), next]() mutable {
                    self->shapeLiveTexts(std::move(outcome), next);
                });
                return;
            }
        }
        rendered(outcome);
    }

    void rendered(const EditorRenderOutcome& outcome)
    {
        if (stop.stop_requested()) {
            return;
        }
        if (!outcome) {
            if (!outcome.error().cancelled) {
                fail(QString::fromStdString(localizedDescription(outcome.error().error)));
            }
            return;
        }
        if (EditorRenderPipeline* current = pipeline.data()) {
            if (current->inputs_.document.revision != request->document.revision) {
                return;
            }
            current->renderFailure_.clear();
            current->publishRender(*outcome, request, std::move(contentFrame), translation);
            if (auto published = current->inputs_.published) {
                published();
            }
        }
        // An output made for display is no finished image, and a save without one would make
        // the history render its own: the exact render at the gesture's end hands it on.
        if (!didSave || outcome->outputIsReduced) {
            finished({});
            return;
        }
        // Only the finished image is handed on; the content alone would pass for it.
        didSave(request->document, outcome->outputIsFinished ? outcome->output : QImage(),
            [self = shared_from_this()](
                std::expected<void, QString> result) { self->finished(std::move(result)); });
    }

    void finished(const std::expected<void, QString>& result)
    {
        if (!result) {
            fail(result.error());
            return;
        }
        EditorRenderPipeline* current = pipeline.data();
        if (current && current->inputs_.document.revision == request->document.revision) {
            current->setIsRendering(false);
            if (auto published = current->inputs_.published) {
                published();
            }
        }
    }

    // A failure of a render that a newer one replaced is that render's business.
    void fail(const QString& message)
    {
        if (stop.stop_requested()) {
            return;
        }
        EditorRenderPipeline* current = pipeline.data();
        if (current && current->inputs_.document.revision == request->document.revision) {
            current->renderFailure_ = message;
            current->setIsRendering(false);
            Q_EMIT current->failed(message);
            if (auto published = current->inputs_.published) {
                published();
            }
        }
    }
};

EditorRenderPipeline::EditorRenderPipeline(Inputs inputs, base::Scheduler& scheduler,
    platform::MainThread& mainThread, EditorRenderer& renderer, QObject* parent)
    : QObject(parent), inputs_(inputs), scheduler_(scheduler), mainThread_(mainThread), renderer_(renderer)
{ }

EditorRenderPipeline::~EditorRenderPipeline()
{
    scheduler_.cancel(timer_);
}

void EditorRenderPipeline::setIsRendering(bool rendering)
{
    storeNotifying(*this, isRendering_, rendering, &EditorRenderPipeline::isRenderingChanged);
}

void EditorRenderPipeline::finishGesture()
{
    inGesture_ = false;
    if (!owesRender()) {
        return;
    }
    scheduler_.cancel(timer_);
    timer_ = 0;
    pending_ = false;
    startRender(false);
}

void EditorRenderPipeline::schedule(bool inGesture)
{
    inGesture_ = inGesture;
    if (inGesture) {
        const auto since = scheduler_.now() - lastRenderStart_;
        if (since < gestureRenderInterval) {
            // The render running now shows a state the drag has already left.
            renderStop_.request_stop();
            setIsRendering(true);
            if (!pending_) {
                pending_ = true;
                const auto wait
                    = std::chrono::duration_cast<base::Scheduler::Duration>(gestureRenderInterval - since);
                timer_ = scheduler_.schedule(wait, [self = QPointer(this)] {
                    if (self && self->pending_) {
                        self->pending_ = false;
                        self->timer_ = 0;
                        self->startRender(self->inGesture_);
                    }
                });
            }
            return;
        }
    }
    startRender(inGesture);
}

void EditorRenderPipeline::startRender(bool forDisplay)
{
    renderStop_.request_stop();
    renderStop_ = std::stop_source();
    lastRenderStart_ = scheduler_.now();
    setIsRendering(true);
    auto task = std::make_shared<EditorRenderTask>();
    task->pipeline = this;
    task->saveDocument = inputs_.saveDocument;
    task->didSave = inputs_.didSave;
    EditorCanvasLayers layers;
    layers.splitPoint = vectorSplitPoint(inputs_.document);
    auto baseDocument = std::make_shared<const ScreenshotDocument>(
        vectorBaseCandidate(inputs_.document, layers.splitPoint));
    if (vectorBaseDocument_ && *vectorBaseDocument_ == *baseDocument) {
        // The published one is kept: an equal base needs no second copy of its annotations.
        layers.baseDocument = vectorBaseDocument_;
        layers.reusableBase = canvasVectorBase_;
    } else {
        layers.baseDocument = std::move(baseDocument);
    }
    task->contentFrame = vectorBaseCandidate(inputs_.document, 0);
    if (contentFrame_ && contentRequest_ && *contentFrame_ == task->contentFrame
        && contentRequest_->document.objects == inputs_.document.objects) {
        layers.reusableContent = canvasPreview_;
    }
    // Inside a gesture the output is only looked at, at the canvas's size: a 5K one per step
    // kept a core busy beside the paints of the drag.
    const std::optional<int> outputLimit
        = forDisplay ? reducedOutputLimit(inputs_.document, displayPixelSize_) : std::nullopt;
    exactRenderOwed_ = outputLimit.has_value();
    task->request = std::make_shared<const EditorRenderRequest>(
        EditorRenderRequest { inputs_.document, std::move(layers), outputLimit, displayPixelSize_ });
    task->translation = inputs_.translation;
    task->stop = renderStop_.get_token();
    task->mainThread = &mainThread_;
    task->renderer = &renderer_;
    mainThread_.post([task] { task->start(); });
}

void EditorRenderPipeline::publishRender(const EditorRenderResult& result,
    std::shared_ptr<const EditorRenderRequest> request, ScreenshotDocument contentFrame, QPointF translation)
{
    const ScreenshotDocument& rendered = request->document;
    const EditorCanvasLayers& layers = *request->layers;
    // The area goes with the shadow, whose signal announces both; the display copy with the base.
    canvasShadowArea_ = result.shadowArea;
    if (!sameImage(canvasVectorBase_, result.vectorBase)) {
        canvasVectorBaseForDisplay_ = result.vectorBaseForDisplay;
    }
    publishCanvas(result.images, rendered.effectiveCrop(), translation, result.content, &result.shadow,
        result.vectorBase, static_cast<std::int64_t>(layers.splitPoint));
    vectorBaseDocument_ = layers.baseDocument;
    publishPreview(result.output, rendered);
    finishedRevision_ = result.outputIsFinished ? std::optional(rendered.revision) : std::nullopt;
    contentFrame_ = std::move(contentFrame);
    contentRequest_ = std::move(request);
}

// The canvas fields change together, within one turn of the main thread; a null `shadow`
// leaves the published one alone.
void EditorRenderPipeline::publishCanvas(const ShotCanvasImages& images, const QRectF& renderedRect,
    QPointF translation, const QImage& content, const QImage* shadow, const QImage& vectorBase,
    std::int64_t vectorStart)
{
    rendersReleased_ = false;
    if (!sameImages(canvasImages_, images)) {
        canvasImages_ = images;
        Q_EMIT canvasImagesChanged();
    }
    storeNotifying(
        *this, canvasRenderedRect_, renderedRect, &EditorRenderPipeline::canvasRenderedRectChanged);
    storeNotifying(*this, canvasRenderedTranslation_, translation,
        &EditorRenderPipeline::canvasRenderedTranslationChanged);
    if (!sameImage(canvasPreview_, content)) {
        canvasPreview_ = content;
        Q_EMIT canvasPreviewChanged();
    }
    if (shadow && !sameImage(canvasShadow_, *shadow)) {
        canvasShadow_ = *shadow;
        Q_EMIT canvasShadowChanged();
    }
    if (!sameImage(canvasVectorBase_, vectorBase)) {
        canvasVectorBase_ = vectorBase;
        Q_EMIT canvasVectorBaseChanged();
    }
    storeNotifying(*this, canvasVectorStart_, vectorStart, &EditorRenderPipeline::canvasVectorStartChanged);
}

void EditorRenderPipeline::publishPreview(const QImage& output, const ScreenshotDocument& rendered)
{
    // The preview's size in points is the output size, sides exchanged for odd quarter turns.
    QImage preview = output;
    const QSizeF outputSize = rendered.outputSize();
    const double pointsWide = rendered.quarterTurns % 2 == 0 ? outputSize.width() : outputSize.height();
    // Setting the ratio copies a shared bitmap whole (a 5K capture is 59 MB), so only when it
    // changes.
    if (pointsWide > 0 && !preview.isNull() && preview.devicePixelRatio() != preview.width() / pointsWide) {
        preview.setDevicePixelRatio(preview.width() / pointsWide);
    }
    if (!sameImage(preview_, preview)) {
        preview_ = preview;
        Q_EMIT previewChanged();
    }
}

bool EditorRenderPipeline::releaseCanvas()
{
    if (isRendering_) {
        return false;
    }
    vectorBaseDocument_.reset();
    contentFrame_.reset();
    contentRequest_.reset();
    canvasShadowArea_ = QRect();
    canvasVectorBaseForDisplay_ = QImage();
    publishCanvas({}, canvasRenderedRect_, canvasRenderedTranslation_, QImage(), nullptr, QImage(), 0);
    rendersReleased_ = true;
    if (!canvasShadow_.isNull()) {
        canvasShadow_ = QImage();
        Q_EMIT canvasShadowChanged();
    }
    return true;
}

void EditorRenderPipeline::releasePreview()
{
    if (!preview_.isNull()) {
        finishedRevision_.reset();
        preview_ = QImage();
        Q_EMIT previewChanged();
    }
}

void EditorRenderPipeline::primeCanvas(const QImage& image)
{
    if (inputs_.document.images.size() != 1 || !inputs_.document.objects.empty()) {
        return;
    }
    publishCanvas({ { inputs_.document.images.front().id, image } }, inputs_.document.effectiveCrop(),
        QPointF(), image, nullptr, image, 0);
    vectorBaseDocument_
        = std::make_shared<const ScreenshotDocument>(vectorBaseCandidate(inputs_.document, 0));
    contentFrame_.reset();
    contentRequest_.reset();
    finishedRevision_.reset();
    publishPreview(image, inputs_.document);
}

} // namespace quillarbor

#include "moc_EditorRenderPipeline.cpp"
