#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ScreenshotRepository.h"

#include <expected>
#include <filesystem>
#include <optional>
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

// An image file (opened by the user, or a history entry's original) read with its size bounded
// and stored among the repository's assets, on the repository's thread. Fails with the file
// system's or the repository's message.
std::expected<ScreenshotRepository::StoredAsset, QString> storeAssetFile(
    ScreenshotRepository& repository, const std::filesystem::path& file);

} // namespace quillarbor
