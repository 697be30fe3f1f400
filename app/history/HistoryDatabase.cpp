#include "app/history/HistoryDatabase.h"

#include "app/history/EntryPayloadEncoder.h"
#include "app/history/HistoryConnection.h"
#include "app/history/HistoryDatabase_p.h"
#include "app/history/HistoryEntryReader.h"
#include "app/history/HistoryEntryWriter.h"
#include "app/history/HistorySchema.h"
#include "app/history/HistorySearchIndex.h"
#include "app/history/OriginLinkTables.h"
#include "base/Files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>

namespace quillarbor {

using namespace historydb;

namespace { } // namespace

std::string HistoryDatabaseError::description() const
{
    switch (kind) {
    case Kind::open:
        return "Could not open history database: " + message;
    case Kind::execute:
        return "Could not update history database: " + message;
    case Kind::prepare:
        return "Could not prepare history database operation: " + message;
    case Kind::fileSystem:
    case Kind::encoding:
        return message;
    }
    return message;
}

namespace {

// SQLite makes a new database 0644 less the umask, and its journal files take the database's
// mode. The history is private: the file is made owner-only before SQLite first opens it, and
// the files of a run before this rule are tightened.
void makeDatabaseFilesOwnerOnly(const std::filesystem::path& file)
{
    if (int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600); fd >= 0) {
        ::close(fd);
    }
    for (const char* suffix : { "", "-wal", "-shm", "-journal" }) {
        std::filesystem::path path = file;
        path += suffix;
        struct stat info { };
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
            && (info.st_mode & 077) != 0) {
            ::chmod(path.c_str(), 0600);
        }
    }
}

} // namespace

HistoryDatabaseResult<HistoryDatabase> HistoryDatabase::open(
    const std::filesystem::path& file, HistoryDatabaseOptions options)
{
    if (auto created = base::createDirectories(file.parent_path()); !created) {
        return std::unexpected(
            HistoryDatabaseError { Kind::fileSystem, created.error().message, created.error().errorNumber });
    }
    makeDatabaseFilesOwnerOnly(file);

    sqlite3* connection = nullptr;
    int opened = sqlite3_open_v2(file.c_str(), &connection,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        HistoryDatabaseError error = sqliteError(Kind::open, connection);
        sqlite3_close_v2(connection);
        return std::unexpected(std::move(error));
    }

    HistoryDatabase database(connection, std::move(options));
    if (!addConnectionFunctions(connection)) {
        return std::unexpected(sqliteError(Kind::open, connection));
    }
    sqlite3_busy_timeout(connection, static_cast<int>(database.options_.busyTimeout.count()));
    // Searches read the trigram index and the plain table of the whole history; with SQLite's
    // default 2 MiB cache every search would read most of those pages again from the file.
    // The cache grows only as far as pages are read.
    sqlite3_exec(connection, "PRAGMA cache_size=-32768;", nullptr, nullptr, nullptr);
    HistoryDatabaseResult<HistorySchema::SearchTables> prepared
        = database.schema_->prepare(database.options_.fullTextSearch);
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    database.searchIndex_->useTrigramTable(prepared->usesFTS5);
    if (prepared->trigramRowsToFill) {
        if (auto filled = database.searchIndex_->fillNow(*prepared->trigramRowsToFill); !filled) {
            return std::unexpected(filled.error());
        }
    }
    return database;
}

HistoryDatabaseResult<HistoryDatabase> HistoryDatabase::openSibling() const
{
    const std::string file = connection_ ? connection_->fileName() : std::string();
    if (file.empty()) {
        return std::unexpected(HistoryDatabaseError { Kind::open, "The history database has no file" });
    }
    sqlite3* connection = nullptr;
    int opened
        = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        HistoryDatabaseError error = sqliteError(Kind::open, connection);
        sqlite3_close_v2(connection);
        return std::unexpected(std::move(error));
    }
    HistoryDatabase sibling(connection, options_);
    if (!addConnectionFunctions(connection)) {
        return std::unexpected(sqliteError(Kind::open, connection));
    }
    // A sibling that searches must not read a trigram table still being filled.
    sibling.searchIndex_->useTrigramTable(searchIndex_->usesFTS5(), searchIndex_->pending());
    sqlite3_busy_timeout(connection, static_cast<int>(sibling.options_.busyTimeout.count()));
    // Durability is a setting of the connection, not of the file: without this a sibling
    // would sync the log at every commit, which the first connection never does.
    sqlite3_exec(connection, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    return sibling;
}

HistoryDatabase::HistoryDatabase(sqlite3* database, HistoryDatabaseOptions options)
    : connection_(std::make_unique<HistoryConnection>(database)),
      schema_(std::make_unique<HistorySchema>(*connection_, options.now)),
      searchIndex_(
          std::make_unique<HistorySearchIndex>(*connection_, *schema_, options.searchRowsIndexedAtOnce)),
      reader_(std::make_unique<HistoryEntryReader>(*connection_)),
      writer_(std::make_unique<HistoryEntryWriter>(*connection_, *searchIndex_)),
      originLink_(std::make_unique<OriginLinkTables>(*connection_, options.now,
          OriginLinkTables::AuditBounds { options.auditEventLimit, options.auditRetention })),
      options_(std::move(options))
{ }

HistoryDatabase::HistoryDatabase(HistoryDatabase&&) noexcept = default;
HistoryDatabase& HistoryDatabase::operator=(HistoryDatabase&&) noexcept = default;
HistoryDatabase::~HistoryDatabase() = default;

