#include "app/screenshot/editor/EditorDocumentCommands.h"

#include "app/screenshot/document/ScreenshotImageAnalysis.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace quillarbor {

namespace {

// A decimal integer: an optional sign, then ASCII digits only, within 64 bits.
std::optional<std::int64_t> counterValue(const QString& text)
{
    const std::string digits = text.toStdString();
    const std::size_t signs = digits.starts_with('+') || digits.starts_with('-') ? 1 : 0;
    const auto first = digits.begin() + static_cast<std::ptrdiff_t>(signs);
    if (first == digits.end()
        || !std::all_of(first, digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // from_chars takes a minus sign but no plus sign.
    const char* begin = digits.data() + (digits[0] == '+' ? 1 : 0);
    const char* end = digits.data() + digits.size();
    std::int64_t value = 0;
    auto [stop, failure] = std::from_chars(begin, end, value);
    if (failure != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void EditorDocumentCommands::rotateRight()
{
    commit_([](ScreenshotDocument& document) { document.quarterTurns = (document.quarterTurns + 1) % 4; });
}

void EditorDocumentCommands::flipHorizontally()
{
    commit_([](ScreenshotDocument& document) { document.flipHorizontal = !document.flipHorizontal; });
}

void EditorDocumentCommands::flipVertically()
{
    commit_([](ScreenshotDocument& document) { document.flipVertical = !document.flipVertical; });
}

void EditorDocumentCommands::resetCrop()
{
    commit_([](ScreenshotDocument& document) { document.crop.reset(); });
}

void EditorDocumentCommands::applyCrop(const QRectF& rect)
{
    commit_([rect](ScreenshotDocument& document) {
        if (rect == QRectF(QPointF(0, 0), document.canvasSize)) {
            document.crop.reset();
        } else {
            document.crop = rect;
        }
    });
}

void EditorDocumentCommands::setRecognizedText(const QString& text)
{
    commit_([text](ScreenshotDocument& document) { document.ocrText = text; });
}

std::int64_t EditorDocumentCommands::nextCounterNumber() const
{
    std::optional<std::int64_t> largest;
    for (const ShotObject& object : document_.objects) {
        if (object.tool != ShotTool::counter) {
            continue;
        }
        if (auto value = counterValue(object.text); value && (!largest || *value > *largest)) {
            largest = value;
        }
    }
    if (!largest) {
        return 1;
    }
    return *largest == std::numeric_limits<std::int64_t>::max() ? *largest : *largest + 1;
}

EditorDocumentCommands::Selection EditorDocumentCommands::insertImages(std::vector<ShotImage> images)
{
    if (images.empty()) {
        return {};
    }
    double x = document_.canvasSize.width() + imageSpacing;
    double height = document_.canvasSize.height();
    Selection inserted;
    for (ShotImage& image : images) {
        image.frame.moveTo(x, 0);
        x += image.frame.width() + imageSpacing;
        height = std::max(height, image.frame.height());
        inserted.insert(image.id);
    }
    const auto revision = document_.revision;
    commit_([&images, x, height](ScreenshotDocument& document) {
        document.images.insert(document.images.end(), images.begin(), images.end());
        document.canvasSize = QSizeF(x - imageSpacing, height);
    });
    if (document_.revision == revision) {
        return {};
    }
    return inserted;
}

void EditorDocumentCommands::tileImages()
{
    if (document_.images.empty()) {
        return;
    }
    commit_([](ScreenshotDocument& document) { tileImageFrames(document); });
}

// Top edges on y = 0 in a row, left edges on x = 0 in a column; the length along the line is
// at least 1 point, the other side the largest image's.
void EditorDocumentCommands::arrangeImagesInLine(bool horizontal)
{
    if (document_.images.empty()) {
        return;
    }
    commit_([horizontal](ScreenshotDocument& document) {
        double along = 0;
        double across = 0;
        for (ShotImage& image : document.images) {
            const QSizeF size = image.frame.size();
            image.frame.moveTopLeft(horizontal ? QPointF(along, 0) : QPointF(0, along));
            along += (horizontal ? size.width() : size.height()) + imageSpacing;
            across = std::max(across, horizontal ? size.height() : size.width());
        }
        const double length = std::max(along - imageSpacing, 1.0);
        document.canvasSize = horizontal ? QSizeF(length, across) : QSizeF(across, length);
        document.crop.reset();
    });
}

void EditorDocumentCommands::align(const QString& mode, const Selection& ids)
{
    const auto offsets = ScreenshotImageAnalysis::alignmentOffsets(document_, ids, mode);
    if (offsets.empty()) {
        return;
    }
    commit_([&offsets](ScreenshotDocument& document) {
        ScreenshotImageAnalysis::applyAlignmentOffsets(document, offsets);
    });
}

void EditorDocumentCommands::applySuggestedRedactions(const std::vector<ShotObject>& suggestions)
{
    commit_([&suggestions](ScreenshotDocument& document) {
        for (ShotObject redaction : suggestions) {
            // The line a redaction hides is what it hides: it never enters the document.
            redaction.text.clear();
            document.objects.push_back(std::move(redaction));
        }
    });
}

void EditorDocumentCommands::addObject(const ShotObject& object)
{
    commit_([&object](ScreenshotDocument& document) { document.objects.push_back(object); });
}

} // namespace quillarbor
