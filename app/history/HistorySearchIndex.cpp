#include "app/history/HistorySearchIndex.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/TextFolding.h"
#include "app/history/HistoryConnection.h"
#include "app/history/HistoryDatabase_p.h"
#include "app/history/HistorySchema.h"
#include "base/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

namespace quillarbor {

using namespace historydb;

namespace {

constexpr const char* markTrigramInSync
    = "INSERT OR REPLACE INTO search_index_state (name, value) VALUES ('trigram_in_sync', 1);";
// The trigram table is filled from the plain one in runs of rows by rowid. A row already
// there under that rowid (from before a rebuild, or written meanwhile) is replaced, and rows
// whose plain row is gone are dropped at the end, so the table need not be emptied first:
// emptying a large full-text table costs as much as filling it.
constexpr const char* nextTrigramFillEnd
    = "SELECT max(rowid) FROM (SELECT rowid FROM clipboard_search_content WHERE rowid > ?1 ORDER BY rowid "
      "LIMIT ?2);";
constexpr const char* fillTrigramRows
    = "INSERT OR REPLACE INTO clipboard_search_trigram (rowid, entry_id, content) SELECT rowid, entry_id, "
      "content FROM clipboard_search_content WHERE rowid > ?1 AND rowid <= ?2;";
constexpr const char* dropOrphanTrigramRows
    = "DELETE FROM clipboard_search_trigram WHERE rowid NOT IN (SELECT rowid FROM clipboard_search_content);";

constexpr const char* fillTrigramFromAll = "INSERT INTO clipboard_search_trigram (rowid, entry_id, content) "
                                           "SELECT rowid, entry_id, content FROM clipboard_search_content;";

constexpr const char* insertSearchContent
    = "INSERT OR REPLACE INTO clipboard_search_content (entry_id, content) VALUES (?, ?);";
// A trigram row shares the rowid of its plain row. entry_id is not indexed in the trigram
// table, so finding a row by it would read the whole table on every save; the plain table's
// key finds the rowid instead. Tables filled by a run without this rule are refilled on open
// (the in-sync mark is only ever set by a refill that keeps it).
constexpr const char* insertSearchTrigram
    = "INSERT OR REPLACE INTO clipboard_search_trigram (rowid, entry_id, content) VALUES ((SELECT rowid FROM "
      "clipboard_search_content WHERE entry_id = ?1), ?1, ?2);";
constexpr const char* deleteSearchContent = "DELETE FROM clipboard_search_content WHERE entry_id = ?;";
constexpr const char* deleteSearchTrigram
    = "DELETE FROM clipboard_search_trigram WHERE rowid = (SELECT rowid "
      "FROM clipboard_search_content WHERE entry_id = ?);";
constexpr const char* clearSearchContent = "DELETE FROM clipboard_search_content;";

// The matching rowids come from the index alone; reading entry_id from the trigram table
// would fetch each matching row's whole stored text. Newest rows first before the limit (a
// row is rewritten with a new, highest rowid whenever its entry is saved); relevance order
// would only cost time, since the caller orders the matches itself.
constexpr const char* searchTrigram
    = "SELECT s.entry_id FROM (SELECT rowid AS r FROM clipboard_search_trigram WHERE "
      "clipboard_search_trigram "
      "MATCH ? ORDER BY rowid DESC LIMIT 50000) AS t JOIN clipboard_search_content AS s ON s.rowid = t.r;";
// Newest rows first before the limit, as the trigram search orders them, so a query
// matching more than the limit leaves out the oldest matches rather than whichever rows the
// scan met last. The rowid's order costs nothing; ordering by the entries' creation time
// joined and sorted every match and took five times as long as the scan itself.
constexpr const char* searchLike = "SELECT entry_id FROM clipboard_search_content WHERE content LIKE ? "
                                   "ESCAPE '\\' ORDER BY rowid DESC LIMIT 50000;";
// A run of candidates by their keys; the pattern is the first parameter, the ids follow.
constexpr std::size_t candidatesPerStatement = 250;

std::string likePattern(std::string_view folded)
{
    std::string pattern = "%";
    for (char c : folded) {
        if (c == '\\' || c == '%' || c == '_') {
            pattern += '\\';
        }
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

std::string ftsPhrase(std::string_view folded)
{
    std::string phrase = "\"";
    for (char c : folded) {
        if (c == '"') {
            phrase += '"';
        }
        phrase += c;
    }
    phrase += '"';
    return phrase;
}

} // namespace

HistorySearchIndex::HistorySearchIndex(
    HistoryConnection& connection, HistorySchema& schema, std::size_t rowsIndexedAtOnce)
    : connection_(connection), schema_(schema), rowsIndexedAtOnce_(rowsIndexedAtOnce)
{ }

void HistorySearchIndex::useTrigramTable(bool usesFTS5, bool pending)
{
    usesFTS5_ = usesFTS5;
    pending_ = pending;
}

void HistorySearchIndex::announceFilled() const
{
    if (fillAnnounced_) {
        base::log::notice(base::LogCategory::Search, "The full-text search index is complete after {} ms",
            std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - fillStarted_)
                .count());
    }
}

HistoryDatabaseResult<void> HistorySearchIndex::fillNow(std::size_t expectedRows)
{
    pending_ = true;
    filledTo_ = 0;
    fillStarted_ = std::chrono::steady_clock::now();
    fillAnnounced_ = expectedRows > rowsIndexedAtOnce_;
    if (fillAnnounced_) {
        base::log::notice(base::LogCategory::Search,
            "The full-text search index takes in {} rows in the background; searches read the plain table "
            "until then",
            expectedRows);
        return {};
    }
    for (;;) {
        HistoryDatabaseResult<bool> done = fillStep(std::max<std::size_t>(rowsIndexedAtOnce_, 1));
        if (!done) {
            return std::unexpected(done.error());
        }
        if (*done) {
            return {};
        }
    }
}

HistoryDatabaseResult<bool> HistorySearchIndex::fillStep(std::size_t rows)
{
    if (!pending_) {
        return true;
    }
    std::optional<std::int64_t> end;
    {
        HistoryDatabaseResult<Statement> next = Statement::prepare(connection_.handle(), nextTrigramFillEnd);
        if (!next) {
            return std::unexpected(next.error());
        }
        if (auto bound = all([&] { return next->bind(1, filledTo_); },
                [&] { return next->bind(2, static_cast<std::int64_t>(std::max<std::size_t>(rows, 1))); });
            !bound) {
            return std::unexpected(bound.error());
        }
        if (next->step() == SQLITE_ROW && !next->columnIsNull(0)) {
            end = next->columnInteger(0);
        }
    }
    if (end) {
        auto filled = connection_.inTransaction([&]() -> HistoryDatabaseResult<void> {
            HistoryDatabaseResult<Statement> fill = Statement::prepare(connection_.handle(), fillTrigramRows);
            if (!fill) {
                return std::unexpected(fill.error());
            }
            return all([&] { return fill->bind(1, filledTo_); }, [&] { return fill->bind(2, *end); },
                [&] { return fill->run(); });
        });
        if (!filled) {
            return std::unexpected(filled.error());
        }
        filledTo_ = *end;
        return false;
    }
    auto finished = connection_.inTransaction([this] {
        return all([this] { return connection_.execute(dropOrphanTrigramRows); },
            [this] { return connection_.execute(markTrigramInSync); });
    });
    if (!finished) {
        return std::unexpected(finished.error());
    }
    pending_ = false;
    announceFilled();
    return true;
}

void HistorySearchIndex::filledElsewhere()
{
    if (!pending_) {
        return;
    }
    pending_ = false;
    announceFilled();
}

bool HistorySearchIndex::needsRebuild()
{
    return !schema_.isMigrationRecorded(3);
}

HistoryDatabaseResult<void> HistorySearchIndex::rebuildIfNeeded(const std::vector<ClipboardEntry>& entries)
{
    if (!needsRebuild()) {
        return {};
    }
    // A new database has nothing to rebuild and says nothing.
    const bool worthSaying = !entries.empty();
    if (worthSaying) {
        base::log::notice(
            base::LogCategory::Search, "Rebuilding the search tables of {} entries", entries.size());
    }
    const auto started = std::chrono::steady_clock::now();

    // Folding is most of the work and needs nothing from the database, so helper threads
    // fold runs of entries ahead while this thread writes the rows of the runs already
    // folded, in order; each folded text is given up once written, so the memory it held is
    // used again for the next runs rather than faulted in afresh. The trigram table is
    // filled from the plain one afterwards.
    constexpr std::size_t slice = 64;
    const std::size_t slices = (entries.size() + slice - 1) / slice;
    std::vector<std::string> contents(entries.size());
    std::unique_ptr<std::atomic<bool>[]> folded(new std::atomic<bool>[slices] {});
    std::atomic<std::size_t> nextSlice { 0 };
    std::atomic<bool> stopped { false };
    auto foldSlice = [&](std::size_t index) {
        for (std::size_t i = index * slice; i < std::min((index + 1) * slice, entries.size()); ++i) {
            contents[i] = foldForSearch(searchContent(entries[i]));
        }
        folded[index].store(true, std::memory_order_release);
        folded[index].notify_all();
    };
    auto foldAhead = [&] {
        while (!stopped.load(std::memory_order_relaxed)) {
            const std::size_t index = nextSlice.fetch_add(1);
            if (index >= slices) {
                return;
            }
            foldSlice(index);
        }
    };
    // One thread of the processors is this one, writing.
    const std::size_t helperCount = std::min(usableProcessors(), entries.size() / rowsPerThread + 1) - 1;
    std::vector<std::jthread> helpers;
    for (std::size_t i = 0; i < helperCount; ++i) {
        try {
            helpers.emplace_back(foldAhead);
        } catch (const std::exception&) {
            break;
        }
    }
    // A run no helper has taken yet is folded here.
    auto awaitSlice = [&](std::size_t index) {
        std::size_t unclaimed = index;
        if (nextSlice.compare_exchange_strong(unclaimed, index + 1)) {
            foldSlice(index);
            return;
        }
        folded[index].wait(false, std::memory_order_acquire);
    };

    auto rebuilt = connection_.inTransaction([&]() -> HistoryDatabaseResult<void> {
        if (auto cleared = connection_.execute(clearSearchContent); !cleared) {
            return cleared;
        }
        HistoryDatabaseResult<Statement> statement
            = Statement::prepare(connection_.handle(), insertSearchContent);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i % slice == 0) {
                awaitSlice(i / slice);
            }
            std::string id = entries[i].id.upperString();
            if (auto written
                = all([&] { return statement->bind(1, id); }, [&] { return statement->bind(2, contents[i]); },
                    [&] { return statement->run(); }, [&] { return statement->reset(); });
                !written) {
                return written;
            }
            std::string().swap(contents[i]);
        }
        // The trigram table follows outside this transaction; a run that stops before it is
        // done leaves the mark stale, and the next open fills it again.
        if (usesFTS5_) {
            if (auto marked = connection_.execute(markTrigramStale); !marked) {
                return marked;
            }
        }
        return schema_.recordMigration(3);
    });
    stopped = true;
    helpers.clear();
    if (worthSaying) {
        // The folded texts, as large as the history's texts, went through the helpers' heaps
        // and the rows through the page cache: the process would otherwise keep that much
        // memory for the rest of its run.
        releaseLoadingMemory(connection_.handle());
    }
    if (rebuilt && worthSaying) {
        base::log::notice(base::LogCategory::Search, "Rebuilt the search tables of {} entries in {} ms",
            entries.size(),
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count());
    }
    if (rebuilt && usesFTS5_) {
        rebuilt = fillNow(entries.size());
    }
    return rebuilt;
}

