#pragma once

#include <functional>
#include <memory>

namespace quillarbor {

class QuickPanelPreviewController;

namespace base {
class Scheduler;
}
namespace platform {
class DesktopPreferences;
class PanelFocus;
} // namespace platform

struct QuickPanelPreviewServices {
    base::Scheduler& scheduler;
    platform::DesktopPreferences* preferences = nullptr;
    platform::PanelFocus* focus = nullptr;
    bool compositing = false;
};

// What the program hands the Quick Panel to make its one preview: the bubble controller on
// the application's screens, scheduler, desktop preferences and entry image cache.
std::function<std::unique_ptr<QuickPanelPreviewController>()> quickPanelPreviewFactory(
    QuickPanelPreviewServices services);

} // namespace quillarbor
