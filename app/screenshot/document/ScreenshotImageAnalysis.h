#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotError.h"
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

// Stateless text and pixel analysis of rendered documents. The editor state renders a snapshot, runs
// these away from the main thread and applies the result only while the document's revision
// is still the snapshot's.
namespace ScreenshotImageAnalysis {

// Where the content of an image lies (pixels of the analysed image, top-left origin) and a
// light tint after its vivid pixels.
struct Analysis {
    QRectF content;
    ShotColor color;
};

// Longest sides of the renders the editor analyses: balancing, the suggested colour, the
// automatic inset colour and the screenshot palette.
inline constexpr int balanceSpacingPixelLimit = 1600;
inline constexpr int suggestedColorPixelLimit = 1000;
inline constexpr int insetColorPixelLimit = 600;
inline constexpr int screenshotPalettePixelLimit = 400;
inline constexpr int screenshotPaletteCount = 4;

// The image scaled down (never up) so its longer side is at most `maxPixel`, drawn into a
// premultiplied RGBA render context (row 0 on top) with smooth scaling. `renderFailed` for an
// empty image.
std::expected<QImage, ShotError> bitmap(const QImage& image, int maxPixel);

// Content is every pixel with alpha above 20 that differs from the top-left pixel by more
// than 75 in summed channel distance; an image without content, or with content one pixel
// wide or high, gives the whole image.
std::expected<Analysis, ShotError> analyze(const QImage& image);

// The dominant colour of the image's two-pixel border, un-premultiplied; white when the
// border is (nearly) transparent.
std::expected<ShotColor, ShotError> edgeColor(const QImage& image);

// Up to `count` distinct vivid colours, most prominent first; nothing when `count` is below 1
// or no opaque pixel is vivid.
std::expected<std::vector<ShotColor>, ShotError> palette(const QImage& image, int count);

// The crop that "Balance Spacing" applies: the content found in a render limited to
// `pixelLimit`, mapped back to points, grown by 24 points, kept inside the content area and
// made integral.
QRectF balancedCrop(const ScreenshotDocument& snapshot, const Analysis& analysis,
    double pixelLimit = balanceSpacingPixelLimit);

// The edit "Balance Spacing" makes: the crop and a centred background.
void applyBalancedSpacing(ScreenshotDocument& document, const QRectF& crop);

// The edit "Suggest Background Color" makes: a gradient from the tint to a darker shade.
void applySuggestedBackgroundColor(ScreenshotDocument& document, const Analysis& analysis);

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
