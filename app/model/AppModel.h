#pragma once

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/entry/LibraryFilter.h"
#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistorySearchWorker.h"
#include "app/history/HistoryStore.h"
#include "app/history/OriginLinkRecords.h"
#include "app/history/SearchIndexFiller.h"
#include "app/model/ApplicationIdentity.h"
#include "app/model/BaseFolder.h"
#include "app/model/CaptureRecorder.h"
#include "app/model/CaptureStorageFailure.h"
#include "app/model/CopyCommands.h"
#include "app/model/FolderChooser.h"
#include "app/model/HistoryQueries.h"
#include "app/model/HostedOriginLink.h"
#include "app/model/ModelStorage.h"
#include "app/model/OriginImageCandidateList.h"
#include "app/model/OriginLinkHost.h"
#include "app/model/PasteboardCapture.h"
#include "app/model/ScreenshotWorkspaceHandle.h"
#include "app/model/SearchIndexFill.h"
#include "app/model/ShortcutAction.h"
#include "app/model/WorkspaceFolder.h"
#include "app/originlink/TargetAwareOriginTagger.h"
#include "app/pasteboard/PasteboardWatcher.h"
#include "app/pasteboard/PasteboardWriter.h"
#include "base/SerialQueue.h"

#include <atomic>
#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>
#endif

#include <QObject>

class QWidget;

namespace quillarbor::base {
class Scheduler;
class Settings;
} // namespace quillarbor::base

namespace quillarbor::platform {
class MainThread;
class Pasteboard;
class SessionState;
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

// The one central model of the desktop application: it owns the storage and capture side
// (base folder, asset store, history database and store, pasteboard writer and watcher),
// hosts Origin Link with its pasteboard tagger, and keeps the state the library window and
// Quick Panel share. Every setter of observed state emits its change signal only when the
// value changes.
//
// Bound to the main thread; the services given at creation must outlive it.
class AppModel final : public QObject {
    Q_OBJECT
public:
    // The storage the model opens first; a launch may open it ahead (openStorage()).
    using Storage = ModelStorage;
    // Any thread; the settings are only read. See ModelStorage::open().
    static Storage openStorage(std::filesystem::path folder, const base::Settings& settings,
        std::shared_ptr<HistoryStore::PendingLoad> history = std::make_shared<HistoryStore::PendingLoad>());

    struct Services {
        platform::Pasteboard& pasteboard;
        platform::Workspace& workspace;
        platform::SessionState& session;
        platform::MainThread& mainThread;
        base::Scheduler& scheduler;
        base::Settings& settings;
        EnvironmentReader environment = processEnvironment;
        OriginLinkHostFactory originLink = {};
        // The storage opened ahead, for the base folder `environment` names (waited for, on
        // the main thread); without it create() opens it.
        std::function<Storage()> openedStorage = {};
        std::function<Date()> now = [] { return std::chrono::system_clock::now(); };
    };

    // Builds everything in its fixed order and starts nothing. Fails with the text that
    // follows "Quillarbor could not initialize local storage: " when the base folder, the
    // asset store, the database or its handoff tickets cannot be set up.
    static std::expected<std::unique_ptr<AppModel>, std::string> create(Services services);
    // The line the application ends with when create() fails.
    static std::string storageFailureMessage(const std::string& error);
    ~AppModel() override;

    // Storage and services.
    const std::filesystem::path& baseURL() const { return baseURL_; }
    const AssetStore& assetStore() const { return *assetStore_; }
    HistoryStore& history() { return *history_; }
    const HistoryStore& history() const { return *history_; }
    const PasteboardWriter& writer() const { return copies_->writer(); }
    PasteboardWatcher* watcher() { return capture_ ? &capture_->watcher() : nullptr; }
    const std::vector<HandoffTicket>& loadedHandoffTickets() const { return handoffTickets_; }
    bool isServingOriginLink() const { return originLink_->isServing(); }
    // The hosted Origin Link broker; none while Origin Link is not served.
    OriginBroker* originBroker();
    // Created by the first start(); stays after stop().
    TargetAwareOriginTagger* originTagger() { return originLink_->tagger(); }
    base::Settings& settings() { return services_.settings; }
    platform::Pasteboard& pasteboard() { return services_.pasteboard; }
    platform::MainThread& mainThread() { return services_.mainThread; }
    base::Scheduler& scheduler() { return services_.scheduler; }
    // The wall clock the model was given: what entries' ages are measured against.
    Date now() const { return services_.now(); }

