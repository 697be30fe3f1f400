#pragma once

#include "base/Uuid.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace quillarbor {

class QuickPanelPreviewController;

namespace base {
class Scheduler;
}
namespace platform {
class DesktopPreferences;
class PanelFocus;
} // namespace platform

using QuickPanelUploadControlFactory = std::function<QWidget*(
    const std::string& key, std::function<void(std::optional<base::Uuid>)> action, QWidget* parent)>;

struct QuickPanelPreviewServices {
    base::Scheduler& scheduler;
    platform::DesktopPreferences* preferences = nullptr;
    platform::PanelFocus* focus = nullptr;
    bool compositing = false;
    // Builds the image-hosting control of an image preview for an upload key, whose action
    // starts the upload; none: the preview's upload slot stays empty.
    QuickPanelUploadControlFactory makeUploadControl = {};
    // Loads the desktop's graphics driver; called on a worker thread. None: the preview engine's
    // start loads it.
    std::function<void()> loadGraphicsDriver = {};
};

// What the program hands the Quick Panel to make its one preview: the bubble controller on
// the application's screens, scheduler, desktop preferences and entry image cache.
std::function<std::unique_ptr<QuickPanelPreviewController>()> quickPanelPreviewFactory(
    QuickPanelPreviewServices services);

} // namespace quillarbor
