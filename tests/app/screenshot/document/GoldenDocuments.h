#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"

#include <QImage>

#include <string>
#include <utility>
#include <vector>

namespace quillarbor::testing {

// The sample screenshot every golden document places: 160 × 100 points of window-like
// content, drawn deterministically.
QImage goldenMaterialImage();

// Named small documents covering every tool, backdrop kind, wallpaper family, pattern,
// noise, shadow style, inset, border, crop, rotation, flips and the filters. `material` is
// the reference of the sample screenshot.
std::vector<std::pair<std::string, ScreenshotDocument>> goldenDocuments(const QString& material);

} // namespace quillarbor::testing
