#pragma once

#include "base/Uuid.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace quillarbor {

namespace base {
class Scheduler;
class Settings;
} // namespace base

class ScreenshotShelfArrival;
class ScreenshotShelfCountdowns;
class ScreenshotShelfExpiry;
class ScreenshotShelfFoldMotion;
class ScreenshotShelfInput;
class ScreenshotShelfLayout;
class ScreenshotShelfPanel;
class ScreenshotShelfRetirement;
class ScreenshotShelfStack;
class ScreenshotShelfTile;
struct ScreenshotPreviewLifetime;

// What the shelf's tick reads and moves, and what it asks of the shelf.
struct ScreenshotShelfTickerEnvironment {
    base::Scheduler* clock = nullptr;
    base::Settings* settings = nullptr;
    ScreenshotShelfPanel* panel = nullptr;
    ScreenshotShelfStack* stack = nullptr;
    ScreenshotShelfInput* input = nullptr;
    const ScreenshotShelfFoldMotion* motion = nullptr;
    ScreenshotShelfLayout* layout = nullptr;
    ScreenshotShelfRetirement* retirement = nullptr;
    ScreenshotShelfCountdowns* countdowns = nullptr;
    const ScreenshotShelfArrival* arrival = nullptr;
    ScreenshotPreviewLifetime* lifetime = nullptr;
    // The workspace's tiles for the shelf, placed or not.
    const std::vector<ScreenshotShelfTile*>* pendingTiles = nullptr;
    std::function<bool()> reduceMotion;
    // The shelf is in a top corner: leaving tiles drift up.
    std::function<bool()> atTop;
    std::function<bool()> pointerOverShelf;
    // Countdowns stand still: folded by hand, over an editor, or with the panel away.
    std::function<bool()> stopped;
    // The stack is folded by hand or over an editor.
    std::function<bool()> collapsed;
    // The stack folds by hand (true) or unfolds, as an exit of the whole stack asks.
    std::function<void(bool collapsed)> fold;
    // The tiles left once an exit is over take the stack.
    std::function<void(std::vector<ScreenshotShelfTile*> tiles)> restack;
    std::function<void()> updateCountdowns;
    std::function<void()> giveUpKeyboard;
    std::function<void()> syncDock;
};

// The shelf's tick: which tiles' countdowns run and which ran out; the exit of those that ran
// out, folding the whole stack when none would be left in sight, and brought back when a
// person reaches the shelf before it is over; and the retirement of a folded stack left alone.
// Main thread.
class ScreenshotShelfTicker {
public:
    explicit ScreenshotShelfTicker(ScreenshotShelfTickerEnvironment environment);
    ~ScreenshotShelfTicker();
    ScreenshotShelfTicker(const ScreenshotShelfTicker&) = delete;
    ScreenshotShelfTicker& operator=(const ScreenshotShelfTicker&) = delete;

    const std::set<base::Uuid>& exitingIDs() const;

    // `now`: seconds of a clock that never goes back; `protectedIDs`: documents that must not
    // hide.
    void tick(bool suspended, const std::set<base::Uuid>& protectedIDs, double now);
    // Ends an exit under way; `restoring`, its tiles come back as they were.
    void cancelExpiry(bool restoring);

private:
    void beginExpiry(const std::set<base::Uuid>& ids, bool folds, bool browsing);
    void finishExpiry();
    void checkRetirement(double now);
    // A person holds the shelf: the pointer is over it, on a tile, or in a tile's menu.
    bool reached() const;

    ScreenshotShelfTickerEnvironment environment_;
    std::unique_ptr<ScreenshotShelfExpiry> expiry_;
};

} // namespace quillarbor
