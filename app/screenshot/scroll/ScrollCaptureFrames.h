#pragma once

#include "app/screenshot/document/ShotError.h"
#include "base/Scheduler.h"
#include "platform/ScreenGrabber.h"

#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace quillarbor {

// Where a capture run takes its frames from. Main thread.
class ScrollFrameSource {
public:
    using Result = std::expected<QImage, ShotError>;
    virtual ~ScrollFrameSource() = default;
    virtual void nextFrame(std::function<void(Result)> done) = 0;
    virtual void cancelWait() = 0;
    // Forgets the frames not yet handed out, so the next one shows the content after a step.
    virtual void dropQueued() = 0;
    virtual void stop() = 0;
};

// The live frames of a scrolling capture's region. A producer thread with a grabber of its
// own (on X11 its own connection and shared-memory segments) grabs the region at most 30
// times a second; the main thread takes the frames one at a time with nextFrame(), which
// waits on the scheduler and never blocks. A grab equal to the previous one is idle: nothing
// is queued, and a wait hands the newest frame out again once 0.1 s have passed. The queue
// is bounded by the newest frame's size, dropping the oldest frames first. One object per
// capture run: once stopped it is not started again.
class ScrollCaptureFrames final : public ScrollFrameSource {
public:
    // Makes the grabber on the producer thread, which alone uses it.
    using GrabberFactory = std::function<std::unique_ptr<platform::ScreenGrabber>()>;

    // `testing` prints the diagnostic line of a wait that timed out.
    explicit ScrollCaptureFrames(base::Scheduler& scheduler, bool testing = false);
    ~ScrollCaptureFrames();
    ScrollCaptureFrames(const ScrollCaptureFrames&) = delete;
    ScrollCaptureFrames& operator=(const ScrollCaptureFrames&) = delete;

    // Starts grabbing `options.sourceRect` of the filter's content, without the pointer, at the
    // options' output size (the rectangle's size in points when none is given).
    void start(GrabberFactory factory, platform::ContentFilter filter, platform::ScreenGrabOptions options);
    // Ends the producer (joining it), empties the queue, ends a pending wait with
    // `interrupted`. Later frames are counted but never queued.
    void stop() override;

    // Calls `done` on the scheduler's thread, never inside this call, with the oldest queued
    // frame; with none, with the newest frame once the wait is 0.1 s old; with `interrupted`
    // when nothing came for 5 s or the frames were stopped; with the failure once grabbing
    // failed, even when frames are queued. A new wait replaces a pending one, which is then
    // never answered.
    void nextFrame(std::function<void(Result)> done) override;
    // The pending wait is never answered.
    void cancelWait() override;
    void dropQueued() override;

    // What a grab delivers, from any thread: `frame` is the region's image. Public so that the
    // rules of the queue can be driven without a producer.
    void receive(const QImage& frame);
    void fail(ShotError error);

    // How many frames of `byteCount` bytes may wait: 1 above 64,000,000 bytes, else at most 8
    // and no more than fit in 64,000,000 bytes.
    static std::size_t frameBudget(std::int64_t byteCount);

    std::size_t queuedCount() const;
    std::int64_t receivedCount() const;

private:
    void poll(base::Scheduler::TimePoint started);

    base::Scheduler& scheduler_;
    const bool testing_;

    mutable std::mutex mutex_;
    std::deque<QImage> frames_;
    QImage latest_;
    std::optional<ShotError> failure_;
    bool active_ = true;
    std::int64_t received_ = 0;
    // 0: the frame changed, 1: idle (equal to the previous grab), -1: none yet.
    std::int64_t lastStatus_ = -1;

    std::function<void(Result)> waiting_;
    base::Scheduler::Token waitToken_ = 0;

    std::mutex pacingMutex_;
    std::condition_variable_any pacing_;
    std::jthread producer_;
};

} // namespace quillarbor
