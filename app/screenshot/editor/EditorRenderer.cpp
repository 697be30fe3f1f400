#include "app/screenshot/editor/EditorRenderer.h"

#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotMaterials.h"

#include <QThreadPool>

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
    auto content = renderScreenshotDocument(document, std::nullopt, false, options);
    if (!content) {
        return std::unexpected(content.error());
    }
    if (stop.stop_requested()) {
        return cancelled();
    }
    EditorRenderResult result;
    result.content = *content;
    if (!request.layers) {
        return result;
    }
    const bool plain = document.background.kind == ShotBackground::Kind::transparent
        && document.quarterTurns == 0 && !document.flipHorizontal && !document.flipVertical;
    if (plain) {
        result.output = result.content;
    } else {
        auto output = renderScreenshotDocument(document, std::nullopt, true, options);
        if (!output) {
            return std::unexpected(output.error());
        }
        result.output = *output;
    }

    const EditorCanvasLayers& layers = *request.layers;
    if (layers.reusableBase) {
        result.vectorBase = *layers.reusableBase;
    } else if (layers.splitPoint == document.objects.size()) {
        result.vectorBase = result.content;
    } else {
        auto base = renderScreenshotDocument(layers.baseDocument, std::nullopt, false, options);
        if (!base) {
            return std::unexpected(base.error());
        }
        result.vectorBase = *base;
    }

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

void ThreadPoolEditorRenderer::render(
    std::shared_ptr<const EditorRenderRequest> request, std::stop_token stop, Done done)
{
    QThreadPool::globalInstance()->start(
        [request = std::move(request), stop = std::move(stop), done = std::move(done),
            materials = materials_] { done(renderEditorDocument(*request, stop, materials)); });
}

void ThreadPoolEditorRenderer::analyze(Analysis work)
{
    QThreadPool::globalInstance()->start(
        [work = std::move(work), materials = materials_] { work(materials); });
}

} // namespace quillarbor
