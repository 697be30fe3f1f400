#pragma once

#include "base/Uuid.h"

#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>

namespace quillarbor {

namespace base {
class Settings;
}

// The auto-hide countdowns of the shelf's tiles: a remaining time per tile, the badges of the
// last ten seconds, and one shared countdown while the user browses the unfolded stack. A plain
// value the shelf advances four times a second; it measures elapsed time from the times it is
// given, so a display that slept or a late tick restarts the countdowns instead of eating them.
// Main thread.
struct ScreenshotPreviewLifetime {
    double duration = 30.0; // 0 or less: off
    std::unordered_map<base::Uuid, double> remaining;
    std::set<base::Uuid> hidden;
    bool browsing = false;
    double groupRemaining = 30.0;
    std::optional<double> lastTime;
    bool wasPaused = false;
    bool wasSuspended = false;
    std::unordered_map<base::Uuid, std::int64_t> countdowns;
    std::optional<std::int64_t> groupCountdown;

    // The longest gap between two ticks that still counts as time passing.
    static constexpr double largestGap = 2.0;
    // Badges show from here down, and an interaction leaves at least this much.
    static constexpr double badgeSeconds = 10.0;

    void restartAll();
    template<typename Ids> void sync(const Ids& ids)
    {
        syncSet(std::set<base::Uuid>(ids.begin(), ids.end()));
    }
    void syncSet(const std::set<base::Uuid>& ids);
    void restart(const base::Uuid& id);
    // A new duration restarts every countdown; the same one changes nothing.
    void setDuration(double seconds);
    // The stack unfolds for browsing: every tile shows again under the one shared countdown.
    void browseAll();
    // The stack folds: every tile is put away, with no countdown left showing.
    void foldAway();
    // Tiles whose exit was called off stay, their countdowns from the start.
    void bringBack(const std::set<base::Uuid>& ids);
    void reveal(const base::Uuid& id);
    // Advances every countdown to `now` (seconds of a clock that never goes back) and returns
    // the tiles whose time ran out on this call; they are hidden from then on.
    std::set<base::Uuid> advance(
        bool interacting, bool paused, bool suspended, const std::set<base::Uuid>& held, double now);

    // The whole seconds a badge shows for what is left: only within the last ten.
    static std::optional<std::int64_t> countdownValue(double seconds);
};

// The auto-hide duration the setting asks for, in seconds: 30 for an absent or unreadable
// value, 0 for off, else within 15 to 3600 (a negative value counts as the shortest).
double screenshotPreviewAutoHideDuration(const base::Settings& settings);
double screenshotPreviewAutoHideDuration(std::optional<std::int64_t> stored);

} // namespace quillarbor
