#include "app/screenshot/document/ScreenshotImageAnalysis.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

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

} // namespace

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
