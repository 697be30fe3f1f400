#pragma once

#include "app/screenshot/scroll/ScrollCaptureFrames.h"
#include "app/screenshot/scroll/ScrollCaptureInput.h"
#include "app/screenshot/scroll/ScrollImageStrip.h"
#include "app/screenshot/scroll/ScrollPermissionDetour.h"
#include "app/screenshot/scroll/ScrollRunTasks.h"
#include "app/screenshot/scroll/ScrollStripStack.h"
#include "app/screenshot/scroll/ScrollTileFolder.h"
#include "app/screenshot/scroll/ScrollWheelStepper.h"
#include "base/Files.h"
#include "base/Scheduler.h"
#include "platform/MainThread.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace quillarbor {

// What a session needs from the application, passed in so that tests run it on a manual clock
// with fake frames, a fake driver and workers they release themselves.
struct ScrollCaptureEnvironment {
    base::Scheduler* scheduler = nullptr;
    platform::MainThread* mainThread = nullptr;
    // Runs `work` on a worker thread. The work sees only value copies and answers through
    // `mainThread`.
    std::function<void(std::function<void()>)> background;
    // The frames of the region for one run; null when they cannot be had.
    std::function<std::unique_ptr<ScrollFrameSource>()> startFrames;
    // A driver for the window under the region; null when there is none.
    std::function<std::unique_ptr<ScrollCaptureInput::Driver>()> makeDriver;
    // Whether synthetic wheel events can be posted at all.
    std::function<bool()> inputAllowed = [] { return true; };
    // Shows how to let synthetic input through, when a start finds it refused; `onDismiss`
    // runs when the guide goes, however it is closed.
    std::function<void(std::function<void()> onDismiss)> showInputGuide;
    std::function<bool()> mouseButtonDown = [] { return false; };
    // The display sleep is held off while a run lasts: `holdDisplayAwake` returns a release.
    std::function<std::function<void()>()> holdDisplayAwake;
    // Frame pixels per point.
    double scale = 1;
    // Prints the diagnostic lines of test mode.
    bool testing = false;
};

// One scrolling capture from the chosen region to the stitched image: runs that scroll (or
// watch the user scroll) and keep each newly revealed section as a PNG strip in a folder of
// its own, undo, a seam correction, a preview and the finished image. Main thread. Signals
// fire only when a value changes.
//
// The session runs the frame loop and coordinates the parts that own the rest: the kept
// strips with undo and the seam, the wheel steps, the run's callbacks and the detour round
// refused input.
//
// Every step of a run is a callback on the scheduler or an answer posted back from a worker;
// stopCapture() cancels the run's callbacks, and each answer first checks that its run and
// the session's life are still the current ones, so a late answer changes nothing (a strip
// it wrote is removed).
class ScrollCaptureSession final : public QObject {
    Q_OBJECT

public:
    // `rect` is the region in points; `automatic` the Auto Scroll setting's value.
    ScrollCaptureSession(ScrollCaptureEnvironment environment, QRectF rect, bool horizontal, bool automatic,
        QObject* parent = nullptr);
    ~ScrollCaptureSession() override;

    // How far one automatic step scrolls: 0.16 of the visible length (0.22 of a scroll bar's
    // viewport), at least 16 points; and that in frame pixels.
    using StepLength = ScrollWheelStepper::StepLength;
    static StepLength stepLength(double regionLength, std::optional<double> scrollBarLength, double scale)
    {
        return ScrollWheelStepper::stepLength(regionLength, scrollBarLength, scale);
    }

