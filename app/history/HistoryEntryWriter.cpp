#include "app/history/HistoryEntryWriter.h"

#include "app/entry/TextFolding.h"
#include "app/history/EntryPayloadEncoder.h"
#include "app/history/HistoryConnection.h"
#include "app/history/HistoryDatabase_p.h"
#include "app/history/HistorySearchIndex.h"
#include "app/history/PayloadMember.h"
#include "app/history/StoredPayloadText.h"
#include "base/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quillarbor {

using namespace historydb;

namespace {

constexpr const char* upsertEntry = "INSERT INTO clipboard_entries (id, created_at, primary_kind, "
                                    "fingerprint, is_pinned, deleted_at, payload)\n"
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)\n"
                                    "ON CONFLICT(id) DO UPDATE SET\n"
                                    "  created_at = excluded.created_at,\n"
                                    "  primary_kind = excluded.primary_kind,\n"
                                    "  fingerprint = excluded.fingerprint,\n"
                                    "  is_pinned = excluded.is_pinned,\n"
                                    "  deleted_at = excluded.deleted_at,\n"
                                    "  payload = excluded.payload;";
constexpr const char* findEntryRowid = "SELECT rowid FROM clipboard_entries WHERE id = ?;";

// Statements over a set of entries take their ids as one JSON array: one statement, bound
// once, whatever the number of entries.
constexpr const char* givenIds = "SELECT value FROM json_each(?1)";
constexpr const char* givenTrashedIds = "SELECT id FROM clipboard_entries WHERE id IN (SELECT value FROM "
                                        "json_each(?1)) AND deleted_at IS NOT NULL";
// The payload keeps every other byte. The trash date is spliced in where json_set would
// put it, giving json_set's bytes without parsing each payload into a tree and writing it
// out again, which on a clear of the whole history costs more than the splice; json_set
// still takes any payload the splice cannot be sure of.
constexpr const char* trashedPayloadFunction = "quillarbor_trashed_payload";
constexpr const char* trashEntryRowsOf
    = "UPDATE clipboard_entries SET deleted_at = ?2, payload = coalesce(quillarbor_trashed_payload(payload, "
      "?3), CAST(json_set(CAST(payload AS TEXT), '$.deletedAt', json(?3)) AS BLOB)) "
      "WHERE id IN (SELECT value FROM json_each(?1));";
// Clearing the history goes through the live rows in storage order, by the trash-time
// index, and asks the chosen set of each: looking every id up in a set made from a JSON
// array costs more than the rest of the statement.
constexpr const char* chosenEntryFunction = "quillarbor_chosen_entry";
constexpr const char* trashChosenLiveUnpinnedRows
    = "UPDATE clipboard_entries SET deleted_at = ?1, payload = coalesce(quillarbor_trashed_payload(payload, "
      "?2), CAST(json_set(CAST(payload AS TEXT), '$.deletedAt', json(?2)) AS BLOB)) WHERE deleted_at IS NULL "
      "AND is_pinned = 0 AND quillarbor_chosen_entry(id);";
// SQLite's own threshold, in pages of the write-ahead log, for a commit to checkpoint.
constexpr int defaultAutocheckpointPages = 1000;

// The ids as the JSON array the set-wide statements read, in the rows' upper-case form.
std::string idArray(const std::unordered_set<Uuid>& ids)
{
    std::string text = "[";
    text.reserve(ids.size() * 39 + 2);
    for (const Uuid& id : ids) {
        if (text.size() > 1) {
            text += ',';
        }
        text += '"';
        text += id.upperString();
        text += '"';
    }
    text += ']';
    return text;
}

constexpr std::size_t retainedPayloadBytes = 64 * 1024;

// From this size on, a streamed row is built in the page cache whole.
constexpr std::size_t roomyRowBytes = 4 * 1024 * 1024;

// The most a row's write holds in its page cache. A row beyond it spills to the log as it is
// built: its zeros are written, read back and written again as the text goes over them, which
// costs time; but a cache holding all of a huge row held its size once more beside the text
// itself, twice the copy's size in all.
constexpr std::size_t mostRoomyPageCacheKibibytes = 16 * 1024;

