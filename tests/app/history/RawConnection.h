#pragma once

#include "base/Uuid.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillarbor::testing {

// A second connection to the same file, playing the part of an older or damaged file,
// another writer holding the lock, or a test that looks at the rows directly.
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(database_);
        }
        sqlite3_busy_timeout(database_, 2000);
    }
    ~RawConnection() { sqlite3_close_v2(database_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void execute(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        }
        sqlite3_free(message);
    }

    // The first column of every row, as text (NULL as "NULL").
    std::vector<std::string> column(const std::string& sql, const std::vector<std::string>& arguments = {})
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(database_);
            return {};
        }
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            sqlite3_bind_text(statement, static_cast<int>(i + 1), arguments[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        std::vector<std::string> values;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            values.emplace_back(text ? text : "NULL");
        }
        sqlite3_finalize(statement);
        return values;
    }

    std::string value(const std::string& sql, const std::vector<std::string>& arguments = {})
    {
        std::vector<std::string> values = column(sql, arguments);
        return values.empty() ? std::string("<no row>") : values.front();
    }

    int count(const std::string& table, const base::Uuid& id)
    {
        return std::stoi(
            value("SELECT count(*) FROM " + table + " WHERE entry_id = ?;", { id.upperString() }));
    }

    // Search rows the database object did not write: the plain row and, under the same
    // rowid as the database keeps them, a trigram row whose text may differ from it.
    void insertSearchRows(const base::Uuid& id, const std::string& content, const std::string& trigramContent)
    {
        std::string text = id.upperString();
        for (const char* sql : { "INSERT INTO clipboard_search_content (entry_id, content) VALUES (?1, ?2);",
                 "INSERT INTO clipboard_search_trigram (rowid, entry_id, content) VALUES "
                 "(last_insert_rowid(), ?1, ?3);" }) {
            sqlite3_stmt* statement = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr), SQLITE_OK)
                << sqlite3_errmsg(database_);
            sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 2, content.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 3, trigramContent.c_str(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(database_);
            sqlite3_finalize(statement);
        }
    }

    sqlite3* handle() { return database_; }

private:
    sqlite3* database_ = nullptr;
};

} // namespace quillarbor::testing
