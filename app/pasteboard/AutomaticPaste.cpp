#include "app/pasteboard/AutomaticPaste.h"

#include "app/pasteboard/PasteboardTypes.h"
#include "platform/Pasteboard.h"
#include "platform/SyntheticInput.h"

namespace quillarbor {

struct AutomaticPaste::Run {
    platform::RunningApplication target;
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

void AutomaticPaste::paste(std::optional<platform::RunningApplication> target,
    std::int64_t expectedChangeCount, std::optional<std::string> operationID, Completion completion)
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
    if (!target || target->processIdentifier == options_.ownProcessIdentifier
        || !workspace_.isRunning(target->processIdentifier)) {
        return refuse(AutoPasteResult::unavailable);
    }
    if (!workspace_.activate(*target)) {
        return refuse(AutoPasteResult::unavailable);
    }
    run_ = std::make_unique<Run>();
    run_->target = std::move(*target);
    run_->expectedChangeCount = expectedChangeCount;
    run_->operationID = std::move(operationID);
    run_->completion = std::move(completion);
    run_->timer = scheduler_.schedule(checkInterval, [this] { check(); });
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
    if (!workspace_.isRunning(run.target.processIdentifier)) {
        return finish(AutoPasteResult::unavailable);
    }
    const std::optional<platform::RunningApplication> frontmost = workspace_.frontmostApplication();
    const bool ready = frontmost && frontmost->processIdentifier == run.target.processIdentifier
        && !input_.modifierKeysDown();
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
