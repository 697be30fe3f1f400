#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotError.h"
#include "base/Uuid.h"

#include <QPointF>

#include <expected>
#include <unordered_set>

namespace quillarbor {

// The one gate for every limit of the format. Renderer, repository and editor run it before
// they draw, store or keep a document; any failure is `invalidDocument`.
std::expected<void, ShotError> validateDocument(const ScreenshotDocument& document);

// Keeps the canvas fitted to its content after an edit: grows the canvas (or the crop) to
// hold the changed annotations and images, shrinks the canvas to the content when there is
// no crop, and moves everything so the content starts at (0, 0). Returns the offset applied.
QPointF normalizeDocument(
    ScreenshotDocument& document, const std::unordered_set<base::Uuid>& changedIDs, bool imagesChanged);

} // namespace quillarbor
