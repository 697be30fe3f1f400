#pragma once

#include "app/quickpanel/QuickPanelDrawerMotion.h"
#include "base/Scheduler.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace quillarbor {

class QuickPanelRootWidget;

// Plays the drawer's opening and closing on the panel's content, one painted frame per
// display refresh, sampled from the motion's timeline on the scheduler's steady clock. A new
// motion starts from where the running one is, and the superseded motion's completion never
// runs. Main thread.
class QuickPanelDrawerTransition {
public:
    static constexpr base::Scheduler::Duration frameInterval { 16 };

    QuickPanelDrawerTransition(QuickPanelRootWidget& root, base::Scheduler& scheduler);
    ~QuickPanelDrawerTransition();

    void animate(bool opening, std::function<void()> completion);
    // Open or closed at once, without motion.
    void reset(bool open);
    bool isAnimating() const { return timeline_.has_value(); }
    double openness() const { return openness_; }
    double visibility() const { return visibility_; }
    void focusContent();

private:
    double seconds() const;
    void tick();

    QuickPanelRootWidget& root_;
    base::Scheduler& scheduler_;
    std::optional<QuickPanelDrawerMotion::Timeline> timeline_;
    std::function<void()> completion_;
    base::Scheduler::Token frame_ = 0;
    double openness_ = 0;
    double visibility_ = 0;
};

} // namespace quillarbor
