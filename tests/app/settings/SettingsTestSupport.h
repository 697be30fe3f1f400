#pragma once

#include "app/model/AppModel.h"
#include "app/settings/SettingsPageRegistry.h"
#include "app/settings/SettingsPageServices.h"
#include "base/Settings.h"
#include "tests/app/model/ShellTestEnvironment.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::testing {

// A model over fake desktop services whose settings live in a real file, and the page
// services with recording stand-ins (sound, launch at login, application folders).
struct SettingsFixture {
    // `prepareStorage` writes into the base folder before the model opens it (a history
    // stored ahead, in one transaction).
    explicit SettingsFixture(std::function<void(const std::filesystem::path& baseFolder)> prepareStorage = {})
    {
        if (prepareStorage) {
            prepareStorage(environment.baseFolder());
        }
        model = AppModel::create(
            { environment.pasteboard, environment.workspace, environment.session, environment.mainThread,
                environment.scheduler, settings, environment.environment(), {} })
                    .value();
        services.model = model.get();
        services.hotKeys = &environment.hotKeys;
        services.suspendGlobalHotKeys = [this](bool suspended) { suspensions.push_back(suspended); };
        services.playSound
            = [this](CaptureSound sound, double volume) { played.emplace_back(sound, volume); };
        services.stopSound = [this] { ++stops; };
        services.setLaunchAtLogin = [this](bool on) -> base::Result<void> {
            if (launchFailure) {
                return base::failure(base::Error::Code::io, *launchFailure);
            }
            launchAtLogin = on;
            return {};
        };
        services.isLaunchAtLoginEnabled = [this] { return launchAtLogin; };
        services.applicationFolders
            = [this] { return std::vector<std::filesystem::path> { applications() }; };
        services.revealInFileManager
            = [this](const std::filesystem::path& folder) { revealed.push_back(folder); };
    }

    std::filesystem::path settingsFile() const { return environment.folder / "Config" / "settings.json"; }
    std::filesystem::path applications() const { return environment.folder / "applications"; }

    ShellTestEnvironment environment;
    base::Settings settings { environment.folder / "Config" / "settings.json" };
    std::unique_ptr<AppModel> model;
    SettingsPageServices services { .settings = settings };
    std::vector<bool> suspensions;
    std::vector<std::pair<CaptureSound, double>> played;
    int stops = 0;
    bool launchAtLogin = false;
    std::optional<std::string> launchFailure;
    std::vector<std::filesystem::path> revealed;
};

// Runs queued events (coalesced refreshes, deferred retention) until none is left.
void settle();

} // namespace quillarbor::testing
