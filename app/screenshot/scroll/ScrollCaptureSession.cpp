#include "app/screenshot/scroll/ScrollCaptureSession.h"

#include "app/localization/Localization.h"
#include "app/screenshot/scroll/ScrollImageMatcher.h"
#include "app/screenshot/scroll/ScrollRegistration.h"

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
constexpr auto retryWait = 150ms;
constexpr auto catchUpPoll = 60ms;
constexpr auto automaticInterval = 180ms;
constexpr auto manualInterval = 16ms;
constexpr int changeLimit = 4096;
constexpr int sameFrameLimit = 64;
// The strips' pixels held for finishing, at most: a result at the size limit is 400 MB.
constexpr qsizetype keptBudgetBytes = qsizetype(512) << 20;

constexpr std::string_view pausedText = localizable("Automatic scrolling paused. Click Start to continue.");
constexpr std::string_view windowChangedText
    = localizable("The selected window changed. Return to it and click Start, or scroll manually.");

struct Placement {
    std::optional<ScrollImageMatcher::Match> match;
    bool unchanged = false;
};

} // namespace

ScrollCaptureSession::ScrollCaptureSession(
    ScrollCaptureEnvironment environment, QRectF rect, bool horizontal, bool automatic, QObject* parent)
    : QObject(parent), env_(std::move(environment)), rect_(rect), horizontal_(horizontal),
      automatic_(automatic), tasks_(env_.scheduler, env_.mainThread, env_.background),
      detour_(env_.scheduler), strips_(horizontal)
{
    connect(
        &detour_, &ScrollPermissionDetour::windowsWithdrawn, this, &ScrollCaptureSession::windowsWithdrawn);
    connect(&detour_, &ScrollPermissionDetour::windowsReturned, this, &ScrollCaptureSession::windowsReturned);
}

ScrollCaptureSession::~ScrollCaptureSession()
{
    // Answers still on their way find the session gone; the folder goes on a worker.
    tasks_.end();
    stopCapture();
    tasks_.remove({}, std::exchange(folder_, std::nullopt));
    ScrollImageMatcher::forgetFrames();
}

std::optional<std::filesystem::path> ScrollCaptureSession::tileDirectory() const
{
    if (!folder_) {
        return std::nullopt;
    }
    return folder_->path();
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
    if (changed && !tasks_.running()) {
        applySeamAdjustment();
    }
}

std::function<void(std::expected<ScrollImageStrip, ShotError>)> ScrollCaptureSession::discardStrip() const
{
    return [this](std::expected<ScrollImageStrip, ShotError> strip) {
        if (strip) {
            tasks_.remove(strip->url);
        }
    };
}

void ScrollCaptureSession::dropStrips()
{
    tasks_.remove(strips_.clear(), std::exchange(folder_, std::nullopt));
    ScrollImageMatcher::forgetFrames();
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
    if (tasks_.running() || detour_.underway()) {
        return;
    }
    if (automatic_ && env_.inputAllowed && !env_.inputAllowed()) {
        setStatusKey(localizable(
            "Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually."));
        if (env_.showInputGuide) {
            detour_.open(env_.showInputGuide);
        }
        return;
    }
    auto driver = automatic_ && env_.makeDriver ? env_.makeDriver() : nullptr;
    tasks_.startRun();
    Q_EMIT runningChanged();
    setStatusKey(localizable("Scroll slowly, then choose Finish."));
    if (env_.holdDisplayAwake) {
        releaseDisplay_ = env_.holdDisplayAwake();
    }
    stepper_.begin(std::move(driver), horizontal_ ? rect_.width() : rect_.height(), env_.scale);
    settleStart_ = env_.scheduler->now();
    referenceFrame_ = QImage();
    frames_ = env_.startFrames ? env_.startFrames() : nullptr;
    if (!frames_) {
        failRun(ShotError::interrupted);
        return;
    }
    tasks_.later(0ms, [this] { pass(); });
}

void ScrollCaptureSession::stopCapture()
{
    const bool wasRunning = tasks_.running();
    tasks_.stopRun();
    if (wasRunning) {
        Q_EMIT runningChanged();
    }
    if (frames_) {
        frames_->cancelWait();
        frames_->stop();
        frames_.reset();
    }
    if (ScrollWheelStepper::Driver* driver = stepper_.driver()) {
        driver->restorePointer();
    }
    previewStop_.request_stop();
    if (releaseDisplay_) {
        std::exchange(releaseDisplay_, nullptr)();
    }
}

