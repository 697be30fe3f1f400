#pragma once

#include "app/localization/Localization.h"

#include <string_view>

namespace quillarbor {

// The header and footer lines of the text that names history originals for an agent's prompt
// (app/originlink/OriginalImageReference.h builds it). The English texts, which are also the
// keys of the localized lookup: they live here so that the reader of such texts can name them
// in every language.
inline constexpr std::string_view originalImagesHeader
    = localizable("Quillarbor original images (full quality):");
inline constexpr std::string_view originalImagesFooter
    = localizable("Read these original images with Quillarbor in the current workspace.");
inline constexpr std::string_view editedImageHeader = localizable("Quillarbor edited image (full quality):");
inline constexpr std::string_view editedImageFooter
    = localizable("Read this edited image with Quillarbor in the current workspace.");

} // namespace quillarbor
