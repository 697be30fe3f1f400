#pragma once

#include "app/screenshot/document/ShotError.h"

#include <QImage>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <vector>

namespace quillarbor {

// One kept section of a scrolling capture: a whole frame stored as a PNG in the session's
// folder, and the part of it that belongs to the result. Across the scroll axis `sourceRect`
// spans the whole frame; registration narrows it along the axis.
struct ScrollImageStrip {
    std::filesystem::path url;
    std::int64_t sourceWidth = 0;
    std::int64_t sourceHeight = 0;
    // In the stored image's pixels, origin top left.
    QRectF sourceRect;
    // The stored image area-averaged down to what the preview needed when the strip was made,
    // so that previews never decode the files; null when the preview drew it at full size.
    // The result only grows, so a later preview needs at most this much.
    QImage reduced;
    // The part of the stored image that this strip's `sourceRect` can ever cover (as placed,
    // with the seam slider's reach), kept in memory so that finishing copies it instead of
    // decoding the file; `keptRect` is where it lies in the stored image. Null: the file only.
    QImage kept;
    QRect keptRect;

    // The same section of the same file; the small copy follows from the file.
    friend bool operator==(const ScrollImageStrip& a, const ScrollImageStrip& b)
    {
        return a.url == b.url && a.sourceWidth == b.sourceWidth && a.sourceHeight == b.sourceHeight
            && a.sourceRect == b.sourceRect;
    }
};

// A half-open range of pixels across the scroll axis: the columns (or rows) that scroll.
struct ScrollCrossRange {
    int lower = 0;
    int upper = 0;

    friend bool operator==(const ScrollCrossRange&, const ScrollCrossRange&) = default;
};

// The longer side of the live preview.
inline constexpr int scrollPreviewSize = 1600;

// The scale of the preview of a result `length` long and `cross` wide: below 1 only when the
// result is larger than the preview.
double scrollPreviewScale(double length, double cross);

// Stores `image` as a new PNG in `folder` and returns its strip, the whole image, with a copy
// reduced to `reducedScale` when that is below 1 and the part `keep` of it kept as it is. The
// folder
// must exist and is never created here: once the session has removed it (cancelled or
// finished), a write still under way fails instead of leaving a file behind. The bytes go to
// a temporary name first and are renamed, so the folder never holds half a strip.
// `renderFailed` when the image cannot be encoded, `interrupted` when it cannot be written.
// Any thread.
std::expected<ScrollImageStrip, ShotError> writeStrip(
    const QImage& image, const std::filesystem::path& folder, double reducedScale = 1, QRect keep = {});

// The strips drawn one after another along the scroll axis (downwards, or to the right when
// `horizontal`), each cut to `contentCrossRange` when given. With `maxPixelSize` the result's
// longer side is at most that (never enlarged) and each strip comes from its reduced copy when
// that is large enough, else from its file; each piece is area-averaged to its place, so the
// result is close to the full result scaled down. At full size the files are decoded on
// several threads straight into the result. Any thread; `stop` is checked before each strip.
// `imageUnavailable` for no strips or a strip file that cannot be read, `tooLarge` for a
// result or strip over the pixel limit, `renderFailed` for a `sourceRect` outside its image,
// `interrupted` when stopped.
std::expected<QImage, ShotError> renderStrips(const std::vector<ScrollImageStrip>& strips, bool horizontal,
    std::optional<int> maxPixelSize, std::optional<ScrollCrossRange> contentCrossRange,
    std::stop_token stop = {});

} // namespace quillarbor
