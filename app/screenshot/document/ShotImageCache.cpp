#include "app/screenshot/document/ShotImageCache.h"

#include "app/screenshot/document/ShotPixelMemory_p.h"
#include "app/screenshot/document/ShotVips_p.h"

#include <QColorSpace>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace quillarbor {

ShotImageCache::ShotImageCache(std::size_t countLimit, std::size_t costLimit)
    : countLimit_(countLimit), costLimit_(costLimit)
{ }

ShotImageCache& ShotImageCache::shared()
{
    static ShotImageCache cache(24, 100'663'296);
    return cache;
}

std::optional<QImage> ShotImageCache::value(const std::string& key)
{
    std::lock_guard lock(mutex_);
    auto found = index_.find(key);
    if (found == index_.end()) {
        return std::nullopt;
    }
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->image;
}

void ShotImageCache::insert(const std::string& key, const QImage& image)
{
    const auto cost
        = static_cast<std::size_t>(image.bytesPerLine()) * static_cast<std::size_t>(image.height());
    std::lock_guard lock(mutex_);
    if (auto found = index_.find(key); found != index_.end()) {
        totalCost_ -= found->second->cost;
        entries_.erase(found->second);
        index_.erase(found);
    }
    if (cost > costLimit_) {
        return;
    }
    entries_.push_front(Entry { key, image, cost });
    index_[key] = entries_.begin();
    totalCost_ += cost;
    while (entries_.size() > countLimit_ || totalCost_ > costLimit_) {
        totalCost_ -= entries_.back().cost;
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

void ShotImageCache::removeLargerThan(std::size_t cost)
{
    std::lock_guard lock(mutex_);
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (entry->cost <= cost) {
            ++entry;
            continue;
        }
        totalCost_ -= entry->cost;
        index_.erase(entry->key);
        entry = entries_.erase(entry);
    }
}

std::size_t ShotImageCache::count() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

namespace {

// The cache's key of a file decoded at a size: its path, the size and when it was last written.
std::string thumbnailKey(
    const QByteArray& encodedPath, const struct stat* info, std::optional<int> maxPixelSize)
{
    double modified = 0;
    if (info != nullptr) {
        modified
            = static_cast<double>(info->st_mtim.tv_sec) + static_cast<double>(info->st_mtim.tv_nsec) / 1e9;
    }
    return encodedPath.toStdString() + "|" + std::to_string(maxPixelSize.value_or(0)) + "|"
        + shot::shortestText(modified);
}

} // namespace

namespace {

using Decoded = std::expected<QImage, ShotError>;

// The decodes under way, by cache key. An opened picture is rendered for the editor and for
// its drag file at once: both missed the cache and decoded the same 5K file side by side, two
// 59 MB bitmaps and twice the time on a core. The second now waits for the first's.
struct DecodesUnderWay {
    std::mutex mutex;
    std::map<std::string, std::shared_future<Decoded>> byKey;
};

DecodesUnderWay& decodesUnderWay()
{
    // Never destroyed: workers may still decode at exit.
    static auto* decodes = new DecodesUnderWay;
    return *decodes;
}

} // namespace

std::expected<QImage, ShotError> loadScreenshotThumbnail(const QString& path, std::optional<int> maxPixelSize)
{
    const QByteArray encodedPath = path.toUtf8();
    struct stat info { };
    const bool statted = ::stat(encodedPath.constData(), &info) == 0;
    const std::string key = thumbnailKey(encodedPath, statted ? &info : nullptr, maxPixelSize);
    if (std::optional<QImage> cached = ShotImageCache::shared().value(key)) {
        return *cached;
    }
    // Only regular files: opening a FIFO would block the render for good.
    if (!statted || !S_ISREG(info.st_mode)) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    DecodesUnderWay& decodes = decodesUnderWay();
    std::promise<Decoded> promise;
    {
        std::unique_lock lock(decodes.mutex);
        if (auto found = decodes.byKey.find(key); found != decodes.byKey.end()) {
            std::shared_future<Decoded> underWay = found->second;
            lock.unlock();
            return underWay.get();
        }
        // Cached by a decode that ended after the look above.
        if (std::optional<QImage> cached = ShotImageCache::shared().value(key)) {
            return *cached;
        }
        decodes.byKey.emplace(key, promise.get_future().share());
    }
    // Gone however the decode ends: a later call for the key decodes anew.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> underWay(
        &key, [](const std::string* done) {
            DecodesUnderWay& all = decodesUnderWay();
            std::lock_guard lock(all.mutex);
            all.byKey.erase(*done);
        });
    Decoded image = shot::decodeThumbnail(encodedPath.toStdString(), maxPixelSize);
    if (image) {
        ShotImageCache::shared().insert(key, *image);
    }
    promise.set_value(image);
    return image;
}

