#include "app/screenshot/document/ShotBackgroundPainter.h"

#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/document/ShotObjectPainter.h"
#include "app/screenshot/document/ShotVips_p.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace quillarbor {

namespace {

using Kind = ShotBackground::Kind;
using Pattern = ShotBackground::Pattern;

constexpr std::uint64_t lcgMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t lcgIncrement = 1442695040888963407ULL;

double unitOf(std::uint64_t state)
{
    return static_cast<double>(state >> 11) / 9007199254740992.0; // 2^53
}

const QImage& noiseTile()
{
    static const QImage tile = [] {
        QImage image(128, 128, QImage::Format_RGB32);
        std::uint64_t state = 0x7E4328BC0F7DFB8AULL;
        for (int y = 0; y < 128; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < 128; ++x) {
                state = state * lcgMultiplier + lcgIncrement;
                const int v = static_cast<int>(unitOf(state) * 255);
                row[x] = qRgb(v, v, v);
            }
        }
        return image;
    }();
    return tile;
}

ShotColor withAlpha(ShotColor color, double alpha)
{
    color.a = alpha;
    return color;
}

constexpr ShotColor white { 1, 1, 1, 1 };
constexpr ShotColor black { 0, 0, 0, 1 };

std::vector<ShotColor> colourList(const ShotBackground& background)
{
    std::vector<ShotColor> colours { background.color, background.secondary };
    if (background.palette) {
        colours.insert(colours.end(), background.palette->begin(), background.palette->end());
    }
    return colours;
}

void setStops(QGradient& gradient, const std::vector<ShotColor>& colours)
{
    std::vector<ShotColor> stops = colours;
    if (stops.size() == 1) {
        stops.push_back(stops.front());
    }
    for (std::size_t i = 0; i < stops.size(); ++i) {
        gradient.setColorAt(
            static_cast<double>(i) / static_cast<double>(stops.size() - 1), stops[i].toQColor());
    }
}

// Core Graphics gradients that are "not extended" paint nothing beyond their ends; Qt pads.
// An unextended linear gradient is clipped to the band between its end lines.
void fillLinear(QPainter& painter, const QRectF& rect, QPointF from, QPointF to,
    const std::vector<ShotColor>& colours, bool extended)
{
    if (colours.empty()) {
        return;
    }
    QLinearGradient gradient(from, to);
    setStops(gradient, colours);
    gradient.setSpread(QGradient::PadSpread);
    if (extended) {
        painter.fillRect(rect, gradient);
        return;
    }
    const QPointF axis = to - from;
    const double length = std::hypot(axis.x(), axis.y());
    if (length <= 0) {
        return;
    }
    const QPointF normal(-axis.y() / length, axis.x() / length);
    const double far = std::hypot(rect.width(), rect.height()) * 2 + length;
    QPolygonF band { from + normal * far, to + normal * far, to - normal * far, from - normal * far };
    QPainterPath clip;
    clip.addPolygon(band);
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.fillRect(rect, gradient);
    painter.restore();
}

// A radial gradient that is not extended paints only inside its end circle.
void fillRadial(QPainter& painter, const QRectF& rect, QPointF centre, double radius,
    const std::vector<std::pair<double, QColor>>& stops, bool extended)
{
    if (!(radius > 0)) {
        return;
    }
    QRadialGradient gradient(centre, radius);
    for (const auto& [location, colour] : stops) {
        gradient.setColorAt(location, colour);
    }
    if (extended) {
        painter.fillRect(rect, gradient);
        return;
    }
    QPainterPath circle;
    circle.addEllipse(centre, radius, radius);
    painter.fillPath(circle.intersected(QPainterPath([&] {
        QPainterPath r;
        r.addRect(rect);
        return r;
    }())),
        gradient);
}

