#include "app/imagehosting/ImageHosting.h"
#include "app/imagehosting/ImageHostingSettingsView.h"
#include "app/model/AppModel.h"
#include "app/settings/AboutSettingsView.h"
#include "app/settings/GeneralSettingsView.h"
#include "app/settings/HistorySettingsView.h"
#include "app/settings/PrivacySettingsView.h"
#include "app/settings/QuickPanelSettingsView.h"
#include "app/settings/ScreenshotSettingsView.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsPageRegistry.h"
#include "app/settings/SettingsPageServices.h"
#include "app/settings/ShortcutSettingsView.h"
#include "app/settings/StorageSettingsView.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QVBoxLayout>

#include <algorithm>

namespace quillarbor {

namespace {

bool screenSaverServiceAvailable()
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus) {
        return false;
    }
    for (const char* name :
        { "org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver", "org.freedesktop.login1" }) {
        if (bus->isServiceRegistered(QString::fromLatin1(name)).value()) {
            return true;
        }
    }
    return false;
}

} // namespace

void registerStandardSettingsPages(SettingsPageRegistry& registry, SettingsPageServices& services)
{
    SettingsPageServices* shared = &services;
    registry.add(SettingsDestination::general, [shared] { return new GeneralSettingsView(*shared); });
    registry.add(SettingsDestination::panel, [shared] { return new QuickPanelSettingsView(*shared); });
    registry.add(SettingsDestination::screenshots, [shared] { return new ScreenshotSettingsView(*shared); });
    registry.add(SettingsDestination::shortcuts, [shared] {
        return new ShortcutSettingsView(HotKeyRecorderServices { .settings = shared->settings,
            .hotKeys = shared->hotKeys,
            .suspendGlobalHotKeys = shared->suspendGlobalHotKeys,
            .unshiftedKeySymbol = shared->unshiftedKeySymbol,
            .isAvailable = [shared](ShortcutAction action) {
                const auto& screenshots = screenshotActions();
                if (!shared->model
                    || std::find(screenshots.begin(), screenshots.end(), action) == screenshots.end()) {
                    return true;
                }
                const ScreenshotWorkspaceHandle* workspace = shared->model->screenshots();
                return workspace && workspace->performs(action);
            } });
    });
    if (services.model) {
        registry.add(SettingsDestination::history, [shared] {
            // History and storage in one form, sharing one binding.
            auto* page = new SettingsPage;
            auto* binding = new SettingsBinding(shared->settings, page);
            auto* history = new HistorySettingsView(*shared->model, *binding);
            page->add(history);
            page->add(new StorageSettingsView(*shared->model, *binding, *shared, history));
            page->setObjectName(QStringLiteral("historyAndStorage"));
            return page;
        });
    }
    registry.add(SettingsDestination::privacy,
        [shared] { return new PrivacySettingsView(*shared, screenSaverServiceAvailable()); });
    if (services.imageHosting && services.scheduler) {
        registry.add(SettingsDestination::imageHosting, [shared] {
            return new imagehosting::ImageHostingSettingsView(
                shared->imageHosting->store(), shared->imageHosting->coordinator(), *shared->scheduler);
        });
    }
    registry.add(SettingsDestination::about, [shared] { return new AboutSettingsView(shared->updater); });
}

} // namespace quillarbor