HistoryDatabaseResult<void> HistorySearchIndex::writeRows(
    const ClipboardEntry& entry, const std::string* foldedContent)
{
    std::string id = entry.id.upperString();
    std::string ownContent;
    if (foldedContent == nullptr) {
        ownContent = foldForSearch(searchContent(entry));
    }
    const std::string& content = foldedContent != nullptr ? *foldedContent : ownContent;
    auto insert = [&](const char* sql) -> HistoryDatabaseResult<void> {
        HistoryDatabaseResult<Statement> statement = Statement::prepare(connection_.handle(), sql);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        // The folded text of a list of 100,000 files runs to megabytes; SQLite reads it in place.
        return all([&] { return statement->bind(1, id); },
            [&] { return statement->bindTextWithoutCopy(2, content); }, [&] { return statement->run(); });
    };
    if (auto written = insert(insertSearchContent); !written) {
        return written;
    }
    return usesFTS5_ ? insert(insertSearchTrigram) : HistoryDatabaseResult<void>();
}

HistoryDatabaseResult<void> HistorySearchIndex::deleteRows(const std::string& id)
{
    auto remove = [&](const char* sql) { return runWith(connection_.handle(), sql, id); };
    // The trigram row first: it is found through the plain row.
    if (usesFTS5_) {
        if (auto removed = remove(deleteSearchTrigram); !removed) {
            return removed;
        }
    }
    return remove(deleteSearchContent);
}

