#include "app/shell/LaunchWiring.h"
#include "base/Log.h"

#include <charconv>

namespace quillarbor::launch {

void wireStatusItem(
    ShellComponents& components, std::unique_ptr<platform::X11TrayPresence>& trayPresence, bool testMode)
{
    components.createStatusItem = true;
    // Test programs on a bare X server, which never gets a tray, want the library window at once;
    // only there may the wait be set.
    std::chrono::milliseconds trayWait = AppDelegate::trayArrivalWait;
    if (const std::optional<std::string> text = processEnvironment("QUILLARBOR_TRAY_WAIT_MS");
        testMode && text) {
        int milliseconds = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), milliseconds);
        if (error == std::errc() && end == text->data() + text->size() && milliseconds >= 0) {
            trayWait = std::chrono::milliseconds(milliseconds);
        }
    }
    components.awaitTray = [&trayPresence, trayWait](std::function<void(bool)> done) {
        trayPresence = std::make_unique<platform::X11TrayPresence>();
        trayPresence->await(trayWait, [trayWait, done = std::move(done)](bool present) {
            if (!present) {
                base::log::info(
                    base::LogCategory::Lifecycle, "No system tray appeared in {} ms", trayWait.count());
            }
            done(present);
        });
    };
    components.openSettings = [] { SettingsWindowPresentation::instance().present(); };
}

// Every successful recording plays the capture sound and shows the tray's check mark, each as
// its setting allows.
void wireCaptureFeedback(ShellComponents& components,
    std::unique_ptr<CaptureFeedbackController>& captureFeedback, const LaunchObjects& launch)
{
    components.installCaptureFeedback = [&captureFeedback, &settings = launch.settings,
                                            &soundPlayer = launch.settingsAndHosting.soundPlayer](
                                            AppModel& model, std::function<void()> visualConfirmation) {
        captureFeedback = std::make_unique<CaptureFeedbackController>(
            settings,
            [&soundPlayer](CaptureSound sound, double volume) { (void)soundPlayer.play(sound, volume); },
            std::move(visualConfirmation));
        model.onSuccessfulCapture = [&captureFeedback] { captureFeedback->handleSuccessfulCapture(); };
    };
}

} // namespace quillarbor::launch
