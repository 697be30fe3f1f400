#pragma once

#include "app/history/HistoryDatabase.h"

#include <filesystem>
#include <vector>

// For the tests that start the application with DesktopApplication and link its history.
namespace quillarbor::platform::capturetest {

// The entries the application started on `folder` has stored, read from its database file;
// none while there is no database.
inline std::vector<ClipboardEntry> applicationHistory(const std::filesystem::path& folder)
{
    auto database = HistoryDatabase::open(folder / "Support" / "Database" / "history.sqlite");
    if (!database) {
        return {};
    }
    auto loaded = database->loadEntries();
    return loaded ? *loaded : std::vector<ClipboardEntry> {};
}

} // namespace quillarbor::platform::capturetest
