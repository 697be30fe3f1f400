#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "base/Uuid.h"

#include <QImage>
#include <QRect>

class QThreadPool;

#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <unordered_map>

namespace quillarbor {

using ShotCanvasImages = std::unordered_map<base::Uuid, QImage>;

// Bytes of the placed images an editor keeps decoded for the canvas to draw live; the images
// past it (a 150-megapixel picture alone takes 600 MB) are left out of EditorRenderResult::images.
inline constexpr double canvasImageBudget = 256.0 * 1024 * 1024;

// The layers the canvas draws besides the content: a vector base holding the images and the
// annotations below `splitPoint`, over which the canvas draws the rest as vectors.
struct EditorCanvasLayers {
    std::size_t splitPoint = 0;
    // The document the base is made of: the edited one cut at the split point. Shared, as the
    // editor keeps it after the render to tell whether the next one can reuse the base.
    std::shared_ptr<const ScreenshotDocument> baseDocument;
    // The base of an earlier render of the same `baseDocument` (which may be null).
    std::optional<QImage> reusableBase;
    // The content of an earlier render of the same document without its frame, which the
    // content does not show: a drag of padding or fill renders only the output.
    std::optional<QImage> reusableContent;
};

// One editor render: the document, and for the canvas its layers; a request without layers
// (the crop preview) gets the content alone.
struct EditorRenderRequest {
    ScreenshotDocument document;
    std::optional<EditorCanvasLayers> layers;
    // While a gesture moves the frame, the framed output only has to show on screen: made at
    // most this many pixels on its longer side, it is no finished image.
    std::optional<int> outputPixelLimit;
    // The longest side, in pixels, of where the canvas shows the document; 0 when unknown.
    int displayPixels = 0;
};

// What one editor render produces for the canvas and the previews.
struct EditorRenderResult {
    QImage content; // images and annotations inside the visible rectangle
    QImage output; // the finished image with its frame, rotation and flips
    // Whether `output` was rendered as the finished image is made (the document whole, with its
    // background), or when the content is that image itself (contentIsFinishedImage); else,
    // without a frame, rotation or flip, it is the content standing in for it.
    bool outputIsFinished = false;
    // Whether `output` was made smaller than the document for display (`outputPixelLimit`).
    bool outputIsReduced = false;
    // The content's drop shadow, null when it casts none: a reduced mask drawn stretched over
    // `shadowArea` of the output.
    QImage shadow;
    QRect shadowArea;
    QImage vectorBase;
    // A new vector base far larger than the canvas shows it, scaled to `displayPixels` as a
    // paint draws it: the canvas's first paints draw this instead of scaling the base itself.
    QImage vectorBaseForDisplay;
    ShotCanvasImages images; // placed images decoded at full size, by id, within canvasImageBudget
};

using EditorRenderOutcome = std::expected<EditorRenderResult, ShotRenderFailure>;

// `source` scaled smoothly to `pixelSize`, in the format a paint blends without converting each
// pixel (opaque where it is): made off the main thread for the canvas to draw pixel for pixel.
QImage scaledForPaint(const QImage& source, QSize pixelSize);

// The limit a render of `document` applies to its framed output: `limit` when the output is
// drawn apart from the content and is larger than that, else none (the output is then exact).
std::optional<int> reducedOutputLimit(const ScreenshotDocument& document, std::optional<int> limit);

// What the canvas may spend on drawing annotations as vectors in one paint of the main
// thread, in units of liveDrawingCost: a dozen notes of a paragraph each, or six hundred
// shapes, drawn and measured in a few tens of milliseconds.
inline constexpr double liveDrawingBudget = 600;
double liveDrawingCost(const ShotObject& object);

// Where the canvas's vector drawing starts: one past the last blur or pixelate annotation,
// which filter what lies beneath them and so must be flattened, and past as many older
// annotations as keep the rest within liveDrawingBudget; 0 when all are drawn as vectors.
std::size_t vectorSplitPoint(const ScreenshotDocument& document);

// The rendering steps of one edit, on the calling thread; checks `stop` between them.
// `materials` resolves placed images; without it a document with images fails.
EditorRenderOutcome renderEditorDocument(
    const EditorRenderRequest& request, std::stop_token stop, const ShotMaterials* materials = nullptr);

// Runs editor renders off the main thread. `done` is called on the worker, once per job.
class EditorRenderer {
public:
    using Done = std::function<void(EditorRenderOutcome)>;
    // Analyses of a snapshot (text guides, sensitive text, colours), given the materials that
    // resolve its images.
    using Analysis = std::function<void(const ShotMaterials*)>;
    virtual ~EditorRenderer() = default;
    // The request is shared, not copied: the render task keeps the document for the save hooks.
    virtual void render(std::shared_ptr<const EditorRenderRequest> request, std::stop_token stop, Done done)
        = 0;
    virtual void analyze(Analysis work) = 0;
    // What resolves the images of the documents it renders.
    virtual const ShotMaterials* materials() const { return nullptr; }
};

// Renders on a thread pool of its own, not Qt's global one. A render waits for the helpers
// that draw the output and base beside it, and Qt's raster engine shares their tall fills
// among the global pool's threads: a render waiting on a global pool thread could hold the
// very thread those fills wait for. With one or two cores the pool has no thread to spare,
// and the render, then every paint of the main thread, waited for ever. Destroying the
// renderer waits for the renders under way: they read its materials.
class ThreadPoolEditorRenderer final : public EditorRenderer {
public:
    explicit ThreadPoolEditorRenderer(const ShotMaterials* materials = nullptr);
    ~ThreadPoolEditorRenderer() override;
    ThreadPoolEditorRenderer(const ThreadPoolEditorRenderer&) = delete;
    ThreadPoolEditorRenderer& operator=(const ThreadPoolEditorRenderer&) = delete;
    void render(std::shared_ptr<const EditorRenderRequest> request, std::stop_token stop, Done done) override;
    void analyze(Analysis work) override;
    const ShotMaterials* materials() const override { return materials_; }

private:
    const ShotMaterials* materials_;
    std::unique_ptr<QThreadPool> pool_;
};

} // namespace quillarbor
