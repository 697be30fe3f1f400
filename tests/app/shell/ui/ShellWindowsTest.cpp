#include "app/model/ShellNotifications.h"
#include "app/model/SystemPermission.h"
#include "app/permissions/AccessibilityPermissionGuideController.h"
#include "app/shell/ApplicationMenuBar.h"
#include "app/ui/EditorWindowLifecycle.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SettingsWindowPresentation.h"
#include "app/ui/TaskbarPresence.h"
#include "app/ui/WindowPresentation.h"
#include "app/update/UpdaterHandle.h"
#include "base/Settings.h"
#include "platform/fake/FakeDesktopServices.h"
#include "tests/support/ManualScheduler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

void turn()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

TEST(SystemPermissionTest, RequirementsFollowWhatTheDesktopOffers)
{
    platform::FakeDesktopCapabilities capabilities;
    SystemPermissionChecks checks(capabilities, [](std::string_view) { return std::nullopt; });
    EXPECT_TRUE(checks.isGranted(SystemPermission::syntheticInput));
    EXPECT_TRUE(checks.isGranted(SystemPermission::captureExtensions));
    EXPECT_FALSE(checks.isGranted(SystemPermission::autostart)) << "no autostart entry";
    EXPECT_FALSE(checks.sessionNote(SystemPermission::syntheticInput));

    capabilities.missing = { platform::X11Extension::xtest };
    EXPECT_FALSE(checks.isGranted(SystemPermission::syntheticInput));
    EXPECT_TRUE(checks.isGranted(SystemPermission::captureExtensions));
    capabilities.missing = { platform::X11Extension::shm };
    EXPECT_TRUE(checks.isGranted(SystemPermission::captureExtensions))
        << "shared memory only speeds capture up";
    capabilities.missing = { platform::X11Extension::composite };
    const auto rows = checks.requirements(SystemPermission::captureExtensions);
    const auto unmet = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return !row.met; });
    ASSERT_NE(unmet, rows.end());
    EXPECT_NE(unmet->title.find("Composite"), std::string::npos);
    EXPECT_FALSE(unmet->remedy.empty());
    capabilities.session = platform::DisplaySessionType::xwayland;
    EXPECT_TRUE(checks.sessionNote(SystemPermission::captureExtensions));
    EXPECT_FALSE(checks.sessionNote(SystemPermission::autostart));
}

class GuideTest : public ::testing::Test {
protected:
    testing::ManualScheduler scheduler;
    bool trusted = false;
    int requests = 0;
    int announcements = 0;
    QMetaObject::Connection connection = QObject::connect(&ShellNotifications::instance(),
        &ShellNotifications::systemPermissionDidChange, [this] { ++announcements; });
    ~GuideTest() override { QObject::disconnect(connection); }
    std::unique_ptr<AccessibilityPermissionGuideController> guide(SystemPermission permission)
    {
        return std::make_unique<AccessibilityPermissionGuideController>(
            permission, scheduler, [this] { return trusted; }, [this] { ++requests; });
    }
};

