#pragma once

#include "app/screenshot/document/ShotError.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace quillarbor {

// A thread-safe least-recently-used cache of decoded images, bounded by count and by bytes
// (bytes per row × height). An image larger than the byte limit alone is not kept.
class ShotImageCache {
public:
    ShotImageCache(std::size_t countLimit, std::size_t costLimit);

    // The process-wide cache of loadScreenshotThumbnail: 24 images, 96 MiB.
    static ShotImageCache& shared();

    std::optional<QImage> value(const std::string& key);
    void insert(const std::string& key, const QImage& image);
    // Drops every image of more than `cost` bytes (full-size decodes), keeping the small ones.
    void removeLargerThan(std::size_t cost);
    std::size_t count() const;

private:
    struct Entry {
        std::string key;
        QImage image;
        std::size_t cost;
    };

    mutable std::mutex mutex_;
    std::size_t countLimit_;
    std::size_t costLimit_;
    std::size_t totalCost_ = 0;
    std::list<Entry> entries_; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

// Above this many pixels an image or a bitmap is refused as too large, before any decoding.
inline constexpr double shotMaximumPixelCount = 160'000'000;

// Decodes an image file upright, in sRGB, premultiplied RGBA, with its longer side at most
// `maxPixelSize` (never enlarged; absent means full size), and keeps it in the shared cache
// under the path, the size and the file's modification time. `imageUnavailable` for a
// missing, unreadable or non-image file (a FIFO or device is refused unread), `tooLarge`
// when the header states more than 160,000,000 pixels (nothing is decoded then).
std::expected<QImage, ShotError> loadScreenshotThumbnail(
    const QString& path, std::optional<int> maxPixelSize);

// The size of loadScreenshotThumbnail(path, std::nullopt), upright, from the cache or the
// file's header: a 150-megapixel picture is not decoded to be placed. Fails as that would.
std::expected<QSize, ShotError> readScreenshotImageSize(const QString& path);

// The image for a picture only looked at on screen, at most `maxPixelSize` on its longer side:
// scaled from the full-size decode when the cache holds one (a 5K PNG takes far longer to
// decode again than to scale), else as loadScreenshotThumbnail decodes it. Its pixels may
// differ slightly from that decode, so a finished image never uses it.
std::expected<QImage, ShotError> loadScreenshotDisplayImage(const QString& path, int maxPixelSize);

// Keeps a picture already in memory, the one just written as the image file `path`, where
// `loadScreenshotThumbnail(path, std::nullopt)` finds it: a capture's first render (its first
// drag, upload or export) then starts at once instead of decoding the file it came from again.
// The picture is kept in the decoder's form; a later change to the file is decoded anew.
void keepScreenshotImage(const QString& path, const QImage& image);

// A transparent RGBA (premultiplied) bitmap of ceil(width) × ceil(height) pixels at 72 dpi,
// so text set in points draws at one point per pixel. `tooLarge` for a side that is not
// finite and positive, or more than 160,000,000 pixels; `renderFailed` when it cannot be
// allocated.
std::expected<QImage, ShotError> makeRenderContext(double width, double height);

} // namespace quillarbor
