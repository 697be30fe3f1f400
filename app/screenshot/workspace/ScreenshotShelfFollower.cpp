#include "app/screenshot/workspace/ScreenshotShelfFollower.h"

#include "app/model/AppModel.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/workspace/ScreenshotShelfPort.h"
#include "base/Settings.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quillarbor {

namespace {

constexpr base::Scheduler::Duration followInterval { 250 };

// The reason a session event holds the countdowns, and whether it starts or ends the hold.
std::optional<std::pair<std::string, bool>> suspensionOf(platform::SessionEvent event)
{
    switch (event) {
    case platform::SessionEvent::willSleep:
        return std::pair { std::string("sleep"), true };
    case platform::SessionEvent::didWake:
        return std::pair { std::string("sleep"), false };
    case platform::SessionEvent::screenLocked:
        return std::pair { std::string("lock"), true };
    case platform::SessionEvent::screenUnlocked:
        return std::pair { std::string("lock"), false };
    case platform::SessionEvent::sessionInactive:
        return std::pair { std::string("session"), true };
    case platform::SessionEvent::sessionActive:
        return std::pair { std::string("session"), false };
    case platform::SessionEvent::displaySlept:
        return std::pair { std::string("display"), true };
    case platform::SessionEvent::displayWoke:
        return std::pair { std::string("display"), false };
    }
    return std::nullopt;
}

} // namespace

ScreenshotShelfFollower::ScreenshotShelfFollower(Services services) : services_(std::move(services))
{
    if (!services_.session) {
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    sessionObserver_ = services_.session->addObserver([this, alive](platform::SessionEvent event) {
        if (!alive.lock()) {
            return;
        }
        if (auto suspension = suspensionOf(event)) {
            if (suspension->second) {
                suspensions_.insert(suspension->first);
            } else {
                suspensions_.erase(suspension->first);
            }
        }
    });
}

ScreenshotShelfFollower::~ScreenshotShelfFollower()
{
    *alive_ = false;
    services_.model.scheduler().cancel(std::exchange(task_, 0));
    if (services_.session && sessionObserver_ != 0) {
        services_.session->removeObserver(sessionObserver_);
    }
}

void ScreenshotShelfFollower::update()
{
    // Only tiles give the loop something to do; without them it stays off, so an idle
    // application is not woken four times a second.
    ScreenshotShelfPort* shelf = services_.shelf();
    const bool follows = shelf && services_.hasTiles();
    if (!follows) {
        if (task_ != 0) {
            services_.model.scheduler().cancel(std::exchange(task_, 0));
        }
        return;
    }
    if (task_ != 0) {
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    task_ = services_.model.scheduler().schedule(followInterval, [this, alive] {
        if (!alive.lock()) {
            return;
        }
        task_ = 0;
        follow();
        update();
    });
}

void ScreenshotShelfFollower::follow()
{
    // The monitors' power level comes with no event; it is read while tiles count down.
    if (services_.session) {
        services_.session->refresh();
    }
    followActiveScreen();
    if (ScreenshotShelfPort* shelf = services_.shelf()) {
        shelf->tick(holdsCountdowns(), services_.protectedIDs(), services_.uptime());
    }
}

void ScreenshotShelfFollower::followActiveScreen()
{
    platform::Screens* screens = services_.screens;
    ScreenshotShelfPort* shelf = services_.shelf();
    if (!shelf || !services_.hasTiles() || services_.holdsStack() || services_.model.isQuickPanelVisible()
        || shelf->isBusy() || (screens && screens->mouseButtonsDown())) {
        return;
    }
    shelf->move(
        services_.model.settings().text(screenshotSettings::corner, screenshotSettings::defaultCorner));
    if (!screens) {
        return;
    }
    const std::vector<platform::DisplayInfo> displays = screens->displays();
    std::optional<platform::DisplayInfo> pointerScreen;
    if (std::optional<QPointF> pointer = screens->pointerLocation()) {
        auto found = std::ranges::find_if(
            displays, [&](const platform::DisplayInfo& display) { return display.frame.contains(*pointer); });
        if (found != displays.end()) {
            pointerScreen = *found;
        }
    }
    // The frontmost application's display is the one showing the window with the keyboard
    // focus; a single display is it whether or not anything has the focus.
    std::optional<platform::DisplayInfo> focusedScreen;
    if (displays.size() == 1) {
        focusedScreen = displays.front();
    } else if (std::optional<std::size_t> index = screens->mainDisplayIndex();
               index && *index < displays.size()) {
        focusedScreen = displays[*index];
    }
    std::optional<std::int32_t> activePID;
    if (services_.desktop) {
        if (std::optional<platform::RunningApplication> frontmost
            = services_.desktop->frontmostApplication()) {
            activePID = frontmost->processIdentifier;
        }
    }
    auto idOf = [](const std::optional<platform::DisplayInfo>& display) {
        return display ? std::optional(display->displayID) : std::nullopt;
    };
    const std::optional<std::uint32_t> pointerDisplay = idOf(pointerScreen);
    const std::optional<std::uint32_t> focusedDisplay = idOf(focusedScreen);
    const bool focusChanged = activePID != lastActivePID_ || focusedDisplay != lastFocusedDisplay_;

    // The panel stays where it is: its display is handed back so a changed arrangement is
    // picked up.
    auto stay = [shelf] {
        if (std::optional<platform::DisplayInfo> current = shelf->screen()) {
            shelf->setScreen(*current);
        }
    };
    std::optional<platform::DisplayInfo> target;
    bool stays = false;
    if (!lastPointerDisplay_) {
        if (pointerScreen) {
            target = pointerScreen;
        } else if (!focusChanged && shelf->isPanelVisible()) {
            stays = true;
        } else {
            target = focusedScreen;
        }
    } else if (!pointerScreen) {
        // The pointer is between displays or the server did not answer: nothing to follow.
    } else if (focusChanged) {
        target = pointerDisplay == lastPointerDisplay_ ? focusedScreen : pointerScreen;
    } else if (pointerDisplay != lastPointerDisplay_) {
        target = pointerScreen;
    } else if (shelf->isPanelVisible()) {
        stays = true;
    } else {
        target = focusedScreen;
    }
    if (stays) {
        stay();
    } else if (target) {
        shelf->setScreen(*target);
        if (!shelf->isPanelVisible()) {
            shelf->relayout(false);
        }
    }
    lastActivePID_ = activePID;
    lastPointerDisplay_ = pointerDisplay;
    lastFocusedDisplay_ = focusedDisplay;
}

bool ScreenshotShelfFollower::holdsCountdowns() const
{
    return !suspensions_.empty() || services_.holdsCountdowns();
}

void ScreenshotShelfFollower::quickPanelVisibilityChanged(bool visible)
{
    ScreenshotShelfPort* shelf = services_.shelf();
    if (visible) {
        hiddenForPanel_ = shelf && shelf->isPanelVisible();
        if (shelf) {
            shelf->retire();
        }
        return;
    }
    if (hiddenForPanel_ && shelf) {
        shelf->relayout(false);
    }
    hiddenForPanel_ = false;
}

} // namespace quillarbor
