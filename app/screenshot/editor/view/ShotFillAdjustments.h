#pragma once

#include "app/screenshot/document/ShotBackgroundCatalogue.h"

#include <string_view>
#include <vector>

namespace quillarbor {

// The controls under the swatches that adjust the current fill, by tab and fill kind.
enum class ShotFillAdjustment {
    style,
    angle,
    colorWells,
    shuffle,
    imageBlur,
    imageBrightness,
    solidColor,
    suggest
};
std::vector<ShotFillAdjustment> shotFillAdjustments(ShotBackgroundTab tab, const ShotBackground& background);
// The titles of the gradient's colour wells: the two main colours, then one per palette colour.
std::vector<std::string_view> shotGradientWellTitles(const ShotBackground& background);

} // namespace quillarbor
