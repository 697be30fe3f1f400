#pragma once

#include "app/history/HistoryDatabase.h"

#include <string>

struct sqlite3;

namespace quillarbor {

// The one SQLite connection the parts of the history database share, and the ways they all
// use it: a statement run once, a transaction around steps, what the connection's file is.
// Owns the connection and closes it when destroyed; not copied or moved, so the parts may
// hold it by reference.
class HistoryConnection {
public:
    explicit HistoryConnection(sqlite3* connection) : connection_(connection) { }
    HistoryConnection(const HistoryConnection&) = delete;
    HistoryConnection& operator=(const HistoryConnection&) = delete;
    ~HistoryConnection();

    sqlite3* handle() const { return connection_; }

    HistoryDatabaseResult<void> execute(const std::string& sql);

    // Runs `steps` in a transaction that takes the write lock at once, committed when they
    // succeed and rolled back when they or the commit fail.
    template<typename Steps> HistoryDatabaseResult<void> inTransaction(Steps steps)
    {
        if (auto begun = execute("BEGIN IMMEDIATE TRANSACTION;"); !begun) {
            return begun;
        }
        HistoryDatabaseResult<void> result = steps();
        if (result) {
            result = execute("COMMIT;");
        }
        if (!result) {
            rollBack();
        }
        return result;
    }

    // Whether no transaction is open on the connection.
    bool autocommits() const;

    // The path of the connection's file; empty for a database in memory.
    std::string fileName() const;

    // Whether the file keeps a write-ahead log, which lets other connections read its
    // committed rows while this one writes.
    bool isWriteAheadLogged() const;

private:
    void rollBack();

    sqlite3* connection_;
};

} // namespace quillarbor
