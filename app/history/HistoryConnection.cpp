#include "app/history/HistoryConnection.h"

#include "app/history/HistoryDatabase_p.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace quillarbor {

using namespace historydb;

HistoryConnection::~HistoryConnection()
{
    sqlite3_close_v2(connection_);
}

HistoryDatabaseResult<void> HistoryConnection::execute(const std::string& sql)
{
    if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return std::unexpected(sqliteError(Kind::execute, connection_));
    }
    return {};
}

void HistoryConnection::rollBack()
{
    // The first failure is the one to report; a failing rollback adds nothing to it.
    sqlite3_exec(connection_, "ROLLBACK;", nullptr, nullptr, nullptr);
}

bool HistoryConnection::autocommits() const
{
    return sqlite3_get_autocommit(connection_) != 0;
}

std::string HistoryConnection::fileName() const
{
    const char* file = connection_ != nullptr ? sqlite3_db_filename(connection_, "main") : nullptr;
    return file != nullptr ? std::string(file) : std::string();
}

bool HistoryConnection::isWriteAheadLogged() const
{
    sqlite3_stmt* mode = nullptr;
    const bool logged
        = sqlite3_prepare_v2(connection_, "PRAGMA journal_mode;", -1, &mode, nullptr) == SQLITE_OK
        && sqlite3_step(mode) == SQLITE_ROW
        && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    sqlite3_finalize(mode);
    return logged;
}

} // namespace quillarbor
