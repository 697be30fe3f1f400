#include "app/screenshot/editor/EditorRenderer.h"

#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "base/BatchThread.h"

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
    double kept = 0;
    for (const ShotImage& image : document.images) {
        if (stop.stop_requested()) {
            return cancelled();
        }
        auto path = materials ? materials->resolve(image.assetPath) : std::nullopt;
        if (!path) {
            return std::unexpected(ShotRenderFailure { .error = ShotError::imageUnavailable });
        }
        // Past the budget the canvas draws the rendered content instead, and a drag decodes
        // the picture it moves for as long as it moves.
        const QString file = QString::fromStdString(path->string());
        if (auto size = readScreenshotImageSize(file)) {
            kept += 4.0 * size->width() * size->height();
            if (kept > canvasImageBudget) {
                continue;
            }
        }
        auto decoded = loadScreenshotThumbnail(file, std::nullopt);
        if (!decoded) {
            return std::unexpected(ShotRenderFailure { .error = decoded.error() });
        }
        images.insert_or_assign(image.id, std::move(*decoded));
    }
    return images;
}

// The copy in the backing store's own format, so a paint blends it without converting each
// pixel; an opaque copy says so, and a paint then copies its rows as they are.
QImage paintReady(QImage image)
{
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 255) {
                return image;
            }
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

// The source scaled smoothly. Qt scales premultiplied ARGB only, and would first convert the
// renderer's premultiplied RGBA whole: half a gigabyte more for a 124-megapixel layer, for each
// copy under way. The same bytes read as ARGB have red and blue exchanged and alpha where it
// was; scaling treats the channels alike, so the small copy has them exchanged back instead.
QImage smoothlyScaled(const QImage& source, QSize pixelSize)
{
    if (source.format() != QImage::Format_RGBA8888_Premultiplied) {
        return source.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QImage asArgb(source.constBits(), source.width(), source.height(), source.bytesPerLine(),
        QImage::Format_ARGB32_Premultiplied);
    return asArgb.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).rgbSwapped();
}

} // namespace

QImage scaledForPaint(const QImage& source, QSize pixelSize)
{
    return paintReady(smoothlyScaled(source, pixelSize));
}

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

double liveDrawingCost(const ShotObject& object)
{
    // A text is laid out line by line and glyph by glyph at every paint, a stroke point by
    // point: a note of a few thousand characters costs what a hundred rectangles do.
    return 1.0 + static_cast<double>(object.text.size()) / 32.0
        + static_cast<double>(object.points.size()) / 64.0;
}

std::size_t vectorSplitPoint(const ScreenshotDocument& document)
{
    // The newest annotations stay vectors, as many as one paint of the main thread can draw
    // quickly, and never one below a blur or a pixelation, which works on the pixels under it;
    // the older ones go into the base, which is rendered off the main thread. One walk from the
    // newest that stops at whichever comes first: every paint asks, and a walk over all of a
    // large document's annotations looking for a blur took milliseconds of each.
    double cost = 0;
    for (std::size_t index = document.objects.size(); index > 0; --index) {
        const ShotObject& object = document.objects[index - 1];
        if (object.tool == ShotTool::blur || object.tool == ShotTool::pixelate) {
            return index;
        }
        cost += liveDrawingCost(object);
        if (cost > liveDrawingBudget) {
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
    const bool drawsOutput = layers && !plain;
    const bool needsBase = layers && !layers->reusableBase && layers->splitPoint != document.objects.size();
    // A base of the document cut at the split point is the content as it stood there: taken
    // on the way when the content is drawn anyway, instead of drawing those annotations twice.
    const bool contentDrawn = !(layers && layers->reusableContent);
    const bool drawsBase = needsBase && !contentDrawn;
    // Beside each other only while all three fit one render's budget: on a document near the
    // pixel limit each holds a bitmap of hundreds of megabytes, and they then run one by one.
    double bytes = contentDrawn ? estimateRenderCost(document, std::nullopt, false).bytes : 0;
    if (needsBase && contentDrawn) {
        bytes += estimateRenderCost(*layers->baseDocument, std::nullopt, false).bytes;
    }
    if (drawsOutput) {
        bytes += estimateRenderCost(document, outputLimit, true).bytes;
    }
    if (drawsBase) {
        bytes += estimateRenderCost(*layers->baseDocument, std::nullopt, false).bytes;
    }
    const std::launch beside = bytes <= shotRenderBudget.bytes ? std::launch::async : std::launch::deferred;
    std::future<Render> output;
    if (drawsOutput) {
        output = std::async(beside, [&document, &options, outputLimit] {
            base::runAsBatchWork();
            if (!outputLimit) {
                return renderScreenshotDocument(document, std::nullopt, true, options);
            }
            ShotRenderOptions display = options;
            display.forDisplay = true;
            return renderScreenshotDocument(document, outputLimit, true, display);
        });
    }
    std::future<Render> base;
    if (drawsBase) {
        base = std::async(beside, [layers, &options] {
            base::runAsBatchWork();
            return renderScreenshotDocument(*layers->baseDocument, std::nullopt, false, options);
        });
    }
    QImage snapshot;
    ShotRenderOptions contentOptions = options;
    if (needsBase && contentDrawn) {
        contentOptions.snapshotBefore = layers->splitPoint;
        contentOptions.snapshot = &snapshot;
    }
    Render content = contentDrawn ? renderScreenshotDocument(document, std::nullopt, false, contentOptions)
                                  : Render(*layers->reusableContent);
    // Both helpers have ended before this returns: they read the request and options. Helpers
    // waiting their turn are not run after a failed content.
    const bool waiting = beside == std::launch::deferred && (!content || stop.stop_requested());
    std::optional<Render> outputDone
        = output.valid() && !waiting ? std::optional(output.get()) : std::nullopt;
    std::optional<Render> baseDone = base.valid() && !waiting ? std::optional(base.get()) : std::nullopt;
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
    // Without a frame the content is the finished image itself: the history takes it instead
    // of rendering the document again, which held a second render's bitmaps beside the canvas's.
    result.outputIsFinished = outputDone ? !result.outputIsReduced : contentIsFinishedImage(document);
    if (baseDone && !*baseDone) {
        return std::unexpected(baseDone->error());
    }
    result.vectorBase = layers->reusableBase ? *layers->reusableBase
        : baseDone                           ? **baseDone
        : !snapshot.isNull()                 ? snapshot
                                             : result.content;
    // A new base far larger than the canvas shows it: the canvas would scale it on the main
    // thread until its own copy is made, a paint of 50 ms and more for each of the first few.
    const QImage& drawn = result.vectorBase;
    const int display = request.displayPixels;
    if (!layers->reusableBase && display > 0 && std::max(drawn.width(), drawn.height()) > 2 * display) {
        const QSize fitted = drawn.size().scaled(display, display, Qt::KeepAspectRatio);
        result.vectorBaseForDisplay = scaledForPaint(drawn, fitted.expandedTo(QSize(1, 1)));
        if (stop.stop_requested()) {
            return cancelled();
        }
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
                     materials = materials_] {
        // Renders of a large document take every core for seconds: the main thread, woken
        // for an event, must get one at once instead of after their time slices.
        base::runAsBatchWork();
        done(renderEditorDocument(*request, stop, materials));
    });
}

void ThreadPoolEditorRenderer::analyze(Analysis work)
{
    pool_->start([work = std::move(work), materials = materials_] {
        base::runAsBatchWork();
        work(materials);
    });
}

} // namespace quillarbor
