#pragma once

#include "app/screenshot/previews/ScreenshotShelfBar.h"
#include "app/screenshot/previews/ScreenshotShelfBarState.h"
#include "base/Uuid.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quillarbor {

struct ScreenshotPreviewLifetime;
class ScreenshotShelfRoot;
class ScreenshotShelfTile;

struct ScreenshotShelfCountdownsEnvironment {
    // Holds the count bar, made on first use.
    ScreenshotShelfRoot* root = nullptr;
    // The bar's tap and close button.
    std::function<void()> onToggle;
    std::function<void()> onCloseAll;
    // The bar shows something new.
    std::function<void()> onBarChanged;
    // A countdown showed for the first time, with the text a screen reader speaks.
    std::function<void(const QString&)> onAnnounced;
};

// What the shelf shows of the previews' lifetimes: each tile's countdown badge, the count bar
// with the stack's own countdown, and the one announcement when a countdown first shows. Shows
// only what changed, so an unchanged tick repaints nothing. Main thread.
class ScreenshotShelfCountdowns {
public:
    explicit ScreenshotShelfCountdowns(ScreenshotShelfCountdownsEnvironment environment);
    ~ScreenshotShelfCountdowns();
    ScreenshotShelfCountdowns(const ScreenshotShelfCountdowns&) = delete;
    ScreenshotShelfCountdowns& operator=(const ScreenshotShelfCountdowns&) = delete;

    const ScreenshotShelfBarState& barState() const { return barState_; }

    // The badges of `tiles` and the bar's countdown, from `lifetime`.
    void show(const std::vector<ScreenshotShelfTile*>& tiles, const ScreenshotPreviewLifetime& lifetime);
    // The bar's count, fold and side.
    void showBar(std::int64_t count, bool collapsed, bool isTop);

    // Around a tick: which countdowns showed before it, then names those that appeared in it.
    void remember(const ScreenshotPreviewLifetime& lifetime);
    void announce(const std::vector<ScreenshotShelfTile*>& tiles, const ScreenshotPreviewLifetime& lifetime);

private:
    void ensureBar();
    void setBarState(const ScreenshotShelfBarState& state);

    ScreenshotShelfCountdownsEnvironment environment_;
    ScreenshotShelfBarState barState_;
    // The root owns the bar; it may outlive this.
    QPointer<ScreenshotShelfBar> bar_;
    std::unordered_map<base::Uuid, std::int64_t> shownBefore_;
    bool groupShownBefore_ = false;
};

} // namespace quillarbor
