#pragma once

#include "app/entry/LibraryFilter.h"
#include "app/history/HistorySearchWorker.h"
#include "app/history/HistoryStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {

// One application of the library's source menu.
struct SourceApplicationFilterOption {
    std::string bundleIdentifier;
    std::string name;
    bool operator==(const SourceApplicationFilterOption&) const = default;
};

// The library's and the Quick Panel's queries over the history, each kept until its query,
// its filters or the history change. Views read the results at every repaint and every
// keystroke, and a search over a large history takes far longer than a frame: the database
// half runs on the one search worker, each view on a channel of its own, while the previous
// results stay. Bound to the main thread; the history and its database must outlive it.
class HistoryQueries {
public:
    enum class View { library, quickPanel };
    // Shared with whoever holds it; never null. The pointers stay valid until the history
    // changes.
    using EntryListing = std::shared_ptr<const std::vector<const ClipboardEntry*>>;

    // `answered` hears, on the main thread, that the search a view asked for last has
    // answered; the history's storage error then says whether the database could be searched.
    HistoryQueries(HistoryDatabase& database, HistoryStore& history, platform::MainThread& mainThread,
        std::function<void(View)> answered);
    HistoryQueries(const HistoryQueries&) = delete;
    HistoryQueries& operator=(const HistoryQueries&) = delete;

    // The view's entries in the history's newest-first order at history generation
    // `generation`. A blank query, or a filter change over a query already searched, lists at
    // once; otherwise the database is searched on the worker and, until `answered` says the
    // answer is in, the previous results stay.
    EntryListing entries(View view, const std::string& query, LibraryFilter filter,
        const std::optional<std::string>& sourceFilter, std::uint64_t generation);
    // The applications the history's entries outside the trash were copied from, for the
    // library's source menu: each once, by name in the Finder's order.
    std::vector<SourceApplicationFilterOption> sourceApplications() const;
    // Whether the view's search is still on its way.
    bool isPending(View view) const;
    // Waits until the worker has finished the searches it was handed; their answers are then
    // posted to the main thread.
    void waitForWorker();

private:
    struct KeptQuery {
        std::uint64_t generation = 0;
        std::string query;
        LibraryFilter filter = LibraryFilter::all;
        std::optional<std::string> sourceFilter;
        EntryListing entries;
        bool valid = false;
        // The listing whose head the question on its way was given as its first page.
        struct Listing {
            LibraryFilter filter = LibraryFilter::all;
            std::optional<std::string> sourceFilter;
            bool operator==(const Listing&) const = default;
        } asked;
    };
    struct Search {
        std::unique_ptr<HistorySearchWorker::Channel> channel;
        KeptQuery kept;
    };
    static std::string listingScope(const KeptQuery::Listing& listing);
    Search& search(View view) { return view == View::library ? library_ : quickPanel_; }
    const Search& search(View view) const { return view == View::library ? library_ : quickPanel_; }

    HistoryStore& history_;
    // The database half of both searches, per query and history generation, on the one
    // worker connection.
    std::unique_ptr<HistorySearchWorker> worker_;
    Search library_;
    Search quickPanel_;
};

} // namespace quillarbor
