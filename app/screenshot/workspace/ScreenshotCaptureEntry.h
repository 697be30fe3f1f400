#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <expected>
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

} // namespace quillarbor