// For the length of one row's write, a page cache that holds all of a row of megabytes, so that
// it goes to the log once; the pages are given back when the cache is set back. In kibibytes,
// with room for the row's pages and the tables' own.
std::size_t roomyPageCacheKibibytes(std::size_t rowBytes)
{
    return std::min(rowBytes / 1024 * 9 / 8 + 8 * 1024, mostRoomyPageCacheKibibytes);
}

// The payload with its "deletedAt" set to the date's JSON text, or NULL when the splice
// cannot be sure of the payload.
void trashedPayload(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* payload = static_cast<const char*>(sqlite3_value_blob(values[0]));
    const auto* date = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
    if (payload == nullptr || date == nullptr) {
        sqlite3_result_null(context);
        return;
    }
    // The statement calls this once per row, one row at a time on its connection's thread.
    thread_local std::string written;
    if (!writeWithTopLevelMember(written,
            std::string_view(payload, static_cast<std::size_t>(sqlite3_value_bytes(values[0]))), "deletedAt",
            std::string_view(date, static_cast<std::size_t>(sqlite3_value_bytes(values[1]))))) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_blob64(context, written.data(), written.size(), SQLITE_TRANSIENT);
    // SQLite has its copy; the room a huge text's payload took is not kept for the next row.
    if (written.capacity() > retainedPayloadBytes) {
        std::string().swap(written);
    }
}

} // namespace

bool historydb::addConnectionFunctions(sqlite3* connection)
{
    return sqlite3_create_function_v2(connection, trashedPayloadFunction, 2,
               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr, trashedPayload, nullptr,
               nullptr, nullptr)
        == SQLITE_OK;
}

HistoryEntryWriter::HistoryEntryWriter(HistoryConnection& connection, HistorySearchIndex& searchIndex)
    : connection_(connection), searchIndex_(searchIndex)
{ }

HistoryDatabaseResult<void> HistoryEntryWriter::upsert(
    const ClipboardEntry& entry, const EncodedEntry* encoded)
{
    // The entry row and its search rows go in together or not at all: a row without its
    // search rows, left by a full disk, would come back after a restart that the store in
    // memory had given up.
    if (connection_.autocommits()) {
        return connection_.inTransaction([&] { return writeEntry(entry, encoded); });
    }
    return writeEntry(entry, encoded);
}

HistoryDatabaseResult<void> HistoryEntryWriter::writeEntries(const std::vector<ClipboardEntry>& entries)
{
    for (const ClipboardEntry& entry : entries) {
        if (auto saved = upsert(entry); !saved) {
            return saved;
        }
    }
    return {};
}

HistoryDatabaseResult<void> HistoryEntryWriter::writeSplicedPayload(
    const std::string& id, const ClipboardEntry& entry, const EncodedEntry& encoded)
{
    HistoryDatabaseResult<Statement> find = Statement::prepare(connection_.handle(), findEntryRowid);
    if (!find) {
        return std::unexpected(find.error());
    }
    if (auto bound = find->bind(1, id); !bound) {
        return bound;
    }
    if (find->step() != SQLITE_ROW) {
        return std::unexpected(sqliteError(Kind::execute, connection_.handle()));
    }
    sqlite3_blob* opened = nullptr;
    if (sqlite3_blob_open(
            connection_.handle(), "main", "clipboard_entries", "payload", find->columnInteger(0), 1, &opened)
        != SQLITE_OK) {
        sqlite3_blob_close(opened);
        return std::unexpected(sqliteError(Kind::execute, connection_.handle()));
    }
    std::unique_ptr<sqlite3_blob, decltype(&sqlite3_blob_close)> blob(opened, &sqlite3_blob_close);
    std::size_t offset = 0;
    auto write = [&](std::string_view bytes) -> HistoryDatabaseResult<void> {
        if (bytes.empty()) {
            return {};
        }
        if (offset + bytes.size() > encoded.payloadBytes()) {
            return std::unexpected(EntryPayloadEncoder::changedWhileWritten());
        }
        if (sqlite3_blob_write(
                blob.get(), bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(offset))
            != SQLITE_OK) {
            return std::unexpected(sqliteError(Kind::execute, connection_.handle()));
        }
        offset += bytes.size();
        return {};
    };
    // Pieces SQLite's int lengths can take.
    auto writeAll = [&](std::string_view bytes) -> HistoryDatabaseResult<void> {
        constexpr std::size_t most = 64u * 1024 * 1024;
        for (std::size_t at = 0; at < bytes.size(); at += most) {
            if (auto written = write(bytes.substr(at, most)); !written) {
                return written;
            }
        }
        return {};
    };
    if (auto written = EntryPayloadEncoder::stream(entry, encoded, writeAll); !written) {
        return written;
    }
    if (offset != encoded.payloadBytes()) {
        return std::unexpected(EntryPayloadEncoder::changedWhileWritten());
    }
    if (sqlite3_blob_close(blob.release()) != SQLITE_OK) {
        return std::unexpected(sqliteError(Kind::execute, connection_.handle()));
    }
    return {};
}

