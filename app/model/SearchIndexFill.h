#pragma once

#include "app/history/SearchIndexFiller.h"
#include "base/Scheduler.h"

#include <chrono>
#include <memory>

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

class HistoryDatabase;

// Takes the history's full-text index the rest of the way when the load left it behind:
// once, after a delay, with one short step per turn of the event loop. Bound to the main
// thread; the database and the services must outlive it.
class SearchIndexFill {
public:
    SearchIndexFill(HistoryDatabase& database, base::Scheduler& scheduler, platform::MainThread& mainThread);
    // Cancels a fill still waiting and stops one under way after its step.
    ~SearchIndexFill();
    SearchIndexFill(const SearchIndexFill&) = delete;
    SearchIndexFill& operator=(const SearchIndexFill&) = delete;

    // Nothing when the index is complete, or a fill is waiting or under way.
    void startSoon(std::chrono::milliseconds delay);

private:
    HistoryDatabase& database_;
    base::Scheduler& scheduler_;
    platform::MainThread& mainThread_;
    base::Scheduler::Token waiting_ = 0;
    std::unique_ptr<SearchIndexFiller> filler_;
    // The scheduled start holds this weakly: it finds it empty once the fill is gone.
    std::shared_ptr<SearchIndexFill*> self_;
};

} // namespace quillarbor
