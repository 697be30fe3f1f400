#include "app/screenshot/document/ScreenshotImageAnalysis.h"

#include "app/screenshot/document/ShotImageCache.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace quillarbor::ScreenshotImageAnalysis {

namespace {

const std::vector<QRegularExpression>& sensitivePatterns()
{
    static const std::vector<QRegularExpression> patterns = [] {
        const auto options
            = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
        std::vector<QRegularExpression> list {
            QRegularExpression(QStringLiteral("[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}"), options),
            QRegularExpression(QStringLiteral("\\b(?:\\d{1,3}\\.){3}\\d{1,3}\\b"), options),
            QRegularExpression(QStringLiteral("\\b(?:sk-|ghp_|gho_|Bearer\\s+)[A-Za-z0-9_-]{12,}"), options),
            QRegularExpression(QStringLiteral("(?:\\+?\\d[\\d ()-]{8,}\\d)"), options),
        };
        for (QRegularExpression& pattern : list) {
            pattern.optimize();
        }
        return list;
    }();
    return patterns;
}

QRectF mapped(const QRectF& rect, const ScreenshotDocument& snapshot, double k)
{
    const QRectF base = snapshot.effectiveCrop();
    return QRectF(k * rect.x() + base.x(), k * rect.y() + base.y(), k * rect.width(), k * rect.height());
}

double analysisScale(const QImage& image, int maxPixel)
{
    const double longest = std::max(image.width(), image.height());
    return std::min(maxPixel / longest, 1.0);
}

} // namespace

std::expected<QImage, ShotError> bitmap(const QImage& image, int maxPixel)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1 || maxPixel < 1) {
        return std::unexpected(ShotError::renderFailed);
    }
    // s × W worked out in integers: in floating point 96 / 10000 × 10000 truncates to 95.
    const std::int64_t longest = std::max(image.width(), image.height());
    const auto scaled = [&](std::int64_t side) {
        return longest <= maxPixel ? static_cast<int>(side)
                                   : static_cast<int>(std::max<std::int64_t>(1, side * maxPixel / longest));
    };
    const int w = scaled(image.width());
    const int h = scaled(image.height());
    auto context = makeRenderContext(w, h);
    if (!context) {
        return std::unexpected(context.error());
    }
    QPainter painter(&*context);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, w, h), image);
    painter.end();
    if (context->constBits() == nullptr) {
        return std::unexpected(ShotError::renderFailed);
    }
    return context;
}

std::expected<Analysis, ShotError> analyze(const QImage& image)
{
    auto pixels = bitmap(image, 256);
    if (!pixels) {
        return std::unexpected(pixels.error());
    }
    const double s = analysisScale(image, 256);
    const int w = pixels->width();
    const int h = pixels->height();
    const uchar* first = pixels->constScanLine(0);
    const int r0 = first[0];
    const int g0 = first[1];
    const int b0 = first[2];
    int minX = w;
    int maxX = 0;
    int minY = h;
    int maxY = 0;
    std::uint64_t sumR = 0;
    std::uint64_t sumG = 0;
    std::uint64_t sumB = 0;
    std::uint64_t n = 0;
    for (int y = 0; y < h; ++y) {
        const uchar* row = pixels->constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const int r = row[4 * x];
            const int g = row[4 * x + 1];
            const int b = row[4 * x + 2];
            const int a = row[4 * x + 3];
            const int d = std::abs(r - r0) + std::abs(g - g0) + std::abs(b - b0);
            if (a > 20 && d > 75) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
            const int hi = std::max({ r, g, b });
            const int lo = std::min({ r, g, b });
            if (hi - lo >= 36 && hi > 60) {
                sumR += static_cast<std::uint64_t>(r);
                sumG += static_cast<std::uint64_t>(g);
                sumB += static_cast<std::uint64_t>(b);
                ++n;
            }
        }
    }
    Analysis analysis;
    if (minX < maxX && minY < maxY) {
        analysis.content = QRectF(minX / s, minY / s, (maxX - minX + 1) / s, (maxY - minY + 1) / s);
    } else {
        analysis.content = QRectF(0, 0, image.width(), image.height());
    }
    if (n > 0) {
        const auto tint = [n](std::uint64_t sum) {
            return static_cast<double>(sum) / static_cast<double>(n) / 255 * 0.2 + 0.76;
        };
        analysis.color = ShotColor { tint(sumR), tint(sumG), tint(sumB), 1 };
    } else {
        analysis.color = ShotColor { 0.94, 0.94, 0.96, 1 };
    }
    return analysis;
}

