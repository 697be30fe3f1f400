#pragma once

#include "app/screenshot/previews/ShotDragFolder.h"

#include <memory>
#include <string>

namespace quillarbor {

class ShotMaterials;
struct ScreenshotDocument;

// The document's id in upper case, "-", its revision: one state of one document, and the name
// of the cache folder its drag file lives in.
std::string shotRevisionKey(const ScreenshotDocument& document);

// The full-size render with its background at PNG quality 0.9, resolving placed images in
// `materials` (which must outlive every call).
ShotPngRenderer shotDocumentPngRenderer(std::shared_ptr<const ShotMaterials> materials);

} // namespace quillarbor
