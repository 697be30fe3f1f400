#include "app/history/HistoryDatabase.h"

#include "app/history/HistoryConnection.h"
#include "app/history/HistoryDatabase_p.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>

namespace quillarbor {

using namespace historydb;

namespace {

// Run one at a time, in this order, on every open; all of them leave an existing database
// as it is.
constexpr std::array<const char*, 17> schemaStatements {
    "PRAGMA journal_mode=WAL;",
    "PRAGMA synchronous=NORMAL;",
    "PRAGMA foreign_keys=ON;",
    "CREATE TABLE IF NOT EXISTS schema_migrations (\n"
    "  version INTEGER PRIMARY KEY,\n"
    "  applied_at REAL NOT NULL\n"
    ");",
    "CREATE TABLE IF NOT EXISTS clipboard_entries (\n"
    "  id TEXT PRIMARY KEY,\n"
    "  created_at REAL NOT NULL,\n"
    "  primary_kind TEXT NOT NULL,\n"
    "  fingerprint TEXT NOT NULL,\n"
    "  is_pinned INTEGER NOT NULL DEFAULT 0,\n"
    "  deleted_at REAL,\n"
    "  payload BLOB NOT NULL\n"
    ");",
    "CREATE INDEX IF NOT EXISTS idx_entries_created ON clipboard_entries(created_at DESC);",
    "CREATE INDEX IF NOT EXISTS idx_entries_fingerprint ON clipboard_entries(fingerprint);",
    "CREATE INDEX IF NOT EXISTS idx_entries_deleted ON clipboard_entries(deleted_at);",
    "CREATE TABLE IF NOT EXISTS clipboard_search_content (entry_id TEXT PRIMARY KEY, content TEXT NOT NULL);",
    "CREATE TABLE IF NOT EXISTS clipboard_items (id TEXT PRIMARY KEY, entry_id TEXT NOT NULL, item_index "
    "INTEGER "
    "NOT NULL);",
    "CREATE TABLE IF NOT EXISTS clipboard_representations (id TEXT PRIMARY KEY, item_id TEXT NOT NULL, uti "
    "TEXT "
    "NOT NULL, sha256 TEXT, storage_path TEXT);",
    "CREATE TABLE IF NOT EXISTS image_metadata (representation_id TEXT PRIMARY KEY, width INTEGER, height "
    "INTEGER, color_model TEXT);",
    "CREATE TABLE IF NOT EXISTS handoff_tickets (id TEXT PRIMARY KEY, target_agent_id TEXT NOT NULL, "
    "expires_at "
    "REAL NOT NULL, state TEXT NOT NULL, payload BLOB NOT NULL);",
    "CREATE TABLE IF NOT EXISTS agent_registrations (id TEXT PRIMARY KEY, client_id TEXT NOT NULL UNIQUE, "
    "payload BLOB NOT NULL);",
    "CREATE TABLE IF NOT EXISTS materialized_assets (id TEXT PRIMARY KEY, asset_hash TEXT NOT NULL, "
    "workspace_path TEXT NOT NULL, created_at REAL NOT NULL);",
    "CREATE TABLE IF NOT EXISTS origin_audit_events (id INTEGER PRIMARY KEY AUTOINCREMENT, created_at REAL "
    "NOT "
    "NULL, agent TEXT NOT NULL, operation TEXT NOT NULL, outcome TEXT NOT NULL, asset_count INTEGER NOT NULL "
    "DEFAULT 0);",
    "CREATE INDEX IF NOT EXISTS idx_origin_audit_created ON origin_audit_events(created_at DESC);",
};

// An existing trigram table answers CREATE ... IF NOT EXISTS even when this library cannot
// use it; only reading it tells.
constexpr const char* probeTrigramTable = "SELECT entry_id FROM clipboard_search_trigram LIMIT 0;";
constexpr const char* findTrigramTable
    = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'clipboard_search_trigram' LIMIT 1;";

// Whether the trigram table holds every row of clipboard_search_content. A run without
// FTS5 writes only the plain table, so it clears the mark; the next run with FTS5 refills
// the trigram table from the plain one and sets it again.
constexpr const char* createSearchIndexState
    = "CREATE TABLE IF NOT EXISTS search_index_state (name TEXT PRIMARY KEY, value INTEGER NOT NULL);";
constexpr const char* readTrigramInSync
    = "SELECT value FROM search_index_state WHERE name = 'trigram_in_sync' LIMIT 1;";

// Counting repeated failures and keeping the trail bounded came after the first databases
// were made; rows written by a program without these columns read as single events.
constexpr std::array<std::pair<const char*, const char*>, 3> auditColumns { {
    { "event_count", "ALTER TABLE origin_audit_events ADD COLUMN event_count INTEGER NOT NULL DEFAULT 1;" },
    { "last_at", "ALTER TABLE origin_audit_events ADD COLUMN last_at REAL;" },
    { "peer_process", "ALTER TABLE origin_audit_events ADD COLUMN peer_process INTEGER;" },
} };
constexpr const char* selectAuditColumns = "SELECT name FROM pragma_table_info('origin_audit_events');";

} // namespace

HistoryDatabaseResult<void> HistoryDatabase::prepareSchema()
{
    for (const char* statement : schemaStatements) {
        if (auto done = connection_->execute(statement); !done) {
            return done;
        }
    }
    if (auto added = addAuditColumns(); !added) {
        return added;
    }
    bool trigramTableExisted = false;
    if (options_.fullTextSearch) {
        if (HistoryDatabaseResult<Statement> find
            = Statement::prepare(connection_->handle(), findTrigramTable)) {
            trigramTableExisted = find->step() == SQLITE_ROW;
        }
        if (sqlite3_exec(connection_->handle(), createTrigramTable, nullptr, nullptr, nullptr) == SQLITE_OK) {
            usesFTS5_ = Statement::prepare(connection_->handle(), probeTrigramTable).has_value();
        }
    }
    return settleTrigramTable(trigramTableExisted);
}

HistoryDatabaseResult<void> HistoryDatabase::settleTrigramTable(bool trigramTableExisted)
{
    if (auto created = connection_->execute(createSearchIndexState); !created) {
        return created;
    }
    if (!usesFTS5_) {
        return connection_->execute(markTrigramStale);
    }

    bool inSync = false;
    if (trigramTableExisted) {
        HistoryDatabaseResult<Statement> statement
            = Statement::prepare(connection_->handle(), readTrigramInSync);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        inSync = statement->step() == SQLITE_ROW && statement->columnInteger(0) == 1;
    }
    if (inSync) {
        return {};
    }
    if (auto marked = connection_->execute(markTrigramStale); !marked) {
        return marked;
    }
    std::size_t rows = 0;
    if (HistoryDatabaseResult<Statement> count
        = Statement::prepare(connection_->handle(), countSearchContent);
        count && count->step() == SQLITE_ROW) {
        rows = static_cast<std::size_t>(std::max<std::int64_t>(0, count->columnInteger(0)));
    }
    return fillSearchIndexNow(rows);
}

HistoryDatabaseResult<void> HistoryDatabase::addAuditColumns()
{
    std::unordered_set<std::string> present;
    {
        HistoryDatabaseResult<Statement> statement
            = Statement::prepare(connection_->handle(), selectAuditColumns);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        while (statement->step() == SQLITE_ROW) {
            present.emplace(statement->columnText(0));
        }
    }
    for (const auto& [name, alter] : auditColumns) {
        if (!present.contains(name)) {
            if (auto added = connection_->execute(alter); !added) {
                return added;
            }
        }
    }
    return {};
}

} // namespace quillarbor