bool HistoryDatabase::isMigrationRecorded(int version)
{
    return schema_->isMigrationRecorded(version);
}

HistoryDatabaseResult<void> HistoryDatabase::checkpoint()
{
    const int checkpointed = sqlite3_wal_checkpoint_v2(
        connection_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (checkpointed != SQLITE_OK && checkpointed != SQLITE_BUSY && checkpointed != SQLITE_LOCKED) {
        return std::unexpected(sqliteError(Kind::execute, connection_->handle()));
    }
    return {};
}

HistoryDatabaseResult<std::vector<HandoffTicket>> HistoryDatabase::loadHandoffTickets()
{
    return originLink_->loadHandoffTickets();
}

HistoryDatabaseResult<void> HistoryDatabase::saveHandoffTicket(const HandoffTicket& ticket)
{
    return originLink_->saveHandoffTicket(ticket);
}

HistoryDatabaseResult<void> HistoryDatabase::deleteExpiredHandoffTickets(Date before)
{
    return originLink_->deleteExpiredHandoffTickets(before);
}

HistoryDatabaseResult<void> HistoryDatabase::saveAgentRegistration(const AgentRegistration& registration)
{
    return originLink_->saveAgentRegistration(registration);
}

HistoryDatabaseResult<void> HistoryDatabase::recordAuditEvent(std::string_view agent,
    std::string_view operation, std::string_view outcome, std::int64_t assetCount,
    std::optional<std::int64_t> peerProcess)
{
    return originLink_->recordAuditEvent(agent, operation, outcome, assetCount, peerProcess);
}

// Both read as before on a database moved from, which holds no parts.
bool HistoryDatabase::usesFTS5() const
{
    return searchIndex_ && searchIndex_->usesFTS5();
}

bool HistoryDatabase::searchTablesNeedRebuild()
{
    return searchIndex_->needsRebuild();
}

HistoryDatabaseResult<void> HistoryDatabase::rebuildSearchIndexIfNeeded(
    const std::vector<ClipboardEntry>& entries)
{
    return searchIndex_->rebuildIfNeeded(entries);
}

bool HistoryDatabase::searchIndexPending() const
{
    return searchIndex_ && searchIndex_->pending();
}

HistoryDatabaseResult<bool> HistoryDatabase::fillSearchIndexStep(std::size_t rows)
{
    return searchIndex_->fillStep(rows);
}

void HistoryDatabase::searchIndexFilledElsewhere()
{
    searchIndex_->filledElsewhere();
}

HistoryDatabaseResult<std::unordered_set<Uuid>> HistoryDatabase::searchEntryIDs(
    std::string_view query, const std::function<bool()>& stop)
{
    return searchIndex_->search(query, stop);
}

HistoryDatabaseResult<std::unordered_set<Uuid>> HistoryDatabase::searchEntryIDsAmong(
    std::string_view query, std::span<const Uuid> candidates)
{
    return searchIndex_->searchAmong(query, candidates);
}

std::string HistoryDatabase::searchContent(const ClipboardEntry& entry)
{
    return HistorySearchIndex::searchContent(entry);
}

HistoryDatabaseResult<EncodedEntry> HistoryDatabase::encode(const ClipboardEntry& entry)
{
    return EntryPayloadEncoder::encode(entry);
}

HistoryDatabaseResult<void> HistoryDatabase::upsert(const ClipboardEntry& entry)
{
    return writer_->upsert(entry);
}

HistoryDatabaseResult<void> HistoryDatabase::upsert(const ClipboardEntry& entry, const EncodedEntry& encoded)
{
    // A payload made from another entry would put that entry's content under this row.
    return writer_->upsert(entry, encoded.id == entry.id ? &encoded : nullptr);
}

HistoryDatabaseResult<void> HistoryDatabase::saveEntries(const std::vector<ClipboardEntry>& entries)
{
    if (entries.empty()) {
        return {};
    }
    return connection_->inTransaction([&] { return writer_->writeEntries(entries); });
}

HistoryDatabaseResult<void> HistoryDatabase::saveEntries(
    const std::vector<ClipboardEntry>& entries, int recordingMigration)
{
    return connection_->inTransaction([&] {
        return all([&] { return writer_->writeEntries(entries); },
            [&] { return schema_->recordMigration(recordingMigration); });
    });
}

HistoryDatabaseResult<void> HistoryDatabase::deleteEntries(
    const std::unordered_set<Uuid>& ids, bool trashedOnly)
{
    return writer_->deleteEntries(ids, trashedOnly);
}

HistoryDatabaseResult<void> HistoryDatabase::trashEntries(
    const std::unordered_set<Uuid>& ids, Date deletedAt, bool liveUnpinnedOnly)
{
    return writer_->trashEntries(ids, deletedAt, liveUnpinnedOnly);
}

HistoryDatabaseResult<HistoryDatabase::EntrySnapshot> HistoryDatabase::snapshotEntries()
{
    return reader_->snapshot();
}

HistoryDatabaseResult<std::vector<ClipboardEntry>> HistoryDatabase::loadEntries()
{
    HistoryDatabaseResult<EntrySnapshot> snapshot = snapshotEntries();
    if (!snapshot) {
        return std::unexpected(snapshot.error());
    }
    return snapshot->read();
}

std::size_t HistoryDatabase::entryCountHint()
{
    return reader_->entryCountHint();
}

void HistoryDatabase::readLargeTextsFromRow(ClipboardEntry& entry) const
{
    reader_->readLargeTextsFromRow(entry);
}

} // namespace quillarbor