HistoryDatabaseResult<void> HistoryEntryWriter::writeEntry(
    const ClipboardEntry& entry, const EncodedEntry* encoded)
{
    // Made before the statement, so that it outlives the statement that refers to it.
    HistoryDatabaseResult<EncodedEntry> ownEncoding;
    if (encoded == nullptr || !EntryPayloadEncoder::fits(entry, *encoded)) {
        ownEncoding = EntryPayloadEncoder::encode(entry);
        if (!ownEncoding) {
            return std::unexpected(ownEncoding.error());
        }
        encoded = &*ownEncoding;
    }
    HistoryDatabaseResult<void> written = writeRow(entry, *encoded);
    // Streamed items are measured when encoded and coded again as they are written; an item
    // changed in between to another length is found only then, and the row written anew.
    if (!written && written.error() == EntryPayloadEncoder::changedWhileWritten()
        && encoded != &*ownEncoding) {
        ownEncoding = EntryPayloadEncoder::encode(entry);
        if (!ownEncoding) {
            return std::unexpected(ownEncoding.error());
        }
        written = writeRow(entry, *ownEncoding);
    }
    return written;
}

HistoryDatabaseResult<void> HistoryEntryWriter::writeRow(
    const ClipboardEntry& entry, const EncodedEntry& encodedRow)
{
    const EncodedEntry* encoded = &encodedRow;
    HistoryDatabaseResult<Statement> statement = Statement::prepare(connection_.handle(), upsertEntry);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    std::string id = entry.id.upperString();
    const bool streamed = !encoded->splices.empty() || encoded->streamedItems.has_value();
    std::optional<ScopedPageCache> roomy;
    // A list's row is measured in tens of megabytes and written item by item as fast either
    // way: only a huge text's is worth the room.
    if (!encoded->splices.empty() && encoded->payloadBytes() >= roomyRowBytes) {
        roomy.emplace(connection_.handle(), roomyPageCacheKibibytes(encoded->payloadBytes()));
    }
    return all([&] { return statement->bind(1, id); },
        [&] { return statement->bind(2, secondsSince1970(entry.createdAt)); },
        [&] { return statement->bind(3, rawValue(entry.primaryKind)); },
        [&] { return statement->bind(4, entry.fingerprint.str()); },
        [&] { return statement->bind(5, std::int64_t { entry.isPinned ? 1 : 0 }); },
        [&] {
            return entry.deletedAt ? statement->bind(6, secondsSince1970(*entry.deletedAt))
                                   : statement->bindNull(6);
        },
        [&] {
            // A spliced payload goes in as zeros of its length, then streamed over them: SQLite
            // would otherwise build the whole row in memory once more.
            return streamed ? statement->bindZeroBlob(7, encoded->payloadBytes())
                            : statement->bindBlobWithoutCopy(7, encoded->payload);
        },
        [&] { return statement->run(); },
        [&] { return streamed ? writeSplicedPayload(id, entry, *encoded) : HistoryDatabaseResult<void>(); },
        [&] { return searchIndex_.deleteRows(id); },
        [&] { return searchIndex_.writeRows(entry, &encoded->foldedSearchContent); });
}