HistoryDatabaseResult<bool> HistorySearchIndex::deleteRowsOf(
    const std::string& targets, const std::string& idArray)
{
    // Deleting from a full-text table reads and tokenizes every row it deletes; when most of
    // the history goes, dropping the table and taking the rows that stay in again costs a
    // fraction of that.
    bool refill = false;
    if (usesFTS5_) {
        auto count = [&](const std::string& sql, bool bound) -> std::int64_t {
            HistoryDatabaseResult<Statement> statement
                = Statement::prepare(connection_.handle(), sql.c_str());
            return statement && (!bound || statement->bind(1, idArray)) && statement->step() == SQLITE_ROW
                ? statement->columnInteger(0)
                : 0;
        };
        const std::int64_t total = count(countSearchContent, false);
        const std::int64_t removing = count(
            "SELECT count(*) FROM clipboard_search_content WHERE entry_id IN (" + targets + ");", true);
        refill = removing > 0 && removing * 2 > total;
        // The trigram rows before the plain ones, found through them, as for a single entry.
        if (!refill) {
            if (auto removed = runWith(connection_.handle(),
                    "DELETE FROM clipboard_search_trigram WHERE rowid IN (SELECT rowid FROM "
                    "clipboard_search_content WHERE entry_id IN ("
                        + targets + "));",
                    idArray);
                !removed) {
                return std::unexpected(removed.error());
            }
        }
    }
    if (auto removed = runWith(connection_.handle(),
            "DELETE FROM clipboard_search_content WHERE entry_id IN (" + targets + ");", idArray);
        !removed) {
        return std::unexpected(removed.error());
    }
    return refill;
}