void drawGradientFill(const ShotBackground& b, QPainter& painter, const QRectF& r)
{
    const std::vector<ShotColor> colours = colourList(b);
    if (b.gradientStyle == ShotBackground::GradientStyle::radial) {
        std::vector<std::pair<double, QColor>> stops;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            stops.emplace_back(
                static_cast<double>(i) / static_cast<double>(colours.size() - 1), colours[i].toQColor());
        }
        fillRadial(painter, r, r.center(), std::hypot(r.width(), r.height()) / 2, stops, true);
        return;
    }
    if (!b.angle) {
        fillLinear(painter, r, r.topLeft(), r.bottomRight(), colours, false);
        return;
    }
    const double theta = *b.angle * std::numbers::pi / 180;
    const double half
        = (r.width() * std::fabs(std::cos(theta)) + r.height() * std::fabs(std::sin(theta))) / 2;
    const QPointF offset(std::cos(theta) * half, std::sin(theta) * half);
    fillLinear(painter, r, r.center() - offset, r.center() + offset, colours, true);
}

void drawGlowFill(const ShotBackground& b, QPainter& painter, const QRectF& r)
{
    std::vector<ShotColor> glows { b.secondary };
    if (b.palette) {
        glows.insert(glows.end(), b.palette->begin(), b.palette->end());
    }
    constexpr double xs[] = { 0.22, 0.82, 0.75 };
    constexpr double ys[] = { 0.2, 0.86, 0.15 };
    const double diagonal = std::hypot(r.width(), r.height());
    for (std::size_t i = 0; i < std::min<std::size_t>(glows.size(), 3); ++i) {
        const QPointF centre(r.left() + r.width() * xs[i], r.top() + r.height() * ys[i]);
        const double radius = diagonal * (i == 0 ? 0.85 : 0.6);
        fillRadial(painter, r, centre, radius,
            { { 0, glows[i].toQColor() }, { 1, withAlpha(glows[i], 0).toQColor() } }, false);
    }
}

void drawBackgroundPattern(
    Pattern pattern, const ShotColor& colour, double opacity, QPainter& painter, const QRectF& r)
{
    if (pattern == Pattern::none || !(opacity > 0)) {
        return;
    }
    const double s = std::max(std::min(r.width(), r.height()) / 12, 4.0);
    painter.save();
    painter.setOpacity(std::min(opacity, 1.0));
    const QColor qcolour = colour.toQColor();
    QPen pen(qcolour, std::max(s / 30, 0.5));
    QPainterPath path;
    switch (pattern) {
    case Pattern::none:
        break;
    case Pattern::grid:
        for (double x = r.left(); x <= r.right(); x += s) {
            path.moveTo(x, r.top());
            path.lineTo(x, r.bottom());
        }
        for (double y = r.top(); y <= r.bottom(); y += s) {
            path.moveTo(r.left(), y);
            path.lineTo(r.right(), y);
        }
        painter.strokePath(path, pen);
        break;
    case Pattern::dots: {
        const double radius = s * 0.065;
        for (double y = r.top() + s / 2; y <= r.bottom(); y += s) {
            for (double x = r.left() + s / 2; x <= r.right(); x += s) {
                path.addEllipse(QPointF(x, y), radius, radius);
            }
        }
        painter.fillPath(path, qcolour);
        break;
    }
    case Pattern::lines:
        for (double t = -r.height(); t <= r.width(); t += s / 2) {
            path.moveTo(r.left() + t, r.bottom());
            path.lineTo(r.left() + t + r.height(), r.top());
        }
        painter.strokePath(path, pen);
        break;
    case Pattern::waves:
        for (double y0 = r.top() + s / 2; y0 <= r.bottom(); y0 += s / 1.5) {
            path.moveTo(r.left(), y0);
            for (double x = r.left(); x <= r.right() + 4; x += 4) {
                path.lineTo(x, y0 + s * 0.18 * std::sin(2 * std::numbers::pi * (x - r.left()) / (s * 1.6)));
            }
        }
        painter.strokePath(path, pen);
        break;
    }
    painter.restore();
}

