#include "app/model/SearchIndexFill.h"

#include "app/history/HistoryDatabase.h"

namespace quillarbor {

SearchIndexFill::SearchIndexFill(
    HistoryDatabase& database, base::Scheduler& scheduler, platform::MainThread& mainThread)
    : database_(database), scheduler_(scheduler), mainThread_(mainThread),
      self_(std::make_shared<SearchIndexFill*>(this))
{ }

SearchIndexFill::~SearchIndexFill()
{
    scheduler_.cancel(waiting_);
    *self_ = nullptr;
    filler_.reset();
}

void SearchIndexFill::startSoon(std::chrono::milliseconds delay)
{
    if (!database_.searchIndexPending() || waiting_ != 0 || filler_) {
        return;
    }
    // A step of this many rows takes tens of milliseconds, off the main thread; a capture waits
    // no longer than that for the database.
    static constexpr std::size_t rowsPerStep = 256;
    waiting_ = scheduler_.schedule(delay, [weakSelf = std::weak_ptr(self_)] {
        std::shared_ptr<SearchIndexFill*> fill = weakSelf.lock();
        if (!fill || *fill == nullptr) {
            return;
        }
        SearchIndexFill& self = **fill;
        self.waiting_ = 0;
        self.filler_ = std::make_unique<SearchIndexFiller>(self.database_, self.mainThread_, rowsPerStep);
    });
}

} // namespace quillarbor
