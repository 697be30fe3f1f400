#pragma once

#include <string_view>

namespace quillarbor {

// Desktop-file id and name under which the application's own copies are recorded.
inline constexpr std::string_view applicationIdentifier = "wynmora.Quillarbor";
inline constexpr std::string_view applicationName = "Quillarbor";

} // namespace quillarbor
