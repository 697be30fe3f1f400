#include "app/history/HistorySearchWorker.h"

#include "base/Log.h"
#include "base/SerialQueue.h"
#include "platform/MainThread.h"

namespace quillarbor {

HistorySearchWorker::HistorySearchWorker(HistoryDatabase& database, platform::MainThread& mainThread)
    : database_(database), mainThread_(mainThread)
{ }

HistorySearchWorker::~HistorySearchWorker()
{
    // Joined before the connection its jobs hold goes.
    queue_.reset();
}

void HistorySearchWorker::waitForWorker()
{
    if (queue_) {
        queue_->sync([] {});
    }
}

std::shared_ptr<HistoryDatabase> HistorySearchWorker::connection()
{
    if (!connection_ || (connectionIndexPending_ && !database_.searchIndexPending())) {
        HistoryDatabaseResult<HistoryDatabase> sibling = database_.openSibling();
        if (sibling) {
            connection_ = std::make_shared<HistoryDatabase>(std::move(*sibling));
            connectionIndexPending_ = database_.searchIndexPending();
        } else {
            base::log::error(base::LogCategory::Search, "History search connection unavailable: {}",
                sibling.error().description());
            connection_.reset();
        }
    }
    return connection_;
}

// The candidates' first matches, searched a few at a time from the front until a strip's worth
// is found: the first page's few dozen cards in view are then in before the rest is looked at.
// Whatever it holds, it is the head of the whole answer: every candidate before the last one
// searched has been searched.
HistoryDatabaseResult<HistorySearchWorker::IdSet> HistorySearchWorker::searchFirstPage(
    HistoryDatabase& connection, const std::string& query, std::span<const Uuid> candidates,
    const std::function<bool()>& superseded)
{
    IdSet page;
    std::size_t searched = 0;
    std::size_t run = firstPageRun;
    while (searched < candidates.size() && page.size() < firstPageMatches && !superseded()) {
        const std::span<const Uuid> next
            = candidates.subspan(searched, std::min(run, candidates.size() - searched));
        HistoryDatabaseResult<IdSet> found = connection.searchEntryIDsAmong(query, next);
        if (!found) {
            return found;
        }
        page.merge(*found);
        searched += next.size();
        run *= 4;
    }
    return page;
}

// --- Channel ------------------------------------------------------------------------------------

HistorySearchWorker::Channel::Channel(
    HistorySearchWorker& worker, std::function<void(std::optional<HistoryDatabaseError>)> answered)
    : worker_(worker), answered_(std::move(answered))
{ }

HistorySearchWorker::Channel::~Channel()
{
    *self_ = nullptr;
    newestSerial_->store(0);
}

void HistorySearchWorker::Channel::answerBlank(std::string query, std::uint64_t generation)
{
    cancel();
    query_ = std::move(query);
    generation_ = generation;
    found_.reset();
    valid_ = true;
    answerIsScoped_ = false;
    answeredScope_.clear();
}

void HistorySearchWorker::Channel::cancel()
{
    if (pendingSerial_ != 0) {
        pendingSerial_ = 0;
        newestSerial_->store(++lastSerial_);
    }
}

void HistorySearchWorker::Channel::request(const std::string& query, std::uint64_t generation,
    std::vector<Uuid> firstCandidates, bool everything, std::string scope)
{
    if (pendingSerial_ != 0 && pendingQuery_ == query && pendingGeneration_ == generation
        && (!everything || (pendingCandidatesAreEverything_ && pendingScope_ == scope))) {
        return;
    }
    pendingSerial_ = ++lastSerial_;
    pendingQuery_ = query;
    pendingGeneration_ = generation;
    pendingCandidates_ = std::move(firstCandidates);
    pendingCandidatesAreEverything_ = everything;
    pendingScope_ = everything ? std::move(scope) : std::string();
    newestSerial_->store(pendingSerial_);
    if (startPosted_) {
        return;
    }
    startPosted_ = true;
    worker_.mainThread_.post([self = std::weak_ptr(self_)] {
        if (std::shared_ptr<Channel*> channel = self.lock(); channel && *channel) {
            (*channel)->start();
        }
    });
}

void HistorySearchWorker::Channel::start()
{
    startPosted_ = false;
    if (pendingSerial_ == 0) {
        return;
    }
    const std::uint64_t serial = pendingSerial_;
    std::shared_ptr<HistoryDatabase> connection = worker_.connection();
    if (!connection) {
        // No second connection: searched here, as slowly as before, rather than not at all.
        take(serial, pendingQuery_, pendingGeneration_, worker_.database_.searchEntryIDs(pendingQuery_),
            false);
        return;
    }
    if (!worker_.queue_) {
        worker_.queue_
            = std::make_unique<base::SerialQueue>("com.quillarbor.history-search", base::LogCategory::Search);
    }
    worker_.queue_->async([connection = std::move(connection), newest = newestSerial_, serial,
                              query = pendingQuery_, generation = pendingGeneration_,
                              candidates = std::move(pendingCandidates_),
                              everything = pendingCandidatesAreEverything_, self = std::weak_ptr(self_),
                              &mainThread = worker_.mainThread_]() mutable {
        auto superseded = [&newest, serial] { return newest->load() != serial; };
        if (superseded()) {
            return;
        }
        if (!candidates.empty() && !everything) {
            // A failed page is left to the whole search, which tells the error.
            if (HistoryDatabaseResult<IdSet> page
                = searchFirstPage(*connection, query, candidates, superseded)) {
                mainThread.post([page = std::move(*page), serial, self]() mutable {
                    if (std::shared_ptr<Channel*> channel = self.lock(); channel && *channel) {
                        (*channel)->takePage(serial, std::move(page));
                    }
                });
            }
        }
        HistoryDatabaseResult<IdSet> ids = everything ? connection->searchEntryIDsAmong(query, candidates)
                                                      : connection->searchEntryIDs(query, superseded);
        // Stopped part-way, or asked over while it ran: nobody waits for it.
        if (superseded()) {
            return;
        }
        mainThread.post(
            [ids = std::move(ids), serial, query = std::move(query), generation, everything, self]() mutable {
                if (std::shared_ptr<Channel*> channel = self.lock(); channel && *channel) {
                    (*channel)->take(serial, std::move(query), generation, std::move(ids), everything);
                }
            });
    });
}

void HistorySearchWorker::Channel::takePage(std::uint64_t serial, IdSet ids)
{
    if (serial != pendingSerial_) {
        return;
    }
    pageSerial_ = serial;
    page_ = std::move(ids);
    if (answered_) {
        answered_(std::nullopt);
    }
}

void HistorySearchWorker::Channel::take(std::uint64_t serial, std::string query, std::uint64_t generation,
    HistoryDatabaseResult<IdSet> ids, bool amongCandidates)
{
    // A newer question was asked, or the answer is no longer wanted.
    if (serial != pendingSerial_) {
        return;
    }
    pendingSerial_ = 0;
    pageSerial_ = 0;
    page_.clear();
    pendingCandidates_.clear();
    query_ = std::move(query);
    generation_ = generation;
    valid_ = true;
    answerIsScoped_ = amongCandidates;
    answeredScope_ = amongCandidates ? std::move(pendingScope_) : std::string();
    pendingScope_.clear();
    std::optional<HistoryDatabaseError> error;
    if (ids) {
        found_ = std::move(*ids);
    } else {
        found_.emplace();
        error = std::move(ids.error());
    }
    if (answered_) {
        answered_(std::move(error));
    }
}

} // namespace quillarbor
