#include "app/screenshot/document/ScreenshotImageAnalysis.h"

#include <QRegularExpression>

#include <algorithm>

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

} // namespace quillarbor::ScreenshotImageAnalysis