TEST_F(GuideTest, AGrantedPermissionShowsNothingAndAnnouncesItself)
{
    trusted = true;
    auto accessibility = guide(SystemPermission::syntheticInput);
    int callbacks = 0;
    accessibility->present(false, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(announcements, 1);
    EXPECT_FALSE(accessibility->isPresenting());
    EXPECT_TRUE(!accessibility->panel() || !accessibility->panel()->isVisible());
}

TEST_F(GuideTest, WaitsForTheGrantConfirmsAndCloses)
{
    auto accessibility = guide(SystemPermission::syntheticInput);
    auto screen = guide(SystemPermission::captureExtensions);
    std::vector<std::string> closed;
    accessibility->present(false, [&] { closed.push_back("accessibility"); });
    EXPECT_EQ(AccessibilityPermissionGuideController::activeGuide(), accessibility.get());
    ASSERT_NE(accessibility->panel(), nullptr);
    EXPECT_TRUE(accessibility->panel()->isVisible());
    screen->present(false, [&] { closed.push_back("screen"); });
    EXPECT_EQ(closed, std::vector<std::string> { "accessibility" }) << "one guide at a time";
    accessibility->present(false, [&] { closed.push_back("accessibility again"); });
    EXPECT_EQ(closed, (std::vector<std::string> { "accessibility", "screen" }));
    EXPECT_EQ(requests, 2) << "asked once per guide";

    scheduler.advance(1500ms);
    EXPECT_TRUE(accessibility->isPresenting());
    trusted = true;
    scheduler.advance(500ms);
    EXPECT_TRUE(accessibility->isGranted());
    EXPECT_EQ(announcements, 1);
    scheduler.advance(799ms);
    EXPECT_TRUE(accessibility->isPresenting()) << "\"Authorized\" stays 0.8 s";
    scheduler.advance(1ms);
    EXPECT_FALSE(accessibility->isPresenting());
    EXPECT_EQ(closed.back(), "accessibility again");
    EXPECT_FALSE(accessibility->panel()->isVisible());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(GuideTest, AFreshGrantWhereNothingCanBeRevokedClosesByTheBackButton)
{
    trusted = true;
    auto screen = guide(SystemPermission::captureExtensions);
    bool closed = false;
    screen->present(true, [&] { closed = true; });
    scheduler.advance(5s);
    EXPECT_TRUE(screen->isPresenting()) << "nothing is revoked, so no fresh grant ever comes";
    EXPECT_FALSE(closed);
    screen->back();
    EXPECT_TRUE(closed);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(GuideFrameTest, BottomCentreShrinkingOnSmallScreens)
{
    EXPECT_EQ(AccessibilityPermissionGuideController::guideFrame(QRect(0, 0, 1280, 800), QSize(530, 110)),
        QRect(375, 670, 530, 110));
    EXPECT_EQ(AccessibilityPermissionGuideController::guideFrame(QRect(0, 0, 500, 100), QSize(530, 110)),
        QRect(8, 8, 484, 84));
    EXPECT_EQ(AccessibilityPermissionGuideController::guideFrame(QRect(0, 0, 10, 10), QSize(530, 110)).size(),
        QSize(0, 0));
}

TEST(SettingsWindowPresentationTest, OpensOnceRaisesWhenTheWindowRegistersAndDropsStaleRequests)
{
    SettingsWindowPresentation& presentation = SettingsWindowPresentation::instance();
    int opened = 0;
    presentation.present([&] {
        ++opened;
        return false;
    });
    EXPECT_FALSE(presentation.pendingPresentation()) << "the step runs at the next turn";
    turn();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(presentation.pendingPresentation()) << "a failed opener drops the request";

    presentation.present([&] {
        ++opened;
        return true;
    });
    presentation.present([&] {
        opened += 10;
        return true;
    });
    turn();
    EXPECT_EQ(opened, 11) << "only the newer request's step opens";
    EXPECT_TRUE(presentation.pendingPresentation()) << "no window is known yet";

    const std::int64_t presentations = WindowPresentation::instance().generation();
    SettingsWindow window;
    window.show();
    EXPECT_EQ(presentation.window(), &window);
    turn();
    EXPECT_FALSE(presentation.pendingPresentation());
    EXPECT_EQ(WindowPresentation::instance().generation(), presentations + 1) << "handed over once";
    WindowPresentation::instance().cancel(&window);
    window.close();
}

TEST(EditorWindowLifecycleTest, KeepsTheTaskBarWhileEditorsAreOpenAndListsEachOnce)
{
    EditorWindowLifecycle& lifecycle = EditorWindowLifecycle::instance();
    TaskbarPresence& presence = TaskbarPresence::instance();
    base::Settings settings;
    (void)settings.setBoolean("showInDock", false);
    lifecycle.setSettings(&settings);
    updateActivationPolicy(false, false);
    ASSERT_EQ(presence.policy(), ActivationPolicy::accessory);

    auto first = std::make_unique<QWidget>();
    QWidget second;
    lifecycle.registerWindow(first.get());
    EXPECT_EQ(presence.policy(), ActivationPolicy::regular);
    lifecycle.registerWindow(&second);
    lifecycle.registerWindow(first.get());
    EXPECT_EQ(lifecycle.recentWindows(), (std::vector<QWidget*> { first.get(), &second }));
    EXPECT_FALSE(lifecycle.presentRecentWindow()) << "nothing visible";

    first.reset();
    lifecycle.unregisterWindow(nullptr);
    EXPECT_EQ(lifecycle.recentWindows(), std::vector<QWidget*> { &second });
    EXPECT_EQ(presence.policy(), ActivationPolicy::regular);
    lifecycle.unregisterWindow(&second);
    EXPECT_EQ(presence.policy(), ActivationPolicy::accessory) << "the last editor closed";
    lifecycle.setSettings(nullptr);
    presence.setPolicy(ActivationPolicy::regular);
}

TEST(SettingsComponentsTest, SectionsRowsAndDisclosure)
{
    SettingsSection bare(std::nullopt, std::nullopt);
    EXPECT_EQ(bare.header(), nullptr);
    EXPECT_EQ(bare.footer(), nullptr);
    SettingsSection titled(std::string("General"), std::string("Footer text"));
    EXPECT_EQ(titled.header()->text(), QStringLiteral("General"));

    bool stored = false;
    SettingsToggleRow toggle("Launch at login", std::nullopt, false, [&](bool on) { stored = on; });
    EXPECT_EQ(toggle.detailLabel(), nullptr);
    EXPECT_EQ(toggle.toggle()->accessibleName(), QStringLiteral("Launch at login"));
    EXPECT_TRUE(toggle.toggle()->accessibleDescription().isEmpty());
    toggle.toggle()->click();
    EXPECT_TRUE(stored);

    auto* content = new QLabel(QStringLiteral("Inside"));
    FullRowDisclosure disclosure(new QLabel(QStringLiteral("More")), content);
    disclosure.resize(400, 100);
    disclosure.show();
    EXPECT_EQ(disclosure.headerButton()->accessibleDescription(), QStringLiteral("Collapsed"));
    const QPointF end(380, 10);
    QMouseEvent press(QEvent::MouseButtonPress, end, disclosure.headerButton()->mapToGlobal(end),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, end, disclosure.headerButton()->mapToGlobal(end),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(disclosure.headerButton(), &press);
    QCoreApplication::sendEvent(disclosure.headerButton(), &release);
    EXPECT_TRUE(disclosure.isExpanded()) << "the empty right end toggles too";
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(disclosure.headerButton()->accessibleDescription(), QStringLiteral("Expanded"));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < FullRowDisclosure::rotationMs + 100) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_DOUBLE_EQ(disclosure.chevronAngle(), 90.0);
    disclosure.headerButton()->click();
    EXPECT_FALSE(content->isVisible());

    SettingsNotice notice("exclamationmark.triangle", "Heads up",
        "A long message of several sentences. It wraps instead of being cut. It keeps going for a while.",
        nullptr);
    EXPECT_TRUE(notice.messageLabel()->wordWrap());
}

struct ScriptedUpdater final : UpdaterHandle {
    void start() override { }
    bool canCheckForUpdates() const override { return canCheck; }
    std::optional<std::string> unavailableReason() const override { return reason; }
    void checkForUpdates() override { ++checks; }
    bool canCheck = false;
    std::optional<std::string> reason = "Updates are not available in this build of Quillarbor.";
    int checks = 0;
};

TEST(ApplicationMenuBarTest, CommandsReachTheirPresentersAndUpdatesFollowTheUpdater)
{
    QMenuBar bar;
    ScriptedUpdater updater;
    int libraries = 0;
    installApplicationMenuBar(
        bar, { .openLibrary = [&] { ++libraries; }, .openSettings = {}, .updater = &updater, .quit = [] {} });
    std::map<QString, QAction*> items;
    for (QAction* menu : bar.actions()) {
        for (QAction* item : menu->menu()->actions()) {
            items[item->text()] = item;
        }
    }
    ASSERT_TRUE(items.contains(QStringLiteral("Manage History")));
    EXPECT_EQ(
        items[QStringLiteral("Manage History")]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    EXPECT_FALSE(items[QStringLiteral("Settings")]->isEnabled()) << "no settings presenter";
    items[QStringLiteral("Manage History")]->trigger();
    turn();
    EXPECT_EQ(libraries, 1);

    QMenu* help = bar.actions().back()->menu();
    Q_EMIT help->aboutToShow();
    EXPECT_FALSE(items[QStringLiteral("Check for Updates")]->isEnabled());
    EXPECT_TRUE(help->toolTipsVisible());
    EXPECT_EQ(items[QStringLiteral("Check for Updates")]->toolTip(),
        QStringLiteral("Updates are not available in this build of Quillarbor."))
        << "a disabled check says why";
    updater.canCheck = true;
    updater.reason.reset();
    Q_EMIT help->aboutToShow();
    ASSERT_TRUE(items[QStringLiteral("Check for Updates")]->isEnabled());
    EXPECT_EQ(items[QStringLiteral("Check for Updates")]->toolTip(), QStringLiteral("Check for Updates"));
    items[QStringLiteral("Check for Updates")]->trigger();
    turn();
    EXPECT_EQ(updater.checks, 1);
}

} // namespace
} // namespace quillarbor