void drawMeshFill(const ShotBackground& b, QPainter& painter, const QRectF& r)
{
    const std::vector<ShotColor> colours = colourList(b);
    if (colours.size() < 2) {
        return;
    }
    // A negative seed is taken as its two's-complement bits.
    const auto seed = static_cast<std::uint64_t>(b.meshSeed.value_or(1));
    std::uint64_t state = seed * lcgMultiplier + lcgIncrement;
    const double diagonal = std::hypot(r.width(), r.height());
    for (std::size_t k = 1; k < colours.size(); ++k) {
        std::uint64_t samples[3];
        for (std::uint64_t& sample : samples) {
            state = state * lcgMultiplier + lcgIncrement;
            sample = state;
        }
        const QPointF centre(
            r.left() + unitOf(samples[0]) * r.width(), r.top() + unitOf(samples[1]) * r.height());
        const double radius = diagonal * (unitOf(samples[2]) * 0.28 + 0.42);
        painter.save();
        painter.setOpacity(k == 1 ? 1.0 : 0.9);
        fillRadial(painter, r, centre, radius,
            { { 0, colours[k].toQColor() }, { 0.45, withAlpha(colours[k], 0.55).toQColor() },
                { 1, withAlpha(colours[k], 0).toQColor() } },
            false);
        painter.restore();
    }
}

// Processed image backdrops, bounded (the picture is chosen by the user, but each key holds
// a decoded image of up to 3200 pixels a side).
ShotImageCache& backgroundImageCache()
{
    static ShotImageCache cache(8, 64 * 1024 * 1024);
    return cache;
}

QImage processedBackgroundImage(const QImage& image, double blur, double brightness)
{
    if (blur <= 0 && brightness == 0) {
        return image;
    }
    QImage result = image;
    if (blur > 0) {
        const double radius = blur / 100 * std::max(image.width(), image.height()) * 0.04;
        std::optional<QImage> blurred = shot::gaussianBlur(result, radius);
        if (!blurred) {
            return image;
        }
        result = *blurred;
    }
    if (brightness != 0) {
        // Brightness adds to each colour component (premultiplied: scaled by alpha).
        const int add = static_cast<int>(std::lround(brightness * 0.5 * 255));
        result = result.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        for (int y = 0; y < result.height(); ++y) {
            uchar* row = result.scanLine(y);
            for (int x = 0; x < result.width(); ++x) {
                uchar* pixel = row + x * 4;
                const int alpha = pixel[3];
                const int delta = add * alpha / 255;
                for (int c = 0; c < 3; ++c) {
                    pixel[c] = static_cast<uchar>(std::clamp(pixel[c] + delta, 0, alpha));
                }
            }
        }
    }
    return result;
}

void drawImageFill(const ShotBackground& b, QPainter& painter, std::optional<int> maxPixel, const QRectF& r,
    const ShotMaterials* materials)
{
    if (!b.imagePath || materials == nullptr) {
        return;
    }
    std::optional<std::filesystem::path> file = materials->resolve(*b.imagePath);
    if (!file) {
        return;
    }
    const double blur = b.imageBlur.value_or(0);
    const double brightness = b.imageBrightness.value_or(0);
    const std::string key = file->string() + "|" + shot::shortestText(blur) + "|"
        + shot::shortestText(brightness) + "|" + std::to_string(maxPixel.value_or(0));
    std::optional<QImage> image = backgroundImageCache().value(key);
    if (!image) {
        std::expected<QImage, ShotError> loaded
            = loadScreenshotThumbnail(QString::fromStdString(file->string()), maxPixel.value_or(3200));
        if (!loaded) {
            return;
        }
        image = processedBackgroundImage(*loaded, blur, brightness);
        backgroundImageCache().insert(key, *image);
    }
    const double scale = std::max(r.width() / image->width(), r.height() / image->height());
    const QSizeF drawn(image->width() * scale, image->height() * scale);
    const QRectF target(r.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, *image);
    painter.restore();
}

void wallpaperGradient(
    QPainter& painter, const QRectF& r, const std::vector<ShotColor>& colours, QPointF from, QPointF to)
{
    fillLinear(painter, r, from, to, colours, true);
}