HistoryDatabaseResult<void> HistorySearchIndex::refillTrigramTable()
{
    return all([&] { return connection_.execute("DROP TABLE clipboard_search_trigram;"); },
        [&] { return connection_.execute(createTrigramTable); },
        [&] { return connection_.execute(fillTrigramFromAll); });
}

HistoryDatabaseResult<std::unordered_set<Uuid>> HistorySearchIndex::search(
    std::string_view query, const std::function<bool()>& stop)
{
    std::string folded = foldForSearch(trimWhiteSpace(query));
    if (folded.empty()) {
        return std::unordered_set<Uuid>();
    }
    if (stop) {
        sqlite3_progress_handler(
            connection_.handle(), 1000,
            [](void* context) { return (*static_cast<const std::function<bool()>*>(context))() ? 1 : 0; },
            const_cast<std::function<bool()>*>(&stop));
    }
    struct ProgressHandlerRemoval {
        sqlite3* database;
        bool installed;
        ~ProgressHandlerRemoval()
        {
            if (installed) {
                sqlite3_progress_handler(database, 0, nullptr, nullptr);
            }
        }
    } removal { connection_.handle(), bool(stop) };

    // Trigrams need three characters to match anything; shorter queries scan the plain table.
    bool trigram = usesFTS5_ && !pending_ && graphemeCount(folded) >= 3;
    HistoryDatabaseResult<Statement> statement
        = Statement::prepare(connection_.handle(), trigram ? searchTrigram : searchLike);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    std::unordered_set<Uuid> ids;
    if (!statement->bind(1, trigram ? ftsPhrase(folded) : likePattern(folded))) {
        return ids;
    }
    while (statement->step() == SQLITE_ROW) {
        if (std::optional<Uuid> id = Uuid::parse(statement->columnText(0))) {
            ids.insert(*id);
        }
    }
    return ids;
}

