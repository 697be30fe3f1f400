#include "app/screenshot/document/DocumentValidation.h"

#include <cmath>

namespace quillarbor {

namespace {

constexpr double maximumArea = 160'000'000;

bool within(double value, double low, double high)
{
    return value >= low && value <= high; // false for NaN
}

bool finiteAtLeastZero(double value)
{
    return std::isfinite(value) && value >= 0;
}

bool finiteRect(const QRectF& rect)
{
    QRectF box = rect.normalized();
    return std::isfinite(box.x()) && std::isfinite(box.y()) && std::isfinite(box.width())
        && std::isfinite(box.height());
}

bool backgroundPasses(const ShotBackground& background)
{
    // Each present optional number finite and at least 0, then within its upper bound.
    const std::optional<double> lowerBounded[] = { background.angle, background.noise,
        background.patternOpacity, background.inset, background.imageBlur };
    for (const std::optional<double>& value : lowerBounded) {
        if (value && !finiteAtLeastZero(*value)) {
            return false;
        }
    }
    if ((background.angle && *background.angle > 360) || (background.noise && *background.noise > 1)
        || (background.patternOpacity && *background.patternOpacity > 1)
        || (background.inset && *background.inset > 1024)
        || (background.imageBlur && *background.imageBlur > 100)) {
        return false;
    }
    if (background.imageBrightness && !within(*background.imageBrightness, -1, 1)) {
        return false;
    }
    if (background.palette) {
        if (background.palette->size() > 8) {
            return false;
        }
        for (const ShotColor& color : *background.palette) {
            if (!color.isValid()) {
                return false;
            }
        }
    }
    if ((background.insetColor && !background.insetColor->isValid())
        || (background.insetAutoColor && !background.insetAutoColor->isValid())) {
        return false;
    }
    for (double value : { background.radius, background.effectiveOuterRadius(), background.shadow,
             background.border, background.aspect, background.alignmentX, background.alignmentY }) {
        if (!finiteAtLeastZero(value)) {
            return false;
        }
    }
    return background.aspect <= 100 && background.radius <= 4096
        && (!background.outerRadius || *background.outerRadius <= 4096) && background.shadow <= 1
        && background.border <= 512 && background.alignmentX <= 1 && background.alignmentY <= 1;
}

bool objectPasses(const ShotObject& object)
{
    if (!finiteRect(object.frame)) {
        return false;
    }
    if (!std::isfinite(object.lineWidth) || object.lineWidth <= 0 || object.lineWidth > 4096) {
        return false;
    }
    if (!std::isfinite(object.fontSize) || object.fontSize <= 0 || object.fontSize > 4096) {
        return false;
    }
    if (object.text.toUtf8().size() > 65'536 || !within(object.opacity, 0, 1)
        || object.points.size() > 100'000) {
        return false;
    }
    for (QPointF point : object.points) {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
            return false;
        }
    }
    return true;
}

} // namespace