void drawRibbons(const std::vector<ShotColor>& c, QPainter& painter, const QRectF& r)
{
    const double m = std::min(r.width(), r.height());
    const double band = m * 0.22;
    wallpaperGradient(painter, r, { c[0], c[1] }, r.bottomLeft(), r.topRight());
    const QColor shadowColour = ShotColor { c[0].r * 0.5, c[0].g * 0.5, c[0].b * 0.5, 0.35 }.toQColor();
    constexpr double params[3][3] = { { 0.15, 0.85, 0.35 }, { 0.45, 0.15, 0.9 }, { 0.85, 0.55, 0.05 } };
    for (int i = 0; i < 3; ++i) {
        const auto [a, cc, e] = params[i];
        QPainterPath path(QPointF(r.left() - band, r.top() + a * r.height()));
        path.cubicTo(QPointF(r.left() + 0.35 * r.width(), r.top() + cc * r.height()),
            QPointF(r.left() + 0.65 * r.width(), r.top() + (1 - cc) * r.height()),
            QPointF(r.right() + band, r.top() + e * r.height()));
        QPainterPathStroker stroker;
        stroker.setWidth(band * (1 - 0.18 * i));
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setMiterLimit(4);
        QPainterPath outline = stroker.createStroke(path);
        outline.setFillRule(Qt::WindingFill);
        const ShotColor fill = i == 1 ? c[3] : c[2];
        // The drop shadow: the ribbon offset down and softened.
        const double blur = band * 0.5;
        QImage shadow(painter.device()->width(), painter.device()->height(), QImage::Format_Alpha8);
        shadow.fill(0);
        {
            QPainter mask(&shadow);
            mask.setRenderHint(QPainter::Antialiasing);
            mask.setTransform(painter.transform());
            mask.translate(0, band * 0.08);
            mask.fillPath(outline, Qt::black);
        }
        const double deviceScale = painter.transform().m11();
        if (std::optional<QImage> soft = shot::gaussianBlur(shadow, blur * deviceScale / 2, false)) {
            QImage tinted(soft->size(), QImage::Format_RGBA8888_Premultiplied);
            tinted.fill(shadowColour);
            QPainter tint(&tinted);
            tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            tint.drawImage(0, 0, *soft);
            tint.end();
            painter.save();
            painter.resetTransform();
            painter.drawImage(0, 0, tinted);
            painter.restore();
        }
        painter.fillPath(outline, fill.toQColor());
        painter.save();
        painter.setClipPath(outline, Qt::IntersectClip);
        wallpaperGradient(painter, r, { fill, mix(c[static_cast<std::size_t>((i + 3) % 4)], white, 0.25) },
            r.topLeft(), r.bottomRight());
        painter.restore();
    }
}

void drawDunes(const std::vector<ShotColor>& c, QPainter& painter, const QRectF& r)
{
    const double w = r.width();
    const double h = r.height();
    wallpaperGradient(
        painter, r, { c[0], c[1] }, QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0;
        const ShotColor k = mix(c[2], c[3], t);
        const double y0 = r.top() + h * (0.3 + 0.15 * t);
        QPainterPath path(QPointF(r.left(), y0 + 0.1 * h));
        path.cubicTo(QPointF(r.left() + w * (0.3 + 0.1 * t), y0 - 0.12 * h),
            QPointF(r.left() + w * (0.6 - 0.1 * t), y0 + 0.22 * h),
            QPointF(r.right(), y0 + h * (i % 2 == 0 ? 0.02 : 0.14)));
        path.lineTo(r.bottomRight());
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        wallpaperGradient(painter, r, { mix(k, white, 0.18), mix(k, c[0], 0.25) }, QPointF(r.left(), y0),
            QPointF(r.left() + 0.3 * w, r.bottom()));
        painter.restore();
    }
}