std::expected<ShotColor, ShotError> edgeColor(const QImage& image)
{
    auto pixels = bitmap(image, 96);
    if (!pixels) {
        return std::unexpected(pixels.error());
    }
    struct Bucket {
        std::uint32_t count = 0;
        double r = 0;
        double g = 0;
        double b = 0;
    };
    // Keys hold four bits per channel; a fixed array keeps ties resolved the same way on
    // every run (lowest key wins).
    std::array<Bucket, 4096> buckets {};
    const int w = pixels->width();
    const int h = pixels->height();
    for (int y = 0; y < h; ++y) {
        const uchar* row = pixels->constScanLine(y);
        const bool borderRow = y < 2 || y >= h - 2;
        for (int x = 0; x < w; ++x) {
            if (!borderRow && x >= 2 && x < w - 2) {
                x = w - 3;
                continue;
            }
            const double alpha = row[4 * x + 3] / 255.0;
            if (alpha <= 0.05) {
                continue;
            }
            const double r = row[4 * x] / 255.0 / alpha;
            const double g = row[4 * x + 1] / 255.0 / alpha;
            const double b = row[4 * x + 2] / 255.0 / alpha;
            const auto level = [](double c) { return static_cast<int>(std::min(c, 1.0) * 15); };
            Bucket& bucket = buckets[static_cast<std::size_t>(level(r) * 256 + level(g) * 16 + level(b))];
            ++bucket.count;
            bucket.r += r;
            bucket.g += g;
            bucket.b += b;
        }
    }
    const Bucket* best = nullptr;
    for (const Bucket& bucket : buckets) {
        if (bucket.count > 0 && (best == nullptr || bucket.count > best->count)) {
            best = &bucket;
        }
    }
    if (best == nullptr) {
        return ShotColor { 1, 1, 1, 1 };
    }
    const double count = best->count;
    return ShotColor { std::min(best->r / count, 1.0), std::min(best->g / count, 1.0),
        std::min(best->b / count, 1.0), 1 };
}

std::expected<std::vector<ShotColor>, ShotError> palette(const QImage& image, int count)
{
    // Below one colour nothing is wanted; counting on the stop rule would return them all.
    if (count < 1) {
        return std::vector<ShotColor> {};
    }
    auto pixels = bitmap(image, 64);
    if (!pixels) {
        return std::unexpected(pixels.error());
    }
    struct Bucket {
        std::uint32_t count = 0;
        std::uint64_t r = 0;
        std::uint64_t g = 0;
        std::uint64_t b = 0;
        double score = 0;
    };
    std::array<Bucket, 512> buckets {};
    for (int y = 0; y < pixels->height(); ++y) {
        const uchar* row = pixels->constScanLine(y);
        for (int x = 0; x < pixels->width(); ++x) {
            const int r = row[4 * x];
            const int g = row[4 * x + 1];
            const int b = row[4 * x + 2];
            if (row[4 * x + 3] <= 200 || std::max({ r, g, b }) - std::min({ r, g, b }) <= 28) {
                continue;
            }
            Bucket& bucket = buckets[static_cast<std::size_t>((r / 32) * 64 + (g / 32) * 8 + b / 32)];
            ++bucket.count;
            bucket.r += static_cast<std::uint64_t>(r);
            bucket.g += static_cast<std::uint64_t>(g);
            bucket.b += static_cast<std::uint64_t>(b);
        }
    }
    std::vector<Bucket> ordered;
    for (Bucket& bucket : buckets) {
        if (bucket.count == 0) {
            continue;
        }
        const auto spread = static_cast<double>(
            std::max({ bucket.r, bucket.g, bucket.b }) - std::min({ bucket.r, bucket.g, bucket.b }));
        const double n = bucket.count;
        bucket.score = (0.25 + spread / n / 255) * n;
        ordered.push_back(bucket);
    }
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const Bucket& a, const Bucket& b) { return a.score > b.score; });
    std::vector<ShotColor> colors;
    for (const Bucket& bucket : ordered) {
        const double n = bucket.count;
        const ShotColor candidate { static_cast<double>(bucket.r) / n / 255,
            static_cast<double>(bucket.g) / n / 255, static_cast<double>(bucket.b) / n / 255, 1 };
        const bool distinct = std::ranges::none_of(colors, [&](const ShotColor& taken) {
            return std::abs(candidate.r - taken.r) + std::abs(candidate.g - taken.g)
                + std::abs(candidate.b - taken.b)
                <= 0.35;
        });
        if (distinct) {
            colors.push_back(candidate);
        }
        if (std::cmp_greater_equal(colors.size(), count)) {
            break;
        }
    }
    return colors;
}

