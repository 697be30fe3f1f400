#pragma once

#include "app/history/HistoryDatabase.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace quillarbor {

class HistoryConnection;

// The tables of the history file and the record of the one-time repairs run over it. Every
// open brings an older file up to the tables and columns this program reads, leaving what
// it already holds as it is.
class HistorySchema {
public:
    // What preparing the schema found of the search tables.
    struct SearchTables {
        // Whether searches of three or more characters may use the trigram table in this run.
        bool usesFTS5 = false;
        // The rows of the plain search table, when the trigram table has to take them in
        // again before it answers searches (its in-sync mark is cleared already).
        std::optional<std::size_t> trigramRowsToFill;
    };

    // `now` is the time stamped on repair records.
    HistorySchema(HistoryConnection& connection, std::function<Date()> now);

    // Makes the tables that are missing and adds the columns later versions read. Off
    // `fullTextSearch` leaves the trigram table alone, as a library without it would.
    HistoryDatabaseResult<SearchTables> prepare(bool fullTextSearch);

    // Any failure reads as not recorded.
    bool isMigrationRecorded(int version);
    // Records the repair at the present time, in the caller's transaction if one is open.
    HistoryDatabaseResult<void> recordMigration(int version);

private:
    HistoryDatabaseResult<std::optional<std::size_t>> settleTrigramTable(
        bool usesFTS5, bool trigramTableExisted);
    HistoryDatabaseResult<void> addAuditColumns();

    HistoryConnection& connection_;
    std::function<Date()> now_;
};

} // namespace quillarbor
