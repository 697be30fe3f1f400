#include "app/screenshot/previews/ScreenshotPreviewLifetime.h"

#include "app/screenshot/ScreenshotSettings.h"
#include "base/Settings.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

void ScreenshotPreviewLifetime::restartAll()
{
    for (auto& [id, seconds] : remaining) {
        if (!hidden.contains(id)) {
            seconds = duration;
        }
    }
    groupRemaining = duration;
    countdowns.clear();
    groupCountdown.reset();
}

void ScreenshotPreviewLifetime::setDuration(double seconds)
{
    if (seconds == duration) {
        return;
    }
    duration = seconds;
    restartAll();
    lastTime.reset();
}

void ScreenshotPreviewLifetime::browseAll()
{
    hidden.clear();
    browsing = true;
    restartAll();
    lastTime.reset();
}

void ScreenshotPreviewLifetime::foldAway()
{
    browsing = false;
    restartAll();
    lastTime.reset();
    hidden.clear();
    for (const auto& [id, seconds] : remaining) {
        hidden.insert(id);
    }
    countdowns.clear();
    groupCountdown.reset();
}

void ScreenshotPreviewLifetime::bringBack(const std::set<base::Uuid>& ids)
{
    for (const base::Uuid& id : ids) {
        hidden.erase(id);
        restart(id);
    }
}

void ScreenshotPreviewLifetime::syncSet(const std::set<base::Uuid>& ids)
{
    std::erase_if(remaining, [&ids](const auto& entry) { return !ids.contains(entry.first); });
    std::erase_if(hidden, [&ids](const base::Uuid& id) { return !ids.contains(id); });
    for (const base::Uuid& id : ids) {
        remaining.try_emplace(id, duration);
    }
    std::erase_if(countdowns, [&ids](const auto& entry) { return !ids.contains(entry.first); });
    if (ids.empty()) {
        browsing = false;
        lastTime.reset();
        groupCountdown.reset();
    }
}

void ScreenshotPreviewLifetime::restart(const base::Uuid& id)
{
    auto found = remaining.find(id);
    if (found == remaining.end()) {
        return;
    }
    found->second = duration;
    countdowns.erase(id);
    groupRemaining = duration;
    groupCountdown.reset();
}

void ScreenshotPreviewLifetime::reveal(const base::Uuid& id)
{
    hidden.erase(id);
    restart(id);
}

std::optional<std::int64_t> ScreenshotPreviewLifetime::countdownValue(double seconds)
{
    if (seconds > 0.0 && seconds <= badgeSeconds) {
        return static_cast<std::int64_t>(std::ceil(seconds));
    }
    return std::nullopt;
}

std::set<base::Uuid> ScreenshotPreviewLifetime::advance(
    bool interacting, bool paused, bool suspended, const std::set<base::Uuid>& held, double now)
{
    double elapsed = lastTime ? now - *lastTime : 0.0;
    lastTime = now;
    const bool wentBack = elapsed < 0.0;
    if (wentBack) {
        elapsed = 0.0;
    }
    const bool gap = !wentBack && elapsed > largestGap;
    const bool restarted = suspended || wasSuspended || gap;
    if (restarted) {
        restartAll();
    }
    if (!restarted && paused && !interacting) {
        return {};
    }
    countdowns.clear();
    groupCountdown.reset();
    if (duration <= 0.0 || suspended || gap || wasSuspended) {
        wasPaused = interacting;
        wasSuspended = suspended;
        return {};
    }
    for (const base::Uuid& id : held) {
        auto found = remaining.find(id);
        if (found != remaining.end()) {
            found->second = duration;
            countdowns.erase(id);
            groupRemaining = duration;
            groupCountdown.reset();
        }
    }
    if (interacting) {
        if (browsing) {
            groupRemaining = duration;
        }
        wasPaused = true;
        wasSuspended = false;
        return {};
    }
    if (wasPaused) {
        for (auto& [id, seconds] : remaining) {
            if (!hidden.contains(id)) {
                seconds = std::max(seconds, badgeSeconds);
            }
        }
        wasPaused = false;
        wasSuspended = false;
        return {};
    }
    std::set<base::Uuid> visible;
    for (const auto& [id, seconds] : remaining) {
        if (!hidden.contains(id)) {
            visible.insert(id);
        }
    }
    wasPaused = false;
    wasSuspended = false;
    if (browsing) {
        if (!held.empty()) {
            groupRemaining = duration;
            return {};
        }
        groupRemaining = std::max(groupRemaining - elapsed, 0.0);
        if (groupRemaining > 0.0) {
            groupCountdown = countdownValue(groupRemaining);
            return {};
        }
        hidden.insert(visible.begin(), visible.end());
        browsing = false;
        return visible;
    }
    std::set<base::Uuid> expired;
    for (const base::Uuid& id : visible) {
        if (held.contains(id)) {
            continue;
        }
        auto found = remaining.find(id);
        const double left = std::max(found->second - elapsed, 0.0);
        found->second = left;
        if (left == 0.0) {
            hidden.insert(id);
            expired.insert(id);
        } else if (auto badge = countdownValue(left)) {
            countdowns[id] = *badge;
        } else {
            countdowns.erase(id);
        }
    }
    return expired;
}

double screenshotPreviewAutoHideDuration(std::optional<std::int64_t> stored)
{
    namespace keys = screenshotSettings;
    if (!stored) {
        return static_cast<double>(keys::defaultPreviewAutoHideSeconds);
    }
    if (*stored == 0) {
        return 0.0;
    }
    return static_cast<double>(
        std::clamp(*stored, keys::minimumAutoHideSeconds, keys::maximumAutoHideSeconds));
}

double screenshotPreviewAutoHideDuration(const base::Settings& settings)
{
    namespace keys = screenshotSettings;
    const auto key = keys::previewAutoHideSeconds;
    // A value of another kind reads as the default, which is what an absent one gives too.
    const std::int64_t stored = settings.integer(key, keys::defaultPreviewAutoHideSeconds);
    return screenshotPreviewAutoHideDuration(std::optional<std::int64_t>(stored));
}

} // namespace quillarbor
