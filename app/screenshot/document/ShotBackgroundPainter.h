#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"

#include <optional>

class QPainter;

namespace quillarbor {

class ShotMaterials;

// Paints the fill of the document's background over (0, 0, output size) in points: base
// colour, the kind's own drawing, pattern, noise and the inset band. Deterministic; never
// fails (a missing picture leaves the base colour). `materials` resolves an image backdrop's
// picture; without it an image backdrop shows its base colour.
void drawShotBackground(const ScreenshotDocument& document, QPainter& painter, std::optional<int> maxPixel,
    const ShotMaterials* materials);

} // namespace quillarbor
