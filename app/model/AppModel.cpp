#include "app/model/AppModel.h"

#include "app/pasteboard/CapturePolicy.h"
#include "app/pasteboard/ClipboardSourceResolver.h"
#include "app/pasteboard/RemoteClipboardFile.h"
#include "base/Settings.h"
#include "platform/MainThread.h"

#include <algorithm>

namespace quillarbor {

namespace {

// Registered here until the capture previews read their own default: previews of an
// existing installation stay until dismissed, those of a first run hide after 30 s.
constexpr std::string_view previewAutoHideSecondsKey = "screenshot.previewAutoHideSeconds";

} // namespace

AppModel::AppModel(Services services)
    : services_(std::move(services)),
      workspaceFolder_(
          services_.settings, [this](std::string message) { setTransientMessage(std::move(message)); }),
      self_(std::make_shared<AppModel*>(this))
{ }

std::expected<std::unique_ptr<AppModel>, std::string> AppModel::create(Services services)
{
    std::unique_ptr<AppModel> model(new AppModel(std::move(services)));
    if (std::optional<std::string> error = model->build()) {
        return std::unexpected(std::move(*error));
    }
    return model;
}

std::string AppModel::storageFailureMessage(const std::string& error)
{
    return "Quillarbor could not initialize local storage: " + error;
}

AppModel::Storage AppModel::openStorage(std::filesystem::path folder, const base::Settings& settings,
    std::shared_ptr<HistoryStore::PendingLoad> history)
{
    return ModelStorage::open(std::move(folder), settings, std::move(history));
}

std::optional<std::string> AppModel::build()
{
    Storage storage;
    if (services_.openedStorage) {
        storage = services_.openedStorage();
    } else {
        base::Result<std::filesystem::path> folder = resolveBaseFolder(services_.environment);
        if (!folder) {
            return folder.error().message;
        }
        storage = openStorage(std::move(*folder), services_.settings);
    }
    if (!services_.settings.value(previewAutoHideSecondsKey)) {
        // A settings file that cannot be written only loses this default.
        (void)services_.settings.setInteger(previewAutoHideSecondsKey, storage.databaseExisted ? 0 : 30);
    }
    if (storage.error) {
        return std::move(*storage.error);
    }
    if (storage.readHistory) {
        // Nobody reads it ahead: here and now.
        storage.history->ask();
        storage.readHistory();
    }
    database_ = std::move(storage.database);
    HistoryDatabaseResult<std::vector<HandoffTicket>> tickets = database_->loadHandoffTickets();
    if (!tickets) {
        return tickets.error().description();
    }
    handoffTickets_ = std::move(*tickets);
    searchIndexFill_
        = std::make_unique<SearchIndexFill>(*database_, services_.scheduler, services_.mainThread);
    baseURL_ = std::move(storage.folder);
    assetStore_.emplace(std::move(*storage.assets));

    HistoryStoreOptions options;
    options.now = services_.now;
    options.storeThread = &services_.mainThread;
    options.remoteClipboard.isEmptyPlaceholder = RemoteClipboardFile::isEmptyPlaceholder;
    options.remoteClipboard.remoteClipboardSource
        = [](const std::vector<base::UrlComponents>& urls, bool offersImage) {
              return ClipboardSourceResolver::remoteClipboardSource(urls, offersImage);
          };
    history_ = std::make_unique<HistoryStore>(
        std::move(storage.history), *database_, *assetStore_, services_.settings, std::move(options));
    recorder_ = std::make_unique<CaptureRecorder>(
        *history_, onSuccessfulCapture, [this] { Q_EMIT captureStorageFailureChanged(); });
    std::weak_ptr<AppModel*> weakSelf = self_;
    history_->observe([weakSelf](HistoryStore::Change) {
        if (std::shared_ptr<AppModel*> model = weakSelf.lock()) {
            ++(*model)->historyGeneration_;
            Q_EMIT(*model)->historyChanged();
        }
    });
    queries_ = std::make_unique<HistoryQueries>(
        *database_, *history_, services_.mainThread, [this](HistoryQueries::View view) {
            if (view == HistoryQueries::View::library) {
                Q_EMIT libraryEntriesChanged();
            } else {
                Q_EMIT quickPanelEntriesChanged();
            }
        });

    capture_ = std::make_unique<PasteboardCapture>(PasteboardCapture::Dependencies {
        .pasteboard = services_.pasteboard,
        .workspace = services_.workspace,
        .session = services_.session,
        .mainThread = services_.mainThread,
        .scheduler = services_.scheduler,
        .assets = *assetStore_,
        .settings = services_.settings,
        .recorder = *recorder_,
        .now = services_.now,
    });
    originLink_ = std::make_unique<HostedOriginLink>(HostedOriginLink::Dependencies {
        .pasteboard = services_.pasteboard,
        .workspace = services_.workspace,
        .settings = services_.settings,
        .mainThread = services_.mainThread,
        .now = services_.now,
        .baseFolder = baseURL_,
        .makeHost = [this]() -> std::unique_ptr<OriginLinkHost> {
            return services_.originLink ? services_.originLink(*this) : nullptr;
        },
        .candidates
        = [this] { return originImageCandidates_.current(history_->entries(), historyGeneration_); },
        .acknowledge = [this](const PasteboardWriteResult& result) { recordSelfWrite(result); },
        .say = [this](std::string message) { setTransientMessage(std::move(message)); },
        .serverChanged = [this] { Q_EMIT originSocketServerChanged(); },
    });
    copies_ = std::make_unique<CopyCommands>(CopyCommands::Dependencies {
        .pasteboard = services_.pasteboard,
        .mainThread = services_.mainThread,
        .settings = services_.settings,
        .assets = *assetStore_,
        .history = *history_,
        .recorder = *recorder_,
        .now = services_.now,
        .acknowledge = [this](const PasteboardWriteResult& result) { recordSelfWrite(result); },
        .say = [this](std::string message) { setTransientMessage(std::move(message)); },
    });
    return std::nullopt;
}

AppModel::~AppModel()
{
    // The watcher may not outlive a running timer; the termination normally stopped it.
    if (capture_) {
        capture_->stop();
    }
    // The tagger first: its callbacks reach the watcher and the hosted broker.
    searchIndexFill_.reset();
    originLink_.reset();
    *self_ = nullptr;
    self_.reset();
    capture_.reset();
}

bool AppModel::handleCapturedPayload(ClipboardEntry entry, std::optional<EncodedEntry> encoded)
{
    return recorder_->record(std::move(entry), std::move(encoded));
}

void AppModel::recordCapture(
    ClipboardEntry entry, std::optional<EncodedEntry> encoded, std::function<void(bool)> stored)
{
    recorder_->recordInOrder(std::move(entry), std::move(encoded), std::move(stored));
}

void AppModel::applyImageAnalysis(const Uuid& entryID, std::vector<PasteboardWatcher::AnalysedImage> images)
{
    recorder_->applyImageAnalysis(entryID, std::move(images));
}

void AppModel::start()
{
    if (!services_.settings.value(captureSettings::captureEnabled)) {
        (void)services_.settings.setBoolean(captureSettings::captureEnabled, true);
    }
    capture_->start();
    startOriginLink();
    startOriginTagger();
    // The entries are read once the launch is out: reading them beside it slows it down
    // (every thread of the process waits more for memory), and the first frame lists them
    // when they are in. The first call that needs them reads them at once instead.
    std::weak_ptr<AppModel*> readingSelf = self_;
    services_.scheduler.schedule(std::chrono::milliseconds(0), [readingSelf] {
        if (std::shared_ptr<AppModel*> model = readingSelf.lock(); model && *model != nullptr) {
            (*model)->history_->readPendingEntries();
        }
    });
    // The index is for searches, which read the plain table until it is complete: its first
    // step waits until the launch is over and the first requests are answered. The delay
    // counts from the event loop's first turn, which comes after the rest of the launch.
    std::weak_ptr<AppModel*> weakSelf = self_;
    services_.scheduler.schedule(std::chrono::milliseconds(0), [weakSelf] {
        if (std::shared_ptr<AppModel*> model = weakSelf.lock(); model && *model != nullptr) {
            (*model)->searchIndexFill_->startSoon(searchIndexFillDelay);
        }
    });
}

void AppModel::stop()
{
    capture_->stop();
    originLink_->stop();
}

void AppModel::startOriginLink()
{
    originLink_->startServing();
}

OriginBroker* AppModel::originBroker()
{
    return originLink_->broker();
}

void AppModel::startOriginTagger()
{
    originLink_->startTagger();
}

bool AppModel::agentPermission(std::string_view name, const AgentKind& agent, bool defaultValue) const
{
    return originLink_->agentPermission(name, agent, defaultValue);
}

bool AppModel::agentAllowsOriginalReferences(const AgentKind& agent, std::string_view bundleIdentifier) const
{
    return originLink_->agentAllowsOriginalReferences(agent, bundleIdentifier);
}

bool AppModel::shouldAttachOriginalReferences(const std::optional<std::string>& targetBundleIdentifier) const
{
    return originLink_->shouldAttachOriginalReferences(targetBundleIdentifier);
}

// Observed state.

void AppModel::setCaptureStorageFailure(std::optional<CaptureStorageFailure> failure)
{
    recorder_->setFailure(std::move(failure));
}

void AppModel::setSelectedEntryIDs(std::set<Uuid> ids)
{
    if (ids != selectedEntryIDs_) {
        selectedEntryIDs_ = std::move(ids);
        Q_EMIT selectedEntryIDsChanged();
    }
}

void AppModel::setLibraryFilter(LibraryFilter filter)
{
    if (filter != libraryFilter_) {
        libraryFilter_ = filter;
        Q_EMIT libraryFilterChanged();
    }
}

void AppModel::setSourceApplicationFilter(std::optional<std::string> bundleIdentifier)
{
    if (bundleIdentifier != sourceApplicationFilter_) {
        sourceApplicationFilter_ = std::move(bundleIdentifier);
        Q_EMIT sourceApplicationFilterChanged();
    }
}

void AppModel::setSearchQuery(std::string query)
{
    if (query != searchQuery_) {
        searchQuery_ = std::move(query);
        Q_EMIT searchQueryChanged();
    }
}

void AppModel::setLibraryResultLimit(std::int64_t limit)
{
    if (limit != libraryResultLimit_) {
        libraryResultLimit_ = limit;
        Q_EMIT libraryResultLimitChanged();
    }
}

void AppModel::setQuickSearchQuery(std::string query)
{
    if (query != quickSearchQuery_) {
        quickSearchQuery_ = std::move(query);
        Q_EMIT quickSearchQueryChanged();
    }
}

void AppModel::setQuickFilter(LibraryFilter filter)
{
    if (filter != quickFilter_) {
        quickFilter_ = filter;
        Q_EMIT quickFilterChanged();
    }
}

void AppModel::setTransientMessage(std::optional<std::string> message)
{
    if (message != transientMessage_) {
        transientMessage_ = std::move(message);
        Q_EMIT transientMessageChanged();
    }
}

void AppModel::setQuickPanelVisible(bool visible)
{
    if (visible != isQuickPanelVisible_) {
        isQuickPanelVisible_ = visible;
        Q_EMIT quickPanelVisibleChanged();
    }
}

// Queries.

std::vector<const ClipboardEntry*> AppModel::libraryEntries()
{
    return *queries_->entries(HistoryQueries::View::library, searchQuery_, libraryFilter_,
        sourceApplicationFilter_, historyGeneration_);
}

std::vector<const ClipboardEntry*> AppModel::quickPanelEntries()
{
    return *quickPanelListing();
}

AppModel::EntryListing AppModel::quickPanelListing()
{
    return queries_->entries(
        HistoryQueries::View::quickPanel, quickSearchQuery_, quickFilter_, std::nullopt, historyGeneration_);
}

void AppModel::waitForSearchWorker()
{
    queries_->waitForWorker();
}

std::vector<SourceApplicationFilterOption> AppModel::sourceApplicationOptions() const
{
    return queries_->sourceApplications();
}

std::vector<const ClipboardEntry*> AppModel::selectedEntries() const
{
    std::vector<const ClipboardEntry*> selected;
    if (!history_->hasEntries()) {
        // Nothing can be chosen before the entries are in.
        return selected;
    }
    for (const ClipboardEntry& entry : history_->entries()) {
        if (selectedEntryIDs_.contains(entry.id)) {
            selected.push_back(&entry);
        }
    }
    return selected;
}

const ClipboardEntry* AppModel::selectedEntry()
{
    if (!history_->hasEntries()) {
        return nullptr;
    }
    if (!selectedEntryIDs_.empty()) {
        // The first in history order: identifiers sort by their random bits, which would make
        // the inspector show an arbitrary one of several selected rows.
        for (const ClipboardEntry& entry : history_->entries()) {
            if (selectedEntryIDs_.contains(entry.id)) {
                return &entry;
            }
        }
        return nullptr;
    }
    std::vector<const ClipboardEntry*> listed = libraryEntries();
    return listed.empty() || libraryResultLimit_ <= 0 ? nullptr : listed.front();
}

std::int64_t AppModel::databaseFileSize() const
{
    const std::string database = (baseURL_ / baseFolderPaths::database).string();
    std::int64_t total = 0;
    for (const std::string& path : { database, database + "-wal", database + "-shm" }) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error) {
            total += static_cast<std::int64_t>(size);
        }
    }
    return total;
}

