#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "platform/TextRecognizer.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <expected>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quillarbor {

// Stateless text analysis of rendered documents. The editor state renders a snapshot, runs
// these away from the main thread and applies the result only while the document's revision
// is still the snapshot's.
namespace ScreenshotImageAnalysis {

// A recognised line: its text and its box in pixels of the analysed image (top-left origin).
struct RecognizedLine {
    QString text;
    QRectF rect;
};

// Pixel limits of the renders the two editor operations analyse.
inline constexpr double sensitiveTextPixelLimit = 6000;
inline constexpr double textGuidePixelLimit = 4000;

// The lines of the image in the recogniser's order; with `sensitiveOnly` only those whose
// text holds an e-mail address, an IPv4 address, an access token or a phone number.
std::expected<std::vector<RecognizedLine>, platform::TextRecognitionError> recognizeTextLines(
    const QImage& image, bool sensitiveOnly, platform::TextRecognizer& recognizer,
    const std::function<bool()>& isCancelled = {});

// Whether a line's text holds one of the four sensitive values (searched, case-insensitive).
bool isSensitiveText(const QString& text);

// Factor from pixels of a render limited to `pixelLimit` back to document points.
double pixelToPointFactor(const ScreenshotDocument& snapshot, double pixelLimit);

// One redaction suggestion per line, grown by 3 points on every side. The line's text is
// kept in memory for the review only; the editor stores suggestions with empty text.
std::vector<ShotObject> suggestedRedactions(
    const std::vector<RecognizedLine>& lines, const ScreenshotDocument& snapshot);

// The line boxes in document coordinates, for snapping highlighter strokes.
std::vector<QRectF> textGuides(const std::vector<RecognizedLine>& lines, const ScreenshotDocument& snapshot);

// The offset each movable selected element gets from aligning to `mode` ("left", "center",
// "right", "top", "middle", "bottom") or distributing ("horizontal", "vertical"): unlocked
// annotations first, then unlocked images, by `frame`. Empty with fewer than two elements;
// every offset zero for an unknown mode.
std::unordered_map<base::Uuid, QPointF> alignmentOffsets(const ScreenshotDocument& document,
    const std::unordered_set<base::Uuid>& selectedIDs, const QString& mode);

// The edit that moves the elements: frames and annotation points by their offsets.
void applyAlignmentOffsets(
    ScreenshotDocument& document, const std::unordered_map<base::Uuid, QPointF>& offsets);

} // namespace ScreenshotImageAnalysis

// Lays all images out in a grid of equal cells 24 points apart, each centred in its cell, and
// fits the canvas to the grid, removing the crop. A document without images is left as it is.
void tileImageFrames(ScreenshotDocument& document);

} // namespace quillarbor
