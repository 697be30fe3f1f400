#pragma once

#include <cstdint>
#include <optional>

namespace quillarbor {

// What the count bar shows: how many previews the stack holds, the stack's countdown while the
// user browses it, whether it is folded and which side of the screen it stands on.
struct ScreenshotShelfBarState {
    std::int64_t count = 0;
    std::optional<std::int64_t> seconds;
    bool collapsed = false;
    bool isTop = false;

    bool operator==(const ScreenshotShelfBarState&) const = default;
};

} // namespace quillarbor
