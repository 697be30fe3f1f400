#pragma once

// What the parts of the history database share: the prepared statement and the steps it runs
// in, the statements and helpers more than one part uses, and the transaction the writing
// parts run in. Included by the HistoryDatabase*.cpp files alone.

#include "app/history/HistoryDatabase.h"
#include "base/JsonCoding.h"

#include <malloc.h>
#include <sched.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace quillarbor::historydb {

using Kind = HistoryDatabaseError::Kind;

inline constexpr const char* createTrigramTable
    = "CREATE VIRTUAL TABLE IF NOT EXISTS clipboard_search_trigram USING fts5(entry_id UNINDEXED, content, "
      "tokenize = 'trigram case_sensitive 0');";

// Whoever leaves the trigram table short of rows of the plain one clears its in-sync mark
// (search_index_state, made with the schema); only a fill that takes in every row sets it.
inline constexpr const char* markTrigramStale
    = "INSERT OR REPLACE INTO search_index_state (name, value) VALUES ('trigram_in_sync', 0);";

inline constexpr const char* countSearchContent = "SELECT count(*) FROM clipboard_search_content;";

inline HistoryDatabaseError sqliteError(Kind kind, sqlite3* database)
{
    const char* message = database != nullptr ? sqlite3_errmsg(database) : nullptr;
    // SQLite keeps the system's number only for failed reads, writes and opens, and leaves it
    // standing after later failures of other kinds; a full disk it reports by its own code.
    int errorNumber = 0;
    if (database != nullptr) {
        const int primary = sqlite3_extended_errcode(database) & 0xff;
        if (primary == SQLITE_FULL) {
            errorNumber = ENOSPC;
        } else if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
            errorNumber = sqlite3_system_errno(database);
        }
    }
    return HistoryDatabaseError { kind,
        message != nullptr && *message != '\0' ? message : "Unknown SQLite error", errorNumber };
}

inline double secondsSince1970(Date date)
{
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

// One prepared statement, finalized when it goes out of scope on every path.
class Statement {
public:
    static HistoryDatabaseResult<Statement> prepare(sqlite3* database, const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return std::unexpected(sqliteError(Kind::prepare, database));
        }
        return Statement(database, statement);
    }

    Statement(Statement&& other) noexcept
        : database_(other.database_), statement_(std::exchange(other.statement_, nullptr))
    { }
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    // Binding fails only on a value too large for SQLite or an index the statement lacks;
    // both read as a failed write.
    HistoryDatabaseResult<void> bind(int index, std::string_view text)
    {
        return check(
            sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    // The text must outlive the statement: a long one is then not copied once more.
    HistoryDatabaseResult<void> bindTextWithoutCopy(int index, std::string_view text)
    {
        return check(
            sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }
    HistoryDatabaseResult<void> bindBlob(int index, std::string_view bytes)
    {
        return check(sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    }
    // The bytes must outlive the statement: a large payload is then not copied once more.
    HistoryDatabaseResult<void> bindBlobWithoutCopy(int index, std::string_view bytes)
    {
        return check(sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_STATIC));
    }
    HistoryDatabaseResult<void> bindZeroBlob(int index, std::size_t bytes)
    {
        return check(sqlite3_bind_zeroblob64(statement_, index, bytes));
    }
    HistoryDatabaseResult<void> bind(int index, double value)
    {
        return check(sqlite3_bind_double(statement_, index, value));
    }
    HistoryDatabaseResult<void> bind(int index, std::int64_t value)
    {
        return check(sqlite3_bind_int64(statement_, index, value));
    }
    HistoryDatabaseResult<void> bindNull(int index) { return check(sqlite3_bind_null(statement_, index)); }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(statement_); }

    // Steps a write once; anything but completion is a failed update.
    HistoryDatabaseResult<void> run()
    {
        if (step() != SQLITE_DONE) {
            return std::unexpected(sqliteError(Kind::execute, database_));
        }
        return {};
    }

    std::string_view columnText(int column)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text == nullptr ? std::string_view()
                               : std::string_view(text, sqlite3_column_bytes(statement_, column));
    }
    std::string_view columnBlob(int column)
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes == nullptr ? std::string_view()
                                : std::string_view(bytes, sqlite3_column_bytes(statement_, column));
    }
    std::int64_t columnInteger(int column) { return sqlite3_column_int64(statement_, column); }
    sqlite3_stmt* handle() const { return statement_; }
    bool columnIsNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

    // Makes the statement ready to run again with new bindings.
    HistoryDatabaseResult<void> reset()
    {
        sqlite3_reset(statement_);
        return {};
    }

private:
    Statement(sqlite3* database, sqlite3_stmt* statement) : database_(database), statement_(statement) { }

    HistoryDatabaseResult<void> check(int result)
    {
        if (result != SQLITE_OK) {
            return std::unexpected(sqliteError(Kind::execute, database_));
        }
        return {};
    }

    sqlite3* database_;
    sqlite3_stmt* statement_;
};

// Prepares `sql`, binds `parameter` as its first parameter and runs it once.
inline HistoryDatabaseResult<void> runWith(
    sqlite3* database, const std::string& sql, std::string_view parameter)
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(database, sql.c_str());
    if (!statement) {
        return std::unexpected(statement.error());
    }
    HistoryDatabaseResult<void> bound = statement->bind(1, parameter);
    return bound ? statement->run() : bound;
}

