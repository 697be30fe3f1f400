#pragma once

#include <string>
#include <string_view>

namespace quillarbor {

// The one error of the screenshot side. Each case has a fixed message.
enum class ShotError {
    invalidDocument,
    imageUnavailable,
    renderFailed,
    tooLarge,
    permission,
    interrupted,
    unsupported,
};

// The English message, the key of the localized lookup.
std::string_view message(ShotError error);
std::string localizedDescription(ShotError error);

} // namespace quillarbor
