#pragma once

#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// The storage the model opens first: the base folder with its asset store, and the history
// database with its entries read (HistoryStore::load). With a large history that is most
// of a launch, and it needs nothing else of the application, so a launch may open it on a
// thread of its own (AppModel::openStorage()) while the toolkit starts and hand it over.
struct ModelStorage {
    std::filesystem::path folder;
    bool databaseExisted = false;
    std::optional<AssetStore> assets;
    std::unique_ptr<HistoryDatabase> database;
    // The history's entries, which readHistory() reads; the launch runs it on the opening
    // thread once the rest is handed over, and the model's store takes them as they come.
    std::shared_ptr<HistoryStore::PendingLoad> history;
    std::move_only_function<void()> readHistory;
    // What could not be set up; nothing after it is opened.
    std::optional<std::string> error;

    // Any thread; the settings are only read. The folder is made owner-only. The entries
    // are read into `history`, by readHistory(), once it is asked for them.
    static ModelStorage open(std::filesystem::path folder, const base::Settings& settings,
        std::shared_ptr<HistoryStore::PendingLoad> history = std::make_shared<HistoryStore::PendingLoad>());
};

} // namespace quillarbor
