#pragma once

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotOutput.h"
#include "base/Scheduler.h"

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#endif

#include <QObject>

namespace quillarbor {

namespace base {
class SerialQueue;
}
namespace platform {
class MainThread;
}

// Keeps `ShotOutputOptions::estimatedSize` filled with the size the export would have: once
// the settings have rested for 0.4 seconds, one trial export runs off the main thread. One
// trial at a time: a change stops the running one (its render and its encoder) and the next
// waits until it has wound down, so quick changes never pile up encodes. A stopped trial
// never writes the text. Main thread only.
class ShotOutputEstimate : public QObject {
    Q_OBJECT
public:
    using Trial
        = std::function<ShotOutputResult<std::int64_t>(const ShotOutputEstimateRequest&, std::stop_token)>;
    static constexpr std::chrono::milliseconds restDelay { 400 };

    // `trial` defaults to the real export into a temporary folder (estimateOutputFileSize).
    ShotOutputEstimate(ShotOutputOptions& options, base::Scheduler& scheduler,
        platform::MainThread& mainThread, Trial trial, QObject* parent = nullptr);
    // Stops the running trial and waits for it to wind down (a WebP helper is ended at once).
    ~ShotOutputEstimate() override;

    // Starts watching the options: the first estimate now, then one per change of its key.
    void start();

    // The trial export of the application: materials for placed images, the bundled helper.
    static Trial exportTrial(const ShotMaterials* materials);

private:
    void restart();
    void runTrial();

    ShotOutputOptions& options_;
    base::Scheduler& scheduler_;
    platform::MainThread& mainThread_;
    Trial trial_;
    std::unique_ptr<base::SerialQueue> worker_;
    std::stop_source running_;
    base::Scheduler::Token pending_ = 0;
    // Shared with posted results, which find it expired once this object is gone.
    std::shared_ptr<std::uint64_t> generation_;
    bool started_ = false;
};

} // namespace quillarbor
