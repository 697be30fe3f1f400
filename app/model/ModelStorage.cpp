#include "app/model/ModelStorage.h"

#include "app/model/BaseFolder.h"
#include "base/Files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quillarbor {

ModelStorage ModelStorage::open(std::filesystem::path folder, const base::Settings& settings,
    std::shared_ptr<HistoryStore::PendingLoad> history)
{
    ModelStorage storage;
    storage.folder = std::move(folder);
    const std::filesystem::path databaseFile = storage.folder / baseFolderPaths::database;
    std::error_code ignored;
    storage.databaseExisted = std::filesystem::exists(databaseFile, ignored);

    // Storage: the only steps that can fail. Owner-only, since the history is private.
    if (base::Result<void> created = base::createDirectories(storage.folder); !created) {
        storage.error = created.error().message;
        return storage;
    }
    // A folder made by hand or by an older run may be open to other users: tighten it, as the
    // one made here is (only when it is ours; a folder another user owns is left alone).
    if (struct stat info {}; ::stat(storage.folder.c_str(), &info) == 0 && info.st_uid == ::geteuid()
        && (info.st_mode & 077) != 0) {
        ::chmod(storage.folder.c_str(), base::ownerOnlyFolderMode);
    }
    base::Result<AssetStore> assets = AssetStore::create(storage.folder);
    if (!assets) {
        storage.error = assets.error().message;
        return storage;
    }
    storage.assets.emplace(std::move(*assets));
    HistoryDatabaseResult<HistoryDatabase> database = HistoryDatabase::open(databaseFile);
    if (!database) {
        storage.error = database.error().description();
        return storage;
    }
    storage.database = std::make_unique<HistoryDatabase>(std::move(*database));
    storage.history = std::move(history);
    storage.readHistory = [history = storage.history,
                              read = HistoryStore::prepareLoad(*storage.database, settings)]() mutable {
        history->finish(read());
    };
    return storage;
}

} // namespace quillarbor