std::expected<QSize, ShotError> readScreenshotImageSize(const QString& path)
{
    const QByteArray encodedPath = path.toUtf8();
    struct stat info { };
    const bool statted = ::stat(encodedPath.constData(), &info) == 0;
    if (statted) {
        if (std::optional<QImage> cached
            = ShotImageCache::shared().value(thumbnailKey(encodedPath, &info, std::nullopt))) {
            return cached->size();
        }
    }
    if (!statted || !S_ISREG(info.st_mode)) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    return shot::readUprightSize(encodedPath.toStdString());
}

std::expected<QImage, ShotError> loadScreenshotDisplayImage(const QString& path, int maxPixelSize)
{
    const QByteArray encodedPath = path.toUtf8();
    struct stat info { };
    const bool statted = ::stat(encodedPath.constData(), &info) == 0;
    const struct stat* found = statted ? &info : nullptr;
    const std::string key = thumbnailKey(encodedPath, found, maxPixelSize) + "|display";
    ShotImageCache& cache = ShotImageCache::shared();
    if (std::optional<QImage> cached = cache.value(key)) {
        return *cached;
    }
    std::optional<QImage> full
        = statted ? cache.value(thumbnailKey(encodedPath, found, std::nullopt)) : std::nullopt;
    if (!full || maxPixelSize <= 0) {
        return loadScreenshotThumbnail(path, maxPixelSize);
    }
    const int longest = std::max(full->width(), full->height());
    if (longest <= maxPixelSize) {
        return *full;
    }
    const double ratio = static_cast<double>(maxPixelSize) / longest;
    const QSize size(std::max(1, static_cast<int>(std::lround(full->width() * ratio))),
        std::max(1, static_cast<int>(std::lround(full->height() * ratio))));
    QImage scaled = full->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (scaled.isNull()) {
        return loadScreenshotThumbnail(path, maxPixelSize);
    }
    scaled.setDotsPerMeterX(full->dotsPerMeterX());
    scaled.setDotsPerMeterY(full->dotsPerMeterY());
    cache.insert(key, scaled);
    return scaled;
}

namespace {

// The picture in the decoder's format. A screen's worth of pixels is copied into the
// renderer's pooled memory: a fresh mapping of that size costs more in page faults than the
// copy itself, and this copy is made beside a capture's way to its tile.
QImage decoderFormCopy(const QImage& image)
{
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) {
        return image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    }
    QImage copy = shot::allocateImage(image.width(), image.height(), QImage::Format_RGBA8888_Premultiplied);
    if (copy.isNull()) {
        return image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    }
    // 0xAARRGGBB words become the bytes R, G, B, A; premultiplied stays premultiplied.
    const std::uint32_t opaque = format == QImage::Format_RGB32 ? 0xff000000U : 0U;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        auto* out = reinterpret_cast<uchar*>(copy.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = in[x] | opaque;
            out[4 * x] = static_cast<uchar>(pixel >> 16);
            out[4 * x + 1] = static_cast<uchar>(pixel >> 8);
            out[4 * x + 2] = static_cast<uchar>(pixel);
            out[4 * x + 3] = static_cast<uchar>(pixel >> 24);
        }
    }
    copy.setDotsPerMeterX(image.dotsPerMeterX());
    copy.setDotsPerMeterY(image.dotsPerMeterY());
    copy.setColorSpace(image.colorSpace());
    return copy;
}

} // namespace

void keepScreenshotImage(const QString& path, const QImage& image)
{
    const QByteArray encodedPath = path.toUtf8();
    struct stat info { };
    if (image.isNull() || ::stat(encodedPath.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    // As the decoder gives it; a screen grab's unused fourth byte becomes opaque on the way.
    ShotImageCache::shared().insert(thumbnailKey(encodedPath, &info, std::nullopt), decoderFormCopy(image));
}

std::expected<QImage, ShotError> makeRenderContext(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0)) {
        return std::unexpected(ShotError::tooLarge);
    }
    const double pixelWidth = std::ceil(width);
    const double pixelHeight = std::ceil(height);
    if (pixelWidth * pixelHeight > shotMaximumPixelCount || pixelWidth > 1e9 || pixelHeight > 1e9) {
        return std::unexpected(ShotError::tooLarge);
    }
    QImage image = shot::allocateImage(
        static_cast<int>(pixelWidth), static_cast<int>(pixelHeight), QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) {
        return std::unexpected(ShotError::renderFailed);
    }
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
}

} // namespace quillarbor
