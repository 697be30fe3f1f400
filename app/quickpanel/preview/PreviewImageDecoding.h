#pragma once

#include <QImage>

#include <filesystem>
#include <optional>
#include <stop_token>

namespace quillarbor {

// Decodes an image file at full size, upright, in sRGB, as a premultiplied RGBA image whose
// pixels are the decoder's buffer itself. Nothing for a file that is not a regular image
// file, states no pixel size, has more than 160,000,000 pixels, or cannot be held in
// memory; nothing without touching the file when `cancelled` was requested, also after
// waiting for another decode. One decode runs at a time in the process. Blocking; any
// thread but the main one.
//
// A file a person copied (`copiedFile`) is instead drawn by the bounded image worker, its
// longer side at most boundedFilePreviewPixelSize: a crafted file costs the worker's limits,
// never this process's time or memory.
std::optional<QImage> decodePreviewImage(
    const std::filesystem::path& path, bool copiedFile = false, std::stop_token cancelled = {});

} // namespace quillarbor
