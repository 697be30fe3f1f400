#include "app/shell/ApplicationMenuBar.h"

#include "app/localization/Localization.h"
#include "app/model/ShellNotifications.h"
#include "app/shell/StatusMenu.h"
#include "app/ui/WindowPresentation.h"
#include "app/update/UpdaterHandle.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace quillarbor {

namespace {

QString title(std::string_view key)
{
    return QString::fromStdString(stripTitleEllipsis(localized(key)));
}

QAction* command(QMenu* menu, std::string_view key, const QKeySequence& keys, std::function<void()> action)
{
    QAction* item = menu->addAction(title(key));
    item->setShortcut(keys);
    item->setShortcutContext(Qt::ApplicationShortcut);
    item->setEnabled(static_cast<bool>(action));
    if (action) {
        QObject::connect(item, &QAction::triggered, item, [action = std::move(action)] {
            // After the menu has closed, as a tray menu's command would run.
            WindowPresentation::instance().activateApplicationThenPerform(action);
        });
    }
    return item;
}

} // namespace

void installApplicationMenuBar(QMenuBar& bar, ApplicationCommandTargets targets)
{
    QMenu* file = bar.addMenu(QString::fromStdString(localized("&File")));
    command(file, localizable("Manage History..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
        targets.openLibrary);
    command(file, localizable("Settings..."), QKeySequence(Qt::CTRL | Qt::Key_Comma), targets.openSettings);
    file->addSeparator();
    command(file, localizable("Quit Quillarbor"), QKeySequence(Qt::CTRL | Qt::Key_Q),
        targets.quit ? targets.quit : std::function<void()>([] { QCoreApplication::quit(); }));

    QMenu* edit = bar.addMenu(QString::fromStdString(localized("&Edit")));
    command(edit, localizable("Open Quick Panel"), QKeySequence(),
        [] { ShellNotifications::instance().postToggleQuickPanel(); });

    QMenu* help = bar.addMenu(QString::fromStdString(localized("&Help")));
    UpdaterHandle* updater = targets.updater;
    QAction* check = command(help, localizable("Check for Updates"), QKeySequence(),
        updater ? std::function<void()>([updater] { updater->checkForUpdates(); }) : std::function<void()>());
    // Disabled, not merely inert, while no check can start, and saying why.
    help->setToolTipsVisible(true);
    QObject::connect(help, &QMenu::aboutToShow, check, [check, updater] {
        const bool canCheck = updater && updater->canCheckForUpdates();
        check->setEnabled(canCheck);
        const std::optional<std::string> reason = updater
            ? updater->unavailableReason()
            : std::optional<std::string>(localized("Updates are not available in this build of Quillarbor."));
        check->setToolTip(
            !canCheck && reason ? QString::fromStdString(*reason) : title(localizable("Check for Updates")));
    });
}

} // namespace quillarbor
