#include "app/screenshot/editor/EditorRenderer.h"

#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotMaterials.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>

#include <utility>

namespace quillarbor {

namespace {

std::unexpected<ShotRenderFailure> cancelled()
{
    return std::unexpected(ShotRenderFailure { .cancelled = true });
}

std::expected<ShotCanvasImages, ShotRenderFailure> decodeImages(
    const ScreenshotDocument& document, std::stop_token stop, const ShotMaterials* materials)
{
    ShotCanvasImages images;
    for (const ShotImage& image : document.images) {
        if (stop.stop_requested()) {
            return cancelled();
        }
        auto path = materials ? materials->resolve(image.assetPath) : std::nullopt;
        if (!path) {
            return std::unexpected(ShotRenderFailure { .error = ShotError::imageUnavailable });
        }
        auto decoded = loadScreenshotThumbnail(QString::fromStdString(path->string()), std::nullopt);
        if (!decoded) {
            return std::unexpected(ShotRenderFailure { .error = decoded.error() });
        }
        images.insert_or_assign(image.id, std::move(*decoded));
    }
    return images;
}

} // namespace

namespace {

bool outputIsContent(const ScreenshotDocument& document)
{
    return document.background.kind == ShotBackground::Kind::transparent && document.quarterTurns == 0
        && !document.flipHorizontal && !document.flipVertical;
}

} // namespace

std::optional<int> reducedOutputLimit(const ScreenshotDocument& document, std::optional<int> limit)
{
    if (!limit || *limit <= 0 || outputIsContent(document)) {
        return std::nullopt;
    }
    // A limit at or above the output's own size changes nothing.
    const QSizeF size = document.outputSize();
    if (*limit >= std::ceil(std::max(size.width(), size.height()))) {
        return std::nullopt;
    }
    return limit;
}

std::size_t vectorSplitPoint(const ScreenshotDocument& document)
{
    for (std::size_t index = document.objects.size(); index > 0; --index) {
        const ShotTool tool = document.objects[index - 1].tool;
        if (tool == ShotTool::blur || tool == ShotTool::pixelate) {
            return index;
        }
    }
    return 0;
}

EditorRenderOutcome renderEditorDocument(
    const EditorRenderRequest& request, std::stop_token stop, const ShotMaterials* materials)
{
    const ScreenshotDocument& document = request.document;
    const ShotRenderOptions options { .materials = materials, .stopToken = stop };
    using Render = std::expected<QImage, ShotRenderFailure>;
    // The framed output and a new vector base do not need the content: on a large document
    // they render beside it, so an edit reaches the canvas in the time of the longest.
    const bool plain = outputIsContent(document);
    const EditorCanvasLayers* layers = request.layers ? &*request.layers : nullptr;
    const std::optional<int> outputLimit
        = layers && !plain ? reducedOutputLimit(document, request.outputPixelLimit) : std::nullopt;
    std::future<Render> output;
    if (layers && !plain) {
        output = std::async(std::launch::async, [&document, &options, outputLimit] {
            if (!outputLimit) {
                return renderScreenshotDocument(document, std::nullopt, true, options);
            }
            ShotRenderOptions display = options;
            display.forDisplay = true;
            return renderScreenshotDocument(document, outputLimit, true, display);
        });
    }
    std::future<Render> base;
    if (layers && !layers->reusableBase && layers->splitPoint != document.objects.size()) {
        base = std::async(std::launch::async, [layers, &options] {
            return renderScreenshotDocument(layers->baseDocument, std::nullopt, false, options);
        });
    }
    Render content = layers && layers->reusableContent
        ? Render(*layers->reusableContent)
        : renderScreenshotDocument(document, std::nullopt, false, options);
    // Both helpers have ended before this returns: they read the request and options.
    std::optional<Render> outputDone = output.valid() ? std::optional(output.get()) : std::nullopt;
    std::optional<Render> baseDone = base.valid() ? std::optional(base.get()) : std::nullopt;
    if (!content) {
        return std::unexpected(content.error());
    }
    if (stop.stop_requested()) {
        return cancelled();
    }
    EditorRenderResult result;
    result.content = *content;
    if (!layers) {
        return result;
    }
    if (outputDone && !*outputDone) {
        return std::unexpected(outputDone->error());
    }
    result.output = outputDone ? **outputDone : result.content;
    result.outputIsReduced = outputDone.has_value() && outputLimit.has_value();
    result.outputIsFinished = outputDone.has_value() && !result.outputIsReduced;
    if (baseDone && !*baseDone) {
        return std::unexpected(baseDone->error());
    }
    result.vectorBase = layers->reusableBase ? *layers->reusableBase : baseDone ? **baseDone : result.content;

    auto images = decodeImages(document, stop, materials);
    if (!images) {
        return std::unexpected(images.error());
    }
    result.images = std::move(*images);

    auto shadow = renderContentShadow(document, result.content);
    if (!shadow) {
        return std::unexpected(ShotRenderFailure { .error = shadow.error() });
    }
    if (*shadow) {
        result.shadow = (*shadow)->image;
        result.shadowArea = (*shadow)->area;
    }
    return result;
}

ThreadPoolEditorRenderer::ThreadPoolEditorRenderer(const ShotMaterials* materials)
    : materials_(materials), pool_(std::make_unique<QThreadPool>())
{
    pool_->setObjectName(QStringLiteral("Editor renders"));
}

ThreadPoolEditorRenderer::~ThreadPoolEditorRenderer()
{
    pool_->waitForDone();
}

void ThreadPoolEditorRenderer::render(
    std::shared_ptr<const EditorRenderRequest> request, std::stop_token stop, Done done)
{
    pool_->start([request = std::move(request), stop = std::move(stop), done = std::move(done),
                     materials = materials_] { done(renderEditorDocument(*request, stop, materials)); });
}

void ThreadPoolEditorRenderer::analyze(Analysis work)
{
    pool_->start([work = std::move(work), materials = materials_] { work(materials); });
}

} // namespace quillarbor