QRectF balancedCrop(const ScreenshotDocument& snapshot, const Analysis& analysis, double pixelLimit)
{
    const QRectF base = snapshot.effectiveCrop();
    const double k = pixelToPointFactor(snapshot, pixelLimit);
    const QRectF grown = mapped(analysis.content, snapshot, k).adjusted(-24, -24, 24, 24);
    const QRectF clipped = grown.intersected(base);
    if (clipped.isEmpty()) {
        return base;
    }
    const double left = std::floor(clipped.left());
    const double top = std::floor(clipped.top());
    return QRectF(QPointF(left, top), QPointF(std::ceil(clipped.right()), std::ceil(clipped.bottom())));
}

void applyBalancedSpacing(ScreenshotDocument& document, const QRectF& crop)
{
    document.crop = crop;
    document.background.alignmentX = 0.5;
    document.background.alignmentY = 0.5;
}

void applySuggestedBackgroundColor(ScreenshotDocument& document, const Analysis& analysis)
{
    document.background.kind = ShotBackground::Kind::gradient;
    document.background.color = analysis.color;
    document.background.secondary
        = ShotColor { analysis.color.r * 0.88, analysis.color.g * 0.88, analysis.color.b * 0.88, 1 };
}

bool isSensitiveText(const QString& text)
{
    for (const QRegularExpression& pattern : sensitivePatterns()) {
        if (pattern.match(text).hasMatch()) {
            return true;
        }
    }
    return false;
}

std::expected<std::vector<RecognizedLine>, platform::TextRecognitionError> recognizeTextLines(
    const QImage& image, bool sensitiveOnly, platform::TextRecognizer& recognizer,
    const std::function<bool()>& isCancelled)
{
    const QImage pixels
        = image.format() == QImage::Format_RGBA8888 || image.format() == QImage::Format_RGBA8888_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_RGBA8888);
    platform::TextRecognitionImage input { pixels.width(), pixels.height(),
        static_cast<int>(pixels.bytesPerLine()), pixels.constBits() };
    auto recognized = recognizer.recognizeLines(input, isCancelled);
    if (!recognized) {
        return std::unexpected(recognized.error());
    }
    std::vector<RecognizedLine> lines;
    for (const platform::RecognizedTextLine& line : *recognized) {
        const QString text = QString::fromStdString(line.text);
        if (sensitiveOnly && !isSensitiveText(text)) {
            continue;
        }
        lines.push_back(RecognizedLine { text, QRectF(line.x, line.y, line.width, line.height) });
    }
    return lines;
}

double pixelToPointFactor(const ScreenshotDocument& snapshot, double pixelLimit)
{
    const QRectF base = snapshot.effectiveCrop();
    const double longest = std::max(base.width(), base.height());
    return longest / std::min(longest, pixelLimit);
}

std::vector<ShotObject> suggestedRedactions(
    const std::vector<RecognizedLine>& lines, const ScreenshotDocument& snapshot)
{
    const double k = pixelToPointFactor(snapshot, sensitiveTextPixelLimit);
    std::vector<ShotObject> suggestions;
    for (const RecognizedLine& line : lines) {
        ShotObject redaction;
        redaction.tool = ShotTool::redact;
        redaction.frame = mapped(line.rect, snapshot, k).adjusted(-3, -3, 3, 3);
        redaction.color = ShotColor { 0.95, 0.3, 0.27, 1 };
        redaction.lineWidth = 5;
        redaction.fontSize = 28;
        redaction.text = line.text;
        suggestions.push_back(std::move(redaction));
    }
    return suggestions;
}

std::vector<QRectF> textGuides(const std::vector<RecognizedLine>& lines, const ScreenshotDocument& snapshot)
{
    const double k = pixelToPointFactor(snapshot, textGuidePixelLimit);
    std::vector<QRectF> guides;
    for (const RecognizedLine& line : lines) {
        guides.push_back(mapped(line.rect, snapshot, k));
    }
    return guides;
}

