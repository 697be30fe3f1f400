#pragma once

#include "app/entry/ClipboardEntry.h"
#include "base/BoundedImageAnalysis.h"
#include "base/Error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

struct StoredAsset {
    std::filesystem::path url;
    std::string sha256;
    std::int64_t byteCount = 0;

    bool operator==(const StoredAsset&) const = default;
};

// Content-addressed originals under "Assets/originals/<first two digits>/<sha256>.<ext>" and
// PNG thumbnails under "Assets/Thumbnails/<name>.png". The same bytes are stored once; an
// existing file is trusted and never rewritten. Any thread may use it; copies share the record
// of files handed out, so removeFiles() never deletes a file an entry is being built with.
class AssetStore {
public:
    static base::Result<AssetStore> create(const std::filesystem::path& baseFolder);

    const std::filesystem::path& rootURL() const { return root_; }
    const std::filesystem::path& originalsURL() const { return originals_; }
    const std::filesystem::path& thumbnailsURL() const { return thumbnails_; }

    base::Result<StoredAsset> store(std::string_view bytes, std::string_view uti) const;

    // Nothing when the bytes are no image the decoder accepts; an existing thumbnail of that
    // name is returned without looking at the bytes.
    std::optional<std::filesystem::path> thumbnail(std::string_view imageBytes, std::string_view name) const;

    // The metadata of a picture whose facts the caller read itself (a capture still held in
    // memory), as imageMetadata() gives them for its bytes.
    static ImageMetadata imageMetadataOf(
        const base::ImageProperties& properties, std::string_view uti, bool isOriginalFile);
    // A thumbnail the caller has already made and encoded as PNG, stored under `name` as
    // thumbnail() would; an existing thumbnail of that name is kept.
    std::optional<std::filesystem::path> storeThumbnail(std::string_view png, std::string_view name) const;

    // Facts of the image as its file states them, with the pixel hash; nothing when the bytes
    // are no readable image or state no pixel size.
    std::optional<ImageMetadata> imageMetadata(
        std::string_view bytes, std::string_view uti, bool isOriginalFile) const;

    // What reading a stored image gave: its facts and thumbnail, or why it was cut short.
    struct StoredImageAnalysis {
        std::optional<ImageMetadata> metadata;
        std::optional<std::filesystem::path> thumbnail;
        std::optional<std::string> failure;
    };
    // Reads an original already on disk and makes its thumbnail (named `thumbnailName`),
    // through the bounded worker when one is set, else in this process. Blocking; any thread.
    StoredImageAnalysis analyzeStoredImage(const std::filesystem::path& original, std::string_view uti,
        bool isOriginalFile, std::string_view thumbnailName) const;
    // Every copy of the store reads untrusted files through this worker from now on.
    void setImageAnalysisWorker(std::optional<base::ImageAnalysisWorker> worker) const;
    std::optional<base::ImageAnalysisWorker> imageAnalysisWorker() const;

    static std::string_view fileExtension(std::string_view uti);

    // Deletes the given files, but only those inside the originals or thumbnails folder and
    // not handed out by store() or thumbnail() since the history last settled them, so an entry
    // still being built never loses its original. Failures (a file already gone) are ignored.
    void removeFiles(const std::vector<std::filesystem::path>& files) const;
    // The history now refers to (or has dropped) these files; removeFiles() may delete them.
    void settle(const std::vector<std::filesystem::path>& files) const;

private:
    explicit AssetStore(const std::filesystem::path& baseFolder);
    struct Shared;
    void handOut(const std::filesystem::path& file) const;
    // The thumbnail file called `name`, handed out; an existing one is kept, else `write`
    // makes it. Nothing when writing fails.
    std::optional<std::filesystem::path> keptOrWrittenThumbnail(
        std::string_view name, const std::function<bool(const std::filesystem::path&)>& write) const;

    std::filesystem::path root_;
    std::filesystem::path originals_;
    std::filesystem::path thumbnails_;
    std::shared_ptr<Shared> shared_;
};

} // namespace quillarbor
