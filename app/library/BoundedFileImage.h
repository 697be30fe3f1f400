#pragma once

#include <QImage>

#ifndef Q_MOC_RUN
#include <filesystem>
#include <optional>
#include <string>
#endif

namespace quillarbor {

// The longer side of a picture drawn for a preview: sharp on a large screen, while its
// pixels stay under 70 MB.
inline constexpr int boundedFilePreviewPixelSize = 4096;

// A file a person copied, drawn for a window, or why it cannot be shown.
struct BoundedFileImage {
    QImage image;
    // Set when `image` is null: a short reason fit to show under "could not be shown".
    std::optional<std::string> failure;
};

// Draws the first image or page of a file a person copied (a PDF, a picture named in a file
// list) through the bounded image worker, never in this process: a crafted file costs at
// most the worker's limits, and its reader's faults stay in the worker. The picture's longer
// side is at most maxPixelSize. Blocking for at most the worker's wall time; any thread but
// the main one.
BoundedFileImage drawCopiedFile(
    const std::filesystem::path& file, int maxPixelSize = boundedFilePreviewPixelSize);

} // namespace quillarbor
