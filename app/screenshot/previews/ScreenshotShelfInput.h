#pragma once

#include <QObject>
#include <QPointF>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "base/Uuid.h"
#include "platform/PanelFocus.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <vector>
#endif

class QMenu;
class QWheelEvent;
class QWidget;

namespace quillarbor {

class ScreenshotShelfTile;

// What the shelf's input needs to know of the shelf, and whom it tells what a person did.
struct ScreenshotShelfInputEnvironment {
    // The shelf's window: only its input and the menus opened over it count.
    QWidget* panel = nullptr;
    // Where a swipe that leaves the panel is followed; absent in tests.
    platform::PanelFocus* focus = nullptr;
    std::function<std::optional<QPointF>()> pointerLocation;
    // The tile under a point of the panel (its own coordinates), or none.
    std::function<ScreenshotShelfTile*(QPointF panelPoint)> tileAt;
    // The tiles placed in the stack now.
    std::function<const std::vector<ScreenshotShelfTile*>&()> tiles;
    // Whether a menu that opens now is the shelf's: the shelf shows and the pointer is on it.
    std::function<bool()> ownsPointer;
    // A wheel no tile's swipe took scrolls the stack.
    std::function<void(QWheelEvent&)> scrollStack;
    // A press, key or wheel reached a tile, and then (any of them) the panel.
    std::function<void(ScreenshotShelfTile&)> onTileTouched;
    std::function<void()> onPanelTouched;
    // A menu began tracking over the shelf.
    std::function<void()> onMenuBegan;
};

// The shelf's input: it watches the application's events for the presses, keys and wheels that
// reach the shelf's window and the menus opened over it, routes each wheel gesture to the tile
// under it (following a swipe when the pointer leaves the panel), and keeps which tiles the
// pointer rests on and which menus track. While any of those hold, the countdowns wait.
// Main thread.
class ScreenshotShelfInput final : public QObject {
    Q_OBJECT
public:
    explicit ScreenshotShelfInput(ScreenshotShelfInputEnvironment environment);
    ~ScreenshotShelfInput() override;

    // Stops watching the application's events and following a swipe, for a shelf going away
    // whose tiles may still report their hover as their views leave it.
    void detach();
    // A wheel over the panel: true when a tile's swipe took it.
    bool routeWheel(QWheelEvent& event);
    // The tile left the stack: a swipe on it ends here.
    void forgetTile(const ScreenshotShelfTile* tile);
    // Stops following a swipe that ended.
    void settle();

    void setHovered(const base::Uuid& id, bool hovering);
    void keepHovered(const std::set<base::Uuid>& ids);
    void clearHovered() { hoveredIDs_.clear(); }
    bool hoversTile() const { return !hoveredIDs_.empty(); }
    bool tracksMenu() const { return !trackingMenus_.empty(); }
    std::size_t trackingMenuCount() const { return trackingMenus_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void noteInteraction(QWidget* target, QEvent* event);
    void menuTrackingChanged(QMenu* menu, bool began);
    // A swipe engaged on a tile goes on while the pointer leaves the panel: X sends the wheel
    // to the window under the pointer, so the desktop's scroll steps stand in for it.
    void followSwipe();
    void stopFollowingSwipe();
    void offPanelScroll(const platform::PanelFocus::ScrollStep& step);

    ScreenshotShelfInputEnvironment environment_;
    std::set<base::Uuid> hoveredIDs_;
    std::set<const QObject*> trackingMenus_;
    ScreenshotShelfTile* wheelTarget_ = nullptr;
    std::uint64_t swipeObserver_ = 0;
    double lastWheelTime_ = -std::numeric_limits<double>::infinity();
};

} // namespace quillarbor
