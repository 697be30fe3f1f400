#pragma once

#include "base/Uuid.h"
#include "platform/Screens.h"

#include <QRectF>

#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

class QScreen;

namespace quillarbor {

// The corner shelf as the workspace drives it: the calls the workspace makes and nothing else,
// so the shelf's own module implements it and tests record what the workspace asked. Main
// thread.
class ScreenshotShelfPort {
public:
    virtual ~ScreenshotShelfPort();

    // The documents whose tiles the shelf shows, newest first; `arrivalID` is the one that
    // arrives with a flight. `editing`: whether any editor window is open.
    virtual void syncTiles(
        const std::vector<base::Uuid>& order, std::optional<base::Uuid> arrivalID, bool editing)
        = 0;
    // An editor window opened or the last one closed; `force` applies it while the stack is
    // still moving.
    virtual void setEditing(bool editing, bool force) = 0;
    // One step of the auto-hide: while `suspended` no countdown runs; `protectedIDs` never
    // expire; `now` in seconds of system uptime.
    virtual void tick(bool suspended, const std::set<base::Uuid>& protectedIDs, double now) = 0;
    // Hides the shelf (the Quick Panel opened); relayout() shows it again.
    virtual void retire() = 0;
    virtual void relayout(bool animated) = 0;
    virtual bool isPanelVisible() const = 0;
    // "topLeft", "topRight", "bottomLeft" or "bottomRight".
    virtual void move(std::string_view corner) = 0;
    virtual void setCollapsed(bool collapsed) = 0;
    // How many tiles sit folded in the edge dock.
    virtual int dockCount() const = 0;

    // Where a capture's flight lands (Qt global coordinates): the arriving tile's frame (true),
    // else the count bar's (false); none when the shelf is not on screen.
    virtual std::optional<std::pair<QRectF, bool>> landingFrame() { return std::nullopt; }
    // The flight landed, or could not fly: the arriving tile shows.
    virtual void revealArrival(bool animated) { (void)animated; }
    // Gives the keyboard back to a document's tile (the large preview closed); false when the
    // tile is not on screen.
    virtual bool focusTile(const base::Uuid& id)
    {
        (void)id;
        return false;
    }
    // The screen the shelf's panel is on; null when it is on none.
    virtual QScreen* panelScreen() const { return nullptr; }
    // Puts the stack on another display (as the screens report it); a hidden panel is placed
    // there when it next shows.
    virtual void setScreen(const platform::DisplayInfo& display) { (void)display; }
    // The display the stack is placed on; none before it has one.
    virtual std::optional<platform::DisplayInfo> screen() const { return std::nullopt; }
    // The stack is moving or in the user's hands (a layout animating, a collapse swipe, a tile
    // tracked, pushed off or dragged out): it must stay where it is.
    virtual bool isBusy() const { return false; }
};

} // namespace quillarbor
