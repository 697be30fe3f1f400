#pragma once

#include "app/history/HistoryDatabase.h"

#include <cstddef>
#include <memory>
#include <thread>

namespace quillarbor {

namespace platform {
class MainThread;
}

// Fills the full-text search index of a large history on a thread and a connection of its
// own, step by step. Each step holds the file's write lock for tens of milliseconds (more on
// a busy machine); on the main thread those steps delayed whatever came in meanwhile, a hot
// key among them. Between steps it pauses at least as long as the step took, so that a
// capture written meanwhile on another connection gets the lock within a step.
class SearchIndexFiller {
public:
    // Starts at once over a sibling of `database` (the main thread's connection), which is
    // told on `mainThread` when the index is complete. Without a sibling nothing is filled:
    // searches keep reading the plain table, and the next start tries again.
    SearchIndexFiller(HistoryDatabase& database, platform::MainThread& mainThread, std::size_t rowsPerStep);
    // Stops after the step under way; a fill left half-way is taken up at the next start.
    ~SearchIndexFiller();
    SearchIndexFiller(const SearchIndexFiller&) = delete;
    SearchIndexFiller& operator=(const SearchIndexFiller&) = delete;

private:
    // Main thread only: whether `database` may still be told.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::jthread thread_;
};

} // namespace quillarbor
