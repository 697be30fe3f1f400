#pragma once

#include "base/Scheduler.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor {

class QuickPanelRootWidget;
class QuickPanelWindow;

// Builds the hidden panel once the history is read, in steps small enough to go unnoticed
// between other events: the content, the native window, each card in view and each part
// drawn once off screen. The first opening then finds its fonts, pictures and layers ready
// instead of drawing several times as long as later openings. Runs once per run; an opening
// stops it where it stands. Main thread.
class QuickPanelOpeningPreparation {
public:
    // What the steps build and when they may run; the Quick Panel's controller provides them.
    struct Steps {
        base::Scheduler& scheduler;
        QuickPanelWindow& window;
        // The panel shows: no step runs then.
        std::function<bool()> panelShown;
        // The history has been read: until then the panel would only say so.
        std::function<bool()> historyRead;
        // Makes the panel's listing; false when there is none to make.
        std::function<bool()> installView;
        // Makes the panel's widgets; none when they cannot be made.
        std::function<QuickPanelRootWidget*()> installContent;
        // The frame the panel would open with now (Qt's global coordinates), if a screen is known.
        std::function<std::optional<QRect>()> openingFrame;
    };

    explicit QuickPanelOpeningPreparation(Steps steps);
    ~QuickPanelOpeningPreparation();
    QuickPanelOpeningPreparation(const QuickPanelOpeningPreparation&) = delete;
    QuickPanelOpeningPreparation& operator=(const QuickPanelOpeningPreparation&) = delete;

    // Takes the first step after `delay`. `ended` runs once, on the main thread, when the
    // preparation has run its last step (with false) or has been stopped (with the value
    // given to stop()). Does nothing once it has started.
    void start(base::Scheduler::Duration delay, std::function<void(bool opening)> ended);
    // Drops the steps still to run; an opening passes true.
    void stop(bool opening);
    bool hasStarted() const { return step_ != 0 || timer_ != 0; }
    // Whether the preparation has run all its steps (or was stopped).
    bool isDone() const { return step_ == done; }

private:
    static constexpr int done = -1;

    void schedule(base::Scheduler::Duration delay);
    // Runs one step; false when there was nothing left to do.
    bool runStep();

    Steps steps_;
    QPointer<QuickPanelRootWidget> root_;
    int step_ = 0;
    std::function<void(bool opening)> ended_;
    base::Scheduler::Token timer_ = 0;
    // The root's parts still to be drawn once off screen, a strip of one at a time.
    struct PartStrip {
        QPointer<QWidget> part;
        QRect strip;
    };
    std::vector<PartStrip> stripsToDraw_;
    std::shared_ptr<QuickPanelOpeningPreparation*> self_;
};

} // namespace quillarbor