    // Start and stop (launch and termination): the watcher, Origin Link, then the tagger;
    // stopping ends the tagger before Origin Link.
    void start();
    void stop();
    void startOriginLink();
    // Creates the tagger on first use and starts it observing application activations.
    void startOriginTagger();
    // Whether a paste into the application with this bundle identifier may carry original
    // image references for the agent: its own application, connected, and allowed.
    bool agentAllowsOriginalReferences(const AgentKind& agent, std::string_view bundleIdentifier) const;
    // "agentPermission.<agent>.<name>", or the default when nothing Boolean is stored.
    bool agentPermission(std::string_view name, const AgentKind& agent, bool defaultValue) const;
    bool shouldAttachOriginalReferences(const std::optional<std::string>& targetBundleIdentifier) const;
    // Records a capture at once, on this thread. False when the history could not store it.
    bool handleCapturedPayload(ClipboardEntry entry, std::optional<EncodedEntry> encoded = std::nullopt);
    // The watcher's road: in the order captures come, a large one written in the background;
    // `stored` is told whether the history kept it.
    void applyImageAnalysis(const Uuid& entryID, std::vector<PasteboardWatcher::AnalysedImage> images);
    void recordCapture(
        ClipboardEntry entry, std::optional<EncodedEntry> encoded, std::function<void(bool)> stored);
    std::function<void()> onSuccessfulCapture;

    ScreenshotWorkspaceHandle* screenshots() { return screenshots_.get(); }
    void setScreenshots(std::unique_ptr<ScreenshotWorkspaceHandle> workspace)
    {
        screenshots_ = std::move(workspace);
    }

    // Library and Quick Panel state.
    const std::set<Uuid>& selectedEntryIDs() const { return selectedEntryIDs_; }
    void setSelectedEntryIDs(std::set<Uuid> ids);
    LibraryFilter libraryFilter() const { return libraryFilter_; }
    void setLibraryFilter(LibraryFilter filter);
    const std::optional<std::string>& sourceApplicationFilter() const { return sourceApplicationFilter_; }
    void setSourceApplicationFilter(std::optional<std::string> bundleIdentifier);
    const std::string& searchQuery() const { return searchQuery_; }
    void setSearchQuery(std::string query);
    std::int64_t libraryResultLimit() const { return libraryResultLimit_; }
    void setLibraryResultLimit(std::int64_t limit);
    const std::string& quickSearchQuery() const { return quickSearchQuery_; }
    void setQuickSearchQuery(std::string query);
    LibraryFilter quickFilter() const { return quickFilter_; }
    void setQuickFilter(LibraryFilter filter);
    const std::optional<std::string>& transientMessage() const { return transientMessage_; }
    void setTransientMessage(std::optional<std::string> message);
    bool isQuickPanelVisible() const { return isQuickPanelVisible_; }
    void setQuickPanelVisible(bool visible);
    // Why copies are not being recorded: set by the capture road when a copy could not be
    // stored (the history refused its row, or its originals could not be written), cleared
    // when a copy is stored again. The library, the Quick Panel and the tray menu say it.
    const std::optional<CaptureStorageFailure>& captureStorageFailure() const { return recorder_->failure(); }
    void setCaptureStorageFailure(std::optional<CaptureStorageFailure> failure);

