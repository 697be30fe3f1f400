#include "app/shell/AppDelegate.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/model/HotKeyConfiguration.h"
#include "app/model/ShellNotifications.h"
#include "app/screenshot/capture/CaptureFeedback.h"
#include "app/shell/StatusItemController.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/EditorWindowLifecycle.h"
#include "app/ui/TaskbarPresence.h"
#include "app/ui/WindowPresentation.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/Settings.h"
#include "platform/DesktopPreferences.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSystemTrayIcon>

namespace quillarbor {

std::expected<std::unique_ptr<AppDelegate>, std::string> AppDelegate::create(
    ShellPlatform platform, ShellComponents components, EnvironmentReader environment)
{
    std::unique_ptr<AppDelegate> delegate(
        new AppDelegate(platform, std::move(components), std::move(environment)));
    auto model = AppModel::create({
        .pasteboard = platform.pasteboard,
        .workspace = platform.workspace,
        .session = platform.session,
        .mainThread = platform.mainThread,
        .scheduler = platform.scheduler,
        .settings = platform.settings,
        .environment = delegate->environment_,
        .originLink = delegate->components_.originLink,
        .openedStorage = std::move(delegate->components_.openedStorage),
    });
    if (!model) {
        return std::unexpected(std::move(model.error()));
    }
    delegate->model_ = std::move(*model);
    delegate->appUpdater_ = std::make_unique<AppUpdater>(
        platform.settings, [] { return std::chrono::system_clock::now(); },
        AppUpdater::installedBundleVersion(),
        AppUpdater::Environment {
            .environment = delegate->environment_,
            .makeController = delegate->components_.makeUpdateController,
            .activateApplicationThenPerform =
                [](std::function<void()> action) {
                    WindowPresentation::instance().activateApplicationThenPerform(std::move(action));
                },
            .mainThread = &platform.mainThread,
        });
    return delegate;
}

AppDelegate::AppDelegate(ShellPlatform platform, ShellComponents components, EnvironmentReader environment)
    : platform_(platform), components_(std::move(components)), environment_(std::move(environment))
{ }

AppDelegate::~AppDelegate()
{
    if (quitDeadline_) {
        platform_.scheduler.cancel(*quitDeadline_);
    }
    // Hot keys go first: their actions refer to the Quick Panel and the model.
    screenshotHotKeys_.clear();
    appUpdater_.reset();
    globalHotKey_.reset();
    if (model_) {
        model_->onSuccessfulCapture = nullptr;
    }
    statusItem_.reset();
    quickPanel_.reset();
    pairingStore_.reset();
}

void AppDelegate::applicationDidFinishLaunching()
{
    if (launched_) {
        return;
    }
    launched_ = true;
    base::log::info(base::LogCategory::Lifecycle, "Application launch started");
    model_->start();

    if (components_.makeScreenshotWorkspace) {
        model_->setScreenshots(components_.makeScreenshotWorkspace(*model_));
    }
    if (components_.warmUpTextRecognition && !isTestMode(environment_)) {
        platform_.scheduler.schedule(
            std::chrono::duration_cast<base::Scheduler::Duration>(textRecognitionWarmUpDelay),
            components_.warmUpTextRecognition);
    }
    if (!pendingImageURLs_.empty()) {
        if (ScreenshotWorkspaceHandle* workspace = model_->screenshots()) {
            workspace->open(pendingImageURLs_);
        }
        pendingImageURLs_.clear();
    }
    if (components_.makeQuickPanel) {
        quickPanel_ = components_.makeQuickPanel(*model_);
    }
    if (components_.makePairingStore) {
        pairingStore_ = components_.makePairingStore(*model_);
    }
    if (components_.createStatusItem) {
        if (components_.awaitTray) {
            // The icon is made once the tray is there: made before, it would never move into
            // a StatusNotifierWatcher that came later.
            components_.awaitTray([self = QPointer<AppDelegate>(this)](bool) {
                if (self && !self->terminated_) {
                    self->createStatusItem();
                }
            });
        } else {
            createStatusItem();
        }
    }
    installCaptureFeedback();

    globalHotKey_ = std::make_unique<GlobalHotKey>(
        platform_.hotKeys, quickPanelHotKeyIdentifier, [this] { toggleQuickPanel(); });
    if (!registerWithConfiguration(*globalHotKey_, ShortcutAction::openQuickPanel)) {
        model_->setTransientMessage(localized(
            "The Quick Panel shortcut could not be registered. Choose another shortcut in Settings."));
    }
    registerScreenshotHotKeys();

    ShellNotifications& notifications = ShellNotifications::instance();
    connect(&notifications, &ShellNotifications::toggleQuickPanel, this, &AppDelegate::toggleQuickPanel);
    connect(
        &notifications, &ShellNotifications::shortcutConfigurationChanged, this, &AppDelegate::reloadHotKey);
    // Does nothing in test mode; a build without a feed gets its startupError instead.
    appUpdater_->start();
    base::log::info(base::LogCategory::Lifecycle, "Application launch completed");
}

void AppDelegate::createStatusItem()
{
    StatusItemServices services(platform_.scheduler);
    services.quickPanel = quickPanel_.get();
    services.updater = appUpdater_.get();
    services.openLibrary = components_.openLibrary;
    services.quit = [this] { requestQuit(QuitRequest::user); };
    services.openSettings = components_.openSettings;
    services.reduceMotion = [] {
        platform::DesktopPreferences* preferences = desktopPreferences();
        return preferences && preferences->reduceMotion();
    };
    services.darkPanel = [] {
        platform::DesktopPreferences* preferences = desktopPreferences();
        return preferences ? preferences->colorScheme() == platform::ColorScheme::dark : isDarkAppearance();
    };
    statusItem_ = std::make_unique<StatusItemController>(*model_, std::move(services));
    // Without a tray the application would be unreachable once its windows close: it stays in
    // the task bar and shows the library once.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        base::log::info(base::LogCategory::Lifecycle, "No system tray; keeping the task-bar presence");
        TaskbarPresence::instance().setTrayAvailable(false);
        if (components_.openLibrary) {
            WindowPresentation::instance().activateApplicationThenPerform(components_.openLibrary);
        }
    }
}

