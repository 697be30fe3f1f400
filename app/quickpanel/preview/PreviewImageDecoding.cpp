#include "app/quickpanel/preview/PreviewImageDecoding.h"

#include "app/library/BoundedFileImage.h"
#include "base/ImageAnalysis.h"

#include <mutex>

namespace quillarbor {
namespace {

// Serialises full-size decodes: each may hold hundreds of megabytes while it runs, and a
// quick walk along the card strip must not start several at once. Never destroyed, so a
// decode on a worker during exit cannot find it gone.
std::mutex& previewDecodeLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

void releaseDecodedPixels(void* info)
{
    auto* pixels = static_cast<base::DecodedImage*>(info);
    delete pixels;
}

} // namespace

std::optional<QImage> decodePreviewImage(
    const std::filesystem::path& path, bool copiedFile, std::stop_token cancelled)
{
    if (copiedFile) {
        if (cancelled.stop_requested()) {
            return std::nullopt;
        }
        BoundedFileImage drawn = drawCopiedFile(path);
        if (drawn.image.isNull()) {
            return std::nullopt;
        }
        return std::move(drawn.image);
    }
    std::optional<base::DecodedImage> decoded;
    {
        std::scoped_lock hold(previewDecodeLock());
        if (cancelled.stop_requested()) {
            return std::nullopt;
        }
        decoded = base::decodeFullSizeImageOfFile(path, base::fullSizeDecodeMaximumPixelCount);
    }
    if (!decoded || !decoded->pixels) {
        return std::nullopt;
    }
    // The image adopts the decoder's buffer; the decoded record travels with it as the
    // cleanup's argument and frees the pixels when the last copy of the image goes.
    auto* owner = new base::DecodedImage(std::move(*decoded));
    QImage image(owner->pixels.get(), owner->width, owner->height,
        static_cast<qsizetype>(owner->bytesPerLine), QImage::Format_RGBA8888_Premultiplied,
        releaseDecodedPixels, owner);
    if (image.isNull()) {
        delete owner;
        return std::nullopt;
    }
    return image;
}

} // namespace quillarbor