HistoryDatabaseResult<void> HistoryEntryWriter::deleteEntries(
    const std::unordered_set<Uuid>& ids, bool trashedOnly)
{
    if (ids.empty()) {
        return {};
    }
    const std::string idList = idArray(ids);
    const std::string targets = trashedOnly ? givenTrashedIds : givenIds;
    // Search rows first, while the entry rows still say which are meant.
    return connection_.inTransaction([&]() -> HistoryDatabaseResult<void> {
        HistoryDatabaseResult<bool> refill = searchIndex_.deleteRowsOf(targets, idList);
        if (!refill) {
            return std::unexpected(refill.error());
        }
        if (auto removed = runWith(
                connection_.handle(), "DELETE FROM clipboard_entries WHERE id IN (" + targets + ");", idList);
            !removed || !*refill) {
            return removed;
        }
        return searchIndex_.refillTrigramTable();
    });
}

namespace {

// Whether the row's id, as stored, is one of the set's in the rows' upper-case form.
void chosenEntry(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto& ids = *static_cast<const std::unordered_set<Uuid>*>(sqlite3_user_data(context));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string_view stored = text != nullptr
        ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0])))
        : std::string_view();
    // A parsed id is stored in its own upper-case form unless it has a lower-case hex digit;
    // checking that spares an allocation per row of the history.
    const std::optional<Uuid> id = Uuid::parse(stored);
    const bool canonical = std::ranges::none_of(stored, [](char c) { return c >= 'a' && c <= 'f'; });
    sqlite3_result_int(context, id && canonical && ids.contains(*id) ? 1 : 0);
}

} // namespace

HistoryDatabaseResult<void> HistoryEntryWriter::trashEntries(
    const std::unordered_set<Uuid>& ids, Date deletedAt, bool liveUnpinnedOnly)
{
    if (ids.empty()) {
        return {};
    }
    // The payload's date as the entry's own encoding writes it.
    const std::string payloadDate
        = base::Json(base::encodeDate(deletedAt, base::JsonCoding::history().dates)).dump();
    if (liveUnpinnedOnly
        && sqlite3_create_function_v2(connection_.handle(), chosenEntryFunction, 1,
               SQLITE_UTF8 | SQLITE_DIRECTONLY, const_cast<std::unordered_set<Uuid>*>(&ids), chosenEntry,
               nullptr, nullptr, nullptr)
            != SQLITE_OK) {
        return std::unexpected(sqliteError(Kind::execute, connection_.handle()));
    }
    const std::string idList = liveUnpinnedOnly ? std::string() : idArray(ids);
    // Every page of the history's rows changes: the commit's own checkpoint would write them
    // all a second time, and sync the file, before the change could be shown.
    sqlite3_wal_autocheckpoint(connection_.handle(), 0);
    // The one statement is its own transaction: all of it is written or none. Inside an
    // explicit one, SQLite would first copy every page the statement changes into a
    // statement journal (a temporary file), only to be able to undo this statement alone.
    HistoryDatabaseResult<void> trashed = [&]() -> HistoryDatabaseResult<void> {
        if (liveUnpinnedOnly) {
            HistoryDatabaseResult<Statement> statement
                = Statement::prepare(connection_.handle(), trashChosenLiveUnpinnedRows);
            if (!statement) {
                return std::unexpected(statement.error());
            }
            return all([&] { return statement->bind(1, secondsSince1970(deletedAt)); },
                [&] { return statement->bind(2, payloadDate); }, [&] { return statement->run(); });
        }
        HistoryDatabaseResult<Statement> statement
            = Statement::prepare(connection_.handle(), trashEntryRowsOf);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        return all([&] { return statement->bind(1, idList); },
            [&] { return statement->bind(2, secondsSince1970(deletedAt)); },
            [&] { return statement->bind(3, payloadDate); }, [&] { return statement->run(); });
    }();
    sqlite3_wal_autocheckpoint(connection_.handle(), defaultAutocheckpointPages);
    if (liveUnpinnedOnly) {
        // The set is the caller's; the function must not outlive this call.
        sqlite3_create_function_v2(connection_.handle(), chosenEntryFunction, 1,
            SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    return trashed;
}

} // namespace quillarbor
