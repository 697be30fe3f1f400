#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotError.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <expected>
#include <optional>
#include <stop_token>

class QPainter;

namespace quillarbor {

class ShotMaterials;

struct ShotRenderOptions {
    // Resolves placed images and image backdrops; without it a document with images fails
    // with `imageUnavailable`.
    const ShotMaterials* materials = nullptr;
    // Checked before each placed image and each annotation.
    std::stop_token stopToken;
    // The render is only looked at on screen: a reduced one may take its placed images from a
    // scaled copy of a full-size decode in memory (loadScreenshotDisplayImage).
    bool forDisplay = false;
    // With a `snapshot`, the content as drawn before the annotation at `snapshotBefore` (the
    // placed images and the annotations below it) is put there too: the editor's base and
    // its content in one pass over the document. Only renders without background take one.
    std::size_t snapshotBefore = 0;
    QImage* snapshot = nullptr;
};

// Why a render produced no image: a ShotError, or the caller's cancellation.
struct ShotRenderFailure {
    ShotError error = ShotError::renderFailed;
    bool cancelled = false;
};

// What one render may take. Every bitmap is within the pixel limit, but a document may still
// ask for many of them or filter the same pixels thousands of times: past either budget the
// render is refused with `tooLarge` before anything is drawn, instead of holding gigabytes or
// working for hours.
struct ShotRenderBudget {
    // Bytes of pixels held at once: the content, the framed output and its turned copy, the
    // largest placed image decoded, and the working copies of the largest filter.
    double bytes = 2.0 * 1024 * 1024 * 1024;
    // Multiply-adds of all blur and pixelate passes together: a blur costs its pixels times
    // the taps of its kernel in both directions, a pixelate one per pixel.
    double filterWork = 1.2e11;
};
inline constexpr ShotRenderBudget shotRenderBudget {};

// What a render of `document` at these arguments would take, in the units of the budget.
ShotRenderBudget estimateRenderCost(
    const ScreenshotDocument& document, std::optional<int> maxPixelSize, bool withBackground);

// Flattens a document into one premultiplied RGBA image: its images and annotations inside
// the content rectangle and, with `withBackground`, the frame around them with shadow,
// border, outer rounding, rotation and flips. `maxPixelSize` bounds the longer side (never
// enlarged). Validates first; refuses with `tooLarge` what exceeds shotRenderBudget. Runs on
// any thread.
std::expected<QImage, ShotRenderFailure> renderScreenshotDocument(const ScreenshotDocument& document,
    std::optional<int> maxPixelSize, bool withBackground, const ShotRenderOptions& options = {});

// Whether the full-size content of `document` (its render without background) is its finished
// image pixel for pixel: no frame, quarter turn or flip, and a crop of whole pixels.
bool contentIsFinishedImage(const ScreenshotDocument& document);

// Gives back the memory kept for the next render's large images, for a time when no render
// is near (the last editor closed), and from then on gives back each large image's memory as
// it is let go (a closed editor's pictures are often let go after its close), until
// keepRenderMemory(). Any thread.
void releaseIdleRenderMemory();
// A render is near again (an editor opened): large images let go are kept for the next one.
void keepRenderMemory();

// The background alone, clipped to the outer rounded rectangle; nothing for a transparent one.
void drawDocumentBackground(const ScreenshotDocument& document, QPainter& painter,
    std::optional<int> maxPixelSize, const ShotMaterials* materials);

// The content's shadow and the output pixels it covers; nothing when the document casts none.
// A wide blur is worked out at a reduced size, so `image` may be smaller than `area` and is
// then drawn stretched (smoothly) over it. Output pixels inside `hidden` (covered by opaque
// content) may be left out of the image, which saves most of the blur.
struct ShotContentShadow {
    QImage image;
    QRect area;
};
std::expected<std::optional<ShotContentShadow>, ShotError> renderContentShadow(
    const ScreenshotDocument& document, const QImage& content, const QRect& hidden = {});

// PNG, JPEG, HEIC, WebP or TIFF by MIME type, Q = round(100 × quality) where lossy;
// `unsupported` for any other type, `renderFailed` when the encoder fails.
std::expected<QByteArray, ShotError> encodeScreenshotImage(
    const QImage& image, const QString& mimeType, double quality);

// JPEG with every pixel laid over opaque white on the way, as an exported file shows
// transparency, Q = round(100 × quality): the same picture as flattening onto white first,
// without a flattened copy. `renderFailed` when the encoder fails.
std::expected<QByteArray, ShotError> encodeScreenshotJpegOnWhite(const QImage& image, double quality);

} // namespace quillarbor
