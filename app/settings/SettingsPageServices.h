#pragma once

#include "app/screenshot/capture/CaptureFeedback.h"
#include "base/Error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace quillarbor::base {
class Scheduler;
class Settings;
} // namespace quillarbor::base
namespace quillarbor::imagehosting {
class ImageHosting;
}
namespace quillarbor::platform {
class HotKeys;
}

namespace quillarbor {

class AppModel;
class AppUpdater;
class SettingsPageRegistry;

// What the built-in settings pages need of the application, passed in once so that tests
// can hand in their own (a recording sound player, a read-only autostart folder).
struct SettingsPageServices {
    base::Settings& settings;
    // The History & Storage page needs the model; without one that page is left out.
    AppModel* model = nullptr;
    // The recorder's availability test grabs through these; none skips the test.
    platform::HotKeys* hotKeys = nullptr;
    // Suspends (true) and restores (false) the application's own global grabs while a
    // shortcut is recorded, so that a press of another action's shortcut reaches the recorder.
    std::function<void(bool suspended)> suspendGlobalHotKeys = {};
    // The unshifted key symbol of an X key code, for the recorder.
    std::function<std::optional<std::uint32_t>(std::uint32_t keycode)> unshiftedKeySymbol = {};
    std::function<void(CaptureSound, double volume)> playSound = {};
    std::function<void()> stopSound = {};
    // None in tests: the update rows then show the updater's first values.
    AppUpdater* updater = nullptr;
    std::function<base::Result<void>(bool)> setLaunchAtLogin = {};
    std::function<bool()> isLaunchAtLoginEnabled = {};
    std::function<void(bool keepInDock)> updateActivationPolicy = {};
    // Folders searched for installed applications (XDG "applications" folders).
    std::function<std::vector<std::filesystem::path>()> applicationFolders = {};
    // Shows the folder selected in the file manager.
    std::function<void(const std::filesystem::path&)> revealInFileManager = {};
    // The hosts, history and uploads the Image Hosting page shows, and the clock of its "Link
    // copied" feedback; without both that page is left out.
    imagehosting::ImageHosting* imageHosting = nullptr;
    base::Scheduler* scheduler = nullptr;
};

// Adds General, Quick Panel, Screenshots, Shortcuts, History & Storage, Privacy & Security, Image
// Hosting and About. The services must outlive the registry's pages.
void registerStandardSettingsPages(SettingsPageRegistry& registry, SettingsPageServices& services);

} // namespace quillarbor
