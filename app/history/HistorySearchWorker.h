#pragma once

#include "app/history/HistoryDatabase.h"
#include "base/Uuid.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillarbor::base {
class SerialQueue;
}
namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

// The history's searches, run on a database connection and a thread of their own: a search
// of a large history takes far longer than a frame, and typing must never wait for it. Every
// view that searches as the user types (the Quick Panel, the library window) asks through a
// Channel of its own, over the one connection and thread. Bound to the main thread.
class HistorySearchWorker {
public:
    using IdSet = std::unordered_set<Uuid>;

    // `database` is the main connection: the worker's own is opened beside it, and it answers
    // itself when no second connection can be opened. It must outlive the worker.
    HistorySearchWorker(HistoryDatabase& database, platform::MainThread& mainThread);
    // Waits for a search under way; answers still on their way are dropped.
    ~HistorySearchWorker();
    HistorySearchWorker(const HistorySearchWorker&) = delete;
    HistorySearchWorker& operator=(const HistorySearchWorker&) = delete;

    // Waits until the worker has finished the searches it was handed; their answers are then
    // posted to the main thread. For tests and benchmarks, which decide when "later" is.
    void waitForWorker();

    // One view's questions and its last answer. Only the answer to the newest question is
    // taken: a burst of keystrokes asks once per turn of the event loop, the worker skips
    // questions superseded before it reaches them, and a stale answer is dropped.
    class Channel {
    public:
        // `answered` is told on the main thread when an answer has been taken, with the
        // database's error when the search failed (the answer is then empty).
        Channel(
            HistorySearchWorker& worker, std::function<void(std::optional<HistoryDatabaseError>)> answered);
        ~Channel();
        Channel(const Channel&) = delete;
        Channel& operator=(const Channel&) = delete;

        // Whether the last answer is for this query at this history generation, and for this
        // scope when it was found among a listing's entries alone (it says nothing of any other
        // listing). A first page does not count: the whole answer is still on its way.
        bool answers(const std::string& query, std::uint64_t generation, std::string_view scope = {}) const
        {
            return valid_ && query_ == query && generation_ == generation
                && (!answerIsScoped_ || answeredScope_ == scope);
        }
        // Whether the question on its way is this one.
        bool asks(const std::string& query, std::uint64_t generation) const
        {
            return pendingSerial_ != 0 && pendingQuery_ == query && pendingGeneration_ == generation;
        }
        // Whether any answer was taken yet, and which.
        bool hasAnswer() const { return valid_; }
        const std::string& answeredQuery() const { return query_; }
        // The ids found; none for a blank query, which lists everything.
        const std::optional<IdSet>& found() const { return found_; }

        // The first page of the question on its way, once it is in: which of the candidates
        // asked with it the query finds. Null before, and for any other query or generation.
        const IdSet* firstPage(const std::string& query, std::uint64_t generation) const
        {
            return pendingSerial_ != 0 && pageSerial_ == pendingSerial_ && pendingQuery_ == query
                    && pendingGeneration_ == generation
                ? &page_
                : nullptr;
        }

        // A blank query needs no database: its answer is taken at once, and a question on
        // its way is dropped.
        void answerBlank(std::string query, std::uint64_t generation);
        // Asks for the ids of the query at this history generation, unless the question on
        // its way is that one. Started on the next turn of the event loop: history changes are
        // announced before their rows are written, and the worker's connection must not read
        // the file in between. With `firstCandidates` (the first entries the view lists, in
        // its order) those are searched first and told as a first page, so the cards in view
        // need not wait for a search of the whole history; when they are all the view lists
        // (`everything`), that is the whole answer, for that listing alone: `scope` names the
        // listing, and the answer answers() only for it. A search asked over is stopped where
        // it stands rather than finished.
        void request(const std::string& query, std::uint64_t generation,
            std::vector<Uuid> firstCandidates = {}, bool everything = false, std::string scope = {});
        // Drops the question on its way, if any.
        void cancel();
        bool isPending() const { return pendingSerial_ != 0; }

    private:
        void start();
        // `amongCandidates`: the ids were looked for among the question's candidates alone.
        void take(std::uint64_t serial, std::string query, std::uint64_t generation,
            HistoryDatabaseResult<IdSet> ids, bool amongCandidates);
        void takePage(std::uint64_t serial, IdSet ids);

        HistorySearchWorker& worker_;
        std::function<void(std::optional<HistoryDatabaseError>)> answered_;
        std::string query_;
        std::uint64_t generation_ = 0;
        std::optional<IdSet> found_;
        bool valid_ = false;
        // The answer was found among one listing's entries, this one.
        bool answerIsScoped_ = false;
        std::string answeredScope_;
        std::uint64_t lastSerial_ = 0;
        std::uint64_t pendingSerial_ = 0; // 0: nothing on its way
        std::string pendingQuery_;
        std::uint64_t pendingGeneration_ = 0;
        std::vector<Uuid> pendingCandidates_;
        bool pendingCandidatesAreEverything_ = false;
        std::string pendingScope_;
        std::uint64_t pageSerial_ = 0; // the question page_ answers
        IdSet page_;
        // The worker skips questions superseded before it reaches them.
        std::shared_ptr<std::atomic<std::uint64_t>> newestSerial_
            = std::make_shared<std::atomic<std::uint64_t>>(0);
        bool startPosted_ = false;
        // Work coming back to the main thread checks this before touching the channel.
        std::shared_ptr<Channel*> self_ = std::make_shared<Channel*>(this);
    };

    // How many matches a first page looks for, and how many candidates its first run searches
    // (each later run four times as many): more than the widest strip shows.
    static constexpr std::size_t firstPageMatches = 48;
    static constexpr std::size_t firstPageRun = 64;
    // The matches among the first candidates, in runs from the front until firstPageMatches
    // are found or every candidate is searched; stops early once `superseded`.
    static HistoryDatabaseResult<IdSet> searchFirstPage(HistoryDatabase& connection, const std::string& query,
        std::span<const Uuid> candidates, const std::function<bool()>& superseded);

private:
    // The worker's connection, opened on first use. One opened while the trigram table was
    // still filling keeps scanning the plain table (the same entries, slower), so it is opened
    // again once the table has caught up. None when no second connection can be opened.
    std::shared_ptr<HistoryDatabase> connection();

    HistoryDatabase& database_;
    platform::MainThread& mainThread_;
    std::shared_ptr<HistoryDatabase> connection_;
    bool connectionIndexPending_ = false;
    // Its jobs hold only their own connection and weak handles on the channels.
    std::unique_ptr<base::SerialQueue> queue_;
};

} // namespace quillarbor
