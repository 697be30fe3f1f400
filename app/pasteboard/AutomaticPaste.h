#pragma once

#include "base/Scheduler.h"
#include "platform/Workspace.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillarbor::platform {
class Pasteboard;
class SyntheticInput;
} // namespace quillarbor::platform

namespace quillarbor {

enum class AutoPasteResult {
    pasted, // the keystroke was sent
    notPermitted, // the display accepts no synthetic key events
    unavailable, // no usable target, it quit, activation refused, not ready in time, or sending failed
    cancelled, // cancelled, or the pasteboard no longer holds the write
};

// Where a paste goes: the window the user worked in, and its application when the window
// names one. Either may be missing: some programs do not say which process they are, and a
// target known only by its application goes to that application's first window.
struct PasteTarget {
    std::optional<platform::RunningApplication> application;
    platform::Workspace::Window window = 0;
};

// After the Quick Panel wrote an entry, brings the previously active application to the
// front, waits until it really is frontmost and the user has let go of the modifier keys,
// and sends it one Control+V. It changes nothing but the target's activation and the
// keystroke: the pasteboard is only checked, so that a paste never delivers content that
// changed in the meantime. Bound to the main thread; the waits are scheduler callbacks, so
// the main thread stays free for the target to come to the front.
class AutomaticPaste {
public:
    using Completion = std::function<void(AutoPasteResult)>;

    static constexpr base::Scheduler::Duration checkInterval { 20 };
    static constexpr int maximumChecks = 40;

    struct Options {
        // This process: pasting into it is refused.
        std::int32_t ownProcessIdentifier = 0;
        // Whether one of the application's panels has the keyboard (the Quick Panel while it
        // closes); a check then never counts as ready.
        std::function<bool()> panelHasKeyboard;
    };

    AutomaticPaste(platform::Pasteboard& pasteboard, platform::Workspace& workspace,
        platform::SyntheticInput& input, base::Scheduler& scheduler, Options options);
    ~AutomaticPaste();
    AutomaticPaste(const AutomaticPaste&) = delete;
    AutomaticPaste& operator=(const AutomaticPaste&) = delete;

    // Starts one paste; `completion` runs exactly once, on the main thread, possibly before
    // this returns (a refusal that needs no waiting). `expectedChangeCount` is the change
    // count read right after the write, `operationID` the write's identifier as read back
    // from the pasteboard. A paste still running is cancelled first.
    void paste(PasteTarget target, std::int64_t expectedChangeCount, std::optional<std::string> operationID,
        Completion completion);
    void paste(std::optional<platform::RunningApplication> target, std::int64_t expectedChangeCount,
        std::optional<std::string> operationID, Completion completion)
    {
        paste(PasteTarget { std::move(target), 0 }, expectedChangeCount, std::move(operationID),
            std::move(completion));
    }
    // Ends the running paste, if any, with `cancelled`; nothing is sent.
    void cancel();
    bool isRunning() const { return run_ != nullptr; }

private:
    struct Run;

    void check();
    bool targetGone() const;
    bool targetInFront() const;
    bool pasteboardStillHoldsWrite() const;
    void finish(AutoPasteResult result);

    platform::Pasteboard& pasteboard_;
    platform::Workspace& workspace_;
    platform::SyntheticInput& input_;
    base::Scheduler& scheduler_;
    Options options_;
    std::unique_ptr<Run> run_;
};

} // namespace quillarbor