void AppDelegate::installCaptureFeedback()
{
    std::function<void()> visual = [this] {
        if (statusItem_) {
            statusItem_->playCaptureFeedback();
        }
    };
    if (components_.installCaptureFeedback) {
        components_.installCaptureFeedback(*model_, std::move(visual));
        return;
    }
    model_->onSuccessfulCapture = [this, visual = std::move(visual)] {
        if (platform_.settings.boolean(captureFeedbackSettings::visualEnabled, true)) {
            visual();
        }
    };
}

bool AppDelegate::registerWithConfiguration(GlobalHotKey& hotKey, ShortcutAction action)
{
    HotKeyConfiguration configuration = HotKeyConfiguration::load(platform_.settings, action);
    return hotKey.registerHotKey(configuration.keyCode, configuration.carbonModifiers);
}

void AppDelegate::registerScreenshotHotKeys()
{
    // Unregistering all of them first frees combinations that move between two actions.
    for (const std::unique_ptr<GlobalHotKey>& hotKey : screenshotHotKeys_) {
        hotKey->unregister();
    }
    screenshotHotKeys_.clear();
    const auto& actions = screenshotActions();
    for (std::size_t index = 0; index < actions.size(); ++index) {
        const ShortcutAction action = actions[index];
        // A combination whose command cannot run is left to other applications.
        const ScreenshotWorkspaceHandle* workspace = model_->screenshots();
        if (!workspace || !workspace->performs(action)) {
            continue;
        }
        auto hotKey = std::make_unique<GlobalHotKey>(platform_.hotKeys,
            firstScreenshotHotKeyIdentifier + static_cast<std::uint32_t>(index), [this, action] {
                if (ScreenshotWorkspaceHandle* workspace = model_->screenshots()) {
                    workspace->perform(action);
                }
            });
        if (!registerWithConfiguration(*hotKey, action)) {
            model_->setTransientMessage(
                localized("The screenshot shortcut is in use. Choose another shortcut in Settings."));
        }
        screenshotHotKeys_.push_back(std::move(hotKey));
    }
}

void AppDelegate::reloadHotKey()
{
    registerScreenshotHotKeys();
    if (!globalHotKey_ || !registerWithConfiguration(*globalHotKey_, ShortcutAction::openQuickPanel)) {
        model_->setTransientMessage(localized("The selected shortcut could not be registered."));
    }
}

