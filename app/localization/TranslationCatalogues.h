#pragma once

#include "app/localization/LocalizedContent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// The one context of every text in the catalogues: the lookup knows a text by its English key
// alone, wherever the code uses it.
inline constexpr const char* translationContext = "Quillarbor";

// The text of a key in a concrete language's catalogue (quillarbor_<language>.qm in the
// translations folder, read on the language's first lookup and kept); nothing where the language
// has no catalogue or its catalogue no text for the key. With a count, a text with plural forms
// gives the form for that count in the language. Any thread.
std::optional<std::string> catalogueText(
    AppLanguage language, std::string_view key, std::optional<std::int64_t> count = std::nullopt);

} // namespace quillarbor