void ScrollCaptureSession::cancel()
{
    detour_.cancel();
    ++generation_;
    ++previewToken_;
    previewStop_.request_stop();
    finishStop_.request_stop();
    stopCapture();
    dropStrips();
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
    if (automatic_ && frameCount_ >= 1 && !stepper_.lastStepAt() && (regionEmpty || env_.mouseButtonDown())) {
        setStatusKey(pausedText);
        tasks_.later(pausePoll, [this] { pass(); });
        return;
    }
    frames_->nextFrame(tasks_.duringRun<ScrollFrameSource::Result>(
        [this](ScrollFrameSource::Result result) { takeFrame(std::move(result)); }));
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
    if (const auto& lastStep = stepper_.lastStepAt();
        automatic_ && lastStep && now - *lastStep < settleWindow) {
        if (referenceFrame_.isNull()
            || !ScrollImageMatcher::isUnchanged(referenceFrame_, frame, changeLimit)) {
            settleStart_ = now;
        }
        if (now - settleStart_ < stillness) {
            referenceFrame_ = frame;
            tasks_.later(settlePoll, [this] { pass(); });
            return;
        }
        carried = frame;
    }
    const int countBefore = frameCount_;
    // After a step the driver says how far it should have moved the content (a wheel that
    // has not yet been measured cannot say).
    const std::optional<int> expected = stepper_.expectedOffset(reverse_);
    const std::uint64_t run = tasks_.run();
    registerFrame(frame, expected, [this, run, frame, countBefore, carried] {
        if (tasks_.current(run)) {
            afterRegistration(frame, countBefore, carried);
        }
    });
}

bool ScrollCaptureSession::stepAgain(int amount, bool lines)
{
    if (stepper_.driver()) {
        frames_->dropQueued();
    }
    switch (stepper_.step(amount, lines)) {
    case ScrollWheelStepper::Outcome::scrolled:
        return true;
    case ScrollWheelStepper::Outcome::paused:
        stopCapture();
        setStatusKey(pausedText);
        return false;
    case ScrollWheelStepper::Outcome::unavailable:
        break;
    }
    stopCapture();
    setStatusKey(windowChangedText);
    return false;
}

void ScrollCaptureSession::afterRegistration(const QImage& frame, int countBefore, const QImage& carried)
{
    if (needsFreshViewport_) {
        needsFreshViewport_ = false;
        tasks_.later(freshViewportWait, [this] {
            frames_->dropQueued();
            settleStart_ = env_.scheduler->now();
            referenceFrame_ = QImage();
            pass();
        });
        return;
    }
    const Clock now = env_.scheduler->now();
    const int amount = static_cast<int>(stepper_.length().points) * (reverse_ ? 1 : -1);
    bool clearReference = false;
    if (!automatic_) {
        stepper_.forgetStep();
    } else if (stepper_.lastStepAt() && frameCount_ == countBefore) {
        // The stop rules: this frame added nothing since the last step.
        if (stepper_.mayStepAgain(now) && !strips_.lastFrame().isNull()
            && ScrollImageMatcher::isUnchanged(strips_.lastFrame(), frame, changeLimit)) {
            if (!stepAgain(amount, true)) {
                return;
            }
            stepper_.steppedAgain();
        }
        if (stepper_.givesUp(now)) {
            stopCapture();
            setStatusKey(frameCount_ < 2
                    ? localizable("No new section could be added. Review the image, then continue or finish.")
                    : localizable("Scrolling stopped. Review the image, continue, or finish."));
            return;
        }
        tasks_.later(retryWait, [this, carried] {
            referenceFrame_ = carried;
            pass();
        });
        return;
    } else {
        if (!stepAgain(amount, false)) {
            return;
        }
        stepper_.stepped(now);
        clearReference = true;
    }
    tasks_.later(automatic_ ? automaticInterval : manualInterval, [this, carried, clearReference] {
        referenceFrame_ = clearReference ? QImage() : carried;
        pass();
    });
}

