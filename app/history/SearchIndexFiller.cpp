#include "app/history/SearchIndexFiller.h"

#include "base/Log.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace quillarbor {

SearchIndexFiller::SearchIndexFiller(
    HistoryDatabase& database, platform::MainThread& mainThread, std::size_t rowsPerStep)
{
    HistoryDatabaseResult<HistoryDatabase> sibling = database.openSibling();
    if (!sibling) {
        base::log::error(base::LogCategory::Search, "Could not fill the full-text search index: {}",
            sibling.error().description());
        return;
    }
    thread_ = std::jthread([connection = std::move(*sibling), &database, &mainThread, alive = alive_,
                               rowsPerStep](std::stop_token stop) mutable {
        std::mutex mutex;
        std::condition_variable_any pause;
        while (!stop.stop_requested()) {
            const auto started = std::chrono::steady_clock::now();
            HistoryDatabaseResult<bool> done
                = connection.fillSearchIndexStep(std::max<std::size_t>(rowsPerStep, 1));
            if (!done) {
                base::log::error(base::LogCategory::Search, "Could not fill the full-text search index: {}",
                    done.error().description());
                return;
            }
            if (*done) {
                mainThread.post([&database, alive] {
                    if (*alive) {
                        database.searchIndexFilledElsewhere();
                    }
                });
                return;
            }
            const auto took = std::chrono::steady_clock::now() - started;
            std::unique_lock lock(mutex);
            pause.wait_for(lock, stop,
                std::max<std::chrono::steady_clock::duration>(took, std::chrono::milliseconds(5)),
                [] { return false; });
        }
    });
}

SearchIndexFiller::~SearchIndexFiller()
{
    *alive_ = false;
}

} // namespace quillarbor