void drawAurora(const std::vector<ShotColor>& c, QPainter& painter, const QRectF& r)
{
    const double w = r.width();
    const double h = r.height();
    const double m = std::min(w, h);
    wallpaperGradient(
        painter, r, { c[0], c[1] }, QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    const ShotColor curtains[] = { c[2], c[3], mix(c[2], c[3], 0.5) };
    for (int k = 0; k < 3; ++k) {
        const double x = r.left() + w * (0.1 + 0.32 * k);
        QPainterPath path(QPointF(x - 0.2 * m, r.top() - 0.1 * m));
        path.cubicTo(QPointF(x + 0.3 * m, r.top() + 0.25 * h), QPointF(x - 0.25 * m, r.top() + 0.5 * h),
            QPointF(x + 0.35 * m, 0.75 * r.bottom()));
        const QColor colour = withAlpha(curtains[k], 0.065).toQColor();
        for (int j = 0; j < 18; ++j) {
            QPen pen(colour, m * (0.42 - j * 0.4 / 17), Qt::SolidLine, Qt::RoundCap);
            painter.strokePath(path, pen);
        }
    }
}

void drawWaves(const std::vector<ShotColor>& c, QPainter& painter, const QRectF& r)
{
    const double w = r.width();
    const double h = r.height();
    wallpaperGradient(painter, r, { c[0], c[1] }, r.topLeft(), r.bottomRight());
    for (int i = 0; i < 4; ++i) {
        const double yi = r.top() + h * (0.38 + 0.14 * i);
        const double amplitude = h * (0.07 - 0.008 * i);
        const double phase = 1.3 * i;
        QPainterPath path(r.bottomLeft());
        for (int j = 0; j <= 48; ++j) {
            const double u = j / 48.0;
            path.lineTo(r.left() + w * u,
                yi + amplitude * std::sin(phase + 2 * std::numbers::pi * u * 1.15)
                    + 0.4 * amplitude * std::sin(phase + 5 * std::numbers::pi * u));
        }
        path.lineTo(r.bottomRight());
        path.closeSubpath();
        const ShotColor middle = mix(c[2], c[3], 0.5);
        ShotColor k = mix(middle, c[1], 0.12 * i);
        const ShotColor deep = mix(k, c[0], 0.35);
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        wallpaperGradient(painter, r, { withAlpha(k, 0.9), withAlpha(deep, 0.95) },
            QPointF(r.left(), yi - amplitude), r.bottomRight());
        painter.restore();
    }
}

} // namespace

void drawShotBackground(const ScreenshotDocument& document, QPainter& painter, std::optional<int> maxPixel,
    const ShotMaterials* materials)
{
    const ShotBackground& b = document.background;
    const QRectF r(QPointF(0, 0), document.outputSize());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(r, b.color.toQColor());
    switch (b.kind) {
    case Kind::transparent:
    case Kind::solid:
        break;
    case Kind::gradient:
        drawGradientFill(b, painter, r);
        break;
    case Kind::glow:
        drawGlowFill(b, painter, r);
        break;
    case Kind::grid:
        drawBackgroundPattern(Pattern::grid, b.secondary, 0.32, painter, r);
        break;
    case Kind::dots:
        drawBackgroundPattern(Pattern::dots, b.secondary, 0.55, painter, r);
        break;
    case Kind::image:
        drawImageFill(b, painter, maxPixel, r, materials);
        break;
    case Kind::mesh:
        drawMeshFill(b, painter, r);
        break;
    case Kind::wallpaper: {
        std::vector<ShotColor> colours = colourList(b);
        while (colours.size() < 4) {
            colours.push_back(colours.back());
        }
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        const QString family = b.wallpaper.value_or(QString());
        if (family == QStringLiteral("ribbons")) {
            drawRibbons(colours, painter, r);
        } else if (family == QStringLiteral("dunes")) {
            drawDunes(colours, painter, r);
        } else if (family == QStringLiteral("aurora")) {
            drawAurora(colours, painter, r);
        } else {
            drawWaves(colours, painter, r);
        }
        painter.restore();
        break;
    }
    }
    if (b.pattern && *b.pattern != Pattern::none && b.kind != Kind::grid && b.kind != Kind::dots) {
        const double luminance = 0.2126 * b.color.r + 0.7152 * b.color.g + 0.0722 * b.color.b;
        drawBackgroundPattern(
            *b.pattern, luminance > 0.55 ? black : white, b.patternOpacity.value_or(0.12), painter, r);
    }
    if (b.noise && *b.noise > 0) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        painter.setCompositionMode(QPainter::CompositionMode_Overlay);
        painter.setOpacity(std::min(*b.noise, 1.0) * 0.5);
        // An image brush, not a pixmap: renders run on worker threads.
        painter.setBrushOrigin(r.topLeft());
        painter.fillRect(r, QBrush(noiseTile()));
        painter.restore();
    }
    if (b.kind != Kind::transparent && b.inset && *b.inset > 0) {
        const QRectF framed = document.framedRect();
        const ShotColor fill = b.insetColor.value_or(b.insetAutoColor.value_or(white));
        painter.fillPath(shotRoundedRect(framed, std::min(framed.width() / 2, b.radius),
                             std::min(framed.height() / 2, b.radius)),
            fill.toQColor());
    }
    painter.restore();
}

} // namespace quillarbor
