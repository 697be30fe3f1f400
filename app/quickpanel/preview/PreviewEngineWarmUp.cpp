#include "app/quickpanel/preview/PreviewEngineWarmUp.h"

#include "app/imagepreview/PreviewTask.h"
#include "app/quickpanel/preview/PreviewEngine.h"
#include "app/quickpanel/preview/QuickPanelPreviewContent.h"
#include "app/quickpanel/preview/WebEngineSandbox.h"

namespace quillarbor {

PreviewEngineWarmUp::PreviewEngineWarmUp(
    QuickPanelPreviewContent& content, base::Scheduler* scheduler, std::function<void()> loadGraphicsDriver)
    : content_(content), scheduler_(scheduler), loadGraphicsDriver_(std::move(loadGraphicsDriver))
{ }

PreviewEngineWarmUp::~PreviewEngineWarmUp()
{
    if (task_) {
        task_->cancel();
    }
    if (timer_ != 0 && scheduler_ != nullptr) {
        scheduler_->cancel(timer_);
    }
}

void PreviewEngineWarmUp::start()
{
    if (paused_) {
        paused_ = false;
        // A load still under way goes on by itself when it is done.
        if (!task_) {
            schedule(nextStep_);
        }
        return;
    }
    if (started_) {
        return;
    }
    started_ = true;
    schedule(1);
}

void PreviewEngineWarmUp::pause()
{
    // Each step stalls the event loop for a moment: taken while the panel is open and left
    // alone, it costs nothing anyone waits for, but once the panel has closed it would land
    // on whatever comes next, such as the hot key opening the panel again. The next opening
    // takes the steps up again.
    if (task_) {
        // The worker's load costs the event loop nothing; the step after it waits.
        paused_ = true;
        return;
    }
    if (timer_ == 0 || scheduler_ == nullptr) {
        return;
    }
    scheduler_->cancel(timer_);
    timer_ = 0;
    paused_ = true;
}

void PreviewEngineWarmUp::schedule(int step)
{
    nextStep_ = step;
    if (scheduler_ == nullptr) {
        runStep();
        return;
    }
    timer_ = scheduler_->schedule(previewPrepareIdleDelay, [this] {
        timer_ = 0;
        runStep();
    });
}

void PreviewEngineWarmUp::postpone()
{
    if (timer_ == 0 || scheduler_ == nullptr) {
        return;
    }
    scheduler_->cancel(timer_);
    timer_ = 0;
    schedule(nextStep_);
}

void PreviewEngineWarmUp::runStep()
{
    // A preview that came first has made the view itself.
    if (content_.hasDocumentView()) {
        return;
    }
    // Loading the engine's code and the graphics driver under it takes hundreds of
    // milliseconds, most of it mapping and linking libraries: workers do that. Making the
    // graphics context, starting the engine and starting its page each still stall the event
    // loop for a moment: each in a moment of its own.
    switch (nextStep_) {
    case 1:
        // Whether the engine may start at all is probed off the event loop (it forks), with
        // the driver, which the engine alone needs.
        loadThen(
            [driver = loadGraphicsDriver_] {
                if (!WebEngineSandbox::problem() && driver) {
                    driver();
                }
            },
            2);
        return;
    case 2:
        // Where the engine cannot start, it is not loaded: the view shows plain text.
        if (WebEngineSandbox::problem()) {
            content_.prepareDocumentView();
            return;
        }
        // The engine's code looks for the shared context as it loads: made first.
        sharePreviewEngineGraphics();
        loadThen(loadPreviewEngineCode, 3);
        return;
    case 3:
        previewEngine();
        schedule(4);
        return;
    default:
        content_.prepareDocumentView();
    }
}

void PreviewEngineWarmUp::loadThen(std::function<void()> load, int step)
{
    nextStep_ = step;
    if (!load || scheduler_ == nullptr) {
        if (load) {
            load();
        }
        schedule(step);
        return;
    }
    task_ = PreviewTask::start<bool>(
        &receiver_,
        [load = std::move(load)](std::stop_token) {
            load();
            return true;
        },
        [this](bool) {
            task_.reset();
            if (!paused_) {
                schedule(nextStep_);
            }
        });
}

} // namespace quillarbor