void AppDelegate::toggleQuickPanel()
{
    if (!quickPanel_) {
        return;
    }
    if (model_->isQuickPanelVisible() && !quickPanel_->isDismissing()) {
        quickPanel_->dismiss(true);
    } else {
        quickPanel_->show();
    }
}

void AppDelegate::openFiles(std::vector<std::filesystem::path> files)
{
    if (ScreenshotWorkspaceHandle* workspace = model_->screenshots()) {
        workspace->open(files);
        return;
    }
    pendingImageURLs_.insert(pendingImageURLs_.end(), files.begin(), files.end());
}

void AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (hasVisibleWindows || WindowPresentation::instance().pending()) {
        return;
    }
    // A minimized editor comes back before the Quick Panel opens.
    if (QCoreApplication::instance() && EditorWindowLifecycle::instance().presentRecentWindow()) {
        return;
    }
    if (quickPanel_) {
        quickPanel_->show();
    } else if (components_.openLibrary) {
        // Without a panel to raise, launching again still brings the history up.
        components_.openLibrary();
    }
}

void AppDelegate::requestQuit(QuitRequest request)
{
    if (quitGranted_) {
        return;
    }
    const bool forced = request != QuitRequest::user;
    if (forced && !quitForced_) {
        quitForced_ = true;
        base::log::info(base::LogCategory::Lifecycle, "Quit requested by {}",
            request == QuitRequest::signal ? "a termination signal" : "the end of the session");
        // Whatever the workspace still does, a signal or the session's end is obeyed in time.
        quitDeadline_ = platform_.scheduler.schedule(forcedQuitDeadline, [this] {
            quitDeadline_.reset();
            base::log::error(base::LogCategory::Lifecycle,
                "Quitting before the open editors were saved: the time ran out");
            quitNow();
        });
    }
    if (quitPending_) {
        return;
    }
    quitPending_ = true;
    const std::uint64_t attempt = ++quitAttempt_;
    ScreenshotWorkspaceHandle* workspace = model_ ? model_->screenshots() : nullptr;
    if (workspace == nullptr) {
        finishQuit(attempt, std::nullopt);
        return;
    }
    QPointer<AppDelegate> self(this);
    workspace->prepareForTermination([self, attempt](std::optional<std::string> failure) {
        if (self) {
            self->finishQuit(attempt, std::move(failure));
        }
    });
}

void AppDelegate::finishQuit(std::uint64_t attempt, std::optional<std::string> failure)
{
    if (attempt != quitAttempt_ || !quitPending_ || quitGranted_) {
        return;
    }
    if (!failure) {
        quitNow();
        return;
    }
    base::log::error(
        base::LogCategory::Lifecycle, "The open editors could not be saved before quitting: {}", *failure);
    if (quitForced_) {
        quitNow();
        return;
    }
    quitPending_ = false;
    if (components_.presentQuitFailure) {
        components_.presentQuitFailure(*failure);
        return;
    }
    WindowPresentation::instance().activateApplicationThenPerform([message = *failure] {
        auto* alert = new QMessageBox(QMessageBox::Warning, localizedText("Quillarbor did not quit"),
            QString::fromStdString(message), QMessageBox::Ok, QApplication::activeWindow());
        alert->setInformativeText(
            localizedText("Your open screenshots were kept. Save them, then quit again."));
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->setWindowModality(alert->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
        alert->open();
    });
}

void AppDelegate::quitNow()
{
    if (quitGranted_) {
        return;
    }
    quitGranted_ = true;
    if (quitDeadline_) {
        platform_.scheduler.cancel(*quitDeadline_);
        quitDeadline_.reset();
    }
    if (components_.quitApplication) {
        components_.quitApplication();
    } else {
        QCoreApplication::quit();
    }
}

void AppDelegate::applicationWillTerminate()
{
    if (terminated_) {
        return;
    }
    terminated_ = true;
    base::log::info(base::LogCategory::Lifecycle, "Application termination started");
    model_->stop();
    // A downloaded update is swapped in once nothing of this run uses the release folder.
    appUpdater_->applicationWillTerminate();
}

} // namespace quillarbor

#include "moc_AppDelegate.cpp"
