#pragma once

#include "app/localization/LocalizedContent.h"

#include <string_view>
#include <unordered_map>

namespace quillarbor {

// The translation table of a concrete language, keyed by the English text; built once on
// first use. English has an empty table: its keys are its texts.
const std::unordered_map<std::string_view, std::string_view>& translationTable(AppLanguage language);

} // namespace quillarbor
