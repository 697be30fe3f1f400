#include "app/update/AppUpdater.h"

#include "app/localization/Localization.h"

#include "app/update/HttpsUpdateTransport.h"
#include "app/update/UpdateWindow.h"
#include "base/Log.h"
#include "platform/MainThread.h"

#include <nlohmann/json.hpp>

namespace quillarbor {

namespace {

AppUpdater* sharedInstance = nullptr;

std::string updatesUnavailable()
{
    return localized("Updates are not available in this build of Quillarbor.");
}

} // namespace

std::string AppUpdater::PanelUpdate::toJson() const
{
    return nlohmann::json { { "version", version }, { "displayVersion", displayVersion } }.dump();
}

std::optional<AppUpdater::PanelUpdate> AppUpdater::PanelUpdate::fromJson(std::string_view json)
{
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (!value.is_object() || !value.contains("version") || !value["version"].is_string()
        || !value.contains("displayVersion") || !value["displayVersion"].is_string()) {
        return std::nullopt;
    }
    return PanelUpdate { value["version"].get<std::string>(), value["displayVersion"].get<std::string>() };
}

AppUpdater::AppUpdater(
    base::Settings& preferences, Clock now, std::string installedVersion, Environment environment)
    : preferences_(preferences), now_(std::move(now)), installedVersion_(std::move(installedVersion)),
      environment_(std::move(environment))
{
    sharedInstance = this;
    restoreRememberedUpdate();
}

AppUpdater::~AppUpdater()
{
    lifetime_.reset();
    QObject::disconnect(observation_);
    controller_.reset();
    if (sharedInstance == this) {
        sharedInstance = nullptr;
    }
}

AppUpdater* AppUpdater::shared()
{
    return sharedInstance;
}

std::string AppUpdater::installedBundleVersion()
{
#ifdef QUILLARBOR_VERSION
    return QUILLARBOR_VERSION;
#else
    return {};
#endif
}

AppUpdater::ControllerFactory AppUpdater::applicationControllerFactory(base::Scheduler& scheduler,
    platform::MainThread& mainThread, base::Settings& settings, EnvironmentReader environment,
    std::function<void()> requestQuit)
{
    return [&scheduler, &mainThread, &settings, environment = std::move(environment),
               requestQuit = std::move(requestQuit)](AppUpdater& owner) {
        update::UpdaterConfiguration configuration
            = update::UpdaterConfiguration::fromBuild(environment, isTestMode(environment));
        configuration.installedVersion = owner.installedVersion();
        std::error_code error;
        configuration.executable = std::filesystem::read_symlink("/proc/self/exe", error);
        configuration.requestQuit = requestQuit;
        return std::make_unique<update::UpdaterController>(
            std::make_unique<update::HttpsUpdateTransport>(
                scheduler, update::HttpsUpdateTransport::Options {}),
            std::make_unique<update::UpdateWindow>(), std::move(configuration), scheduler, mainThread,
            settings, [] { return std::chrono::system_clock::now(); }, owner, owner);
    };
}

void AppUpdater::start()
{
    if (started_) {
        return;
    }
    if (isTestMode(environment_.environment)) {
        return;
    }
    if (!environment_.makeController) {
        setStartupError(updatesUnavailable());
        return;
    }
    controller_ = environment_.makeController(*this);
    update::SoftwareUpdater& updater = controller_->updater();
    const std::optional<std::string> storedFeed
        = preferences_.optionalText(update::updaterKeys::feedUrlOverride);
    if (storedFeed && !updater.feedUrl().empty() && *storedFeed == updater.feedUrl()) {
        updater.clearFeedURLFromUserDefaults();
    }
    if (auto result = updater.start(); !result) {
        // A build without a feed is a choice of its maker, not a fault.
        base::log::info(
            base::LogCategory::Lifecycle, "The updater could not start: {}", result.error().message);
        controller_.reset();
        setStartupError(localized(result.error().message));
        return;
    }
    started_ = true;
    setStartupError(std::nullopt);
    observeUpdater();
}

std::optional<std::string> AppUpdater::unavailableReason() const
{
    if (started_) {
        return std::nullopt;
    }
    if (startupError_) {
        return startupError_;
    }
    if (!isTestMode(environment_.environment)) {
        // The launch starts it; a failure then becomes the start's error.
        return std::nullopt;
    }
    // A build without a feed says so in test mode as well; with one, test mode is the reason.
    if (auto problem
        = update::UpdaterConfiguration::fromBuild(environment_.environment, true).startProblem()) {
        return localized(problem->message);
    }
    return localized("Updates are not checked while Quillarbor runs in test mode.");
}

void AppUpdater::observeUpdater()
{
    update::SoftwareUpdater& updater = controller_->updater();
    std::weak_ptr<int> alive = lifetime_;
    auto post = [this, alive] {
        auto copy = [this, alive] {
            if (!alive.expired() && controller_) {
                copyUpdaterProperties();
            }
        };
        if (environment_.mainThread) {
            environment_.mainThread->post(copy);
        } else {
            copy();
        }
    };
    observation_ = connect(&updater, &update::SoftwareUpdater::propertiesChanged, this, post);
    post();
}

void AppUpdater::copyUpdaterProperties()
{
    update::SoftwareUpdater& updater = controller_->updater();
    if (const bool value = updater.canCheckForUpdates(); value != canCheckForUpdates_) {
        canCheckForUpdates_ = value;
        Q_EMIT canCheckForUpdatesChanged();
    }
    if (const bool value = updater.automaticallyChecksForUpdates(); value != automaticallyChecksForUpdates_) {
        automaticallyChecksForUpdates_ = value;
        Q_EMIT automaticallyChecksForUpdatesChanged();
    }
    if (const bool value = updater.automaticallyDownloadsUpdates(); value != automaticallyDownloadsUpdates_) {
        automaticallyDownloadsUpdates_ = value;
        Q_EMIT automaticallyDownloadsUpdatesChanged();
    }
    if (const auto value = updater.lastUpdateCheckDate(); value != lastUpdateCheckDate_) {
        lastUpdateCheckDate_ = value;
        Q_EMIT lastUpdateCheckDateChanged();
    }
}

void AppUpdater::setStartupError(std::optional<std::string> error)
{
    if (error != startupError_) {
        startupError_ = std::move(error);
        Q_EMIT startupErrorChanged();
    }
}

void AppUpdater::setPanelUpdate(std::optional<PanelUpdate> update)
{
    if (update != panelUpdate_) {
        panelUpdate_ = std::move(update);
        Q_EMIT panelUpdateChanged();
    }
}

void AppUpdater::checkForUpdates()
{
    std::weak_ptr<int> alive = lifetime_;
    auto check = [this, alive] {
        if (!alive.expired()) {
            checkForUpdatesFromNotice();
        }
    };
    if (environment_.activateApplicationThenPerform) {
        environment_.activateApplicationThenPerform(check);
    } else {
        check();
    }
}

void AppUpdater::checkForUpdatesFromNotice()
{
    start();
    if (controller_ && controller_->updater().canCheckForUpdates()) {
        // The update window comes to the front by itself.
        controller_->updater().checkForUpdates();
    }
}

bool AppUpdater::isNewerThanInstalled(std::string_view version) const
{
    if (version.empty() || installedVersion_.empty()) {
        return false;
    }
    return update::compareVersions(version, installedVersion_) > 0;
}

void AppUpdater::rememberAvailableUpdate(const std::string& version, const std::string& displayVersion)
{
    if (!isNewerThanInstalled(version)) {
        forgetAvailableUpdate();
        return;
    }
    availableUpdate_ = PanelUpdate { version, displayVersion };
    if (!preferences_.setData(availableUpdateKey, availableUpdate_->toJson())) {
        (void)preferences_.remove(availableUpdateKey);
    }
    refreshPanelUpdate();
}

void AppUpdater::forgetAvailableUpdate()
{
    availableUpdate_.reset();
    setPanelUpdate(std::nullopt);
    (void)preferences_.remove(availableUpdateKey);
}

void AppUpdater::restoreRememberedUpdate()
{
    const auto data = preferences_.optionalData(availableUpdateKey);
    const auto remembered = data ? PanelUpdate::fromJson(*data) : std::nullopt;
    if (remembered && isNewerThanInstalled(remembered->version)) {
        availableUpdate_ = remembered;
        refreshPanelUpdate();
        return;
    }
    (void)preferences_.remove(availableUpdateKey);
}

void AppUpdater::refreshPanelUpdate()
{
    if (installationInProgress_ || !availableUpdate_) {
        setPanelUpdate(std::nullopt);
        return;
    }
    const auto dismissedVersion = preferences_.optionalText(dismissedVersionKey);
    const auto dismissedAt = preferences_.optionalDate(dismissedAtKey);
    if (dismissedVersion && *dismissedVersion == availableUpdate_->version && dismissedAt) {
        const auto elapsed = now_() - *dismissedAt;
        if (elapsed >= std::chrono::seconds(0) && elapsed < dismissalDuration) {
            setPanelUpdate(std::nullopt);
            return;
        }
    }
    setPanelUpdate(availableUpdate_);
}

void AppUpdater::dismissPanelUpdate()
{
    if (!availableUpdate_) {
        return;
    }
    (void)preferences_.setText(dismissedVersionKey, availableUpdate_->version);
    (void)preferences_.setDate(dismissedAtKey, now_());
    refreshPanelUpdate();
}

void AppUpdater::applicationWillTerminate()
{
    if (controller_) {
        relaunchExecutable_ = controller_->updater().installPendingUpdate();
    }
}

void AppUpdater::relaunchIfRequested()
{
    if (!relaunchExecutable_) {
        return;
    }
    const std::filesystem::path executable = *std::exchange(relaunchExecutable_, std::nullopt);
    if (auto launched = update::launchDetached(executable); !launched) {
        base::log::error(
            base::LogCategory::Lifecycle, "Quillarbor could not be relaunched: {}", launched.error().message);
    }
}

void AppUpdater::didFindValidUpdate(const update::UpdateItem& item)
{
    rememberAvailableUpdate(item.version, item.displayVersion);
}

void AppUpdater::didNotFindUpdate()
{
    forgetAvailableUpdate();
}

void AppUpdater::userDidMakeChoice(update::UpdateChoice choice, const update::UpdateItem&)
{
    switch (choice) {
    case update::UpdateChoice::skip:
        forgetAvailableUpdate();
        break;
    case update::UpdateChoice::install:
        installationInProgress_ = true;
        refreshPanelUpdate();
        break;
    case update::UpdateChoice::dismiss:
        refreshPanelUpdate();
        break;
    }
}

void AppUpdater::didFinishUpdateCycle(const std::optional<update::UpdateError>&)
{
    installationInProgress_ = false;
    refreshPanelUpdate();
}

bool AppUpdater::standardUserDriverShouldHandleShowingScheduledUpdate(const update::UpdateItem&, bool)
{
    // A found update is offered through the Quick Panel's notice instead.
    return false;
}

void AppUpdater::standardUserDriverWillHandleShowingUpdate(const update::UpdateItem& item, bool)
{
    rememberAvailableUpdate(item.version, item.displayVersion);
}

void AppUpdater::standardUserDriverWillFinishUpdateSession()
{
    installationInProgress_ = false;
    refreshPanelUpdate();
}

} // namespace quillarbor

#include "moc_AppUpdater.cpp"
