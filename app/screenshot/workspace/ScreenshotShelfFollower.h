#pragma once

#ifndef Q_MOC_RUN
#include "base/Scheduler.h"
#include "base/Uuid.h"
#include "platform/SessionState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#endif

namespace quillarbor::platform {
class Screens;
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

class AppModel;
class ScreenshotShelfPort;

// The shelf's follow loop: while the shelf has tiles it counts them down every 250 ms and moves
// the shelf to the display the user works on; sleep, a sleeping display, lock and session
// switches hold every countdown, and the shelf steps aside while the Quick Panel shows. Main
// thread.
class ScreenshotShelfFollower {
public:
    struct Services {
        AppModel& model;
        // Absent in most tests: nothing then holds the countdowns but the workspace's own work.
        platform::SessionState* session = nullptr;
        // Without screens the shelf stays on the display it was made on.
        platform::Screens* screens = nullptr;
        platform::Workspace* desktop = nullptr;
        // Seconds of system uptime.
        std::function<double()> uptime;
        // The shelf, once made.
        std::function<ScreenshotShelfPort*()> shelf;
        // Whether the shelf shows tiles.
        std::function<bool()> hasTiles;
        // A capture, a hand-off or a scrolling capture under way: the stack stays where it is.
        std::function<bool()> holdsStack;
        // The workspace's own reasons to hold every countdown (a capture, a hand-off, a running
        // scroll, the Quick Panel).
        std::function<bool()> holdsCountdowns;
        // The tiles that must not hide now.
        std::function<std::set<base::Uuid>()> protectedIDs;
    };

    explicit ScreenshotShelfFollower(Services services);
    ~ScreenshotShelfFollower();
    ScreenshotShelfFollower(const ScreenshotShelfFollower&) = delete;
    ScreenshotShelfFollower& operator=(const ScreenshotShelfFollower&) = delete;

    // Starts the loop while the shelf has tiles and stops it once none is left.
    void update();
    // One pass of the loop: the shelf's countdown step with what must not hide and whether
    // anything holds every countdown.
    void follow();
    // Moves the shelf to the display the user works on: the one the pointer moved to, else the
    // one of the application that came to the front. Nothing moves while the user or an
    // animation is busy with the stack, a capture or hand-off runs, or a mouse button is held.
    void followActiveScreen();
    bool holdsCountdowns() const;
    // Why the countdowns wait ("sleep", "display", "lock", "session"); empty when nothing holds
    // them.
    const std::set<std::string>& suspensions() const { return suspensions_; }
    // The Quick Panel shown or hidden: the shelf retires under it and comes back after.
    void quickPanelVisibilityChanged(bool visible);

private:
    Services services_;
    // The loop's next pass; 0 while the loop is off.
    base::Scheduler::Token task_ = 0;
    platform::SessionState::ObserverToken sessionObserver_ = 0;
    std::set<std::string> suspensions_;
    bool hiddenForPanel_ = false;
    // What the last follow step saw: the pointer's display, the frontmost process and its
    // display; absent when there was none.
    std::optional<std::uint32_t> lastPointerDisplay_;
    std::optional<std::int32_t> lastActivePID_;
    std::optional<std::uint32_t> lastFocusedDisplay_;
    // Replies of work handed elsewhere check it: none reaches a follower that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
