#include "app/pasteboard/AutomaticPaste.h"

#include "app/pasteboard/PasteboardTypes.h"
#include "platform/Pasteboard.h"
#include "platform/SyntheticInput.h"

namespace quillarbor {

struct AutomaticPaste::Run {
    PasteTarget target;
    std::int64_t expectedChangeCount = 0;
    std::optional<std::string> operationID;
    Completion completion;
    int checks = 0;
    bool previousReady = false;
    std::optional<base::Scheduler::Token> timer;
};

AutomaticPaste::AutomaticPaste(platform::Pasteboard& pasteboard, platform::Workspace& workspace,
    platform::SyntheticInput& input, base::Scheduler& scheduler, Options options)
    : pasteboard_(pasteboard), workspace_(workspace), input_(input), scheduler_(scheduler),
      options_(std::move(options))
{ }

AutomaticPaste::~AutomaticPaste()
{
    if (run_ && run_->timer) {
        scheduler_.cancel(*run_->timer);
    }
}

void AutomaticPaste::paste(PasteTarget target, std::int64_t expectedChangeCount,
    std::optional<std::string> operationID, Completion completion)
{
    cancel();
    auto refuse = [&completion](AutoPasteResult result) {
        if (completion) {
            completion(result);
        }
    };
    if (!input_.canPostKeyEvents()) {
        return refuse(AutoPasteResult::notPermitted);
    }
    const platform::RunningApplication* application = target.application ? &*target.application : nullptr;
    if (application && application->processIdentifier == options_.ownProcessIdentifier) {
        return refuse(AutoPasteResult::unavailable);
    }
    // The window itself when it is known: it needs no process to be found by, and it is the
    // very window the user left, not merely the application's first one.
    if (target.window != 0) {
        if (!workspace_.isWindowShown(target.window)
            || (application && application->processIdentifier > 0
                && !workspace_.isRunning(application->processIdentifier))
            || !workspace_.activateWindow(target.window)) {
            return refuse(AutoPasteResult::unavailable);
        }
    } else if (!application || !workspace_.isRunning(application->processIdentifier)
        || !workspace_.activate(*application)) {
        return refuse(AutoPasteResult::unavailable);
    }
    run_ = std::make_unique<Run>();
    run_->target = std::move(target);
    run_->expectedChangeCount = expectedChangeCount;
    run_->operationID = std::move(operationID);
    run_->completion = std::move(completion);
    run_->timer = scheduler_.schedule(checkInterval, [this] { check(); });
}

bool AutomaticPaste::targetGone() const
{
    const PasteTarget& target = run_->target;
    if (target.window != 0 && !workspace_.isWindowShown(target.window)) {
        return true;
    }
    const std::int32_t process = target.application ? target.application->processIdentifier : 0;
    return process > 0 ? !workspace_.isRunning(process) : target.window == 0;
}

bool AutomaticPaste::targetInFront() const
{
    const PasteTarget& target = run_->target;
    if (target.window != 0) {
        return workspace_.activeWindow() == target.window;
    }
    const std::optional<platform::RunningApplication> frontmost = workspace_.frontmostApplication();
    return frontmost && frontmost->processIdentifier == target.application->processIdentifier;
}

void AutomaticPaste::cancel()
{
    if (!run_) {
        return;
    }
    if (run_->timer) {
        scheduler_.cancel(*run_->timer);
    }
    finish(AutoPasteResult::cancelled);
}

bool AutomaticPaste::pasteboardStillHoldsWrite() const
{
    if (pasteboard_.changeCount() == run_->expectedChangeCount) {
        return true;
    }
    // Another owner may hand the same write on (a clipboard tool taking it over): it still
    // counts when every item carries exactly our identifier.
    if (!run_->operationID) {
        return false;
    }
    const std::optional<std::size_t> count = pasteboard_.itemCount();
    if (!count || *count == 0) {
        return false;
    }
    for (std::size_t item = 0; item < *count; ++item) {
        if (pasteboard_.itemString(item, pasteboardTypes::operationID) != run_->operationID) {
            return false;
        }
    }
    return true;
}

void AutomaticPaste::check()
{
    Run& run = *run_;
    run.timer.reset();
    if (!pasteboardStillHoldsWrite()) {
        return finish(AutoPasteResult::cancelled);
    }
    if (targetGone()) {
        return finish(AutoPasteResult::unavailable);
    }
    const bool ready = targetInFront() && !input_.modifierKeysDown();
    if (options_.panelHasKeyboard && options_.panelHasKeyboard()) {
        run.previousReady = false;
    } else if (ready && run.previousReady) {
        // Two ready checks in a row: the target has finished coming to the front.
        if (!input_.canPostKeyEvents()) {
            return finish(AutoPasteResult::notPermitted);
        }
        return finish(input_.postPasteKeystroke() ? AutoPasteResult::pasted : AutoPasteResult::unavailable);
    } else {
        run.previousReady = ready;
    }
    if (++run.checks >= maximumChecks) {
        return finish(AutoPasteResult::unavailable);
    }
    run.timer = scheduler_.schedule(checkInterval, [this] { check(); });
}

void AutomaticPaste::finish(AutoPasteResult result)
{
    // The completion may start the next paste, so the run is gone before it is called.
    Completion completion = std::move(run_->completion);
    run_.reset();
    if (completion) {
        completion(result);
    }
}

} // namespace quillarbor