void ScrollCaptureSession::registerFrame(
    const QImage& frame, std::optional<int> expected, std::function<void()> done)
{
    const std::uint64_t run = tasks_.run();
    if (strips_.lastFrame().isNull()) {
        const std::filesystem::path* folder = ensureFolder();
        if (folder == nullptr) {
            stopCapture();
            setStatus(localizedDescription(ShotError::renderFailed));
            return;
        }
        const double reduced = scrollPreviewScale(
            horizontal_ ? frame.width() : frame.height(), horizontal_ ? frame.height() : frame.width());
        tasks_.offMain<std::expected<ScrollImageStrip, ShotError>>(
            [frame, folder = *folder, reduced] { return writeStrip(frame, folder, reduced, frame.rect()); },
            [this, run, frame, done](std::expected<ScrollImageStrip, ShotError> strip) {
                if (!tasks_.current(run)) {
                    discardStrip()(std::move(strip));
                    return;
                }
                if (!strip) {
                    stopCapture();
                    setStatus(localizedDescription(ShotError::renderFailed));
                    return;
                }
                strips_.begin(*strip, frame);
                setLength(horizontal_ ? frame.width() : frame.height());
                setFrameCount(1);
                setPreview(frame);
                done();
            },
            discardStrip());
        return;
    }
    tasks_.offMain<Placement>(
        [previous = strips_.lastFrame(), frame, range = contentCrossRange_, horizontal = horizontal_,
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
            if (!tasks_.current(run)) {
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
            if (automatic_ && stepper_.stillCatchingUp(match.offset, expected, env_.scheduler->now())) {
                tasks_.later(catchUpPoll, [this] { pass(); });
                return;
            }
            if (frameCount_ == 1 && !contentCrossRange_) {
                tasks_.offMain<ScrollRegistration::ContentSpans>(
                    [previous = strips_.lastFrame(), frame, horizontal = horizontal_, offset = match.offset] {
                        return ScrollRegistration::contentSpans(previous, frame, horizontal, offset);
                    },
                    [this, run, frame, match, done](ScrollRegistration::ContentSpans spans) {
                        if (!tasks_.current(run)) {
                            return;
                        }
                        const int cross = horizontal_ ? frame.height() : frame.width();
                        contentCrossRange_ = spans.content.value_or(ScrollCrossRange { 0, cross });
                        if (stepper_.driver()
                            && stepper_.driver()->focusContent(spans.pointerBand, env_.scale)) {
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

void ScrollCaptureSession::placeFrame(
    const QImage& frame, int offset, double error, QRect region, std::function<void()> done)
{
    if (env_.testing) {
        std::printf("Scroll registration %d %d %.3f %d,%d,%d,%d\n", frameCount_, offset, error, region.x(),
            region.y(), region.width(), region.height());
        std::fflush(stdout);
    }
    if (!strips_.takeDirection(offset)) {
        setStatusKey(localizable("Keep scrolling in the same direction."));
        done();
        return;
    }
    const int cross = horizontal_ ? frame.height() : frame.width();
    if (ScrollRegistration::exceedsLimits(length_, offset, cross, frameCount_)) {
        stopCapture();
        setStatus(localizedDescription(ShotError::tooLarge));
        return;
    }
    const ScrollImageStrip& edge = strips_.edge(offset);
    const std::optional<ScrollRegistration::SeamCut> cut
        = ScrollRegistration::seamCut(edge.sourceRect, offset, region, frame.size(), horizontal_);
    if (!cut || !folder_) {
        done();
        return;
    }
    const std::uint64_t run = tasks_.run();
    // The preview after this placement is the largest that this strip will ever be drawn in.
    const double reduced = scrollPreviewScale(double(length_ + std::abs(offset)),
        contentCrossRange_ ? contentCrossRange_->upper - contentCrossRange_->lower : cross);
    // Kept in memory for finishing: what was placed, and as far as the seam slider reaches at
    // its seam (its start when appended, its end when prepended). Past the budget the strips
    // are kept in their files only, and finishing decodes those.
    const QRect placedRect = cut->placed.toAlignedRect();
    const int before = offset > 0 ? seamReach : 0;
    const int after = offset > 0 ? 0 : seamReach;
    const QRect keep = strips_.keptBytes() + frame.sizeInBytes() > keptBudgetBytes ? QRect()
        : horizontal_ ? placedRect.adjusted(-before, 0, after, 0)
                      : placedRect.adjusted(0, -before, 0, after);
    tasks_.offMain<std::expected<ScrollImageStrip, ShotError>>(
        [frame, folder = folder_->path(), reduced, keep] { return writeStrip(frame, folder, reduced, keep); },
        [this, run, frame, offset, region, cut = *cut, done](
            std::expected<ScrollImageStrip, ShotError> strip) {
            if (!tasks_.current(run)) {
                discardStrip()(std::move(strip));
                return;
            }
            if (!strip) {
                stopCapture();
                setStatus(localizedDescription(ShotError::renderFailed));
                return;
            }
            ScrollImageStrip placed = *strip;
            placed.sourceRect = cut.placed;
            strips_.place(std::move(placed), offset, cut.edge, frame);
            setLength(length_ + std::abs(offset));
            setFrameCount(frameCount_ + 1);
            // A region larger than the pane that scrolls in it (the whole screen around one
            // window) would step as far as the region is long, past the pane's own height: the
            // step follows the part that moved.
            stepper_.placed(offset, (horizontal_ ? region.width() : region.height()) / env_.scale,
                horizontal_ ? rect_.width() : rect_.height(), env_.scale);
            setSeamValue(0);
            registrationRegion_ = region;
            setStatusKey(localizable("Captured. Continue scrolling or finish."));
            done();
        },
        discardStrip());
}

void ScrollCaptureSession::undo()
{
    stopCapture();
    if (!strips_.undo()) {
        return;
    }
    setLength(strips_.length());
    setFrameCount(static_cast<int>(strips_.strips().size()));
    if (frameCount_ == 1) {
        contentCrossRange_.reset();
        registrationRegion_.reset();
    }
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
    tasks_.offMain<std::expected<QImage, ShotError>>(
        [strips = strips_.strips(), horizontal = horizontal_, range = contentCrossRange_,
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
    if (!strips_.adjustSeam(static_cast<int>(seamAdjustment_))) {
        return;
    }
    setLength(strips_.length());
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
    tasks_.offMain<std::expected<QImage, ShotError>>(
        [strips = strips_.strips(), horizontal = horizontal_, range = contentCrossRange_, stop] {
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
            dropStrips();
        });
}

} // namespace quillarbor

#include "moc_ScrollCaptureSession.cpp"