std::optional<std::string> AppModel::defaultWorkspacePath() const
{
    return workspaceFolder_.stored();
}

void AppModel::chooseWorkspace(
    bool force, QWidget* parent, std::function<void(std::optional<std::filesystem::path>)> done)
{
    workspaceFolder_.choose(force, parent, folderChooser, std::move(done));
}

void AppModel::loadMoreLibraryResults()
{
    if (libraryResultLimit_ < static_cast<std::int64_t>(libraryEntries().size())) {
        setLibraryResultLimit(libraryResultLimit_ + 100);
    }
}

// Copy and paste.

void AppModel::recordSelfWrite(const PasteboardWriteResult& result)
{
    if (capture_) {
        capture_->acknowledge(result);
    }
}

bool AppModel::copyText(std::string_view text, platform::Pasteboard& target)
{
    return copies_->copyText(text, target);
}

bool AppModel::copyOriginalImageReferences(const std::vector<ClipboardEntry>& entries, bool announce)
{
    return copies_->copyOriginalImageReferences(entries, announce);
}

void AppModel::copyOriginalPaths(const ClipboardEntry& entry)
{
    copies_->copyOriginalPaths(entry);
}

void AppModel::copyToWorkspace(const ClipboardEntry& entry)
{
    copies_->copyToWorkspace(entry, folderChooser);
}

