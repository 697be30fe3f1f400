#pragma once

#include <cstdint>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// What happens to a fresh capture: any combination of the four actions. Stored as its raw
// value; unknown bits are kept (a later version may add actions).
struct ScreenshotAfterCaptureActions {
    std::int64_t rawValue = 0;

    static constexpr std::int64_t preview = 1;
    static constexpr std::int64_t copy = 2;
    static constexpr std::int64_t editor = 4;
    static constexpr std::int64_t pin = 8;

    bool contains(std::int64_t option) const { return (rawValue & option) == option; }

    // "screenshot.afterCaptureActions" as stored; preview and copy (3) when absent.
    static ScreenshotAfterCaptureActions stored(const base::Settings& settings);

    bool operator==(const ScreenshotAfterCaptureActions&) const = default;
};

inline constexpr const char* afterCaptureActionsKey = "screenshot.afterCaptureActions";
inline constexpr const char* saveToHistoryKey = "screenshot.saveToHistory";

// "screenshot.saveToHistory" when it holds a Boolean; true otherwise.
bool saveToHistoryEnabled(const base::Settings& settings);

// The single actions in the order they are carried out: preview, editor, copy, pin.
std::vector<std::int64_t> afterCaptureActionList(ScreenshotAfterCaptureActions actions);

} // namespace quillarbor
