#include "app/history/AssetStore.h"

#include "base/Files.h"
#include "base/ImageAnalysis.h"
#include "base/Sha256.h"
#include "base/TypeIdentifiers.h"

#include <mutex>
#include <set>
#include <system_error>

namespace quillarbor {

namespace fs = std::filesystem;

struct AssetStore::Shared {
    std::mutex mutex;
    // Files handed to an entry that the history has not seen yet.
    std::set<fs::path> handedOut;
    std::optional<base::ImageAnalysisWorker> worker;
};

namespace {

ImageMetadata metadataOf(const base::ImageProperties& properties, std::string_view uti, bool isOriginalFile)
{
    ImageMetadata metadata;
    metadata.pixelWidth = properties.pixelWidth;
    metadata.pixelHeight = properties.pixelHeight;
    metadata.pixelHash = properties.pixelHash;
    metadata.bitsPerComponent = properties.bitsPerComponent;
    metadata.hasAlpha = properties.hasAlpha;
    metadata.colorModel = properties.colorModel;
    metadata.profileName = properties.profileName;
    metadata.orientation = properties.orientation;
    metadata.frameCount = properties.frameCount;
    metadata.originalUTI = std::string(uti);
    metadata.isOriginalFile = isOriginalFile;
    // Read straight from the stored bytes: nothing was converted on the way.
    metadata.isBitExact = true;
    return metadata;
}

// A thumbnail is no saving when it takes more bytes than its original: a reduced screen capture
// has more shades than the capture and compresses worse. When the original (found by the SHA-256
// that names the thumbnail) is itself a PNG small enough to be shown in a thumbnail's place, its
// bytes take the thumbnail's. A thumbnail that is written anew replaces the file atomically.
void keepNoLargerThanOriginal(const fs::path& originals, const fs::path& thumbnail, std::string_view name)
{
    constexpr std::int64_t shownInPlaceSide = 2 * base::defaultThumbnailMaxPixelSize;
    if (name.size() < 2) {
        return;
    }
    std::error_code error;
    const std::uintmax_t thumbnailBytes = fs::file_size(thumbnail, error);
    if (error) {
        return;
    }
    for (const fs::directory_entry& file : fs::directory_iterator(originals / name.substr(0, 2), error)) {
        if (file.path().stem() != name) {
            continue;
        }
        const std::uintmax_t originalBytes = file.file_size(error);
        if (error || originalBytes >= thumbnailBytes) {
            return;
        }
        base::Result<std::string> bytes = base::readFileBounded(file.path(), originalBytes);
        if (!bytes || !bytes->starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) {
            return;
        }
        const std::optional<base::ImageProperties> properties = base::readImageProperties(*bytes);
        if (properties && properties->pixelWidth <= shownInPlaceSide
            && properties->pixelHeight <= shownInPlaceSide) {
            (void)base::atomicWrite(thumbnail, *bytes);
        }
        return;
    }
}

} // namespace

AssetStore::AssetStore(const fs::path& baseFolder)
    : root_(baseFolder / "Assets"), originals_(root_ / "originals"), thumbnails_(root_ / "Thumbnails"),
      shared_(std::make_shared<Shared>())
{ }

// Marked before the file is looked at, so a removal either comes first (and the file is
// written again) or skips it. The slow writes themselves need no lock.
void AssetStore::handOut(const fs::path& file) const
{
    std::lock_guard lock(shared_->mutex);
    shared_->handedOut.insert(file.lexically_normal());
}

void AssetStore::settle(const std::vector<fs::path>& files) const
{
    std::lock_guard lock(shared_->mutex);
    for (const fs::path& file : files) {
        shared_->handedOut.erase(file.lexically_normal());
    }
}

void AssetStore::removeFiles(const std::vector<fs::path>& files) const
{
    auto isInside = [](const fs::path& file, const fs::path& folder) {
        fs::path relative = file.lexically_relative(folder);
        return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
    };
    std::error_code error;
    const fs::path originals = fs::absolute(originals_, error).lexically_normal();
    const fs::path thumbnails = fs::absolute(thumbnails_, error).lexically_normal();
    std::lock_guard lock(shared_->mutex);
    for (const fs::path& given : files) {
        fs::path file = given.lexically_normal();
        if (!file.is_absolute() || shared_->handedOut.contains(file)
            || !(isInside(file, originals) || isInside(file, thumbnails))) {
            continue;
        }
        // A link planted in our folders must not take a file elsewhere with it.
        if (fs::is_symlink(file.parent_path(), error)) {
            continue;
        }
        fs::remove(file, error);
    }
}

base::Result<AssetStore> AssetStore::create(const fs::path& baseFolder)
{
    AssetStore store(baseFolder);
    if (auto created = base::createDirectories(store.originals_); !created) {
        return std::unexpected(created.error());
    }
    if (auto created = base::createDirectories(store.thumbnails_); !created) {
        return std::unexpected(created.error());
    }
    return store;
}

std::string_view AssetStore::fileExtension(std::string_view uti)
{
    return base::assetFileExtension(uti);
}

base::Result<StoredAsset> AssetStore::store(std::string_view bytes, std::string_view uti) const
{
    std::string sha256 = base::sha256HexString(bytes);
    fs::path folder = originals_ / sha256.substr(0, 2);
    if (auto created = base::createDirectories(folder); !created) {
        return std::unexpected(created.error());
    }
    fs::path file = folder / (sha256 + "." + std::string(fileExtension(uti)));
    handOut(file);
    std::error_code error;
    if (!fs::exists(file, error)) {
        if (auto written = base::atomicWrite(file, bytes); !written) {
            return std::unexpected(written.error());
        }
    }
    return StoredAsset { file, sha256, static_cast<std::int64_t>(bytes.size()) };
}

std::optional<fs::path> AssetStore::keptOrWrittenThumbnail(
    std::string_view name, const std::function<bool(const fs::path&)>& write) const
{
    fs::path file = thumbnails_ / (std::string(name) + ".png");
    handOut(file);
    std::error_code error;
    if (!fs::exists(file, error)) {
        if (!write(file)) {
            return std::nullopt;
        }
        keepNoLargerThanOriginal(originals_, file, name);
    }
    return file;
}

std::optional<fs::path> AssetStore::thumbnail(std::string_view imageBytes, std::string_view name) const
{
    return keptOrWrittenThumbnail(name,
        [imageBytes](const fs::path& file) { return base::writePngThumbnail(imageBytes, file).has_value(); });
}

std::optional<ImageMetadata> AssetStore::imageMetadata(
    std::string_view bytes, std::string_view uti, bool isOriginalFile) const
{
    std::optional<base::ImageProperties> properties = base::readImageProperties(bytes);
    if (!properties) {
        return std::nullopt;
    }
    return metadataOf(*properties, uti, isOriginalFile);
}

ImageMetadata AssetStore::imageMetadataOf(
    const base::ImageProperties& properties, std::string_view uti, bool isOriginalFile)
{
    return metadataOf(properties, uti, isOriginalFile);
}

std::optional<fs::path> AssetStore::storeThumbnail(std::string_view png, std::string_view name) const
{
    return keptOrWrittenThumbnail(
        name, [png](const fs::path& file) { return base::atomicWrite(file, png).has_value(); });
}

void AssetStore::setImageAnalysisWorker(std::optional<base::ImageAnalysisWorker> worker) const
{
    std::lock_guard lock(shared_->mutex);
    shared_->worker = std::move(worker);
}

std::optional<base::ImageAnalysisWorker> AssetStore::imageAnalysisWorker() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->worker;
}

