#pragma once

#include <QRect>

#include "app/entry/ClipboardEntry.h"
#include "app/pasteboard/AutomaticPaste.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::platform {
class Pasteboard;
} // namespace quillarbor::platform

namespace quillarbor {

class AppModel;
class QuickPanelPasteNotice;

// Whether nobody else wrote to the pasteboard since a commit: the same change count, or every
// item still carries the operation marker remembered then.
bool pasteboardUnchanged(const platform::Pasteboard& pasteboard, std::int64_t changeCount,
    const std::optional<std::string>& operationMarker);

// Carries the entries chosen in the Quick Panel to the pasteboard and, for a paste, on into
// the application the user worked in: prepares the write off the main thread, writes it only
// while nobody else wrote meanwhile, brings the target back and sends the keystroke. A paste
// belongs to one presentation of the panel: when another one starts, the paste is stale and
// does nothing more. What did not happen is said in the library and on the screen the panel
// was on. Main thread.
class QuickPanelPaster {
public:
    struct Services {
        base::Scheduler& scheduler;
        platform::Workspace& workspace;
        // None: every paste ends with the "press Ctrl+V" message.
        AutomaticPaste* automaticPaste = nullptr;
        // The shell's guide to allowing synthetic key input.
        std::function<void()> presentPermissionGuide;
        bool compositing = false;
        // The panel's presentation now; a paste of an earlier one is stale.
        std::function<std::int64_t()> presentationGeneration;
        // Where the notice goes when the panel's screen is not known yet (Qt's global
        // coordinates).
        std::function<QRect()> fallbackScreen;
    };

    QuickPanelPaster(AppModel& model, Services services);
    ~QuickPanelPaster();
    QuickPanelPaster(const QuickPanelPaster&) = delete;
    QuickPanelPaster& operator=(const QuickPanelPaster&) = delete;

    // The pasteboard's operation marker now, so that a later check sees whether the write
    // that carries it is still there.
    static std::optional<std::string> operationMarker(const platform::Pasteboard& pasteboard);

    // Writes the entries as soon as they are prepared; a copy still being prepared gives way.
    void copy(std::vector<ClipboardEntry> entries, bool plainText);
    // Writes and pastes the entries into `target` for the presentation `generation`, provided
    // the pasteboard still holds what it held at `changeCount` (with `marker`) when the user
    // chose. A paste still running is cancelled first.
    void paste(std::vector<ClipboardEntry> entries, bool plainText, PasteTarget target,
        std::int64_t generation, std::int64_t changeCount, std::optional<std::string> marker);
    void cancel();
    bool isRunning() const { return running_; }

    // The screen the panel opened on, where a later notice shows (Qt's global coordinates).
    void setScreen(QRect screenFrame) { screen_ = screenFrame; }
    // The line that says a paste did not happen; none before the first.
    QuickPanelPasteNotice* notice() const { return notice_.get(); }
    void withdrawNotice();

private:
    void finish(AutoPasteResult result, std::int64_t generation);
    void activateTarget();
    // Says it in the library and at once on the screen the panel was on.
    void announceFailure(const std::string& message);

    AppModel& model_;
    Services services_;
    PasteTarget target_;
    QRect screen_;
    std::unique_ptr<QuickPanelPasteNotice> notice_;
    // The running preparation of a paste or copy; destroying it cancels it.
    std::jthread preparation_;
    std::jthread copyPreparation_;
    bool running_ = false;
    std::shared_ptr<QuickPanelPaster*> self_;
};

} // namespace quillarbor
