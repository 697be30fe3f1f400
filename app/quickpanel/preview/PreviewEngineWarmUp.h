#pragma once

#include "base/Scheduler.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace quillarbor {

class PreviewTask;
class QuickPanelPreviewContent;

// How long the panel is left alone before each step of readying the document engine: those
// steps stall the event loop (a few hundred milliseconds each on a busy machine), which a key
// pressed in the panel should not meet.
inline constexpr std::chrono::milliseconds previewPrepareIdleDelay { 400 };

// Readies the document engine behind the preview while the Quick Panel is open and left
// alone, so that the first rendered document does not wait for it: probes whether the
// engine may start and loads the graphics driver and the engine's code on workers, then
// starts the engine and the preview's document view, each step in a quiet moment of its own.
// It pauses while the panel is closed and takes the steps up at the next opening. Without a
// scheduler the steps run at once (tests). Main thread.
class PreviewEngineWarmUp {
public:
    // `loadGraphicsDriver` (may be empty) loads the driver the engine draws with.
    PreviewEngineWarmUp(QuickPanelPreviewContent& content, base::Scheduler* scheduler,
        std::function<void()> loadGraphicsDriver);
    ~PreviewEngineWarmUp();
    PreviewEngineWarmUp(const PreviewEngineWarmUp&) = delete;
    PreviewEngineWarmUp& operator=(const PreviewEngineWarmUp&) = delete;

    // Starts the steps, or takes them up again after a pause.
    void start();
    // The panel closed: the step still waiting waits for the next start().
    void pause();
    // The user is working in the panel: the next step waits for another quiet moment.
    void postpone();
    // Code of the engine is being loaded on a worker.
    bool isLoadingCode() const { return static_cast<bool>(task_); }

private:
    void schedule(int step);
    void runStep();
    // Runs `load` on a worker, then goes on with `step` at the next quiet moment.
    void loadThen(std::function<void()> load, int step);

    QuickPanelPreviewContent& content_;
    base::Scheduler* scheduler_;
    std::function<void()> loadGraphicsDriver_;
    base::Scheduler::Token timer_ = 0;
    int nextStep_ = 0;
    bool started_ = false;
    bool paused_ = false;
    std::shared_ptr<PreviewTask> task_;
    // Receives the workers' results; gone with this object, so a late result is dropped.
    QObject receiver_;
};

} // namespace quillarbor
