#include "app/screenshot/canvas/ShotCanvasPainter.h"

#include "app/screenshot/canvas/EditorBackgroundColor.h"
#include "app/screenshot/canvas/ShotCanvasInlineText.h"
#include "app/screenshot/canvas/ShotCanvasPointer.h"
#include "app/screenshot/canvas/ShotCanvasSelectionLayers.h"
#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/canvas/ShotCanvasView_p.h"
#include "app/screenshot/document/ShotBackgroundPainter.h"
#include "app/screenshot/document/ShotObjectPainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillarbor {

using namespace canvas;

namespace {

// Where a crop handle's square or bar lies around the crop rectangle, in document units.
QRectF cropHandleRect(const QRectF& crop, ShotCropHandle handle, double scale)
{
    const QPointF direction = handle.direction();
    const QPointF centre(crop.center().x() + direction.x() * crop.width() / 2,
        crop.center().y() + direction.y() * crop.height() / 2);
    const bool horizontalBar = direction.x() == 0;
    const bool verticalBar = direction.y() == 0;
    const double width = (horizontalBar ? 18 : 6) / scale;
    const double height = (verticalBar ? 18 : 6) / scale;
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

} // namespace

ShotCanvasPainter::ShotCanvasPainter(ShotCanvasView& view, ShotCanvasServices& services,
    ShotCanvasPointer& pointer, const ShotCanvasInlineText& text, const ShotCanvasSelectionLayers& layers)
    : view_(view), pointer_(pointer), text_(text), layers_(layers),
      scaled_(
          services.background, services.mainThread, [this] { updateDocumentArea(); }, &services.scheduler)
{ }

// MARK: drawing

void ShotCanvasPainter::drawBitmap(QPainter& painter, const QImage& image, const QRectF& target)
{
    if (image.isNull()) {
        return;
    }
    const QRectF device = painter.transform().mapRect(target);
    const double b = view_.backingScale();
    const QSize pixels(int(std::ceil(device.width() * b)), int(std::ceil(device.height() * b)));
    QImage drawable = scaled_.drawable(image, pixels, b);
    if (drawable.size() == pixels && painter.transform().type() <= QTransform::TxScale) {
        // A copy made for this size is placed pixel for pixel: a plain blit, not a scaling.
        if (drawable.devicePixelRatio() != b) {
            drawable.setDevicePixelRatio(b);
        }
        painter.save();
        painter.resetTransform();
        painter.drawImage(device.topLeft(), drawable);
        painter.restore();
        return;
    }
    // Until its copy is ready, a bitmap far larger than where it shows is drawn unsmoothed:
    // smoothing a layer of a hundred megapixels down to the view held the paint that got it
    // from its render for a tenth of a second, waiting on the threads shared with renders. The
    // copy repaints it smooth a moment later.
    if (drawable.cacheKey() == image.cacheKey()
        && qint64(drawable.width()) * drawable.height() > 4 * qint64(pixels.width()) * pixels.height()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, drawable);
        painter.restore();
        return;
    }
    painter.drawImage(target, drawable);
}

std::optional<QRectF> ShotCanvasPainter::documentExtent() const
{
    const ScreenshotEditorState* state = view_.state();
    if (!state || view_.hidesDocument) {
        return QRectF();
    }
    if (state->cropDraft() || pointer_.draft() || pointer_.pendingStamp() || pointer_.active()
        || text_.editingID() || !state->selectedIDs().empty()) {
        return std::nullopt;
    }
    // Antialiased edges, and the border's stroke, which straddles the content's edge.
    const double margin = 2 + state->document().background.border * view_.displayScale();
    return view_.documentRect().adjusted(-margin, -margin, margin, margin);
}

void ShotCanvasPainter::updateDocumentArea()
{
    const std::optional<QRectF> now = documentExtent();
    if (!now || !shownExtent_) {
        view_.update();
        return;
    }
    const QRect area = shownExtent_->united(*now).toAlignedRect().adjusted(-1, -1, 1, 1) & view_.rect();
    if (!area.isEmpty()) {
        view_.update(area);
    }
}

