#include "app/quickpanel/QuickPanelContextMenu.h"

#include "app/shell/SymbolIcons.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace quillarbor {

void QuickPanelContextMenu::popUp(std::vector<Action> actions, QWidget* widget, QPoint point,
    const std::function<void(bool)>& trackingChanged)
{
    if (isTracking_ || actions.empty() || !widget || !widget->window() || !widget->window()->isVisible()) {
        return;
    }
    actions_ = std::move(actions);
    pendingAction_ = nullptr;
    QMenu menu(widget);
    menu.setObjectName(QStringLiteral("QuickPanelContextMenu"));
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        QAction* item
            = menu.addAction(symbolIcon(actions_[i].symbol), QString::fromStdString(actions_[i].title));
        QObject::connect(item, &QAction::triggered, &menu, [this, i] { selectAction(int(i)); });
    }
    isTracking_ = true;
    if (trackingChanged) {
        trackingChanged(true);
    }
    menu.exec(widget->mapToGlobal(point));
    isTracking_ = false;
    if (trackingChanged) {
        trackingChanged(false);
    }
    std::function<void()> chosen = std::move(pendingAction_);
    pendingAction_ = nullptr;
    actions_.clear();
    if (chosen) {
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