AssetStore::StoredImageAnalysis AssetStore::analyzeStoredImage(
    const fs::path& original, std::string_view uti, bool isOriginalFile, std::string_view thumbnailName) const
{
    fs::path file = thumbnails_ / (std::string(thumbnailName) + ".png");
    handOut(file);
    std::error_code error;
    const bool haveThumbnail = fs::exists(file, error);
    StoredImageAnalysis analysis;
    std::optional<base::ImageAnalysisWorker> worker = imageAnalysisWorker();
    if (worker) {
        base::BoundedImageAnalysis bounded
            = worker->analyze(original, haveThumbnail ? std::nullopt : std::optional(file));
        if (bounded.properties) {
            analysis.metadata = metadataOf(*bounded.properties, uti, isOriginalFile);
        }
        if (analysis.metadata && (haveThumbnail || bounded.thumbnailWritten)) {
            if (!haveThumbnail) {
                keepNoLargerThanOriginal(originals_, file, thumbnailName);
            }
            analysis.thumbnail = file;
        }
        analysis.failure = std::move(bounded.failure);
        return analysis;
    }
    if (std::optional<base::ImageProperties> properties = base::readImagePropertiesOfFile(original)) {
        analysis.metadata = metadataOf(*properties, uti, isOriginalFile);
        if (haveThumbnail || base::writePngThumbnailOfFile(original, file)) {
            if (!haveThumbnail) {
                keepNoLargerThanOriginal(originals_, file, thumbnailName);
            }
            analysis.thumbnail = file;
        }
    }
    return analysis;
}

} // namespace quillarbor
