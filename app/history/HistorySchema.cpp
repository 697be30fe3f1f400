#include "app/history/HistorySchema.h"

#include "app/history/HistoryConnection.h"
#include "app/history/HistoryDatabase_p.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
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
constexpr const char* selectMigration = "SELECT 1 FROM schema_migrations WHERE version = ? LIMIT 1;";

// The shortest decimal text that reads back as the same double, always with a decimal
// point ("1712000000.0", "1712000000.25").
std::string decimalText(double value)
{
    std::array<char, 128> buffer {};
    auto [end, status]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), status == std::errc() ? end : buffer.data());
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string migrationPrefix(int version)
{
    // The earliest repairs may run again over an existing record; later ones are recorded
    // once and a second record is a failure.
    const char* verb = version == 3 || version == 5 ? "INSERT OR REPLACE INTO" : "INSERT INTO";
    return std::string(verb) + " schema_migrations (version, applied_at) VALUES (" + std::to_string(version)
        + ", ";
}

constexpr const char* selectAuditColumns = "SELECT name FROM pragma_table_info('origin_audit_events');";

} // namespace

HistorySchema::HistorySchema(HistoryConnection& connection, std::function<Date()> now)
    : connection_(connection), now_(std::move(now))
{ }

auto HistorySchema::prepare(bool fullTextSearch) -> HistoryDatabaseResult<SearchTables>
{
    for (const char* statement : schemaStatements) {
        if (auto done = connection_.execute(statement); !done) {
            return std::unexpected(done.error());
        }
    }
    if (auto added = addAuditColumns(); !added) {
        return std::unexpected(added.error());
    }
    bool trigramTableExisted = false;
    bool usesFTS5 = false;
    if (fullTextSearch) {
        if (HistoryDatabaseResult<Statement> find
            = Statement::prepare(connection_.handle(), findTrigramTable)) {
            trigramTableExisted = find->step() == SQLITE_ROW;
        }
        if (sqlite3_exec(connection_.handle(), createTrigramTable, nullptr, nullptr, nullptr) == SQLITE_OK) {
            usesFTS5 = Statement::prepare(connection_.handle(), probeTrigramTable).has_value();
        }
    }
    HistoryDatabaseResult<std::optional<std::size_t>> rows
        = settleTrigramTable(usesFTS5, trigramTableExisted);
    if (!rows) {
        return std::unexpected(rows.error());
    }
    return SearchTables { usesFTS5, *rows };
}

HistoryDatabaseResult<std::optional<std::size_t>> HistorySchema::settleTrigramTable(
    bool usesFTS5, bool trigramTableExisted)
{
    if (auto created = connection_.execute(createSearchIndexState); !created) {
        return std::unexpected(created.error());
    }
    if (!usesFTS5) {
        if (auto marked = connection_.execute(markTrigramStale); !marked) {
            return std::unexpected(marked.error());
        }
        return std::nullopt;
    }

    bool inSync = false;
    if (trigramTableExisted) {
        HistoryDatabaseResult<Statement> statement
            = Statement::prepare(connection_.handle(), readTrigramInSync);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        inSync = statement->step() == SQLITE_ROW && statement->columnInteger(0) == 1;
    }
    if (inSync) {
        return std::nullopt;
    }
    if (auto marked = connection_.execute(markTrigramStale); !marked) {
        return std::unexpected(marked.error());
    }
    std::size_t rows = 0;
    if (HistoryDatabaseResult<Statement> count = Statement::prepare(connection_.handle(), countSearchContent);
        count && count->step() == SQLITE_ROW) {
        rows = static_cast<std::size_t>(std::max<std::int64_t>(0, count->columnInteger(0)));
    }
    return rows;
}

HistoryDatabaseResult<void> HistorySchema::addAuditColumns()
{
    std::unordered_set<std::string> present;
    {
        HistoryDatabaseResult<Statement> statement
            = Statement::prepare(connection_.handle(), selectAuditColumns);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        while (statement->step() == SQLITE_ROW) {
            present.emplace(statement->columnText(0));
        }
    }
    for (const auto& [name, alter] : auditColumns) {
        if (!present.contains(name)) {
            if (auto added = connection_.execute(alter); !added) {
                return added;
            }
        }
    }
    return {};
}

bool HistorySchema::isMigrationRecorded(int version)
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(connection_.handle(), selectMigration);
    return statement && statement->bind(1, std::int64_t { version }) && statement->step() == SQLITE_ROW;
}

HistoryDatabaseResult<void> HistorySchema::recordMigration(int version)
{
    return connection_.execute(migrationPrefix(version) + decimalText(secondsSince1970(now_())) + ");");
}

} // namespace quillarbor
