#pragma once

#include <optional>
#include <string>

namespace quillarbor {

// "2.1 (57)", "2.1" without a build, "—" without a version.
std::string appVersionString(
    const std::optional<std::string>& shortVersion, const std::optional<std::string>& build);
// The version this program was built as.
std::string appVersionString();

} // namespace quillarbor
