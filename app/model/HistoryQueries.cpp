#include "app/model/HistoryQueries.h"

#include "base/Text.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <limits>
#include <set>

namespace quillarbor {

namespace {
// A search asks first about the newest entries the view lists, a key lookup each, so the
// cards and rows in view follow the keystroke within a frame; the whole history follows.
constexpr std::size_t firstPageCandidates = 1000;

// The Finder's order of names: case-insensitive, numbers by value.
bool namesAscending(icu::Collator* collator, const std::string& left, const std::string& right)
{
    if (!collator) {
        return left < right;
    }
    UErrorCode status = U_ZERO_ERROR;
    return collator->compareUTF8(left, right, status) == UCOL_LESS;
}

} // namespace

HistoryQueries::HistoryQueries(HistoryDatabase& database, HistoryStore& history,
    platform::MainThread& mainThread, std::function<void(View)> answered)
    : history_(history), worker_(std::make_unique<HistorySearchWorker>(database, mainThread))
{
    // An answer says whether the database could be searched, as the history's own search does.
    // A first page says nothing about the whole search, which may still fail.
    auto channel = [this, answered](View view) {
        return std::make_unique<HistorySearchWorker::Channel>(
            *worker_, [this, answered, view](std::optional<HistoryDatabaseError> error) {
                if (!search(view).channel->isPending()) {
                    history_.setStorageError(error ? std::optional(error->description()) : std::nullopt);
                }
                answered(view);
            });
    };
    library_.channel = channel(View::library);
    quickPanel_.channel = channel(View::quickPanel);
}

std::vector<SourceApplicationFilterOption> HistoryQueries::sourceApplications() const
{
    std::vector<SourceApplicationFilterOption> options;
    if (!history_.hasEntries()) {
        return options;
    }
    std::set<std::string> seen;
    for (const ClipboardEntry& entry : history_.entries()) {
        if (entry.isInTrash() || !entry.sourceApplication || !entry.sourceApplication->bundleIdentifier) {
            continue;
        }
        const std::string& identifier = *entry.sourceApplication->bundleIdentifier;
        if (seen.insert(identifier).second) {
            options.push_back({ identifier, entry.sourceApplication->name });
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status) && collator) {
        collator->setStrength(icu::Collator::SECONDARY);
        collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    } else {
        collator.reset();
    }
    std::ranges::stable_sort(options, [&](const auto& left, const auto& right) {
        return namesAscending(collator.get(), left.name, right.name);
    });
    return options;
}

bool HistoryQueries::isPending(View view) const
{
    return search(view).channel->isPending();
}

void HistoryQueries::waitForWorker()
{
    worker_->waitForWorker();
}

// Names a listing for the search channel: an answer found among one listing's entries alone
// holds for that listing only, whatever else of the question is the same.
std::string HistoryQueries::listingScope(const KeptQuery::Listing& listing)
{
    return std::to_string(static_cast<int>(listing.filter))
        + (listing.sourceFilter ? "|" + *listing.sourceFilter : std::string());
}

HistoryQueries::EntryListing HistoryQueries::entries(View view, const std::string& query,
    LibraryFilter filter, const std::optional<std::string>& sourceFilter, std::uint64_t generation)
{
    HistorySearchWorker::Channel& channel = *search(view).channel;
    KeptQuery& kept = search(view).kept;
    if (!history_.hasEntries()) {
        // Right after a launch the entries may still be read; the views list them once they
        // are in, which changes the history, and the first frame need not wait for them.
        static const EntryListing none = std::make_shared<const std::vector<const ClipboardEntry*>>();
        return none;
    }
    if (kept.valid && kept.generation == generation && kept.query == query && kept.filter == filter
        && kept.sourceFilter == sourceFilter) {
        channel.cancel();
        return kept.entries;
    }
    auto listed
        = [&](const HistoryStore::IdSet* found, std::size_t among = std::numeric_limits<std::size_t>::max()) {
              std::vector<const ClipboardEntry*> entries = history_.list(found, filter, among);
              if (sourceFilter) {
                  std::erase_if(entries, [&](const ClipboardEntry* entry) {
                      return !entry->sourceApplication
                          || entry->sourceApplication->bundleIdentifier != sourceFilter;
                  });
              }
              return entries;
          };
    auto answer = [](const std::optional<HistoryStore::IdSet>& found) { return found ? &*found : nullptr; };
    const bool blank = base::trimWhitespaceAndNewlines(query).empty();
    if (blank) {
        // Nothing to ask the database: listing alone is quick.
        channel.answerBlank(query, generation);
    } else if (const KeptQuery::Listing listing { filter, sourceFilter };
               !channel.answers(query, generation, listingScope(listing))) {
        // An answer found among the listing's entries alone holds for that listing only.
        if (!channel.asks(query, generation) || kept.asked != listing) {
            channel.cancel();
            // One more than the page, to tell whether the page is the whole listing.
            std::vector<const ClipboardEntry*> head = history_.list(nullptr, filter, firstPageCandidates + 1);
            const bool everything = head.size() <= firstPageCandidates;
            head.resize(std::min(head.size(), firstPageCandidates));
            std::vector<Uuid> candidates;
            candidates.reserve(head.size());
            for (const ClipboardEntry* entry : head) {
                if (!sourceFilter
                    || (entry->sourceApplication
                        && entry->sourceApplication->bundleIdentifier == sourceFilter)) {
                    candidates.push_back(entry->id);
                }
            }
            channel.request(query, generation, std::move(candidates), everything, listingScope(listing));
            kept.asked = listing;
        }
        if (const HistoryStore::IdSet* page = channel.firstPage(query, generation)) {
            // Exactly the head of the whole answer, since the candidates were the listing's.
            // An empty head, with entries beyond it still to search, would say "no results"
            // before the whole answer finds some: the previous results stay until then.
            if (std::vector<const ClipboardEntry*> head = listed(page, firstPageCandidates); !head.empty()) {
                return std::make_shared<const std::vector<const ClipboardEntry*>>(std::move(head));
            }
        }
        // Still searching: the previous results, listed again when the history or the filters
        // changed meanwhile, since the history's pointers die with its changes.
        if (kept.valid && kept.generation == generation && kept.filter == filter
            && kept.sourceFilter == sourceFilter) {
            return kept.entries;
        }
        std::vector<const ClipboardEntry*> previous;
        if (channel.hasAnswer()) {
            previous = listed(answer(channel.found()));
        }
        // Kept as the previous query's results, never as the current query's answer.
        const bool reusable = channel.hasAnswer() && channel.answeredQuery() != query;
        kept = { generation, reusable ? channel.answeredQuery() : std::string(), filter, sourceFilter,
            std::make_shared<const std::vector<const ClipboardEntry*>>(std::move(previous)), reusable,
            kept.asked };
        return kept.entries;
    }
    channel.cancel();
    // The library and the Quick Panel list the same entries for a blank query under the same
    // filters: both keep the one list, which for a large history is tens of thousands of
    // pointers.
    const KeptQuery& other = search(view == View::library ? View::quickPanel : View::library).kept;
    const bool sameListing = blank && other.valid && other.generation == generation && other.filter == filter
        && other.sourceFilter == sourceFilter && base::trimWhitespaceAndNewlines(other.query).empty();
    kept = { generation, query, filter, sourceFilter,
        sameListing
            ? other.entries
            : std::make_shared<const std::vector<const ClipboardEntry*>>(listed(answer(channel.found()))),
        true, kept.asked };
    return kept.entries;
}

} // namespace quillarbor
