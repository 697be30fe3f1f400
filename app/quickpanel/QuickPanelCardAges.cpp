#include "app/quickpanel/QuickPanelCardAges.h"

#include "app/localization/LocalizedContent.h"

namespace quillarbor {

QuickPanelCardAges::~QuickPanelCardAges()
{
    if (timer_) {
        scheduler_.cancel(*timer_);
    }
}

QString QuickPanelCardAges::text(Date createdAt, Date now)
{
    return QString::fromStdString(relativeDateString(createdAt, now));
}

bool QuickPanelCardAges::isYoung(Date createdAt, Date now)
{
    return now - createdAt < std::chrono::minutes(1);
}

void QuickPanelCardAges::plan(bool young, std::function<void()> look)
{
    if (timer_) {
        scheduler_.cancel(*timer_);
    }
    const base::Scheduler::Duration interval = young ? std::chrono::seconds(1) : std::chrono::seconds(10);
    timer_ = scheduler_.scheduleWithTolerance(interval, interval / 5, [this, look = std::move(look)] {
        timer_.reset();
        look();
    });
}

void QuickPanelCardAges::stop()
{
    if (timer_) {
        scheduler_.cancel(*timer_);
        timer_.reset();
    }
    drawn_.clear();
}

bool QuickPanelCardAges::differs(const Uuid& id, const QString& age) const
{
    const auto found = drawn_.find(id);
    return found == drawn_.end() || found->second != age;
}

} // namespace quillarbor