bool AppModel::copy(const ClipboardEntry& entry, bool asPlainText)
{
    return copies_->copy(entry, asPlainText);
}

bool AppModel::finishPreparedCopy(
    const PreparedWrite& prepared, const std::vector<ClipboardEntry>& entries, bool asPlainText)
{
    return copies_->finishPreparedCopy(prepared, entries, asPlainText);
}

bool AppModel::finishCopy(const std::optional<PasteboardWriteResult>& result,
    const std::vector<ClipboardEntry>& entries, bool asPlainText, bool announce)
{
    return copies_->finishCopy(result, entries, asPlainText, announce);
}

std::jthread AppModel::preparePasteboardWrite(
    std::vector<ClipboardEntry> entries, bool asPlainText, std::function<void(PreparedWrite)> done)
{
    return copies_->preparePasteboardWrite(std::move(entries), asPlainText, std::move(done));
}

bool AppModel::commitPasteboardWrite(
    const std::optional<PreparedPasteboardWrite>& prepared, const std::vector<ClipboardEntry>& entries)
{
    return copies_->commitPasteboardWrite(prepared, entries);
}

std::optional<PasteboardWriteResult> AppModel::writePrepared(const PreparedPasteboardWrite& prepared)
{
    return copies_->writePrepared(prepared);
}

void AppModel::copyImageFile(const ClipboardEntry& entry)
{
    copies_->copyImageFile(entry);
}

HistoryDatabaseResult<void> AppModel::updateHistoryEntry(const ClipboardEntry& entry)
{
    return recorder_->save(entry);
}

void AppModel::updateHistoryEntrySoon(ClipboardEntry entry, HistoryStore::SaveDone done)
{
    recorder_->saveSoon(std::move(entry), std::move(done));
}

} // namespace quillarbor

#include "moc_AppModel.cpp"
