#pragma once

#include "platform/WindowList.h"

#include <algorithm>

namespace quillarbor::platform {

// A window list set by the test, front to back.
class FakeWindowList final : public WindowList {
public:
    std::optional<std::vector<WindowInfo>> onScreenWindows() const override
    {
        ++reads;
        if (!readable) {
            return std::nullopt;
        }
        std::vector<WindowInfo> shown;
        std::copy_if(windows.begin(), windows.end(), std::back_inserter(shown),
            [](const WindowInfo& info) { return info.isOnScreen.value_or(false); });
        return shown;
    }
    std::optional<WindowInfo> window(std::uint32_t number) const override
    {
        auto found = std::find_if(windows.begin(), windows.end(),
            [number](const WindowInfo& info) { return info.number == number; });
        if (found == windows.end()) {
            return std::nullopt;
        }
        return *found;
    }

    std::optional<QRectF> focusedWindowFrame(std::int32_t processIdentifier) const override
    {
        return focusedProcess == processIdentifier ? focusedFrame : std::nullopt;
    }

    std::vector<WindowInfo> windows;
    // The active window's process and frame.
    std::int32_t focusedProcess = 0;
    std::optional<QRectF> focusedFrame;
    bool readable = true;
    mutable int reads = 0;
};

} // namespace quillarbor::platform
