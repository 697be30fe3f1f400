#include "app/core/AssetStore.h"

#include "base/Files.h"
#include "base/ImageAnalysis.h"
#include "base/Sha256.h"
#include "base/TypeIdentifiers.h"

#include <system_error>

namespace quillarbor {

namespace fs = std::filesystem;

AssetStore::AssetStore(const fs::path& baseFolder)
    : root_(baseFolder / "Assets"), originals_(root_ / "originals"), thumbnails_(root_ / "Thumbnails")
{ }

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
    std::error_code error;
    if (!fs::exists(file, error)) {
        if (auto written = base::atomicWrite(file, bytes); !written) {
            return std::unexpected(written.error());
        }
    }
    return StoredAsset { file, sha256, static_cast<std::int64_t>(bytes.size()) };
}

std::optional<fs::path> AssetStore::thumbnail(std::string_view imageBytes, std::string_view name) const
{
    fs::path file = thumbnails_ / (std::string(name) + ".png");
    std::error_code error;
    if (fs::exists(file, error)) {
        return file;
    }
    if (!base::writePngThumbnail(imageBytes, file)) {
        return std::nullopt;
    }
    return file;
}

std::optional<ImageMetadata> AssetStore::imageMetadata(
    std::string_view bytes, std::string_view uti, bool isOriginalFile) const
{
    std::optional<base::ImageProperties> properties = base::readImageProperties(bytes);
    if (!properties) {
        return std::nullopt;
    }
    ImageMetadata metadata;
    metadata.pixelWidth = properties->pixelWidth;
    metadata.pixelHeight = properties->pixelHeight;
    metadata.pixelHash = properties->pixelHash;
    metadata.bitsPerComponent = properties->bitsPerComponent;
    metadata.hasAlpha = properties->hasAlpha;
    metadata.colorModel = properties->colorModel;
    metadata.profileName = properties->profileName;
    metadata.orientation = properties->orientation;
    metadata.frameCount = properties->frameCount;
    metadata.originalUTI = std::string(uti);
    metadata.isOriginalFile = isOriginalFile;
    // Read straight from the stored bytes: nothing was converted on the way.
    metadata.isBitExact = true;
    return metadata;
}

} // namespace quillarbor
