#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ScreenshotRenderer.h"

#include <QImage>
#include <QRect>

#include <expected>
#include <functional>
#include <stop_token>

namespace quillarbor {

// What one editor render produces for the canvas and the previews.
struct EditorRenderResult {
    QImage content; // images and annotations inside the visible rectangle
    QImage output; // the finished image with its frame, rotation and flips
    // The content's drop shadow, null when it casts none: a reduced mask drawn stretched over
    // `shadowArea` of the output.
    QImage shadow;
    QRect shadowArea;
};

using EditorRenderOutcome = std::expected<EditorRenderResult, ShotRenderFailure>;

// The rendering steps of one edit, on the calling thread; checks `stop` between them.
// `materials` resolves placed images; without it a document with images fails.
EditorRenderOutcome renderEditorDocument(
    const ScreenshotDocument& document, std::stop_token stop, const ShotMaterials* materials = nullptr);

// Runs editor renders off the main thread. `done` is called on the worker, once per job.
class EditorRenderer {
public:
    using Done = std::function<void(EditorRenderOutcome)>;
    virtual ~EditorRenderer() = default;
    virtual void render(ScreenshotDocument document, std::stop_token stop, Done done) = 0;
};

// Renders on Qt's global thread pool.
class ThreadPoolEditorRenderer final : public EditorRenderer {
public:
    explicit ThreadPoolEditorRenderer(const ShotMaterials* materials = nullptr) : materials_(materials) { }
    void render(ScreenshotDocument document, std::stop_token stop, Done done) override;

private:
    const ShotMaterials* materials_;
};

} // namespace quillarbor