HistoryDatabaseResult<std::unordered_set<Uuid>> HistorySearchIndex::searchAmong(
    std::string_view query, std::span<const Uuid> candidates)
{
    std::unordered_set<Uuid> ids;
    std::string folded = foldForSearch(trimWhiteSpace(query));
    if (folded.empty() || candidates.empty()) {
        return ids;
    }
    // The plain table's LIKE finds what the trigram table's phrase finds: both look for the
    // folded query inside the folded text.
    const std::string pattern = likePattern(folded);
    for (std::size_t start = 0; start < candidates.size(); start += candidatesPerStatement) {
        const std::span<const Uuid> run
            = candidates.subspan(start, std::min(candidatesPerStatement, candidates.size() - start));
        std::string sql
            = "SELECT entry_id FROM clipboard_search_content WHERE content LIKE ?1 ESCAPE '\\' AND "
              "entry_id IN (";
        for (std::size_t i = 0; i < run.size(); ++i) {
            sql += i == 0 ? "?" : ",?";
        }
        sql += ");";
        HistoryDatabaseResult<Statement> statement = Statement::prepare(connection_.handle(), sql.c_str());
        if (!statement) {
            return std::unexpected(statement.error());
        }
        if (!statement->bind(1, pattern)) {
            return ids;
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (!statement->bind(int(i) + 2, run[i].upperString())) {
                return ids;
            }
        }
        while (statement->step() == SQLITE_ROW) {
            if (std::optional<Uuid> id = Uuid::parse(statement->columnText(0))) {
                ids.insert(*id);
            }
        }
    }
    return ids;
}

namespace {

bool hasLongText(const ClipboardEntry& entry)
{
    return std::ranges::any_of(entry.representations(), [](const ClipboardRepresentation* representation) {
        return representation->inlineText.size() > searchPrefixBytes;
    });
}

// The entry with each text cut to what the search tables take, made without copying the
// whole of a huge text first.
ClipboardEntry boundedForSearch(const ClipboardEntry& entry)
{
    return withTexts(entry, [](std::size_t, std::size_t, const base::CompactText& text) {
        if (text.size() <= searchPrefixBytes) {
            return text;
        }
        std::string buffer;
        return base::CompactText(utf8Prefix(text.prefix(buffer, searchPrefixBytes), searchPrefixBytes));
    });
}

} // namespace

std::string HistorySearchIndex::searchContent(const ClipboardEntry& entry)
{
    if (hasLongText(entry)) {
        return searchContent(boundedForSearch(entry));
    }
    // The parts one line after the other, appended in place: rebuilding the search tables
    // makes this for every entry, and a list of copies first doubled what it wrote.
    std::string content;
    bool first = true;
    auto add = [&](std::string_view part) {
        if (!first) {
            content += '\n';
        }
        first = false;
        content += part;
    };
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            if (representation.inlineText) {
                std::string buffer;
                add(representation.inlineText.view(buffer));
            }
        }
    }
    add(entryTitle(entry));
    if (entry.screenshot) {
        add(entry.screenshot->ocrText);
    }
    add(entryDetail(entry));
    if (entry.sourceApplication) {
        add(entry.sourceApplication->name);
        if (entry.sourceApplication->bundleIdentifier) {
            add(*entry.sourceApplication->bundleIdentifier);
        }
    }
    for (const std::string& path : entryFilePaths(entry)) {
        add(path);
    }
    return content;
}

} // namespace quillarbor
