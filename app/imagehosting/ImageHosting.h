#pragma once

#include "app/imagehosting/ImageHostingStore.h"
#include "app/imagehosting/ImageUploadCoordinator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {
class Scheduler;
class Settings;
} // namespace quillarbor::base
namespace quillarbor::platform {
class Keychain;
class MainThread;
} // namespace quillarbor::platform

namespace quillarbor::imagehosting {

// What the application hands the image hosting at launch.
struct ImageHostingServices {
    base::Settings& settings;
    platform::Keychain& keychain;
    platform::MainThread& mainThread;
    base::Scheduler& scheduler;
    // Puts a finished link on the clipboard through the application's writer, recorded as its
    // own write; answers whether it got there.
    std::function<bool(const std::string& text)> copyText;
    // The clipboard's change count, so a link never replaces something copied meanwhile.
    std::function<std::int64_t()> clipboardChangeCount;
    // Opens the settings window at the Image Hosting page.
    std::function<void()> openImageHostingSettings;
    // Runs work off the main thread (the sweep of folders a crash left behind).
    std::function<void(std::function<void()>)> background;
    // Only in test mode may QUILLARBOR_IMGBB_ENDPOINT, QUILLARBOR_NODEIMAGE_ENDPOINT and
    // QUILLARBOR_IMAGE_HOSTING_CA_FILE (PEM authorities added to the system's) replace the
    // real hosts, as the updater's feed may be replaced.
    bool testMode = false;
    std::function<std::optional<std::string>(std::string_view name)> environment;
};

// The image hosting of one run: the store of hosts, history and credentials, and the one
// upload coordinator every view and the workspace share. Main thread; made once at launch and
// gone before the services it was given.
class ImageHosting {
public:
    virtual ~ImageHosting() = default;
    virtual ImageHostingStore& store() = 0;
    virtual ImageUploadCoordinator& coordinator() = 0;
};

// Builds both and starts the sweep of upload folders an earlier run left behind (on
// `background`, never on the main thread).
std::unique_ptr<ImageHosting> makeImageHosting(ImageHostingServices services);

// The transfer settings a run uses: the real hosts, or in test mode what the environment names.
// Reads the authority file, so call it off the main thread or where a small file read is fine.
ImageUploadOptions imageUploadOptions(
    bool testMode, const std::function<std::optional<std::string>(std::string_view name)>& environment);

} // namespace quillarbor::imagehosting