    // Queries in the history's newest-first order, kept until the query, the filters or the
    // history change. The pointers stay valid until the history changes. As for the Quick
    // Panel, a query that is not blank is searched on the worker and, until
    // libraryEntriesChanged() says the answer is in, the previous results stay.
    std::vector<const ClipboardEntry*> libraryEntries();
    // Whether a library search is still on its way.
    bool isLibrarySearchPending() const { return queries_->isPending(HistoryQueries::View::library); }
    // Moves at every change of the history; equal values mean the same entries.
    std::uint64_t historyGeneration() const { return historyGeneration_; }
    // The Quick Panel's cards. A blank query, or a filter change over a query already
    // searched, lists at once; otherwise the database is searched on a worker thread and,
    // until quickPanelEntriesChanged() says the answer is in, the previous cards stay.
    std::vector<const ClipboardEntry*> quickPanelEntries();
    // The same cards without a copy: the list the model keeps, shared with whoever holds it.
    // Never null. A view that keeps its cards holds this rather than a copy of its own, as
    // the cards of a large history are tens of thousands.
    using EntryListing = HistoryQueries::EntryListing;
    EntryListing quickPanelListing();
    // Whether a Quick Panel search is still on its way.
    bool isQuickPanelSearchPending() const { return queries_->isPending(HistoryQueries::View::quickPanel); }
    // Waits until the search worker has finished the searches it was handed (the Quick
    // Panel's and the library's); their answers are then posted to the main thread. For tests
    // and benchmarks, which decide when "later" is.
    void waitForSearchWorker();
    void waitForQuickPanelSearchWorker() { waitForSearchWorker(); }
    std::vector<SourceApplicationFilterOption> sourceApplicationOptions() const;
    std::vector<const ClipboardEntry*> selectedEntries() const;
    const ClipboardEntry* selectedEntry();
    std::int64_t databaseFileSize() const;
    // "defaultWorkspacePath"; none when missing or empty.
    std::optional<std::string> defaultWorkspacePath() const;
    // The folder agents' source files are copied into: the stored one when it exists and the
    // chooser is not forced; otherwise `folderChooser` asks and `done` hears the chosen folder,
    // stored and announced, or none when cancelled.
    void chooseWorkspace(
        bool force, QWidget* parent, std::function<void(std::optional<std::filesystem::path>)> done);
    // The one way a workspace folder is asked for, by the settings and the Quick Panel alike:
    // it answers `done` later, on the main thread, with the folder or none when cancelled, and
    // never runs a nested event loop. By default a folder dialog opened with open(), modal to
    // `parent` only; tests put an answer of their own here.
    using FolderChooser = ::quillarbor::FolderChooser;
    FolderChooser folderChooser = openFolderChooser;
    void loadMoreLibraryResults();

