#pragma once

#include "base/Scheduler.h"

#include <QImage>

#include <functional>

namespace quillarbor {

// The tray icon's confirmation of a recorded copy: the glyph fades out while a check mark
// grows in its place, holds, and fades back, within 1.2 s. Frames come every 33 ms from the
// scheduler it is given. Main thread.
class StatusItemCaptureFeedback {
public:
    static constexpr double fadeIn = 0.14;
    static constexpr double fadeOutStart = 0.98;
    static constexpr double fadeOut = 0.22;
    static constexpr double total = 1.2;
    static constexpr base::Scheduler::Duration frameStep { 33 };
    static constexpr double startScale = 0.78;

    struct Frame {
        double opacity = 0; // of the check mark; the glyph shows at 1 - opacity
        double scale = 1;
    };
    static Frame frameAt(bool reduceMotion, double elapsed);

    // `show` puts an image on the tray icon; empty when there is no icon (frames are still
    // timed, nothing is shown). `successImage` null: a scaled copy of the glyph stands in.
    StatusItemCaptureFeedback(base::Scheduler& scheduler, QImage originalImage, QImage successImage,
        std::function<void(const QImage&)> show);
    ~StatusItemCaptureFeedback();
    StatusItemCaptureFeedback(const StatusItemCaptureFeedback&) = delete;
    StatusItemCaptureFeedback& operator=(const StatusItemCaptureFeedback&) = delete;

    // Starts the animation, or again from the beginning when one runs.
    void play(bool reduceMotion);
    QImage frameImage(bool reduceMotion, double elapsed) const;
    // Ends the animation and shows the glyph.
    void finish();

    bool isAnimating() const { return isAnimating_; }
    const QImage& originalImage() const { return originalImage_; }
    // The glyph changed (colour scheme, dock count): shown at once unless a frame runs.
    void setOriginalImage(QImage image);
    // The icon went away; frames go nowhere from now on.
    void detach() { show_ = {}; }

private:
    void step();

    base::Scheduler& scheduler_;
    QImage originalImage_;
    QImage successImage_;
    std::function<void(const QImage&)> show_;
    base::Scheduler::Token animation_ = 0;
    base::Scheduler::TimePoint start_ {};
    bool reduceMotion_ = false;
    bool isAnimating_ = false;
};

} // namespace quillarbor
