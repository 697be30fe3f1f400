#include "app/screenshot/editor/EditorRenderer.h"

#include <QThreadPool>

#include <utility>

namespace quillarbor {

EditorRenderOutcome renderEditorDocument(
    const ScreenshotDocument& document, std::stop_token stop, const ShotMaterials* materials)
{
    const ShotRenderOptions options { .materials = materials, .stopToken = stop };
    auto content = renderScreenshotDocument(document, std::nullopt, false, options);
    if (!content) {
        return std::unexpected(content.error());
    }
    if (stop.stop_requested()) {
        return std::unexpected(ShotRenderFailure { .cancelled = true });
    }
    EditorRenderResult result;
    result.content = *content;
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

void ThreadPoolEditorRenderer::render(ScreenshotDocument document, std::stop_token stop, Done done)
{
    QThreadPool::globalInstance()->start(
        [document = std::move(document), stop = std::move(stop), done = std::move(done),
            materials = materials_] { done(renderEditorDocument(document, stop, materials)); });
}

} // namespace quillarbor
