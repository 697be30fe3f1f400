#include "app/screenshot/scroll/ScrollPermissionDetour.h"

#include <QPointer>

#include <utility>

namespace quillarbor {

ScrollPermissionDetour::~ScrollPermissionDetour()
{
    if (reopenTimer_ != 0) {
        scheduler_->cancel(reopenTimer_);
    }
}

void ScrollPermissionDetour::open(const ShowGuide& showGuide)
{
    // The outline and the panel stay above every window; the guide must be seen.
    awaitingPermission_ = true;
    Q_EMIT windowsWithdrawn();
    showGuide([self = QPointer(this), generation = generation_] {
        if (self) {
            self->dismissed(generation);
        }
    });
}

void ScrollPermissionDetour::cancel()
{
    awaitingPermission_ = false;
    reopening_ = false;
    scheduler_->cancel(std::exchange(reopenTimer_, 0));
    ++generation_;
}

void ScrollPermissionDetour::dismissed(std::uint64_t generation)
{
    if (generation != generation_ || !awaitingPermission_) {
        return;
    }
    awaitingPermission_ = false;
    reopening_ = true;
    // A moment for the guide's window to go and the window below to take the focus back.
    reopenTimer_ = scheduler_->schedule(reopenDelay, [this, generation] {
        if (generation != generation_) {
            return;
        }
        reopenTimer_ = 0;
        reopening_ = false;
        Q_EMIT windowsReturned();
    });
}

} // namespace quillarbor

#include "moc_ScrollPermissionDetour.cpp"