std::unordered_map<base::Uuid, QPointF> alignmentOffsets(const ScreenshotDocument& document,
    const std::unordered_set<base::Uuid>& selectedIDs, const QString& mode)
{
    struct Item {
        base::Uuid id;
        QRectF frame;
    };
    std::vector<Item> items;
    for (const ShotObject& object : document.objects) {
        if (selectedIDs.contains(object.id) && !object.locked) {
            items.push_back({ object.id, object.frame.normalized() });
        }
    }
    for (const ShotImage& image : document.images) {
        if (selectedIDs.contains(image.id) && !image.locked) {
            items.push_back({ image.id, image.frame.normalized() });
        }
    }
    std::unordered_map<base::Uuid, QPointF> offsets;
    if (items.size() < 2) {
        return offsets;
    }
    QRectF united = items.front().frame;
    for (const Item& item : items) {
        united = QRectF(
            QPointF(std::min(united.left(), item.frame.left()), std::min(united.top(), item.frame.top())),
            QPointF(std::max(united.right(), item.frame.right()),
                std::max(united.bottom(), item.frame.bottom())));
    }
    const bool vertical = mode == QStringLiteral("vertical");
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        return vertical ? a.frame.top() < b.frame.top() : a.frame.left() < b.frame.left();
    });
    double total = 0;
    for (const Item& item : items) {
        total += vertical ? item.frame.height() : item.frame.width();
    }
    const double gap
        = ((vertical ? united.height() : united.width()) - total) / static_cast<double>(items.size() - 1);
    double running = vertical ? united.top() : united.left();
    for (const Item& item : items) {
        const QRectF& f = item.frame;
        double x = f.left();
        double y = f.top();
        if (mode == QStringLiteral("left")) {
            x = united.left();
        } else if (mode == QStringLiteral("center")) {
            x = united.center().x() - f.width() / 2;
        } else if (mode == QStringLiteral("right")) {
            x = united.right() - f.width();
        } else if (mode == QStringLiteral("top")) {
            y = united.top();
        } else if (mode == QStringLiteral("middle")) {
            y = united.center().y() - f.height() / 2;
        } else if (mode == QStringLiteral("bottom")) {
            y = united.bottom() - f.height();
        } else if (mode == QStringLiteral("horizontal")) {
            x = running;
            running += gap + f.width();
        } else if (vertical) {
            y = running;
            running += gap + f.height();
        }
        offsets[item.id] = QPointF(x - f.left(), y - f.top());
    }
    return offsets;
}

void applyAlignmentOffsets(
    ScreenshotDocument& document, const std::unordered_map<base::Uuid, QPointF>& offsets)
{
    for (ShotObject& object : document.objects) {
        if (auto found = offsets.find(object.id); found != offsets.end()) {
            object.frame.translate(found->second);
            for (QPointF& point : object.points) {
                point += found->second;
            }
        }
    }
    for (ShotImage& image : document.images) {
        if (auto found = offsets.find(image.id); found != offsets.end()) {
            image.frame.translate(found->second);
        }
    }
}

} // namespace quillarbor::ScreenshotImageAnalysis

namespace quillarbor {

void tileImageFrames(ScreenshotDocument& document)
{
    const auto count = static_cast<std::int64_t>(document.images.size());
    if (count == 0) {
        return;
    }
    const auto columns = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    const std::int64_t rows = (count + columns - 1) / columns;
    double cellWidth = 0;
    double cellHeight = 0;
    for (const ShotImage& image : document.images) {
        cellWidth = std::max(cellWidth, image.frame.width());
        cellHeight = std::max(cellHeight, image.frame.height());
    }
    constexpr double gap = 24;
    for (std::int64_t i = 0; i < count; ++i) {
        ShotImage& image = document.images[static_cast<std::size_t>(i)];
        const auto column = static_cast<double>(i % columns);
        const auto row = static_cast<double>(i / columns);
        image.frame.moveTo((cellWidth - image.frame.width()) / 2 + (cellWidth + gap) * column,
            (cellHeight - image.frame.height()) / 2 + (cellHeight + gap) * row);
    }
    document.canvasSize = QSizeF((cellWidth + gap) * static_cast<double>(columns) - gap,
        (cellHeight + gap) * static_cast<double>(rows) - gap);
    document.crop.reset();
}

} // namespace quillarbor
