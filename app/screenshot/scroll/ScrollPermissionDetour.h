#pragma once

#include "base/Scheduler.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace quillarbor {

// The way round an automatic start that finds synthetic input refused: the guide that shows
// how to let it through is opened, the capture's windows go out of its way while it is open
// and come back a moment after it went. Main thread.
class ScrollPermissionDetour final : public QObject {
    Q_OBJECT

public:
    // Shows the guide; `onDismiss` runs when it goes, however it is closed.
    using ShowGuide = std::function<void(std::function<void()> onDismiss)>;

    static constexpr base::Scheduler::Duration reopenDelay { 100 };

    explicit ScrollPermissionDetour(base::Scheduler* scheduler, QObject* parent = nullptr)
        : QObject(parent), scheduler_(scheduler)
    { }
    ~ScrollPermissionDetour() override;

    // The guide is open and the windows are withdrawn.
    bool awaitingPermission() const { return awaitingPermission_; }
    // The guide went: the windows come back after `reopenDelay`.
    bool reopening() const { return reopening_; }
    bool underway() const { return awaitingPermission_ || reopening_; }

    void open(const ShowGuide& showGuide);
    // Ends the detour where it stands; a guide dismissed later changes nothing.
    void cancel();

Q_SIGNALS:
    void windowsWithdrawn();
    void windowsReturned();

private:
    void dismissed(std::uint64_t generation);

    base::Scheduler* scheduler_;
    bool awaitingPermission_ = false;
    bool reopening_ = false;
    base::Scheduler::Token reopenTimer_ = 0;
    std::uint64_t generation_ = 1;
};

} // namespace quillarbor
