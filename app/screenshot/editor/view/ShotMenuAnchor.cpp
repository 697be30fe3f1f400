#include "app/screenshot/editor/view/ShotMenuAnchor.h"

#include "app/ui/SymbolIcons.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace quillarbor {

ShotMenuAnchor::ShotMenuAnchor(QWidget* view, QObject* parent) : QObject(parent), view_(view)
{ }

ShotMenuAnchor::~ShotMenuAnchor()
{
    if (menu_) {
        menu_->close();
        delete menu_.data();
    }
}

bool ShotMenuAnchor::show(std::vector<Entry> entries)
{
    QWidget* view = view_.data();
    if (!view || !view->isVisible() || !view->window()->isVisible()) {
        return false;
    }
    if (menu_) {
        menu_->close();
    }
    entries_ = std::move(entries);
    chosen_ = nullptr;
    auto* menu = new QMenu(view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setSeparatorsCollapsible(false);
    fill(*menu, entries_);
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        // Choosing an entry hides the menu before the entry's action is triggered; looking at
        // the choice on the next turn sees both.
        QTimer::singleShot(0, this, [this, menu] {
            if (menu_ == menu) {
                menuClosed();
            }
        });
    });
    menu_ = menu;
    if (QApplication::activeWindow() == nullptr) {
        view->window()->activateWindow();
    }
    menu->popup(view->mapToGlobal(QPoint(0, view->height() + 6)));
    return true;
}

void ShotMenuAnchor::fill(QMenu& menu, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (entry.isSeparator()) {
            menu.addSeparator();
            continue;
        }
        // Our own drawings in the menu's text colour, never the desktop theme's coloured icons,
        // so every entry's symbol reads alike in light and dark.
        const QIcon icon = entry.icon.isNull() && !entry.symbol.empty()
            ? tintedSymbolIcon(entry.symbol, menu.palette().color(QPalette::Active, QPalette::Text))
            : entry.icon;
        if (!entry.submenu.empty()) {
            QString title = entry.title;
            title.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QMenu* submenu = menu.addMenu(icon, title);
            submenu->setEnabled(entry.enabled);
            fill(*submenu, entry.submenu);
            continue;
        }
        // Titles are literal: no mnemonic is read from an ampersand in a file or profile name.
        QString title = entry.title;
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu.addAction(icon, title);
        action->setEnabled(entry.enabled);
        action->setIconVisibleInMenu(!icon.isNull());
        if (entry.isOn) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        connect(action, &QAction::triggered, this, [this, perform = entry.perform] { chosen_ = perform; });
    }
}

void ShotMenuAnchor::menuClosed()
{
    menu_ = nullptr;
    std::function<void()> chosen = std::move(chosen_);
    chosen_ = nullptr;
    entries_.clear();
    Q_EMIT closed();
    if (chosen) {
        chosen();
    }
}

} // namespace quillarbor

#include "moc_ShotMenuAnchor.cpp"
