#include "app/quickpanel/QuickPanelContextMenu.h"

#include "app/ui/SymbolIcons.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace quillarbor {

QuickPanelContextMenu::~QuickPanelContextMenu()
{
    delete menu_.data();
}

void QuickPanelContextMenu::popUp(std::vector<Action> actions, QWidget* widget, QPoint point,
    const std::function<void(bool)>& trackingChanged)
{
    if (isTracking_ || actions.empty() || !widget || !widget->window() || !widget->window()->isVisible()) {
        return;
    }
    actions_ = std::move(actions);
    pendingAction_ = nullptr;
    trackingChanged_ = trackingChanged;
    widget_ = widget;
    // A pop-up rather than a nested event loop: the panel, its timers and its X event
    // handling keep running on the one loop while the menu is open, and nothing that closes
    // the panel meanwhile has to unwind through a blocked call.
    auto* menu = new QMenu(widget);
    menu->setObjectName(QStringLiteral("QuickPanelContextMenu"));
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        QAction* item
            = menu->addAction(symbolIcon(actions_[i].symbol), QString::fromStdString(actions_[i].title));
        QObject::connect(item, &QAction::triggered, menu, [this, i] { selectAction(int(i)); });
    }
    // QMenu hides itself before it emits the chosen item's trigger, so the end of tracking
    // waits a turn for the choice to be known.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [this, menu] {
        QMetaObject::invokeMethod(
            menu, [this] { finish(); }, Qt::QueuedConnection);
    });
    menu_ = menu;
    isTracking_ = true;
    if (trackingChanged_) {
        trackingChanged_(true);
    }
    menu->popup(widget->mapToGlobal(point));
}

void QuickPanelContextMenu::finish()
{
    if (!isTracking_) {
        return;
    }
    isTracking_ = false;
    if (menu_) {
        menu_->deleteLater();
    }
    menu_ = nullptr;
    std::function<void(bool)> trackingChanged = std::move(trackingChanged_);
    trackingChanged_ = nullptr;
    std::function<void()> chosen = std::move(pendingAction_);
    pendingAction_ = nullptr;
    actions_.clear();
    QWidget* widget = widget_;
    widget_ = nullptr;
    if (trackingChanged) {
        trackingChanged(false);
    }
    if (chosen && widget) {
        QTimer::singleShot(0, widget, std::move(chosen));
    }
}

void QuickPanelContextMenu::selectAction(int index)
{
    if (index >= 0 && index < int(actions_.size())) {
        pendingAction_ = actions_[std::size_t(index)].perform;
    }
}

} // namespace quillarbor
