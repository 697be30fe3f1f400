#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ScreenshotRenderer_p.h"

#include "app/screenshot/document/DocumentValidation.h"
#include "app/screenshot/document/ShotBackgroundPainter.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotJpeg_p.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/document/ShotObjectPainter.h"
#include "app/screenshot/document/ShotPixelLoops_p.h"
#include "app/screenshot/document/ShotPixelMemory_p.h"
#include "app/screenshot/document/ShotVips_p.h"

#include <QPainter>
#include <QRegion>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <semaphore>
#include <thread>

namespace quillarbor {

namespace {

std::unexpected<ShotRenderFailure> failure(ShotError error)
{
    return std::unexpected(ShotRenderFailure { error, false });
}

bool isFramed(const ScreenshotDocument& document)
{
    return document.background.kind != ShotBackground::Kind::transparent;
}

// Without a frame, turn or flip, and at a whole number of pixels each way, the finished image
// is the content blitted onto transparency: the content itself, pixel for pixel.
bool contentIsOutputAtScale(const ScreenshotDocument& document, double scale)
{
    const QSizeF pixels = document.effectiveCrop().size() * scale;
    return !isFramed(document) && (document.quarterTurns & 3) == 0 && !document.flipHorizontal
        && !document.flipVertical && pixels.width() == std::ceil(pixels.width())
        && pixels.height() == std::ceil(pixels.height());
}

// Renders draw in Qt's native premultiplied ARGB, whose fills and blends have direct paths;
// on RGBA every span is converted to it and back, which was most of a render's painting.
// Blur and pixelate treat the colour bytes alike, so their order does not matter to them.
std::expected<QImage, ShotError> makeWorkingContext(double width, double height)
{
    std::expected<QImage, ShotError> context = makeRenderContext(width, height);
    if (context) {
        // Transparent pixels are zero in either order.
        context->reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return context;
}

// The finished picture in the renderer's published RGBA order, swapped in place.
QImage finished(QImage image)
{
    shot::swapRedAndBlue(image);
    image.reinterpretAsFormat(QImage::Format_RGBA8888_Premultiplied);
    return image;
}

// A picture drawn resized is sampled by Qt's bilinear filter, which has fast paths for ARGB
// only: an RGBA one is converted span by span first, at several times the cost. A copy in
// ARGB is cheaper then; drawn at its own size (a blit), the picture is used as it is.
QImage drawable(const QImage& bitmap, QSizeF drawnSize)
{
    const bool resized = std::abs(drawnSize.width() - bitmap.width()) > 1e-6
        || std::abs(drawnSize.height() - bitmap.height()) > 1e-6;
    if (!resized || bitmap.format() != QImage::Format_RGBA8888_Premultiplied) {
        return bitmap;
    }
    QImage copy = shot::allocateImage(bitmap.width(), bitmap.height(), QImage::Format_ARGB32_Premultiplied);
    if (copy.isNull()) {
        return bitmap;
    }
    const auto rowBytes = static_cast<std::size_t>(bitmap.width()) * 4;
    for (int y = 0; y < bitmap.height(); ++y) {
        std::memcpy(copy.scanLine(y), bitmap.constScanLine(y), rowBytes);
    }
    shot::swapRedAndBlue(copy);
    copy.setDotsPerMeterX(bitmap.dotsPerMeterX());
    copy.setDotsPerMeterY(bitmap.dotsPerMeterY());
    return copy;
}

// Device pixels that opaque content will cover completely when composited into the frame:
// inside its rounded corners and a little inside its edges, where drawing may blend. Only the
// content under them (and a pixel or two around, which the smooth filter reads) must be
// opaque: the last row and column of a scaled render are often partly covered.
QRect hiddenUnderContent(const ScreenshotDocument& document, const QImage& content, double scale)
{
    const QRectF frame = QTransform::fromScale(scale, scale).mapRect(document.contentFrame());
    const double margin = std::ceil(document.background.innerRadius() * scale) + 2;
    const QPoint topLeft(static_cast<int>(std::ceil(frame.left() + margin)),
        static_cast<int>(std::ceil(frame.top() + margin)));
    const QPoint beyond(static_cast<int>(std::floor(frame.right() - margin)),
        static_cast<int>(std::floor(frame.bottom() - margin)));
    if (beyond.x() <= topLeft.x() || beyond.y() <= topLeft.y()) {
        return {};
    }
    const QRect hidden(topLeft, beyond - QPoint(1, 1));
    const QPoint origin(
        static_cast<int>(std::floor(frame.left())), static_cast<int>(std::floor(frame.top())));
    const QRect read = hidden.translated(-origin).adjusted(-3, -3, 3, 3).intersected(content.rect());
    if (read.isEmpty() || !shot::isOpaque(content, read)) {
        return {};
    }
    return hidden;
}

// Whether the placed picture alone is the content: one image whose frame is exactly the
// visible rectangle, drawn at its own size onto nothing. Its decode, turned into the renderer's
// order, then is the content pixel for pixel, and no second bitmap of its size is made: for
// an opened picture of 150 megapixels that was 600 MB more at once. A picture the image cache
// shares is left to it: swapping it would copy it into fresh memory, where the pooled content
// of the next edit's render is cheaper.
bool pictureIsContent(const ScreenshotDocument& document, double scale, const QImage& bitmap)
{
    if (scale != 1.0 || document.images.size() != 1
        || bitmap.format() != QImage::Format_RGBA8888_Premultiplied || !bitmap.isDetached()) {
        return false;
    }
    const QRectF c = document.effectiveCrop();
    const QRectF frame = document.images.front().frame.normalized();
    return frame == c && c.x() == std::floor(c.x()) && c.y() == std::floor(c.y())
        && QSizeF(bitmap.size()) == c.size();
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

} // namespace

QPainterPath ScreenshotDocument::outerClipPath() const
{
    const double radius = isFramed(*this) ? background.effectiveOuterRadius() : 0;
    return shotRoundedRect(QRectF(QPointF(0, 0), outputSize()), radius, radius);
}

void drawDocumentBackground(const ScreenshotDocument& document, QPainter& painter,
    std::optional<int> maxPixelSize, const ShotMaterials* materials)
{
    if (!isFramed(document)) {
        return;
    }
    painter.save();
    painter.setClipPath(document.outerClipPath(), Qt::IntersectClip);
    drawShotBackground(document, painter, maxPixelSize, materials);
    painter.restore();
}

std::expected<std::optional<ShotContentShadow>, ShotError> renderContentShadow(
    const ScreenshotDocument& document, const QImage& content, const QRect& hidden)
{
    const ShotBackground& b = document.background;
    if (!isFramed(document) || !(b.shadow > 0) || b.shadowStyle == ShotBackground::ShadowStyle::none) {
        return std::nullopt;
    }
    const QRectF c = document.effectiveCrop();
    const double w = content.width();
    const double h = content.height();
    const double scale = w / c.width();
    const double inset = std::max(b.inset.value_or(0), 0.0) * scale;
    const QRectF reference = inset > 0 ? document.framedRect() : document.contentFrame();
    const double m = std::min(reference.width(), reference.height());
    double offset = 12;
    double blur = 15;
    double factor = 1;
    if (b.shadowStyle == ShotBackground::ShadowStyle::spread) {
        offset = std::max(0.025 * m, 6.0);
        blur = std::max(0.06 * m, 14.0);
    } else if (b.shadowStyle == ShotBackground::ShadowStyle::hug) {
        offset = std::max(0.008 * m, 2.0);
        blur = std::max(0.015 * m, 5.0);
        factor = 1.4;
    }
    const double strength = std::min(b.shadow * factor, 1.0);
    const double sigma = scale * blur;
    const QSizeF output = document.outputSize();
    const QRect outputPixels(0, 0, static_cast<int>(std::ceil(scale * output.width())),
        static_cast<int>(std::ceil(scale * output.height())));
    // Only the silhouette and the reach of its blur are worked on, not the whole output.
    const QRectF silhouette(
        scale * reference.x(), scale * reference.y() + scale * offset, w + 2 * inset, h + 2 * inset);
    const int reach = static_cast<int>(std::ceil(sigma * 3)) + 2;
    const QRect region
        = silhouette.toAlignedRect().adjusted(-reach, -reach, reach, reach).intersected(outputPixels);
    if (region.isEmpty()) {
        return std::nullopt;
    }
    if (static_cast<double>(region.width()) * region.height() > shotMaximumPixelCount) {
        return std::unexpected(ShotError::tooLarge);
    }
    // The blurred silhouette has no detail finer than its sigma, so a wide blur runs on a
    // mask reduced by `k` (about a quarter of sigma) and is stretched back when drawn: at 5K a
    // full-size mask and blur cost most of a render. The reduction and the stretch blur a
    // little themselves (box and tent), which the reduced sigma leaves out.
    const int k = std::clamp(static_cast<int>(sigma / 4), 1, 16);
    const QSize reduced((region.width() + k - 1) / k, (region.height() + k - 1) / k);
    const double reducedSigma = std::sqrt(std::max(sigma * sigma - (k * k - 1) / 4.0, 0.25)) / k;
    QImage mask = shot::allocateImage(reduced.width(), reduced.height(), QImage::Format_Alpha8);
    if (mask.isNull()) {
        return std::unexpected(ShotError::renderFailed);
    }
    mask.fill(0);
    {
        QPainter painter(&mask);
        prepare(painter);
        painter.scale(1.0 / k, 1.0 / k);
        painter.translate(silhouette.topLeft() - QPointF(region.topLeft()));
        if (inset > 0) {
            painter.fillPath(shotRoundedRect(QRectF(0, 0, w + 2 * inset, h + 2 * inset), b.radius * scale,
                                 b.radius * scale),
                Qt::black);
        } else {
            painter.setClipPath(shotRoundedRect(QRectF(0, 0, w, h), b.radius * scale, b.radius * scale));
            painter.drawImage(QPointF(0, 0), content);
        }
    }
    // A mask pixel is left out when every output pixel its stretched drawing reaches (a pixel
    // either side, for the smooth filter) is hidden.
    QRect unneeded;
    if (!hidden.isEmpty()) {
        const QRect inside = hidden.translated(-region.topLeft());
        const auto firstWithin = [k](int from) { return (from + k - 1) / k + 1; };
        const auto lastWithin = [k](int to) { return (to + 1) / k - 2; };
        if (inside.left() >= 0 && inside.top() >= 0) {
            unneeded = QRect(QPoint(firstWithin(inside.left()), firstWithin(inside.top())),
                QPoint(lastWithin(inside.right()), lastWithin(inside.bottom())));
        }
    }
    std::optional<QImage> blurred = shot::gaussianBlur(mask, reducedSigma, false, unneeded);
    if (!blurred) {
        return std::unexpected(ShotError::renderFailed);
    }
    // In the renderers' own ARGB order, which Qt draws without converting each span.
    QImage shadow
        = shot::allocateImage(reduced.width(), reduced.height(), QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull()) {
        return std::unexpected(ShotError::renderFailed);
    }
    shot::blackFromAlpha(*blurred, shadow, static_cast<int>(std::lround(strength * 256)));
    return ShotContentShadow { shadow, QRect(region.topLeft(), reduced * k) };
}

namespace {

// The scale a render works at: 1 without a maximum, else what brings the longer side to it.
double renderScale(const ScreenshotDocument& document, std::optional<int> maxPixelSize, bool withBackground)
{
    const QSizeF drawn = withBackground ? document.outputSize() : document.effectiveCrop().size();
    const double longest = std::max(drawn.width(), drawn.height());
    return maxPixelSize ? std::min(static_cast<double>(*maxPixelSize) / longest, 1.0) : 1.0;
}

double bitmapBytes(double width, double height)
{
    return 4 * std::ceil(std::max(width, 0.0)) * std::ceil(std::max(height, 0.0));
}

} // namespace

ShotRenderBudget estimateRenderCost(
    const ScreenshotDocument& document, std::optional<int> maxPixelSize, bool withBackground)
{
    const double scale = renderScale(document, maxPixelSize, withBackground);
    const QRectF c = document.effectiveCrop();
    ShotRenderBudget cost { .bytes = 0, .filterWork = 0 };
    cost.bytes = bitmapBytes(scale * c.width(), scale * c.height());
    if (withBackground) {
        const QSizeF output = document.outputSize();
        const bool turned
            = (document.quarterTurns & 3) != 0 || document.flipHorizontal || document.flipVertical;
        // The framed output, and while it is turned, its mirrored and its turned copies.
        cost.bytes += bitmapBytes(scale * output.width(), scale * output.height()) * (turned ? 3 : 1);
    }
    // Placed images are decoded one at a time, at most at the size they are drawn or the
    // reduced decode's 1,024 pixels, and once more when drawn resized.
    double largestImage = 0;
    for (const ShotImage& image : document.images) {
        const QRectF frame = image.frame.normalized();
        double width = frame.width();
        double height = frame.height();
        if (maxPixelSize) {
            const double side = std::max(*maxPixelSize, 1024);
            const double fit = std::min(side / std::max(width, height), 1.0);
            width *= fit;
            height *= fit;
        }
        largestImage = std::max(largestImage, 2 * bitmapBytes(width, height));
    }
    double largestFilter = 0;
    for (const ShotObject& object : document.objects) {
        if (object.tool != ShotTool::blur && object.tool != ShotTool::pixelate) {
            continue;
        }
        const QRectF area = object.frame.normalized().intersected(c);
        if (area.isEmpty()) {
            continue;
        }
        const double width = std::ceil(scale * area.width());
        const double height = std::ceil(scale * area.height());
        const double sigma = std::max(2 * scale * object.lineWidth, 4.0);
        const double reach = object.tool == ShotTool::blur ? std::ceil(1.8 * sigma) + 2 : 0;
        // A band's copy, its filtered result and the library's own buffer, and the rows kept
        // for the band below (applyShotFilter).
        const double bandRows
            = std::min(height, std::max(1.0, std::floor(shotFilterBandPixels / width)) + 2 * reach);
        largestFilter = std::max(largestFilter, bitmapBytes(width, bandRows) * 3 + bitmapBytes(width, reach));
        if (object.tool == ShotTool::blur) {
            const double taps = 2 * std::ceil(1.8 * sigma) + 1;
            cost.filterWork += width * height * 4 * taps * 2;
        } else {
            cost.filterWork += width * height * 4;
        }
    }
    cost.bytes += std::max(largestImage, largestFilter);
    return cost;
}

std::expected<QImage, ShotRenderFailure> renderScreenshotDocument(const ScreenshotDocument& document,
    std::optional<int> maxPixelSize, bool withBackground, const ShotRenderOptions& options)
{
    return shot::renderDocument(
        document, maxPixelSize, withBackground, options, shot::RenderThreads::automatic);
}

namespace shot {

namespace {

// A validated document at `scale`; with `oneThread` all on the calling thread, else the
// frame's background is painted beside the content on a second thread.
std::expected<QImage, ShotRenderFailure> renderAtScale(const ScreenshotDocument& document, double scale,
    std::optional<int> maxPixelSize, bool withBackground, const ShotRenderOptions& options, bool oneThread)
{
    const QRectF c = document.effectiveCrop();
    const QSizeF output = document.outputSize();
    const std::optional<int> imageSize
        = maxPixelSize ? std::optional<int>(std::max(*maxPixelSize, 1024)) : std::nullopt;
    const auto loadImage = [&options, imageSize](const ShotImage& image) -> std::expected<QImage, ShotError> {
        std::optional<std::filesystem::path> file
            = options.materials ? options.materials->resolve(image.assetPath) : std::nullopt;
        if (!file) {
            return std::unexpected(ShotError::imageUnavailable);
        }
        const QString filePath = QString::fromStdString(file->string());
        return options.forDisplay && imageSize ? loadScreenshotDisplayImage(filePath, *imageSize)
                                               : loadScreenshotThumbnail(filePath, imageSize);
    };
    // The one picture is loaded before the content is made, which it may be itself.
    std::optional<QImage> firstImage;
    if (document.images.size() == 1) {
        if (options.stopToken.stop_requested()) {
            return std::unexpected(ShotRenderFailure { ShotError::interrupted, true });
        }
        std::expected<QImage, ShotError> bitmap = loadImage(document.images.front());
        if (!bitmap) {
            return failure(bitmap.error());
        }
        firstImage = std::move(*bitmap);
    }
    std::expected<QImage, ShotError> content = QImage();
    if (firstImage && pictureIsContent(document, scale, *firstImage)) {
        // Swapped in place: nothing else holds it.
        content = *std::exchange(firstImage, std::nullopt);
        shot::swapRedAndBlue(*content);
        content->reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        content->setDotsPerMeterX(2835);
        content->setDotsPerMeterY(2835);
        if (content->isNull()) {
            return failure(ShotError::renderFailed);
        }
    } else {
        content = makeWorkingContext(scale * c.width(), scale * c.height());
        if (!content) {
            return failure(content.error());
        }
    }
    // The content drawn from the picture itself draws no image into itself.
    const bool drawsImages = !(document.images.size() == 1 && !firstImage);
    const QPainterPath outer = document.outerClipPath();
    std::expected<QImage, ShotError> framed = QImage();
    // The finished image the content is itself takes no second bitmap of the same pixels.
    const bool framesContent = withBackground && !contentIsOutputAtScale(document, scale);
    // The frame's background does not depend on the content, so it may be painted meanwhile on
    // a second thread; joined (also on every early return) before `framed` goes away.
    std::jthread backgroundPainter;
    if (framesContent) {
        framed = makeWorkingContext(scale * output.width(), scale * output.height());
        if (!framed) {
            return failure(framed.error());
        }
        const auto paintBackground = [&document, &framed, &outer, &options, scale, maxPixelSize] {
            QPainter painter(&*framed);
            prepare(painter);
            painter.scale(scale, scale);
            painter.setClipPath(outer);
            drawDocumentBackground(document, painter, maxPixelSize, options.materials);
        };
        if (oneThread) {
            paintBackground();
        } else {
            backgroundPainter = std::jthread(paintBackground);
        }
    }
    const bool snapshots = options.snapshot != nullptr && !withBackground;
    {
        QPainter painter(&*content);
        prepare(painter);
        painter.scale(scale, scale);
        painter.translate(-c.x(), -c.y());
        for (const ShotImage& image : document.images) {
            if (!drawsImages) {
                break;
            }
            if (options.stopToken.stop_requested()) {
                return std::unexpected(ShotRenderFailure { ShotError::interrupted, true });
            }
            std::expected<QImage, ShotError> bitmap = firstImage
                ? std::expected<QImage, ShotError>(*std::exchange(firstImage, std::nullopt))
                : loadImage(image);
            if (!bitmap) {
                return failure(bitmap.error());
            }
            painter.drawImage(
                image.frame.normalized(), drawable(*bitmap, scale * image.frame.normalized().size()));
        }
        const QRectF canvas(QPointF(0, 0), document.canvasSize);
        for (std::size_t index = 0; index < document.objects.size(); ++index) {
            const ShotObject& object = document.objects[index];
            if (options.stopToken.stop_requested()) {
                return std::unexpected(ShotRenderFailure { ShotError::interrupted, true });
            }
            if (snapshots && index == options.snapshotBefore) {
                *options.snapshot = finished(content->copy());
            }
            if (object.tool == ShotTool::blur || object.tool == ShotTool::pixelate) {
                applyShotFilter(object, *content, scale, c);
            } else {
                drawShotObject(object, painter, canvas);
            }
        }
    }
    if (!framesContent) {
        if (snapshots && options.snapshotBefore >= document.objects.size()) {
            *options.snapshot = finished(content->copy());
        }
        return finished(std::move(*content));
    }
    const QRect hidden = hiddenUnderContent(document, *content, scale);
    std::expected<std::optional<ShotContentShadow>, ShotError> shadow
        = renderContentShadow(document, *content, hidden);
    if (backgroundPainter.joinable()) {
        backgroundPainter.join();
    }
    if (!shadow) {
        return failure(shadow.error());
    }
    {
        QPainter painter(&*framed);
        prepare(painter);
        painter.scale(scale, scale);
        painter.setClipPath(outer);
        if (*shadow) {
            painter.save();
            painter.resetTransform();
            QPainterPath deviceClip = QTransform::fromScale(scale, scale).map(outer);
            painter.setClipPath(deviceClip);
            // Under opaque content the shadow is painted over in full: at 5K, stretching it
            // there was the costliest draw of the frame. Only corners and edges need it.
            if (!hidden.isEmpty()) {
                painter.setClipRegion(
                    QRegion((*shadow)->area).subtracted(QRegion(hidden)), Qt::IntersectClip);
            }
            painter.drawImage(QRectF((*shadow)->area), (*shadow)->image);
            painter.restore();
        }
        const QRectF frame = document.contentFrame();
        const double radius = isFramed(document) ? document.background.innerRadius() : 0;
        const QPainterPath contentPath = shotRoundedRect(frame, radius, radius);
        painter.save();
        painter.setClipPath(contentPath, Qt::IntersectClip);
        painter.drawImage(frame, *content);
        painter.restore();
        const ShotBackground& b = document.background;
        if (isFramed(document) && b.border > 0) {
            QPen pen(QColor::fromRgbF(1, 1, 1, 0.55f), b.border);
            if (b.inset && *b.inset > 0) {
                painter.strokePath(shotRoundedRect(document.framedRect(), b.radius, b.radius), pen);
            } else {
                painter.strokePath(contentPath, pen);
            }
        }
    }
    *framed = finished(std::move(*framed));
    const int turns = static_cast<int>(document.quarterTurns & 3);
    if (turns == 0 && !document.flipHorizontal && !document.flipVertical) {
        return *framed;
    }
    QImage mirrored = framed->mirrored(document.flipHorizontal, document.flipVertical);
    QImage turned = turns == 0 ? mirrored : mirrored.transformed(QTransform().rotate(90.0 * turns));
    if (turned.isNull()) {
        return failure(ShotError::renderFailed);
    }
    turned.setDotsPerMeterX(2835);
    turned.setDotsPerMeterY(2835);
    return turned;
}

} // namespace

std::expected<QImage, ShotRenderFailure> renderDocument(const ScreenshotDocument& document,
    std::optional<int> maxPixelSize, bool withBackground, const ShotRenderOptions& options,
    RenderThreads threads)
{
    if (!validateDocument(document)) {
        return failure(ShotError::invalidDocument);
    }
    const QSizeF drawn = withBackground ? document.outputSize() : document.effectiveCrop().size();
    const double scale = renderScale(document, maxPixelSize, withBackground);
    if (!(scale > 0)) {
        return failure(ShotError::tooLarge);
    }
    const ShotRenderBudget cost = estimateRenderCost(document, maxPixelSize, withBackground);
    if (!(cost.bytes <= shotRenderBudget.bytes) || !(cost.filterWork <= shotRenderBudget.filterWork)) {
        return failure(ShotError::tooLarge);
    }
    const double pixels = scale * drawn.width() * scale * drawn.height();
    const bool oneThread = threads == RenderThreads::one
        || (threads == RenderThreads::automatic && pixels < oneThreadRenderPixels);
    // Qt's raster engine shares each tall fill among the global pool's threads, unless it
    // paints on one of them. For a small render those hand-offs cost more than the fills, and
    // on a busy machine each waits for a free core: the whole render moves onto the pool as
    // one task instead. With no thread free there, it stays here.
    QThreadPool* pool = QThreadPool::globalInstance();
    if (oneThread && !pool->contains(QThread::currentThread())) {
        std::optional<std::expected<QImage, ShotRenderFailure>> result;
        std::binary_semaphore done { 0 };
        if (pool->tryStart([&] {
                result.emplace(renderAtScale(document, scale, maxPixelSize, withBackground, options, true));
                done.release();
            })) {
            done.acquire();
            return std::move(*result);
        }
    }
    return renderAtScale(document, scale, maxPixelSize, withBackground, options, oneThread);
}

} // namespace shot

std::expected<QByteArray, ShotError> encodeScreenshotImage(
    const QImage& image, const QString& mimeType, double quality)
{
    return shot::encodeImage(image, mimeType, quality);
}

std::expected<QByteArray, ShotError> encodeScreenshotJpegOnWhite(const QImage& image, double quality)
{
    const int q
        = std::clamp(static_cast<int>(std::lround(100 * (std::isfinite(quality) ? quality : 1.0))), 1, 100);
    std::optional<QByteArray> jpeg = shot::encodeJpeg(image, q, shot::JpegBackground::white);
    if (!jpeg) {
        return std::unexpected(ShotError::renderFailed);
    }
    return *std::move(jpeg);
}

bool contentIsFinishedImage(const ScreenshotDocument& document)
{
    return contentIsOutputAtScale(document, 1.0);
}

void releaseIdleRenderMemory()
{
    shot::setKeepsIdlePixelMemory(false);
    shot::releaseIdlePixelMemory();
}

void keepRenderMemory()
{
    shot::setKeepsIdlePixelMemory(true);
}

} // namespace quillarbor