    QRectF rect() const { return rect_; }
    bool horizontal() const { return horizontal_; }
    bool automatic() const { return automatic_; }
    bool reverse() const { return reverse_; }
    bool running() const { return tasks_.running(); }
    // An automatic start found synthetic input refused: the guide is open and the session's
    // windows are withdrawn so that they cover nothing of it.
    bool awaitingPermission() const { return detour_.awaitingPermission(); }
    // The guide went: the windows come back a moment later (unless the session ends first).
    bool reopening() const { return detour_.reopening(); }
    static constexpr base::Scheduler::Duration reopenDelay = ScrollPermissionDetour::reopenDelay;
    const std::string& status() const { return status_; }
    const QImage& preview() const { return preview_; }
    int frameCount() const { return frameCount_; }
    std::int64_t length() const { return length_; }
    double seamAdjustment() const { return seamAdjustment_; }
    const std::vector<ScrollImageStrip>& strips() const { return strips_.strips(); }
    std::optional<ScrollCrossRange> contentCrossRange() const { return contentCrossRange_; }
    // The folder of the strips, once the first one was due.
    std::optional<std::filesystem::path> tileDirectory() const;

    // How far the seam slider moves the last seam, either way.
    static constexpr int seamReach = 80;

    void setAutomatic(bool automatic);
    void setReverse(bool reverse);
    // The slider's value; applied at once when no run is active.
    void setSeamAdjustment(double adjustment);

    // Receives the finished image, once.
    std::function<void(const QImage&)> onComplete;

    void start();
    // Ends a run, keeping every section.
    void stopCapture();
    // Abandons the session: ends everything and removes its folder.
    void cancel();
    void undo();
    void refreshPreview();
    void applySeamAdjustment();
    void finish();

Q_SIGNALS:
    void automaticChanged();
    void reverseChanged();
    void runningChanged();
    void statusChanged();
    void previewChanged();
    void frameCountChanged();
    void lengthChanged();
    void seamAdjustmentChanged();
    // The session is done with its windows: finished or cancelled.
    void closed();
    // Its windows are to go out of the way for the permission guide, and to come back.
    void windowsWithdrawn();
    void windowsReturned();

private:
    using Clock = base::Scheduler::TimePoint;

    void setStatus(std::string status);
    void setStatusKey(std::string_view key);
    void setPreview(QImage preview);
    void setFrameCount(int count);
    void setLength(std::int64_t length);
    void setSeamValue(double adjustment);

    void pass();
    void takeFrame(ScrollFrameSource::Result result);
    void afterRegistration(const QImage& frame, int countBefore, const QImage& carried);
    void failRun(ShotError error);
    // Steps the wheel; false when the run stopped instead.
    bool stepAgain(int amount, bool lines);
    void registerFrame(const QImage& frame, std::optional<int> expected, std::function<void()> done);
    void placeFrame(const QImage& frame, int offset, double error, QRect region, std::function<void()> done);
    const std::filesystem::path* ensureFolder();
    // Removes a strip written for a run that ended before it was placed.
    std::function<void(std::expected<ScrollImageStrip, ShotError>)> discardStrip() const;
    // Forgets the strips and removes their files and the folder.
    void dropStrips();

    ScrollCaptureEnvironment env_;
    const QRectF rect_;
    const bool horizontal_;
    bool automatic_;
    bool reverse_ = false;
    std::string status_;
    QImage preview_;
    int frameCount_ = 0;
    std::int64_t length_ = 0;
    double seamAdjustment_ = 0;

    ScrollRunTasks tasks_;
    ScrollPermissionDetour detour_;
    std::optional<ScrollTileFolder> folder_;
    ScrollStripStack strips_;
    std::optional<QRect> registrationRegion_;
    std::optional<ScrollCrossRange> contentCrossRange_;
    bool needsFreshViewport_ = false;

    std::uint64_t generation_ = 1;
    std::uint64_t previewToken_ = 1;
    std::unique_ptr<ScrollFrameSource> frames_;
    std::function<void()> releaseDisplay_;
    std::stop_source previewStop_;
    std::stop_source finishStop_;

    // The loop of one run.
    ScrollWheelStepper stepper_;
    Clock settleStart_ {};
    QImage referenceFrame_;
};

} // namespace quillarbor
