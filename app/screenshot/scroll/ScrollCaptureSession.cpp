#include "app/screenshot/scroll/ScrollCaptureSession.h"

#include "app/localization/Localization.h"
#include "app/screenshot/scroll/ScrollImageMatcher.h"
#include "app/screenshot/scroll/ScrollRegistration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

namespace quillarbor {

namespace {

using namespace std::chrono_literals;

constexpr auto pausePoll = 100ms;
constexpr auto settleWindow = 800ms;
constexpr auto stillness = 80ms;
constexpr auto settlePoll = 16ms;
constexpr auto freshViewportWait = 120ms;
constexpr auto restepDelay = 1800ms;
constexpr auto stopDelay = 4500ms;
constexpr auto retryWait = 150ms;
// A busy application can pause part-way through a burst of wheel clicks for longer than the
// stillness above; a frame that moved less than the step asked is looked at again for this long
// before it counts, so the rest of the burst does not land unseen on the next step.
constexpr auto catchUpWindow = 1500ms;
constexpr auto catchUpPoll = 60ms;
constexpr auto automaticInterval = 180ms;
constexpr auto manualInterval = 16ms;
constexpr int changeLimit = 4096;
constexpr int sameFrameLimit = 64;
constexpr std::size_t historyDepth = 4;
// The strips' pixels held for finishing, at most: a result at the size limit is 400 MB.
constexpr qsizetype keptBudgetBytes = qsizetype(512) << 20;

constexpr std::string_view pausedText = localizable("Automatic scrolling paused. Click Start to continue.");
constexpr std::string_view windowChangedText
    = localizable("The selected window changed. Return to it and click Start, or scroll manually.");

struct Placement {
    std::optional<ScrollImageMatcher::Match> match;
    bool unchanged = false;
};

using Background = std::function<void(std::function<void()>)>;

// Strip files and, last, their folder with whatever a late write left in it, removed on a
// worker: unlinking a long capture's strips is disk work the event loop must not wait on. Work
// that a worker never runs still removes the folder as it is dropped.
void removeOffMain(const Background& background, std::vector<std::filesystem::path> files,
    std::optional<ScrollTileFolder> folder = std::nullopt)
{
    if (files.empty() && !folder) {
        return;
    }
    auto work = [files = std::move(files),
                    folder = std::make_shared<std::optional<ScrollTileFolder>>(std::move(folder))] {
        for (const std::filesystem::path& file : files) {
            base::removeTemporaryItem(file);
        }
        folder->reset();
    };
    if (background) {
        background(std::move(work));
    } else {
        work();
    }
}

std::vector<std::filesystem::path> filesOf(const std::vector<ScrollImageStrip>& strips)
{
    std::vector<std::filesystem::path> files;
    files.reserve(strips.size());
    for (const ScrollImageStrip& strip : strips) {
        files.push_back(strip.url);
    }
    return files;
}

} // namespace

ScrollCaptureSession::ScrollCaptureSession(
    ScrollCaptureEnvironment environment, QRectF rect, bool horizontal, bool automatic, QObject* parent)
    : QObject(parent), env_(std::move(environment)), rect_(rect), horizontal_(horizontal),
      automatic_(automatic)
{ }

ScrollCaptureSession::~ScrollCaptureSession()
{
    // Answers still on their way find the session gone; the folder goes on a worker.
    life_->alive = false;
    if (reopenTimer_ != 0) {
        env_.scheduler->cancel(reopenTimer_);
    }
    stopCapture();
    removeOffMain(env_.background, {}, std::exchange(folder_, std::nullopt));
    ScrollImageMatcher::forgetFrames();
}

ScrollCaptureSession::StepLength ScrollCaptureSession::stepLength(
    double regionLength, std::optional<double> scrollBarLength, double scale)
{
    const double visible = scrollBarLength ? std::min(*scrollBarLength, regionLength) : regionLength;
    const double factor = scrollBarLength ? 0.22 : 0.16;
    const double points = std::max(16.0, factor * visible);
    return { points, static_cast<std::int64_t>(static_cast<std::int32_t>(points) * scale) };
}

std::optional<std::filesystem::path> ScrollCaptureSession::tileDirectory() const
{
    if (!folder_) {
        return std::nullopt;
    }
    return folder_->path();
}

void ScrollCaptureSession::setRunning(bool running)
{
    if (running_ != running) {
        running_ = running;
        Q_EMIT runningChanged();
    }
}

void ScrollCaptureSession::setStatus(std::string status)
{
    if (status_ != status) {
        status_ = std::move(status);
        Q_EMIT statusChanged();
    }
}

void ScrollCaptureSession::setStatusKey(std::string_view key)
{
    setStatus(localized(key));
}

void ScrollCaptureSession::setPreview(QImage preview)
{
    if (preview_.isNull() && preview.isNull()) {
        return;
    }
    if (preview_.cacheKey() != preview.cacheKey()) {
        preview_ = std::move(preview);
        Q_EMIT previewChanged();
    }
}

void ScrollCaptureSession::setFrameCount(int count)
{
    if (frameCount_ != count) {
        frameCount_ = count;
        Q_EMIT frameCountChanged();
    }
}

void ScrollCaptureSession::setLength(std::int64_t length)
{
    if (length_ != length) {
        length_ = length;
        Q_EMIT lengthChanged();
    }
}

void ScrollCaptureSession::setSeamValue(double adjustment)
{
    if (seamAdjustment_ != adjustment) {
        seamAdjustment_ = adjustment;
        Q_EMIT seamAdjustmentChanged();
    }
}

void ScrollCaptureSession::setAutomatic(bool automatic)
{
    if (automatic_ != automatic) {
        automatic_ = automatic;
        Q_EMIT automaticChanged();
    }
}

void ScrollCaptureSession::setReverse(bool reverse)
{
    if (reverse_ != reverse) {
        reverse_ = reverse;
        Q_EMIT reverseChanged();
    }
}

void ScrollCaptureSession::setSeamAdjustment(double adjustment)
{
    const bool changed = seamAdjustment_ != adjustment;
    setSeamValue(adjustment);
    if (changed && !running_) {
        applySeamAdjustment();
    }
}

std::int64_t ScrollCaptureSession::alongOf(const QRectF& rect) const
{
    return static_cast<std::int64_t>(horizontal_ ? rect.width() : rect.height());
}

std::int64_t ScrollCaptureSession::stripsLength() const
{
    std::int64_t sum = 0;
    for (const ScrollImageStrip& strip : strips_) {
        sum += alongOf(strip.sourceRect);
    }
    return sum;
}

void ScrollCaptureSession::later(base::Scheduler::Duration delay, std::function<void()> work)
{
    const std::uint64_t run = run_;
    std::weak_ptr<Life> life = life_;
    tokens_.push_back(env_.scheduler->schedule(delay, [this, run, life, work = std::move(work)] {
        const auto alive = life.lock();
        if (alive && alive->alive && current(run)) {
            work();
        }
    }));
}

template<typename Result>
void ScrollCaptureSession::offMain(
    std::function<Result()> work, std::function<void(Result)> answer, std::function<void(Result)> discard)
{
    std::weak_ptr<Life> life = life_;
    platform::MainThread* mainThread = env_.mainThread;
    env_.background([work = std::move(work), answer = std::move(answer), discard = std::move(discard), life,
                        mainThread]() mutable {
        auto result = std::make_shared<Result>(work());
        mainThread->post([answer = std::move(answer), discard = std::move(discard), life, result] {
            const auto alive = life.lock();
            if (alive && alive->alive) {
                answer(std::move(*result));
            } else if (discard) {
                discard(std::move(*result));
            }
        });
    });
}

const std::filesystem::path* ScrollCaptureSession::ensureFolder()
{
    if (!folder_) {
        auto created = ScrollTileFolder::create();
        if (!created) {
            return nullptr;
        }
        folder_.emplace(std::move(*created));
    }
    return &folder_->path();
}

void ScrollCaptureSession::start()
{
    if (running_ || awaitingPermission_ || reopening_) {
        return;
    }
    if (automatic_ && env_.inputAllowed && !env_.inputAllowed()) {
        setStatusKey(localizable(
            "Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually."));
        if (env_.showInputGuide) {
            // The outline and the panel stay above every window; the guide must be seen.
            awaitingPermission_ = true;
            Q_EMIT windowsWithdrawn();
            const std::weak_ptr<Life> life = life_;
            env_.showInputGuide([this, life, generation = generation_] {
                if (const auto alive = life.lock(); alive && alive->alive) {
                    permissionGuideDismissed(generation);
                }
            });
        }
        return;
    }
    driver_ = automatic_ && env_.makeDriver ? env_.makeDriver() : nullptr;
    ++run_;
    setRunning(true);
    setStatusKey(localizable("Scroll slowly, then choose Finish."));
    if (env_.holdDisplayAwake) {
        releaseDisplay_ = env_.holdDisplayAwake();
    }
    step_ = stepLength(horizontal_ ? rect_.width() : rect_.height(), std::nullopt, env_.scale);
    lastStepAt_.reset();
    settleStart_ = env_.scheduler->now();
    referenceFrame_ = QImage();
    attempts_ = 0;
    retried_ = false;
    frames_ = env_.startFrames ? env_.startFrames() : nullptr;
    if (!frames_) {
        failRun(ShotError::interrupted);
        return;
    }
    later(0ms, [this] { pass(); });
}

void ScrollCaptureSession::permissionGuideDismissed(std::uint64_t generation)
{
    if (generation != generation_ || !awaitingPermission_) {
        return;
    }
    awaitingPermission_ = false;
    reopening_ = true;
    // A moment for the guide's window to go and the window below to take the focus back.
    const std::weak_ptr<Life> life = life_;
    reopenTimer_ = env_.scheduler->schedule(reopenDelay, [this, life, generation] {
        const auto alive = life.lock();
        if (!alive || !alive->alive || generation != generation_) {
            return;
        }
        reopenTimer_ = 0;
        reopening_ = false;
        Q_EMIT windowsReturned();
    });
}

void ScrollCaptureSession::stopCapture()
{
    setRunning(false);
    ++run_;
    for (const base::Scheduler::Token token : tokens_) {
        env_.scheduler->cancel(token);
    }
    tokens_.clear();
    if (frames_) {
        frames_->cancelWait();
        frames_->stop();
        frames_.reset();
    }
    if (driver_) {
        driver_->restorePointer();
    }
    previewStop_.request_stop();
    if (releaseDisplay_) {
        std::exchange(releaseDisplay_, nullptr)();
    }
}

void ScrollCaptureSession::cancel()
{
    awaitingPermission_ = false;
    reopening_ = false;
    env_.scheduler->cancel(std::exchange(reopenTimer_, 0));
    ++generation_;
    ++previewToken_;
    previewStop_.request_stop();
    finishStop_.request_stop();
    stopCapture();
    removeOffMain(env_.background, filesOf(strips_), std::exchange(folder_, std::nullopt));
    strips_.clear();
    stripHistory_.clear();
    previous_ = QImage();
    ScrollImageMatcher::forgetFrames();
    viewportHistory_.clear();
    unadjustedStrip_.reset();
    registrationRegion_.reset();
    contentCrossRange_.reset();
    Q_EMIT closed();
}

void ScrollCaptureSession::failRun(ShotError error)
{
    if (env_.testing) {
        std::printf("Scroll start failed: %s\n", std::string(message(error)).c_str());
        std::fflush(stdout);
    }
    stopCapture();
    setStatus(localizedDescription(error));
}

void ScrollCaptureSession::pass()
{
    const bool regionEmpty = rect_.isEmpty();
    if (automatic_ && frameCount_ >= 1 && !lastStepAt_ && (regionEmpty || env_.mouseButtonDown())) {
        setStatusKey(pausedText);
        later(pausePoll, [this] { pass(); });
        return;
    }
    const std::uint64_t run = run_;
    std::weak_ptr<Life> life = life_;
    frames_->nextFrame([this, run, life](ScrollFrameSource::Result result) {
        const auto alive = life.lock();
        if (alive && alive->alive && current(run)) {
            takeFrame(std::move(result));
        }
    });
}

void ScrollCaptureSession::takeFrame(ScrollFrameSource::Result result)
{
    if (!result) {
        failRun(result.error());
        return;
    }
    const QImage frame = std::move(*result);
    const Clock now = env_.scheduler->now();
    QImage carried = referenceFrame_;
    if (automatic_ && lastStepAt_ && now - *lastStepAt_ < settleWindow) {
        if (referenceFrame_.isNull()
            || !ScrollImageMatcher::isUnchanged(referenceFrame_, frame, changeLimit)) {
            settleStart_ = now;
        }
        if (now - settleStart_ < stillness) {
            referenceFrame_ = frame;
            later(settlePoll, [this] { pass(); });
            return;
        }
        carried = frame;
    }
    const int countBefore = frameCount_;
    // After a step the driver says how far it should have moved the content (a wheel that
    // has not yet been measured cannot say).
    std::optional<int> expected;
    if (lastStepAt_) {
        const std::optional<int> pixels
            = driver_ ? driver_->expectedPixels() : static_cast<int>(step_.pixels);
        if (pixels) {
            expected = reverse_ ? -*pixels : *pixels;
        }
    }
    const std::uint64_t run = run_;
    registerFrame(frame, expected, [this, run, frame, countBefore, carried] {
        if (current(run)) {
            afterRegistration(frame, countBefore, carried);
        }
    });
}

void ScrollCaptureSession::stepAgain(int amount, bool lines, bool& stopped)
{
    stopped = false;
    if (!driver_) {
        stopCapture();
        setStatusKey(windowChangedText);
        stopped = true;
        return;
    }
    frames_->dropQueued();
    switch (driver_->step(amount, lines)) {
    case ScrollCaptureInput::StepResult::scrolled:
        return;
    case ScrollCaptureInput::StepResult::paused:
        lastStepAt_.reset();
        stopCapture();
        setStatusKey(pausedText);
        stopped = true;
        return;
    case ScrollCaptureInput::StepResult::unavailable:
        stopCapture();
        setStatusKey(windowChangedText);
        stopped = true;
        return;
    }
}

void ScrollCaptureSession::afterRegistration(const QImage& frame, int countBefore, const QImage& carried)
{
    if (needsFreshViewport_) {
        needsFreshViewport_ = false;
        later(freshViewportWait, [this] {
            frames_->dropQueued();
            settleStart_ = env_.scheduler->now();
            referenceFrame_ = QImage();
            pass();
        });
        return;
    }
    const Clock now = env_.scheduler->now();
    const int amount = static_cast<int>(step_.points) * (reverse_ ? 1 : -1);
    bool clearReference = false;
    if (!automatic_) {
        lastStepAt_.reset();
    } else if (lastStepAt_ && frameCount_ == countBefore) {
        // The stop rules: this frame added nothing since the last step.
        const int attempts = attempts_ + 1;
        const auto elapsed = now - *lastStepAt_;
        if (!retried_ && elapsed >= restepDelay && !previous_.isNull()
            && ScrollImageMatcher::isUnchanged(previous_, frame, changeLimit)) {
            bool stopped = false;
            stepAgain(amount, true, stopped);
            if (stopped) {
                return;
            }
            retried_ = true;
        }
        if (lastStepAt_ && elapsed >= stopDelay && attempts >= 2) {
            stopCapture();
            setStatusKey(frameCount_ < 2
                    ? localizable("No new section could be added. Review the image, then continue or finish.")
                    : localizable("Scrolling stopped. Review the image, continue, or finish."));
            return;
        }
        attempts_ = attempts;
        later(retryWait, [this, carried] {
            referenceFrame_ = carried;
            pass();
        });
        return;
    } else {
        bool stopped = false;
        stepAgain(amount, false, stopped);
        if (stopped) {
            return;
        }
        lastStepAt_ = now;
        clearReference = true;
        attempts_ = 0;
        retried_ = false;
    }
    later(automatic_ ? automaticInterval : manualInterval, [this, carried, clearReference] {
        referenceFrame_ = clearReference ? QImage() : carried;
        pass();
    });
}

void ScrollCaptureSession::registerFrame(
    const QImage& frame, std::optional<int> expected, std::function<void()> done)
{
    const std::uint64_t run = run_;
    if (previous_.isNull()) {
        const std::filesystem::path* folder = ensureFolder();
        if (folder == nullptr) {
            stopCapture();
            setStatus(localizedDescription(ShotError::renderFailed));
            return;
        }
        const double reduced = scrollPreviewScale(
            horizontal_ ? frame.width() : frame.height(), horizontal_ ? frame.height() : frame.width());
        offMain<std::expected<ScrollImageStrip, ShotError>>(
            [frame, folder = *folder, reduced] { return writeStrip(frame, folder, reduced, frame.rect()); },
            [this, run, frame, done](std::expected<ScrollImageStrip, ShotError> strip) {
                if (!current(run)) {
                    if (strip) {
                        removeOffMain(env_.background, { strip->url });
                    }
                    return;
                }
                if (!strip) {
                    stopCapture();
                    setStatus(localizedDescription(ShotError::renderFailed));
                    return;
                }
                previous_ = frame;
                strips_ = { *strip };
                setLength(horizontal_ ? frame.width() : frame.height());
                setFrameCount(1);
                setPreview(frame);
                done();
            },
            [background = env_.background](std::expected<ScrollImageStrip, ShotError> strip) {
                if (strip) {
                    removeOffMain(background, { strip->url });
                }
            });
        return;
    }
    offMain<Placement>(
        [previous = previous_, frame, range = contentCrossRange_, horizontal = horizontal_,
            region = registrationRegion_, expected] {
            Placement placement;
            placement.match
                = ScrollRegistration::matchFrame(previous, frame, range, horizontal, region, expected);
            if (!placement.match) {
                placement.unchanged = ScrollImageMatcher::isUnchanged(previous, frame, sameFrameLimit);
            }
            return placement;
        },
        [this, run, frame, expected, done](Placement placement) {
            if (!current(run)) {
                return;
            }
            if (!placement.match) {
                // A frame that has not moved since the last section is no failure to report.
                if (!placement.unchanged) {
                    setStatusKey(
                        localizable("Waiting for a stable overlap. Scroll slowly or pause animations."));
                }
                done();
                return;
            }
            const ScrollImageMatcher::Match match = *placement.match;
            if (stillCatchingUp(match.offset, expected)) {
                later(catchUpPoll, [this] { pass(); });
                return;
            }
            if (frameCount_ == 1 && !contentCrossRange_) {
                offMain<ScrollRegistration::ContentSpans>(
                    [previous = previous_, frame, horizontal = horizontal_, offset = match.offset] {
                        return ScrollRegistration::contentSpans(previous, frame, horizontal, offset);
                    },
                    [this, run, frame, match, done](ScrollRegistration::ContentSpans spans) {
                        if (!current(run)) {
                            return;
                        }
                        const int cross = horizontal_ ? frame.height() : frame.width();
                        contentCrossRange_ = spans.content.value_or(ScrollCrossRange { 0, cross });
                        if (driver_ && driver_->focusContent(spans.pointerBand, env_.scale)) {
                            needsFreshViewport_ = true;
                            done();
                            return;
                        }
                        placeFrame(
                            frame, match.offset, match.error, match.region.value_or(frame.rect()), done);
                    });
                return;
            }
            placeFrame(frame, match.offset, match.error, match.region.value_or(frame.rect()), done);
        });
}

bool ScrollCaptureSession::stillCatchingUp(int offset, std::optional<int> expected) const
{
    if (!automatic_ || !expected || !lastStepAt_ || env_.scheduler->now() - *lastStepAt_ >= catchUpWindow) {
        return false;
    }
    // The end of the content also stops a step short; that frame counts once the window passes.
    const int slack = std::max(2, std::abs(*expected) / 16);
    return std::abs(offset) + slack < std::abs(*expected);
}

void ScrollCaptureSession::placeFrame(
    const QImage& frame, int offset, double error, QRect region, std::function<void()> done)
{
    if (env_.testing) {
        std::printf("Scroll registration %d %d %.3f %d,%d,%d,%d\n", frameCount_, offset, error, region.x(),
            region.y(), region.width(), region.height());
        std::fflush(stdout);
    }
    const int sign = offset > 0 ? 1 : -1;
    if (direction_ != 0 && direction_ != sign) {
        setStatusKey(localizable("Keep scrolling in the same direction."));
        done();
        return;
    }
    direction_ = sign;
    const int cross = horizontal_ ? frame.height() : frame.width();
    if (ScrollRegistration::exceedsLimits(length_, offset, cross, frameCount_)) {
        stopCapture();
        setStatus(localizedDescription(ShotError::tooLarge));
        return;
    }
    const ScrollImageStrip& edge = offset > 0 ? strips_.back() : strips_.front();
    const std::optional<ScrollRegistration::SeamCut> cut
        = ScrollRegistration::seamCut(edge.sourceRect, offset, region, frame.size(), horizontal_);
    if (!cut || !folder_) {
        done();
        return;
    }
    const std::uint64_t run = run_;
    // The preview after this placement is the largest that this strip will ever be drawn in.
    const double reduced = scrollPreviewScale(double(length_ + std::abs(offset)),
        contentCrossRange_ ? contentCrossRange_->upper - contentCrossRange_->lower : cross);
    // Kept in memory for finishing: what was placed, and as far as the seam slider reaches at
    // its seam (its start when appended, its end when prepended). Past the budget the strips
    // are kept in their files only, and finishing decodes those.
    const QRect placedRect = cut->placed.toAlignedRect();
    const int before = offset > 0 ? seamReach : 0;
    const int after = offset > 0 ? 0 : seamReach;
    qsizetype keptBytes = 0;
    for (const ScrollImageStrip& strip : strips_) {
        keptBytes += strip.kept.sizeInBytes();
    }
    const QRect keep = keptBytes + frame.sizeInBytes() > keptBudgetBytes ? QRect()
        : horizontal_ ? placedRect.adjusted(-before, 0, after, 0)
                      : placedRect.adjusted(0, -before, 0, after);
    offMain<std::expected<ScrollImageStrip, ShotError>>(
        [frame, folder = folder_->path(), reduced, keep] { return writeStrip(frame, folder, reduced, keep); },
        [this, run, frame, offset, region, cut = *cut, done](
            std::expected<ScrollImageStrip, ShotError> strip) {
            if (!current(run)) {
                if (strip) {
                    removeOffMain(env_.background, { strip->url });
                }
                return;
            }
            if (!strip) {
                stopCapture();
                setStatus(localizedDescription(ShotError::renderFailed));
                return;
            }
            if (stripHistory_.size() >= historyDepth) {
                stripHistory_.pop_front();
            }
            stripHistory_.push_back(strips_);
            ScrollImageStrip placed = *strip;
            placed.sourceRect = cut.placed;
            if (offset > 0) {
                strips_.back().sourceRect = cut.edge;
                strips_.push_back(placed);
            } else {
                strips_.front().sourceRect = cut.edge;
                strips_.insert(strips_.begin(), placed);
            }
            setLength(length_ + std::abs(offset));
            setFrameCount(frameCount_ + 1);
            viewportHistory_.push_back(previous_);
            if (viewportHistory_.size() > historyDepth) {
                viewportHistory_.pop_front();
            }
            previous_ = frame;
            if (driver_) {
                driver_->placed(offset);
            }
            setSeamValue(0);
            registrationRegion_ = region;
            // A region larger than the pane that scrolls in it (the whole screen around one
            // window) would step as far as the region is long, past the pane's own height: the
            // step follows the part that moved.
            const double moving = (horizontal_ ? region.width() : region.height()) / env_.scale;
            const double whole = horizontal_ ? rect_.width() : rect_.height();
            step_ = stepLength(std::min(whole, moving), std::nullopt, env_.scale);
            unadjustedStrip_ = placed;
            setStatusKey(localizable("Captured. Continue scrolling or finish."));
            done();
        },
        [background = env_.background](std::expected<ScrollImageStrip, ShotError> strip) {
            if (strip) {
                removeOffMain(background, { strip->url });
            }
        });
}

void ScrollCaptureSession::undo()
{
    stopCapture();
    if (strips_.size() < 2 || viewportHistory_.empty()) {
        return;
    }
    QImage frame = viewportHistory_.back();
    viewportHistory_.pop_back();
    if (stripHistory_.empty()) {
        return;
    }
    strips_ = stripHistory_.back();
    stripHistory_.pop_back();
    setLength(stripsLength());
    setFrameCount(static_cast<int>(strips_.size()));
    if (frameCount_ == 1) {
        contentCrossRange_.reset();
        registrationRegion_.reset();
        direction_ = 0;
    }
    if (frameCount_ < 2) {
        unadjustedStrip_.reset();
    } else {
        unadjustedStrip_ = direction_ < 1 ? strips_.front() : strips_.back();
    }
    previous_ = std::move(frame);
    setSeamValue(0);
    refreshPreview();
    setStatusKey(localizable("Last section removed. Continue from the previous position."));
}

void ScrollCaptureSession::refreshPreview()
{
    const std::uint64_t token = ++previewToken_;
    previewStop_.request_stop();
    previewStop_ = std::stop_source();
    setPreview(QImage());
    offMain<std::expected<QImage, ShotError>>(
        [strips = strips_, horizontal = horizontal_, range = contentCrossRange_,
            stop = previewStop_.get_token()] {
            return renderStrips(strips, horizontal, scrollPreviewSize, range, stop);
        },
        [this, token](std::expected<QImage, ShotError> image) {
            if (token == previewToken_ && image) {
                setPreview(std::move(*image));
            }
        });
}

void ScrollCaptureSession::applySeamAdjustment()
{
    stopCapture();
    if (!unadjustedStrip_ || strips_.size() < 2) {
        return;
    }
    const ScrollImageStrip& u = *unadjustedStrip_;
    const QRectF r = u.sourceRect;
    int lo = static_cast<int>(horizontal_ ? r.left() : r.top());
    int hi = static_cast<int>(horizontal_ ? r.left() + r.width() : r.top() + r.height());
    const int full = static_cast<int>(horizontal_ ? u.sourceWidth : u.sourceHeight);
    const int a = static_cast<int>(seamAdjustment_);
    if (direction_ > 0) {
        lo = std::min(std::max(lo - a, 0), hi - 1);
    } else if (direction_ < 0) {
        hi = std::min(std::max(hi + a, lo + 1), full);
    }
    ScrollImageStrip adjusted = u;
    adjusted.sourceRect = horizontal_ ? QRectF(lo, 0, hi - lo, double(u.sourceHeight))
                                      : QRectF(0, lo, double(u.sourceWidth), hi - lo);
    (direction_ < 1 ? strips_.front() : strips_.back()) = adjusted;
    setLength(stripsLength());
    refreshPreview();
}

void ScrollCaptureSession::finish()
{
    stopCapture();
    if (strips_.empty()) {
        return;
    }
    const std::uint64_t generation = generation_;
    setStatusKey(localizable("Preparing image…"));
    finishStop_.request_stop();
    finishStop_ = std::stop_source();
    const std::stop_token stop = finishStop_.get_token();
    offMain<std::expected<QImage, ShotError>>(
        [strips = strips_, horizontal = horizontal_, range = contentCrossRange_, stop] {
            return renderStrips(strips, horizontal, std::nullopt, range, stop);
        },
        [this, generation, stop](std::expected<QImage, ShotError> image) {
            if (stop.stop_requested()) {
                return;
            }
            if (!image) {
                setStatus(localizedDescription(image.error()));
                return;
            }
            if (generation != generation_) {
                return;
            }
            Q_EMIT closed();
            if (onComplete) {
                onComplete(*image);
            }
            removeOffMain(env_.background, filesOf(strips_), std::exchange(folder_, std::nullopt));
            strips_.clear();
            previous_ = QImage();
            ScrollImageMatcher::forgetFrames();
            viewportHistory_.clear();
            stripHistory_.clear();
            unadjustedStrip_.reset();
        });
}

} // namespace quillarbor

#include "moc_ScrollCaptureSession.cpp"