std::expected<void, ShotError> validateDocument(const ScreenshotDocument& document)
{
    auto fail = std::unexpected(ShotError::invalidDocument);
    if (document.schemaVersion != 1) {
        return fail;
    }
    const QSizeF canvas = document.canvasSize;
    if (!std::isfinite(canvas.width()) || !(canvas.width() > 0) || !std::isfinite(canvas.height())
        || !(canvas.height() > 0)) {
        return fail;
    }
    QSizeF output = document.outputSize();
    if (!std::isfinite(output.width()) || !std::isfinite(output.height()) || !(output.width() > 0)
        || !(output.height() > 0) || output.width() * output.height() > maximumArea) {
        return fail;
    }
    if (document.objects.size() > 10'000 || document.images.size() > 100) {
        return fail;
    }
    const ShotBackground& background = document.background;
    if (!within(background.padding, 0, 4096) || !background.color.isValid()
        || !background.secondary.isValid()) {
        return fail;
    }
    for (const ShotObject& object : document.objects) {
        if (!object.color.isValid()) {
            return fail;
        }
    }
    if (canvas.width() * canvas.height() > maximumArea
        || !within(static_cast<double>(document.quarterTurns), -4, 4)) {
        return fail;
    }
    if (!backgroundPasses(background)) {
        return fail;
    }
    std::size_t pointCount = 0;
    for (const ShotObject& object : document.objects) {
        pointCount += object.points.size();
    }
    if (pointCount > 200'000) {
        return fail;
    }
    if (document.crop) {
        QRectF crop = document.crop->normalized();
        if (!finiteRect(crop) || crop.width() < 1 || crop.height() < 1 || crop.left() < 0 || crop.top() < 0
            || crop.right() > canvas.width() || crop.bottom() > canvas.height()) {
            return fail;
        }
    }
    for (const ShotImage& image : document.images) {
        QRectF frame = image.frame.normalized();
        if (!(frame.width() > 0) || !(frame.height() > 0) || !finiteRect(frame)) {
            return fail;
        }
    }
    for (const ShotObject& object : document.objects) {
        if (!objectPasses(object)) {
            return fail;
        }
    }
    return {};
}

namespace {

QRectF unite(const QRectF& a, const QRectF& b)
{
    QRectF x = a.normalized();
    QRectF y = b.normalized();
    return QRectF(QPointF(std::min(x.left(), y.left()), std::min(x.top(), y.top())),
        QPointF(std::max(x.right(), y.right()), std::max(x.bottom(), y.bottom())));
}

bool contains(const QRectF& outer, const QRectF& inner)
{
    QRectF a = outer.normalized();
    QRectF b = inner.normalized();
    return b.left() >= a.left() && b.top() >= a.top() && b.right() <= a.right() && b.bottom() <= a.bottom();
}

QRectF integral(const QRectF& rect)
{
    QRectF box = rect.normalized();
    return QRectF(QPointF(std::floor(box.left()), std::floor(box.top())),
        QPointF(std::ceil(box.right()), std::ceil(box.bottom())));
}

} // namespace

QPointF normalizeDocument(
    ScreenshotDocument& document, const std::unordered_set<base::Uuid>& changedIDs, bool imagesChanged)
{
    QRectF area(QPointF(0, 0), document.canvasSize);
    if (imagesChanged) {
        for (const ShotImage& image : document.images) {
            area = unite(area, image.frame);
        }
        if (document.crop && !document.images.empty()) {
            for (const ShotImage& image : document.images) {
                if (!contains(*document.crop, image.frame)) {
                    document.crop.reset();
                    break;
                }
            }
        }
    }
    if (!changedIDs.empty()) {
        for (const ShotObject& object : document.objects) {
            if (!changedIDs.contains(object.id)) {
                continue;
            }
            QRectF bounds = object.bounds();
            area = unite(area, bounds);
            if (document.crop && !contains(*document.crop, bounds)) {
                document.crop = integral(unite(*document.crop, bounds));
            }
        }
    }
    if (!document.crop && !document.images.empty()) {
        area = document.images.front().frame.normalized();
        for (const ShotImage& image : document.images) {
            area = unite(area, image.frame);
        }
        for (const ShotObject& object : document.objects) {
            area = unite(area, object.bounds());
        }
    }
    area = integral(area);
    if (!std::isfinite(area.width()) || !std::isfinite(area.height())) {
        return QPointF(0, 0);
    }
    double dx = -area.left();
    double dy = -area.top();
    if (dx != 0 || dy != 0) {
        QPointF offset(dx, dy);
        for (ShotImage& image : document.images) {
            image.frame.translate(offset);
        }
        for (ShotObject& object : document.objects) {
            object.frame.translate(offset);
            for (QPointF& point : object.points) {
                point += offset;
            }
        }
        if (document.crop) {
            document.crop->translate(offset);
        }
    }
    document.canvasSize = QSizeF(area.width(), area.height());
    return QPointF(dx + 0.0, dy + 0.0);
}

} // namespace quillarbor