void ShotCanvasPainter::paint(const QPaintEvent& event)
{
    view_.syncViewport();
    const bool wholeView = QRegion(view_.rect()).subtracted(event.region()).isEmpty();
    if (wholeView) {
        pointer_.noteWholeViewPainted();
    }
    // A paint that leaves part of where the document showed untouched leaves that part on
    // screen: the next change must repaint it too.
    const std::optional<QRectF> extent = documentExtent();
    if (wholeView
        || (extent && shownExtent_
            && QRegion(shownExtent_->united(*extent).toAlignedRect()).subtracted(event.region()).isEmpty())) {
        shownExtent_ = extent;
    } else if (extent && shownExtent_) {
        shownExtent_ = shownExtent_->united(*extent);
    } else {
        shownExtent_.reset();
    }
    QPainter painter(&view_);
    painter.fillRect(view_.rect(), editorBackgroundColor());
    ScreenshotEditorState* state = view_.state();
    if (view_.hidesDocument || !state) {
        scaled_.endPaint();
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = view_.displayScale();
    const double b = view_.backingScale();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, s * b < 1);
    const QRectF R = view_.documentRect();
    const ScreenshotDocument& document = state->document();
    if (const OptionalRect& crop = state->cropDraft()) {
        paintCropOverlay(painter, *crop);
        scaled_.endPaint();
        return;
    }
    const QSizeF outputSize = document.outputSize();
    if (view_.showsOutput && !state->preview().isNull()) {
        const QSizeF expected = document.quarterTurns % 2 != 0 ? outputSize.transposed() : outputSize;
        const QSizeF previewSize = state->preview().deviceIndependentSize();
        if (document.quarterTurns != 0 || document.flipHorizontal || document.flipVertical
            || previewSize == expected) {
            drawBitmap(painter, state->preview(), R);
            scaled_.endPaint();
            return;
        }
    }
    painter.save();
    painter.translate(R.topLeft());
    painter.scale(s, s);
    // Clipped to the output's rounded outline, as the export draws it: outside it the output is
    // transparent and the editor's colour shows through.
    drawDocumentBackground(document, painter, std::nullopt, nullptr);
    const QPainterPath outer = document.outerClipPath();
    if (!pointer_.active() && !text_.editingID() && !state->isRendering()
        && !state->renders().canvasShadow().isNull()) {
        painter.save();
        painter.setClipPath(outer);
        drawBitmap(painter, state->renders().canvasShadow(), QRectF(state->renders().canvasShadowArea()));
        painter.restore();
    }
    const QPointF contentOrigin = document.effectiveCrop().topLeft();
    const QPointF toDocument = document.contentFrame().topLeft() - contentOrigin;
    painter.translate(toDocument);
    const bool transparent = document.background.kind == ShotBackground::Kind::transparent;
    const double innerRadius = transparent ? 0 : document.background.innerRadius();
    const QPainterPath content = shotRoundedRect(document.effectiveCrop(), innerRadius, innerRadius);
    painter.save();
    if (!(pointer_.active() && !state->selectedIDs().empty())) {
        painter.setClipPath(content);
        painter.setClipPath(outer.translated(-toDocument), Qt::IntersectClip);
    }
    // What a partial repaint shows, in document units, with a device pixel to spare.
    const QRectF dirty = QRectF(event.region().boundingRect()).adjusted(-1, -1, 1, 1);
    paintContent(painter, document, painter.transform().inverted().mapRect(dirty));
    painter.restore();
    if (!transparent && document.background.border > 0) {
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.55f), document.background.border));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(content);
    }
    const QRectF canvasBounds(QPointF(), document.canvasSize);
    if (const std::optional<ShotObject>& shown
        = pointer_.draft() ? pointer_.draft() : pointer_.pendingStamp()) {
        if (shown->tool == ShotTool::blur || shown->tool == ShotTool::pixelate
            || shown->tool == ShotTool::crop) {
            QColor accent = view_.palette().color(QPalette::Highlight);
            accent.setAlphaF(0.18f);
            painter.fillRect(shown->frame, accent);
        } else {
            drawShotObject(*shown, painter, canvasBounds);
        }
    }
    if (!state->selectedIDs().empty()) {
        paintSelectionOverlay(painter, document);
    }
    painter.restore();
    scaled_.endPaint();
}

void ShotCanvasPainter::paintContent(
    QPainter& painter, const ScreenshotDocument& document, const QRectF& visible)
{
    ScreenshotEditorState& state = *view_.state();
    const ShotSelection& selected = state.selectedIDs();
    const QRectF canvasBounds(QPointF(), document.canvasSize);
    const auto drawObject = [&](const ShotObject& object) {
        if (text_.editingID() == object.id) {
            return;
        }
        const ShotObject shown = pointer_.displayedObject(object);
        // A drag step repaints a small area; what cannot reach it is not stroked at all.
        if (const std::optional<QRectF> ink = inkBounds(shown); ink && !ink->intersects(visible)) {
            return;
        }
        drawShotObject(shown, painter, canvasBounds);
    };
    if (view_.canDrawLive()) {
        for (const ShotImage& image : document.images) {
            auto found = state.canvasImages().find(image.id);
            if (found == state.canvasImages().end()) {
                continue;
            }
            const QRectF frame = selected.contains(image.id)
                ? pointer_.displayedFrame(image.id, image.frame, image.locked, true)
                : image.frame;
            drawBitmap(painter, found->second, frame);
        }
        for (const ShotObject& object : document.objects) {
            drawObject(object);
        }
        return;
    }
    if (!layers_.base().isNull()) {
        const QPointF moved = state.canvasTranslation() - layers_.renderedTranslation();
        drawBitmap(painter, layers_.base(), layers_.renderedRect().translated(moved));
        for (const ShotImage& image : document.images) {
            auto found = layers_.images().find(image.id);
            if (selected.contains(image.id) && !image.locked && found != layers_.images().end()) {
                drawBitmap(
                    painter, found->second, pointer_.displayedFrame(image.id, image.frame, false, true));
            }
        }
        for (const ShotObject& object : document.objects) {
            if (selected.contains(object.id) && !object.locked) {
                drawObject(object);
            }
        }
        return;
    }
    const EditorRenderPipeline& renders = state.renders();
    const QPointF shift = state.canvasTranslation() - renders.canvasRenderedTranslation();
    const QRectF rendered = renders.canvasRenderedRect().translated(shift);
    if (!renders.canvasVectorBase().isNull()) {
        scaled_.offer(renders.canvasVectorBase(), renders.canvasVectorBaseForDisplay());
        drawBitmap(painter, renders.canvasVectorBase(), rendered);
        const std::size_t first
            = std::min<std::size_t>(std::size_t(renders.canvasVectorStart()), document.objects.size());
        for (std::size_t index = first; index < document.objects.size(); ++index) {
            drawObject(document.objects[index]);
        }
        return;
    }
    if (!renders.canvasPreview().isNull()) {
        drawBitmap(painter, renders.canvasPreview(), rendered);
    }
}

