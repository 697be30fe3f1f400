#include "app/screenshot/scroll/ScrollCaptureFrames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace quillarbor {

namespace {

using namespace std::chrono_literals;

constexpr std::int64_t queueBytes = 64'000'000;
constexpr std::size_t queueFrames = 8;
constexpr auto grabInterval = std::chrono::microseconds(1'000'000 / 30);
constexpr auto idleHandout = 100ms;
constexpr auto waitLimit = 5s;
constexpr auto pollInterval = 16ms;

bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.bytesPerLine() != b.bytesPerLine()) {
        return false;
    }
    return std::equal(a.constBits(), a.constBits() + a.sizeInBytes(), b.constBits());
}

} // namespace

ScrollCaptureFrames::ScrollCaptureFrames(base::Scheduler& scheduler, bool testing)
    : scheduler_(scheduler), testing_(testing)
{ }

ScrollCaptureFrames::~ScrollCaptureFrames()
{
    cancelWait();
    producer_.request_stop();
    pacing_.notify_all();
}

std::size_t ScrollCaptureFrames::frameBudget(std::int64_t byteCount)
{
    if (byteCount > queueBytes) {
        return 1;
    }
    return std::min<std::size_t>(
        queueFrames, static_cast<std::size_t>(queueBytes / std::max<std::int64_t>(byteCount, 1)));
}

void ScrollCaptureFrames::start(
    GrabberFactory factory, platform::ContentFilter filter, platform::ScreenGrabOptions options)
{
    options.showsCursor = false;
    // A grab's output size defaults to the whole content's, which would stretch the region
    // over the display: without a size of its own, the region is grabbed pixel for point.
    if (options.sourceRect && (!options.width || !options.height)) {
        options.width = static_cast<std::int64_t>(options.sourceRect->width());
        options.height = static_cast<std::int64_t>(options.sourceRect->height());
    }
    producer_ = std::jthread([this, factory = std::move(factory), filter = std::move(filter),
                                 options = std::move(options)](std::stop_token stop) {
        std::unique_ptr<platform::ScreenGrabber> grabber = factory ? factory() : nullptr;
        if (!grabber) {
            fail(ShotError::interrupted);
            return;
        }
        auto next = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            std::expected<QImage, platform::GrabError> grabbed = grabber->grab(filter, options);
            if (!grabbed) {
                fail(ShotError::interrupted);
                return;
            }
            receive(*grabbed);
            // At most 30 grabs a second: a grab slower than that is followed by the next at once.
            next = std::max(next + grabInterval, std::chrono::steady_clock::now());
            std::unique_lock lock(pacingMutex_);
            pacing_.wait_until(lock, stop, next, [] { return false; });
        }
    });
}

void ScrollCaptureFrames::stop()
{
    producer_.request_stop();
    pacing_.notify_all();
    if (producer_.joinable()) {
        producer_.join();
    }
    {
        std::lock_guard lock(mutex_);
        active_ = false;
        frames_.clear();
        latest_ = QImage();
    }
    if (waiting_) {
        // The wait learns it on its next poll, as any wait after stop() does.
        scheduler_.cancel(waitToken_);
        const auto started = scheduler_.now();
        waitToken_ = scheduler_.schedule(0ms, [this, started] { poll(started); });
    }
}

void ScrollCaptureFrames::receive(const QImage& frame)
{
    {
        std::lock_guard lock(mutex_);
        ++received_;
        if (!active_) {
            return;
        }
        if (!latest_.isNull() && samePixels(frame, latest_)) {
            lastStatus_ = 1;
            return;
        }
        lastStatus_ = 0;
    }
    // The grabber may hand out memory it reuses for its next grab: every kept frame owns its
    // pixels. Copied outside the lock, so the main thread's polls never wait for it.
    QImage owned = frame.format() == QImage::Format_ARGB32_Premultiplied
        ? frame.copy()
        : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (owned.isNull()) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (!active_) {
        return;
    }
    latest_ = owned;
    const std::size_t budget = frameBudget(owned.sizeInBytes());
    while (frames_.size() >= budget) {
        frames_.pop_front();
    }
    frames_.push_back(std::move(owned));
}

void ScrollCaptureFrames::fail(ShotError error)
{
    std::lock_guard lock(mutex_);
    failure_ = error;
}

void ScrollCaptureFrames::nextFrame(std::function<void(Result)> done)
{
    cancelWait();
    waiting_ = std::move(done);
    const auto started = scheduler_.now();
    waitToken_ = scheduler_.schedule(0ms, [this, started] { poll(started); });
}

void ScrollCaptureFrames::cancelWait()
{
    scheduler_.cancel(waitToken_);
    waitToken_ = 0;
    waiting_ = nullptr;
}

void ScrollCaptureFrames::poll(base::Scheduler::TimePoint started)
{
    waitToken_ = 0;
    const auto waited = scheduler_.now() - started;
    QImage taken;
    std::optional<ShotError> failure;
    bool active = false;
    std::int64_t received = 0;
    std::int64_t lastStatus = 0;
    {
        std::lock_guard lock(mutex_);
        if (!frames_.empty()) {
            taken = std::move(frames_.front());
            frames_.pop_front();
        } else if (waited >= idleHandout) {
            taken = latest_;
        }
        failure = failure_;
        active = active_;
        received = received_;
        lastStatus = lastStatus_;
    }
    std::optional<Result> answer;
    if (failure) {
        answer = std::unexpected(*failure);
    } else if (!taken.isNull()) {
        answer = std::move(taken);
    } else if (active && waited < waitLimit) {
        waitToken_ = scheduler_.schedule(pollInterval, [this, started] { poll(started); });
        return;
    } else {
        if (testing_) {
            std::printf("Scroll stream timeout: (%lld, %lld, %s)\n", static_cast<long long>(received),
                static_cast<long long>(lastStatus), active ? "true" : "false");
            std::fflush(stdout);
        }
        answer = std::unexpected(ShotError::interrupted);
    }
    std::function<void(Result)> done = std::exchange(waiting_, nullptr);
    if (done) {
        done(std::move(*answer));
    }
}

void ScrollCaptureFrames::dropQueued()
{
    std::lock_guard lock(mutex_);
    frames_.clear();
}

std::size_t ScrollCaptureFrames::queuedCount() const
{
    std::lock_guard lock(mutex_);
    return frames_.size();
}

std::int64_t ScrollCaptureFrames::receivedCount() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

} // namespace quillarbor