    // Copy and paste. Each write is recorded with the watcher's self-write tracker at once and
    // reported in transientMessage().
    bool copyText(std::string_view text, platform::Pasteboard& target);
    // Puts "quillarbor://image/" references to the entries' originals on the pasteboard, marked
    // so that nothing records them.
    bool copyOriginalImageReferences(const std::vector<ClipboardEntry>& entries, bool announce);
    void copyOriginalPaths(const ClipboardEntry& entry);
    bool copy(const ClipboardEntry& entry, bool asPlainText);
    bool finishCopy(const std::optional<PasteboardWriteResult>& result,
        const std::vector<ClipboardEntry>& entries, bool asPlainText, bool announce);
    using PreparedWrite = CopyCommands::PreparedWrite;
    // Writes a copy prepared off the main thread (the library's, the Quick Panel's) and
    // announces it as finishCopy() does. A preparation refused because a text no longer reads
    // back from the history writes nothing, leaving the pasteboard as it was, and says
    // "This text is no longer in the history."; a cancelled one writes nothing either.
    bool finishPreparedCopy(
        const PreparedWrite& prepared, const std::vector<ClipboardEntry>& entries, bool asPlainText);
    // Prepares a Quick Panel paste off the main thread and hands the result to `done` on the
    // main thread. Destroying the returned task (or the model) cancels the preparation; a
    // cancelled preparation never calls `done`.
    [[nodiscard]] std::jthread preparePasteboardWrite(
        std::vector<ClipboardEntry> entries, bool asPlainText, std::function<void(PreparedWrite)> done);
    bool commitPasteboardWrite(
        const std::optional<PreparedPasteboardWrite>& prepared, const std::vector<ClipboardEntry>& entries);
    void copyImageFile(const ClipboardEntry& entry);
    // Writes a write prepared elsewhere (the library prepares off the main thread); nothing
    // when the pasteboard refused it. The caller announces it with finishCopy().
    std::optional<PasteboardWriteResult> writePrepared(const PreparedPasteboardWrite& prepared);
    // Copies the entry's full-quality original into the assets folder of the agent workspace
    // (the setting "copyToWorkspace.folder", else the folder `folderChooser` asks for, which is
    // then kept) and puts the path relative to the workspace on the pasteboard. With no folder
    // yet the copy happens once the chooser answers.
    void copyToWorkspace(const ClipboardEntry& entry);
    // Saves a changed or new entry; a new one counts as a successful capture.
    HistoryDatabaseResult<void> updateHistoryEntry(const ClipboardEntry& entry);
    // The same without waiting for the file: the history shows the entry at once and its row
    // follows on the history's writer; `done`, on this thread, has the write's result.
    void updateHistoryEntrySoon(ClipboardEntry entry, HistoryStore::SaveDone done = {});
    void recordSelfWrite(const PasteboardWriteResult& result);

Q_SIGNALS:
    void selectedEntryIDsChanged();
    void libraryFilterChanged();
    void sourceApplicationFilterChanged();
    void searchQueryChanged();
    void libraryResultLimitChanged();
    void quickSearchQueryChanged();
    void quickFilterChanged();
    void transientMessageChanged();
    void quickPanelVisibleChanged();
    void captureStorageFailureChanged();
    void originSocketServerChanged();
    // The history's entries or its storage error changed.
    void historyChanged();
    // The Quick Panel search asked for last has answered; quickPanelEntries() has its cards.
    void quickPanelEntriesChanged();
    // The library search asked for last has answered; libraryEntries() has its rows.
    void libraryEntriesChanged();

private:
    explicit AppModel(Services services);
    std::optional<std::string> build();
    // The history's full-text index is taken the rest of the way this long after the launch.
    static constexpr std::chrono::milliseconds searchIndexFillDelay { 2000 };

    Services services_;
    WorkspaceFolder workspaceFolder_;
    std::filesystem::path baseURL_;
    std::optional<AssetStore> assetStore_;
    std::unique_ptr<HistoryDatabase> database_;
    std::vector<HandoffTicket> handoffTickets_;
    std::unique_ptr<HistoryStore> history_;
    std::unique_ptr<CaptureRecorder> recorder_;
    std::unique_ptr<PasteboardCapture> capture_;
    std::unique_ptr<CopyCommands> copies_;
    OriginImageCandidateList originImageCandidates_;
    std::unique_ptr<HostedOriginLink> originLink_;
    std::unique_ptr<ScreenshotWorkspaceHandle> screenshots_;
    std::unique_ptr<SearchIndexFill> searchIndexFill_;
    // Callbacks handed to services hold this weakly: they find it empty once the model is gone.
    std::shared_ptr<AppModel*> self_;

    // Bumped at every history change; the kept query results are stale once it moves.
    std::uint64_t historyGeneration_ = 0;
    std::unique_ptr<HistoryQueries> queries_;

    std::set<Uuid> selectedEntryIDs_;
    LibraryFilter libraryFilter_ = LibraryFilter::all;
    std::optional<std::string> sourceApplicationFilter_;
    std::string searchQuery_;
    std::int64_t libraryResultLimit_ = 100;
    std::string quickSearchQuery_;
    LibraryFilter quickFilter_ = LibraryFilter::all;
    std::optional<std::string> transientMessage_;
    bool isQuickPanelVisible_ = false;
};

} // namespace quillarbor