// Runs each step in order and stops at the first failure.
template<typename... Steps> HistoryDatabaseResult<void> all(Steps&&... steps)
{
    HistoryDatabaseResult<void> result;
    ((result = result ? steps() : result), ...);
    return result;
}

// The processors this process may run on: a CPU set or affinity mask can allow fewer than
// the machine has, and more threads than that would only take turns.
inline std::size_t usableProcessors()
{
    std::size_t processors = std::max(1U, std::thread::hardware_concurrency());
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        processors = std::min<std::size_t>(processors, std::max(1, CPU_COUNT(&allowed)));
    }
    return processors;
}

// Below this many rows per thread, another connection and thread cost more than they save.
inline constexpr std::size_t rowsPerThread = 512;

// The payload pages went through SQLite's page cache and the payload copies through the
// allocator; neither is needed again after loading, and both would otherwise stay part of
// the resident memory of a long-running process.
inline void releaseLoadingMemory(sqlite3* database)
{
    sqlite3_db_release_memory(database);
    ::malloc_trim(0);
}

inline HistoryDatabaseResult<std::string> encodedPayload(const base::Json& json)
{
    base::JsonResult<std::string> text = base::serializeJson(json, base::JsonCoding::history());
    if (!text) {
        return std::unexpected(HistoryDatabaseError { Kind::encoding, text.error().message });
    }
    return std::move(*text);
}

inline HistoryDatabaseResult<std::string> encodedPayload(const ClipboardEntry& entry)
{
    base::JsonResult<std::string> text = clipboardEntryText(entry, base::JsonCoding::history());
    if (!text) {
        return std::unexpected(HistoryDatabaseError { Kind::encoding, text.error().message });
    }
    return std::move(*text);
}

// The longest start of the text, at most `bytes` long, that ends on a whole UTF-8 character.
inline std::string_view utf8Prefix(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes) {
        return text;
    }
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

// A copy of the entry whose inline texts are what `text` makes of them (told the item's and
// the representation's position), so that no text is decompressed or copied whole on the way.
template<typename MakeText> ClipboardEntry withTexts(const ClipboardEntry& entry, MakeText text)
{
    ClipboardEntry copy;
    copy.id = entry.id;
    copy.createdAt = entry.createdAt;
    copy.sourceApplication = entry.sourceApplication;
    copy.fingerprint = entry.fingerprint;
    copy.isPinned = entry.isPinned;
    copy.primaryKind = entry.primaryKind;
    copy.deletedAt = entry.deletedAt;
    copy.lastUsedAt = entry.lastUsedAt;
    copy.useCount = entry.useCount;
    copy.screenshot = entry.screenshot;
    copy.items.reserve(entry.items.size());
    for (std::size_t i = 0; i < entry.items.size(); ++i) {
        const ClipboardItem& item = entry.items[i];
        ClipboardItem& itemCopy = copy.items.emplace_back(ClipboardItem { item.id, item.index, {} });
        itemCopy.representations.reserve(item.representations.size());
        for (std::size_t j = 0; j < item.representations.size(); ++j) {
            const ClipboardRepresentation& r = item.representations[j];
            ClipboardRepresentation& made = itemCopy.representations.emplace_back();
            made.id = r.id;
            made.uti = r.uti;
            made.byteCount = r.byteCount;
            made.sha256 = r.sha256;
            made.isOriginalRepresentation = r.isOriginalRepresentation;
            if (r.inlineText) {
                made.inlineText = text(i, j, r.inlineText);
            }
            made.setStoragePath(r.storagePath());
            made.setOriginalFilename(r.originalFilename());
            made.setImageMetadata(r.imageMetadata());
            made.setThumbnailPath(r.thumbnailPath());
        }
    }
    return copy;
}

// For as long as it lives, the connection's page cache holds `kibibytes`; then the
// connection's own cache size is back. Nothing changes where the size cannot be read.
class ScopedPageCache {
public:
    ScopedPageCache(sqlite3* database, std::size_t kibibytes) : database_(database)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database_, "PRAGMA cache_size;", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            previous_ = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        if (previous_) {
            // A negative size is in kibibytes, a positive one in pages.
            const std::string sized = "PRAGMA cache_size=-" + std::to_string(kibibytes) + ";";
            sqlite3_exec(database_, sized.c_str(), nullptr, nullptr, nullptr);
        }
    }
    ScopedPageCache(const ScopedPageCache&) = delete;
    ScopedPageCache& operator=(const ScopedPageCache&) = delete;
    ~ScopedPageCache()
    {
        if (previous_) {
            const std::string restore = "PRAGMA cache_size=" + std::to_string(*previous_) + ";";
            sqlite3_exec(database_, restore.c_str(), nullptr, nullptr, nullptr);
        }
    }

private:
    sqlite3* database_;
    std::optional<std::int64_t> previous_;
};

// Adds the SQL functions the statements of every connection may call; false when SQLite
// refuses one. Made beside the statements that call them.
bool addConnectionFunctions(sqlite3* connection);

} // namespace quillarbor::historydb
