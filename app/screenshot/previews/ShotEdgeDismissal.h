#pragma once

#include "base/Scheduler.h"

#include <functional>
#include <memory>

namespace quillarbor {

class PreviewLayer;

// What the push off the edge moves, and whom it tells.
struct ShotEdgeDismissalEnvironment {
    base::Scheduler* clock = nullptr;
    // The host's layer (a tile) or the window's.
    PreviewLayer* layer = nullptr;
    std::function<bool()> reduceMotion;
    // A tile's layer moves its container; otherwise a window moves and fades.
    std::function<bool()> embedded;
    // The corner is on the left: the edge is too.
    std::function<bool()> leftCorner;
    // Offset toward the edge (0 or more) and the seconds over which it changes (0 = at once).
    std::function<void(double distance, double duration)> edgeMotion;
    // The exit is far enough along for its owner to go; it may be destroyed inside the call.
    std::function<void()> dismissed;
};

// A capture pushed toward its corner's screen edge: it follows the pointer or swipe, resisting
// a push the other way, and on release leaves off the edge or springs back to rest. A new push
// on a tile continues from where the tile is drawn. Main thread.
class ShotEdgeDismissal {
public:
    explicit ShotEdgeDismissal(ShotEdgeDismissalEnvironment environment);
    ~ShotEdgeDismissal();
    ShotEdgeDismissal(const ShotEdgeDismissal&) = delete;
    ShotEdgeDismissal& operator=(const ShotEdgeDismissal&) = delete;

    bool isTracking() const { return isTracking_; }
    // Leaving: the exit was decided and the capture is on its way out.
    bool exitPending() const { return exitPending_; }

    void begin();
    // The pointer is `edgeDistance` toward the edge from where the push began.
    void follow(double edgeDistance);
    // Leaves off the edge (`commit`) or springs back, at the release's `velocity`; `width` is
    // the capture's.
    void finish(bool commit, double velocity, double width);
    // At rest at once, nothing pending.
    void reset();

private:
    void settle(bool commit, double duration, int generation);

    ShotEdgeDismissalEnvironment environment_;
    double trackingBase_ = 0.0;
    int generation_ = 0;
    base::Scheduler::Token settlingToken_ = 0;
    bool exitPending_ = false;
    bool isTracking_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
