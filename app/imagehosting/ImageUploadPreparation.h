#pragma once

#include "app/imagehosting/ImageUploadTransport.h"
#include "app/screenshot/document/ScreenshotDocument.h"

#include "base/ClaimedTemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>

namespace quillarbor::imagehosting {

// What an upload takes its image from.
struct ImageUploadSource {
    struct File {
        std::filesystem::path path;
    };
    struct Document {
        ScreenshotDocument document;
        // The "Materials" folder its placed images are found in by name.
        std::filesystem::path materials;
    };
    // The sample image of a host's test upload.
    struct Test { };

    std::variant<File, Document, Test> value;

    static ImageUploadSource file(std::filesystem::path path) { return { File { std::move(path) } }; }
    static ImageUploadSource document(ScreenshotDocument document, std::filesystem::path materials)
    {
        return { Document { std::move(document), std::move(materials) } };
    }
    static ImageUploadSource test() { return { Test {} }; }
};

// The one file of an upload, in a private folder ("Quillarbor-ImageUpload-<UUID>", owner only)
// that goes away with this value, whatever happens to the upload. The folder is claimed while
// the value lives, so that the launch of another instance leaves it alone.
struct PreparedImageUpload {
    base::ClaimedTemporaryFolder directory;
    std::filesystem::path file;
    std::string ext;
    std::string mime;

    ImageUploadFile uploadFile() const { return { file, ext, mime }; }
};

// A source file above this size is refused before it is read, whatever the host.
inline constexpr std::int64_t uploadSourceSizeLimit = 512'000'000;

struct ImageUploadPreparationOptions {
    // The WebP helper; empty tries no WebP.
    std::filesystem::path webpEncoder;
};

// Turns the source into the file the host gets, by the host's kind and the profile's encoding:
// PNG, JPEG and GIF files pass as they are where that loses nothing (a JPEG's metadata reduced
// to its orientation unless the user chose the original), animated and deep images keep their
// format, anything else is decoded upright and sent as PNG or as a smaller WebP. Refuses what
// the host would not take or what would lose quality or animation. Blocks: run it on a worker;
// a stop request ends it as `cancelled` at its next check or while the WebP helper runs, with
// its folder removed.
ImageUploadOutcome<PreparedImageUpload> prepareImageUpload(const ImageUploadSource& source,
    const ImageHostProfile& profile, std::stop_token stop, const ImageUploadPreparationOptions& options);

// Whether a rendered image goes as its WebP rather than its PNG, from the two files' sizes
// (none where a size could not be read): only a WebP known to be smaller, and within what the
// host takes. Where the PNG's size is unknown, nothing says the WebP is smaller.
bool choosesWebP(
    std::optional<std::int64_t> webpSize, std::optional<std::int64_t> pngSize, ImageHostKind kind);

// Removes the upload folders of ours ("Quillarbor-ImageUpload-", "Quillarbor-UploadBody-")
// that a crash or a kill left in the temporary folder: those no running process holds. The
// uploads of other instances running meanwhile (another base folder, a test beside another)
// keep theirs. Only folders owned by this user are touched. Blocks: not on the main thread.
void removeLeftoverUploadFolders();

} // namespace quillarbor::imagehosting
