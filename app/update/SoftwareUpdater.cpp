#include "app/update/SoftwareUpdater.h"

#include "app/localization/Localization.h"
#include "app/update/UpdateTransport.h"
#include "base/ClaimedTemporaryFolder.h"
#include "base/Log.h"
#include "base/SerialQueue.h"
#include "platform/MainThread.h"

namespace quillarbor::update {

#ifndef QUILLARBOR_UPDATE_FEED_URL
#define QUILLARBOR_UPDATE_FEED_URL ""
#endif
#ifndef QUILLARBOR_UPDATE_PUBLIC_KEY
#define QUILLARBOR_UPDATE_PUBLIC_KEY ""
#endif

struct SoftwareUpdater::Session {
    bool userInitiated = false;
    bool windowShown = false;
    std::optional<UpdateItem> item;
    std::optional<ReleaseFolder> release;
    std::optional<base::ClaimedTemporaryFolder> downloadFolder;
};

UpdaterConfiguration UpdaterConfiguration::fromBuild(
    const std::function<std::optional<std::string>(std::string_view)>& environment, bool testMode)
{
    UpdaterConfiguration configuration;
    configuration.feedUrl = QUILLARBOR_UPDATE_FEED_URL;
    std::string key = QUILLARBOR_UPDATE_PUBLIC_KEY;
    if (testMode) {
        if (auto url = environment("QUILLARBOR_UPDATE_FEED_URL")) {
            configuration.feedUrl = *url;
        }
        if (auto value = environment("QUILLARBOR_UPDATE_PUBLIC_KEY")) {
            key = *value;
        }
    }
    configuration.publicKey = decodeEd25519PublicKey(key);
    return configuration;
}

SoftwareUpdater::SoftwareUpdater(UpdaterConfiguration configuration, Services services,
    SoftwareUpdaterDelegate& delegate, UpdateUserDriverDelegate& userDriverDelegate,
    UpdateUserInterface* userInterface)
    : configuration_(std::move(configuration)), services_(std::move(services)), delegate_(delegate),
      userDriverDelegate_(userDriverDelegate), userInterface_(userInterface),
      stagingQueue_(std::make_unique<base::SerialQueue>("com.quillarbor.update-staging"))
{
    if (userInterface_) {
        userInterface_->onAction = [this](UpdateWindowAction action) { perform(action); };
    }
}

SoftwareUpdater::~SoftwareUpdater()
{
    services_.scheduler.cancel(checkTimer_);
    services_.transport.cancel();
    lifetime_.reset();
    // Waits for an unpack under way; its result is dropped with the folder it made.
    stagingQueue_.reset();
    if (userInterface_) {
        userInterface_->onAction = nullptr;
    }
}

std::optional<UpdateError> UpdaterConfiguration::startProblem() const
{
    if (feedUrl.empty() || !publicKey) {
        return UpdateError { UpdateError::Code::notConfigured,
            localizable("Updates are not available: this build of Quillarbor carries no update feed address "
                        "or signing "
                        "key.") };
    }
    if (!feedUrl.starts_with("https://")) {
        return UpdateError { UpdateError::Code::insecureTransport,
            localizable("Updates are not available: the update feed address is not HTTPS.") };
    }
    return std::nullopt;
}

UpdateResult<void> SoftwareUpdater::start()
{
    if (started_) {
        return {};
    }
    if (auto problem = configuration_.startProblem()) {
        return std::unexpected(std::move(*problem));
    }
    started_ = true;
    if (auto release = installableReleaseFolder(configuration_.executable)) {
        removeStaleStagedReleases(*release);
    }
    scheduleNextCheck();
    Q_EMIT propertiesChanged();
    return {};
}

bool SoftwareUpdater::canCheckForUpdates() const
{
    // A session waiting at the window for the user gives way to a new check.
    if (!started_) {
        return false;
    }
    if (!session_) {
        return true;
    }
    return windowState_
        && (windowState_->phase == UpdateWindowState::Phase::available
            || windowState_->phase == UpdateWindowState::Phase::packageManaged
            || windowState_->phase == UpdateWindowState::Phase::readyToInstall);
}

bool SoftwareUpdater::automaticallyChecksForUpdates() const
{
    return services_.settings.boolean(updaterKeys::automaticallyChecks, true);
}

void SoftwareUpdater::setAutomaticallyChecksForUpdates(bool enabled)
{
    if (enabled == automaticallyChecksForUpdates()) {
        return;
    }
    (void)services_.settings.setBoolean(updaterKeys::automaticallyChecks, enabled);
    scheduleNextCheck();
    Q_EMIT propertiesChanged();
}

bool SoftwareUpdater::automaticallyDownloadsUpdates() const
{
    return services_.settings.boolean(updaterKeys::automaticallyDownloads, false);
}

void SoftwareUpdater::setAutomaticallyDownloadsUpdates(bool enabled)
{
    if (enabled == automaticallyDownloadsUpdates()) {
        return;
    }
    (void)services_.settings.setBoolean(updaterKeys::automaticallyDownloads, enabled);
    Q_EMIT propertiesChanged();
}

std::optional<base::Settings::Date> SoftwareUpdater::lastUpdateCheckDate() const
{
    return services_.settings.optionalDate(updaterKeys::lastCheckDate);
}

void SoftwareUpdater::clearFeedURLFromUserDefaults()
{
    (void)services_.settings.remove(updaterKeys::feedUrlOverride);
}

void SoftwareUpdater::scheduleNextCheck()
{
    services_.scheduler.cancel(checkTimer_);
    checkTimer_ = 0;
    if (!started_ || !automaticallyChecksForUpdates()) {
        return;
    }
    auto delay = std::chrono::duration_cast<base::Scheduler::Duration>(firstCheckDelay);
    if (const auto last = lastUpdateCheckDate()) {
        const auto due = *last + configuration_.checkInterval;
        const auto untilDue = std::chrono::duration_cast<base::Scheduler::Duration>(due - services_.now());
        // A last check in the future (a clock set back) counts as due now.
        if (untilDue > delay && untilDue <= configuration_.checkInterval) {
            delay = untilDue;
        }
    }
    checkTimer_ = services_.scheduler.schedule(delay, [this] {
        checkTimer_ = 0;
        checkForUpdatesInBackground();
    });
}

void SoftwareUpdater::checkForUpdates()
{
    if (!started_) {
        return;
    }
    if (session_) {
        if (!canCheckForUpdates()) {
            // A check or download is under way: its window comes to the front.
            if (windowState_) {
                showWindow(*windowState_);
            }
            return;
        }
        finishCycle(std::nullopt, false);
    }
    beginCheck(true);
}

void SoftwareUpdater::checkForUpdatesInBackground()
{
    if (!started_) {
        return;
    }
    if (session_) {
        scheduleNextCheck();
        return;
    }
    beginCheck(false);
}

void SoftwareUpdater::beginCheck(bool userInitiated)
{
    session_ = std::make_unique<Session>();
    session_->userInitiated = userInitiated;
    if (userInitiated) {
        showWindow(windowState(UpdateWindowState::Phase::checking));
    }
    Q_EMIT propertiesChanged();
    services_.transport.fetchFeed(configuration_.feedUrl,
        [this](UpdateResult<std::string> document) { feedArrived(std::move(document)); });
}

void SoftwareUpdater::feedArrived(UpdateResult<std::string> document)
{
    if (!session_) {
        return;
    }
    (void)services_.settings.setDate(updaterKeys::lastCheckDate, services_.now());
    scheduleNextCheck();
    if (!document) {
        fail(document.error());
        return;
    }
    auto feed = verifyUpdateFeed(*document, *configuration_.publicKey);
    if (!feed) {
        fail(feed.error());
        return;
    }
    // A feed older than one accepted before is an attacker (or a stale mirror) replaying
    // a feed from before a fix.
    if (const auto accepted = services_.settings.optionalDate(updaterKeys::lastFeedGeneratedAt);
        accepted && feed->generatedAt < *accepted) {
        fail({ UpdateError::Code::replayedFeed,
            localized("The update information is older than information Quillarbor received before, so it "
                      "was ignored.") });
        return;
    }
    (void)services_.settings.setDate(updaterKeys::lastFeedGeneratedAt, feed->generatedAt);
    Q_EMIT propertiesChanged();

    const auto newest = feed->newest();
    const bool newer = newest && !configuration_.installedVersion.empty()
        && compareVersions(newest->version, configuration_.installedVersion) > 0;
    const bool skipped = newest && !session_->userInitiated
        && services_.settings.text(updaterKeys::skippedVersion, "") == newest->version;
    if (!newer || skipped) {
        delegate_.didNotFindUpdate();
        if (session_->userInitiated) {
            showWindow(windowState(UpdateWindowState::Phase::upToDate));
            // The window stays for the user to read; the cycle is over.
            std::unique_ptr<Session> ended = std::move(session_);
            delegate_.didFinishUpdateCycle(std::nullopt);
            userDriverDelegate_.standardUserDriverWillFinishUpdateSession();
            Q_EMIT propertiesChanged();
        } else {
            finishCycle(std::nullopt, false);
        }
        return;
    }
    foundUpdate(*newest);
}

void SoftwareUpdater::foundUpdate(const UpdateItem& item)
{
    session_->item = item;
    delegate_.didFindValidUpdate(item);
    if (!session_) {
        return;
    }
    auto release = installableReleaseFolder(configuration_.executable);
    std::string whyNot;
    if (release) {
        session_->release = *release;
    } else {
        whyNot = release.error().message;
    }

    bool show = session_->userInitiated;
    if (!show) {
        show = userDriverDelegate_.standardUserDriverShouldHandleShowingScheduledUpdate(item, false);
    }
    if (!show) {
        if (automaticallyDownloadsUpdates() && session_->release) {
            beginDownload();
        } else {
            finishCycle(std::nullopt, false);
        }
        return;
    }
    userDriverDelegate_.standardUserDriverWillHandleShowingUpdate(item, session_->userInitiated);
    if (staged_ && staged_->version == item.version && session_->release) {
        // Downloaded in the background already: nothing left but the swap at quit.
        showWindow(windowState(UpdateWindowState::Phase::readyToInstall));
        return;
    }
    UpdateWindowState state = windowState(
        session_->release ? UpdateWindowState::Phase::available : UpdateWindowState::Phase::packageManaged);
    state.message = whyNot;
    showWindow(std::move(state));
}

void SoftwareUpdater::perform(UpdateWindowAction action)
{
    const std::optional<UpdateItem> item = session_ ? session_->item : std::nullopt;
    switch (action) {
    case UpdateWindowAction::install:
        if (!session_ || !item || !session_->release || !windowState_
            || windowState_->phase != UpdateWindowState::Phase::available) {
            return;
        }
        delegate_.userDidMakeChoice(UpdateChoice::install, *item);
        beginDownload();
        return;
    case UpdateWindowAction::skip:
        if (item) {
            (void)services_.settings.setText(updaterKeys::skippedVersion, item->version);
            delegate_.userDidMakeChoice(UpdateChoice::skip, *item);
        }
        finishCycle(std::nullopt, true);
        return;
    case UpdateWindowAction::remindLater:
    case UpdateWindowAction::close:
        if (item && windowState_
            && (windowState_->phase == UpdateWindowState::Phase::available
                || windowState_->phase == UpdateWindowState::Phase::packageManaged)) {
            delegate_.userDidMakeChoice(UpdateChoice::dismiss, *item);
        }
        finishCycle(std::nullopt, true);
        return;
    case UpdateWindowAction::cancel:
        finishCycle(std::nullopt, true);
        return;
    case UpdateWindowAction::installAndRelaunch:
        if (!staged_) {
            return;
        }
        relaunchRequested_ = true;
        finishCycle(std::nullopt, true);
        if (configuration_.requestQuit) {
            configuration_.requestQuit();
        }
        return;
    case UpdateWindowAction::installOnQuit:
        finishCycle(std::nullopt, true);
        return;
    }
}

void SoftwareUpdater::beginDownload()
{
    auto folder = base::ClaimedTemporaryFolder::create("Update");
    if (!folder) {
        fail({ UpdateError::Code::io,
            localizedFormat("The update could not be downloaded: %@", { folder.error().message }) });
        return;
    }
    session_->downloadFolder = std::move(*folder);
    const UpdateItem& item = *session_->item;
    const std::filesystem::path archive = session_->downloadFolder->path() / "release.tar";
    if (session_->windowShown) {
        UpdateWindowState state = windowState(UpdateWindowState::Phase::downloading);
        state.total = item.archive.size;
        showWindow(std::move(state));
    }
    Q_EMIT propertiesChanged();
    services_.transport.download(
        item.archive, archive,
        [this](std::uint64_t received, std::uint64_t total) {
            if (session_ && session_->windowShown && windowState_) {
                UpdateWindowState state = *windowState_;
                state.received = received;
                state.total = total;
                showWindow(std::move(state));
            }
        },
        [this, archive](UpdateResult<void> result) {
            if (!session_) {
                return;
            }
            if (!result) {
                fail(result.error());
                return;
            }
            stage(archive);
        });
}

void SoftwareUpdater::stage(std::filesystem::path archive)
{
    if (session_->windowShown) {
        UpdateWindowState state = *windowState_;
        state.phase = UpdateWindowState::Phase::unpacking;
        showWindow(std::move(state));
    }
    std::weak_ptr<int> alive = lifetime_;
    stagingQueue_->async([this, alive, archive, release = *session_->release,
                             version = session_->item->version, &mainThread = services_.mainThread] {
        auto result = stageRelease(archive, release, version);
        mainThread.post([this, alive, result = std::move(result)]() mutable {
            if (alive.expired()) {
                if (result) {
                    discardStagedRelease(*result);
                }
                return;
            }
            staged(std::move(result));
        });
    });
}

void SoftwareUpdater::staged(UpdateResult<StagedRelease> result)
{
    if (!session_) {
        // Cancelled while unpacking.
        if (result) {
            discardStagedRelease(*result);
        }
        return;
    }
    session_->downloadFolder.reset();
    if (!result) {
        fail(result.error());
        return;
    }
    if (staged_) {
        discardStagedRelease(*staged_);
    }
    staged_ = std::move(*result);
    base::log::info(base::LogCategory::Lifecycle, "Update {} is ready to install at quit", staged_->version);
    if (session_->windowShown) {
        UpdateWindowState state = *windowState_;
        state.phase = UpdateWindowState::Phase::readyToInstall;
        showWindow(std::move(state));
        Q_EMIT propertiesChanged();
    } else {
        finishCycle(std::nullopt, false);
    }
}

void SoftwareUpdater::fail(UpdateError error)
{
    base::log::error(base::LogCategory::Lifecycle, "Update check failed: {}", error.message);
    if (session_ && session_->windowShown) {
        UpdateWindowState state = windowState_.value_or(UpdateWindowState {});
        state.phase = UpdateWindowState::Phase::failed;
        state.message = error.message;
        showWindow(std::move(state));
        std::unique_ptr<Session> ended = std::move(session_);
        delegate_.didFinishUpdateCycle(error);
        userDriverDelegate_.standardUserDriverWillFinishUpdateSession();
        Q_EMIT propertiesChanged();
        return;
    }
    finishCycle(std::move(error), false);
}

void SoftwareUpdater::finishCycle(std::optional<UpdateError> error, bool closeWindow)
{
    std::unique_ptr<Session> ended = std::move(session_);
    if (ended) {
        // A check or download the user walked away from stops here.
        services_.transport.cancel();
    }
    if (closeWindow && windowState_) {
        windowState_.reset();
        if (userInterface_) {
            userInterface_->close();
        }
    }
    if (ended) {
        delegate_.didFinishUpdateCycle(error);
        if (ended->windowShown) {
            userDriverDelegate_.standardUserDriverWillFinishUpdateSession();
        }
    }
    Q_EMIT propertiesChanged();
}

UpdateWindowState SoftwareUpdater::windowState(UpdateWindowState::Phase phase) const
{
    UpdateWindowState state;
    state.phase = phase;
    state.installedVersion = configuration_.installedVersion;
    if (session_) {
        state.item = session_->item;
    }
    return state;
}

void SoftwareUpdater::showWindow(UpdateWindowState state)
{
    if (session_) {
        session_->windowShown = true;
    }
    windowState_ = std::move(state);
    if (userInterface_) {
        userInterface_->show(*windowState_);
    }
}

std::optional<std::filesystem::path> SoftwareUpdater::installPendingUpdate()
{
    if (staged_) {
        StagedRelease staged = std::move(*staged_);
        staged_.reset();
        if (auto swapped = swapInRelease(staged); !swapped) {
            base::log::error(base::LogCategory::Lifecycle, "Update {} was not installed: {}", staged.version,
                swapped.error().message);
        } else {
            base::log::info(base::LogCategory::Lifecycle, "Update {} installed", staged.version);
        }
    }
    if (!relaunchRequested_) {
        return std::nullopt;
    }
    return configuration_.executable;
}

UpdaterController::UpdaterController(std::unique_ptr<UpdateTransport> transport,
    std::unique_ptr<UpdateUserInterface> userInterface, UpdaterConfiguration configuration,
    base::Scheduler& scheduler, platform::MainThread& mainThread, base::Settings& settings,
    SoftwareUpdater::Clock now, SoftwareUpdaterDelegate& delegate,
    UpdateUserDriverDelegate& userDriverDelegate)
    : transport_(std::move(transport)), userInterface_(std::move(userInterface))
{
    updater_ = std::make_unique<SoftwareUpdater>(std::move(configuration),
        SoftwareUpdater::Services { *transport_, scheduler, mainThread, settings, std::move(now) }, delegate,
        userDriverDelegate, userInterface_.get());
}

UpdaterController::~UpdaterController()
{
    updater_.reset();
}

} // namespace quillarbor::update

#include "moc_SoftwareUpdater.cpp"