void ShotCanvasPainter::paintSelectionOverlay(QPainter& painter, const ScreenshotDocument& document)
{
    ScreenshotEditorState& state = *view_.state();
    const double s = view_.displayScale();
    const QColor accent = view_.palette().color(QPalette::Highlight);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accent, 1 / s));
    const double grow = 3 / s;
    for (const ShotObject& object : document.objects) {
        if (view_.showsSelectionFrame(object)) {
            const ShotObject shown = pointer_.displayedObject(object);
            const QRectF frame = usesArrowGeometry(shown.tool) ? shown.bounds() : shown.frame;
            painter.drawRect(frame.adjusted(-grow, -grow, grow, grow));
        }
    }
    for (const ShotImage& image : document.images) {
        if (state.selectedIDs().contains(image.id)) {
            const QRectF frame
                = image.locked ? image.frame : pointer_.displayedFrame(image.id, image.frame, false, true);
            painter.drawRect(frame.adjusted(-grow, -grow, grow, grow));
        }
    }
    for (const ShotObject& object : document.objects) {
        if (state.tool() != ShotTool::select || !state.selectedIDs().contains(object.id)
            || !usesArrowGeometry(object.tool)) {
            continue;
        }
        const std::vector<QPointF> points = pointer_.displayedObject(object).arrowHandlePoints();
        if (points.size() == 3) {
            QColor guide = accent;
            guide.setAlphaF(0.35f);
            QPen dashed(guide, 1 / s);
            dashed.setDashPattern({ 3.0, 3.0 });
            painter.setPen(dashed);
            // The guide runs through the control point: start, control, end.
            const QPointF guidePath[] = { points[0], points[2], points[1] };
            painter.drawPolyline(guidePath, 3);
        }
        painter.setPen(QPen(accent, 1.25 / s));
        painter.setBrush(Qt::white);
        for (QPointF point : points) {
            painter.drawEllipse(point, 3.5 / s, 3.5 / s);
        }
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

void ShotCanvasPainter::paintCropOverlay(QPainter& painter, const QRectF& crop)
{
    ScreenshotEditorState& state = *view_.state();
    const ScreenshotDocument& document = state.document();
    const double s = view_.displayScale();
    const QRectF canvas(QPointF(), document.canvasSize);
    painter.save();
    painter.translate(view_.documentRect().topLeft());
    painter.scale(s, s);
    painter.fillRect(canvas, view_.palette().color(QPalette::Base));
    if (!state.cropPreview().isNull()) {
        drawBitmap(painter, state.cropPreview(), canvas);
    } else if (view_.canDrawLive()) {
        for (const ShotImage& image : document.images) {
            if (auto found = state.canvasImages().find(image.id); found != state.canvasImages().end()) {
                drawBitmap(painter, found->second, image.frame);
            }
        }
        for (const ShotObject& object : document.objects) {
            drawShotObject(object, painter, canvas);
        }
    } else if (!state.canvasPreview().isNull()) {
        drawBitmap(painter, state.canvasPreview(), state.canvasRenderedRect());
    }
    QPainterPath dim;
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(canvas);
    dim.addRect(crop);
    painter.fillPath(dim, QColor::fromRgbF(0, 0, 0, 0.45f));
    QPainterPath thirds;
    for (int i = 1; i <= 2; ++i) {
        const double x = crop.left() + i * crop.width() / 3;
        const double y = crop.top() + i * crop.height() / 3;
        thirds.moveTo(x, crop.top());
        thirds.lineTo(x, crop.bottom());
        thirds.moveTo(crop.left(), y);
        thirds.lineTo(crop.right(), y);
    }
    painter.strokePath(thirds, QPen(QColor::fromRgbF(1, 1, 1, 0.35f), 0.5 / s));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.6f), 3 / s));
    painter.drawRect(crop);
    painter.setPen(QPen(Qt::white, 1 / s));
    painter.drawRect(crop);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.6f), 1 / s));
    painter.setBrush(Qt::white);
    for (ShotCropHandle::Value value : ShotCropHandle::allCases) {
        if (value != ShotCropHandle::move) {
            painter.drawRoundedRect(cropHandleRect(crop, ShotCropHandle { value }, s), 1 / s, 1 / s);
        }
    }
    painter.restore();
}

} // namespace quillarbor
