#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/screenshot/document/ScreenshotRepository.h"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#endif

#include <QImage>
#include <QString>

namespace quillarbor {

class AssetStore;

// The history entry of a fresh capture: the image as PNG, the one "public.png" flavour of one
// item, stored with its thumbnail in the asset store, this application its declared source.
// The entry is not put into the history here. Encodes and writes files, so it runs off the
// main thread. Fails with the encoder's or the store's message; none when no entry came of it.
std::expected<std::optional<ClipboardEntry>, QString> makeCaptureEntry(
    const QImage& image, const AssetStore& assetStore, Date now);

// The same in two steps, so the long one can run before it is known whether the entry will be
// kept: the PNG with the facts and thumbnail read from the pixels (none when they cannot be),
// all in memory; then the files and the entry.
struct PreparedCaptureImage {
    std::string png;
    std::optional<KnownImageFacts> facts;
};
std::expected<PreparedCaptureImage, QString> prepareCaptureImage(const QImage& image);
std::expected<std::optional<ClipboardEntry>, QString> storeCaptureImage(
    PreparedCaptureImage prepared, const AssetStore& assetStore, Date now);

// An image file (opened by the user, or a history entry's original) read with its size bounded
// and stored among the repository's assets, on the repository's thread. Fails with the file
// system's or the repository's message.
std::expected<ScreenshotRepository::StoredAsset, QString> storeAssetFile(
    ScreenshotRepository& repository, const std::filesystem::path& file);

} // namespace quillarbor
