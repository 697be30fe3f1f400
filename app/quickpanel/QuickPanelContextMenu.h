#pragma once

#include "app/quickpanel/QuickPanelView.h"

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace quillarbor {

// The actions menu of the cards: a pop-up that reports when it starts and stops tracking and
// runs the chosen action only after it has closed, on a later turn of the event loop, so that
// what the tracking report scheduled runs first. Main thread.
class QuickPanelContextMenu {
public:
    using Action = QuickPanelContextAction;

    QuickPanelContextMenu() = default;
    ~QuickPanelContextMenu();
    QuickPanelContextMenu(const QuickPanelContextMenu&) = delete;
    QuickPanelContextMenu& operator=(const QuickPanelContextMenu&) = delete;

    // Opens the menu and returns at once; `trackingChanged(false)` comes on a later turn once
    // it has closed. Nothing happens while a menu is open, without actions, or when the widget
    // is not in a visible window. `point` is in the widget's coordinates.
    void popUp(std::vector<Action> actions, QWidget* widget, QPoint point,
        const std::function<void(bool)>& trackingChanged);
    bool isTracking() const { return isTracking_; }
    // The choice of the item with this index in the open menu; an index outside it is ignored.
    void selectAction(int index);

private:
    void finish();

    std::vector<Action> actions_;
    QPointer<QMenu> menu_;
    QPointer<QWidget> widget_;
    std::function<void(bool)> trackingChanged_;
    std::function<void()> pendingAction_;
    bool isTracking_ = false;
};

} // namespace quillarbor
