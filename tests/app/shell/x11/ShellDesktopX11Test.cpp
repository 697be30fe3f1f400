#include "app/model/AppModel.h"
#include "app/model/SystemPermission.h"
#include "app/permissions/AccessibilityPermissionGuideController.h"
#include "app/permissions/SystemPermissionRow.h"
#include "app/shell/StatusItemController.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SettingsWindowPresentation.h"
#include "app/ui/TaskbarPresence.h"
#include "platform/fake/FakeDesktopServices.h"
#include "platform/x11/X11DesktopCapabilities.h"
#include "platform/x11/X11TaskbarHints.h"
#include "platform/x11/XcbConnection.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/XvfbFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

// Screenshots of the main states land here, for a person to look at.
QString screenshotFolder()
{
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    return folder;
}

void save(QWidget& widget, const QString& name)
{
    widget.grab().save(screenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

class ShellDesktopX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
    }
};

std::vector<std::uint32_t> wmState(const platform::XcbConnection& x, xcb_window_t window)
{
    return x.cardinals(window, x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
}

TEST_F(ShellDesktopX11Test, AccessoryPolicyKeepsTheLibraryOutOfTheTaskBarUnderAWindowManager)
{
    platform::XcbConnection x;
    // A window manager of an earlier test leaves its root properties behind; without them the
    // wait below sees when this one has set itself up.
    for (const char* name : { "_NET_SUPPORTING_WM_CHECK", "_NET_CURRENT_DESKTOP" }) {
        xcb_delete_property(x.get(), x.root(), x.atom(name));
    }
    x.sync();
    QProcess openbox;
    openbox.setProcessChannelMode(QProcess::ForwardedChannels);
    openbox.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    if (!openbox.waitForStarted(5000)) {
        GTEST_SKIP() << "openbox is not installed";
    }
    ASSERT_TRUE(platform::x11test::waitUntil(
        [&] {
            return x.cardinal(x.root(), x.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).has_value()
                && x.cardinal(x.root(), x.atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL).has_value();
        },
        10s));
    // Even then openbox can drop a map request that reaches it before its start-up is through,
    // and the window stays unmapped for good: a probe is mapped again until openbox lists it.
    platform::x11test::TestWindows probes;
    const xcb_window_t probe = probes.create({ "probe", "Probe" }, 0, true);
    bool managing = false;
    for (int attempt = 0; attempt < 15 && !managing; ++attempt) {
        managing = platform::x11test::waitUntil(
            [&] {
                const auto clients = x.cardinals(x.root(), x.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
                return std::find(clients.begin(), clients.end(), probe) != clients.end();
            },
            1s);
        if (!managing) {
            xcb_map_window(x.get(), probe);
            x.sync();
        }
    }
    ASSERT_TRUE(managing) << "openbox manages new windows";
    platform::X11TaskbarHints hints;
    TaskbarPresence& presence = TaskbarPresence::instance();
    presence.setHints(&hints);
    QWidget library;
    library.resize(400, 300);
    presence.registerWindow(&library);
    updateActivationPolicy(false, false);
    library.show();
    const auto id = static_cast<xcb_window_t>(library.winId());
    const std::uint32_t skipTaskbar = x.atom("_NET_WM_STATE_SKIP_TASKBAR");
    const std::uint32_t skipPager = x.atom("_NET_WM_STATE_SKIP_PAGER");
    auto has = [&](std::uint32_t atom) {
        const auto states = wmState(x, id);
        return std::find(states.begin(), states.end(), atom) != states.end();
    };
    EXPECT_TRUE(platform::x11test::waitUntil([&] { return has(skipTaskbar) && has(skipPager); }, 5s))
        << "hinted before mapping";
    // A change is the window manager's to make once it manages the window.
    auto reparented = [&] {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), id), nullptr), &std::free);
        return tree && tree->parent != x.root();
    };
    const bool managed = platform::x11test::waitUntil(reparented, 5s);
    EXPECT_TRUE(managed) << "openbox manages the library window";
    if (managed) {
        EXPECT_TRUE(has(skipTaskbar)) << "the window manager kept the hint when it took the window";
        updateActivationPolicy(true, true);
        EXPECT_TRUE(platform::x11test::waitUntil([&] { return !has(skipTaskbar) && !has(skipPager); }, 5s))
            << "the window manager takes the change of a mapped window";
        updateActivationPolicy(false, false);
        EXPECT_TRUE(platform::x11test::waitUntil([&] { return has(skipTaskbar); }, 5s));
    }

    presence.setPolicy(ActivationPolicy::regular);
    presence.setHints(nullptr);
    library.close();
    openbox.terminate();
    openbox.waitForFinished(5000);
}

TEST_F(ShellDesktopX11Test, CapabilitiesReadTheServersExtensions)
{
    platform::X11DesktopCapabilities full;
    EXPECT_TRUE(full.hasExtension(platform::X11Extension::xtest));
    EXPECT_TRUE(full.hasExtension(platform::X11Extension::xfixes));
    EXPECT_FALSE(full.hasCompositor()) << "Xvfb runs no compositing manager";

    testing::XvfbFixture reduced({ "-extension", "XTEST", "-extension", "Composite" });
    ASSERT_TRUE(reduced.available()) << reduced.problem();
    platform::X11DesktopCapabilities limited([](const char* name) -> const char* {
        return std::string_view(name) == "WAYLAND_DISPLAY" ? "wayland-0" : nullptr;
    });
    EXPECT_FALSE(limited.hasExtension(platform::X11Extension::xtest));
    EXPECT_FALSE(limited.hasExtension(platform::X11Extension::composite));
    EXPECT_TRUE(limited.hasExtension(platform::X11Extension::randr));
    EXPECT_EQ(limited.sessionType(), platform::DisplaySessionType::xwayland);

    SystemPermissionChecks checks(limited, [](std::string_view) { return std::nullopt; });
    EXPECT_FALSE(checks.isGranted(SystemPermission::syntheticInput));
    EXPECT_FALSE(checks.isGranted(SystemPermission::captureExtensions));
    EXPECT_TRUE(checks.sessionNote(SystemPermission::captureExtensions).has_value());
    const auto rows = checks.requirements(SystemPermission::captureExtensions);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return !row.met; }), 1);

    // The guide shows the unmet rows, bottom centre, without taking the focus.
    installSystemPermissionChecks(&checks);
    testing::ManualScheduler scheduler;
    for (const char* scheme : { "light", "dark" }) {
        applyAppAppearance(scheme);
        AccessibilityPermissionGuideController guide(SystemPermission::captureExtensions, scheduler);
        bool dismissed = false;
        guide.present(false, [&] { dismissed = true; });
        ASSERT_NE(guide.panel(), nullptr);
        EXPECT_TRUE(guide.panel()->isVisible());
        EXPECT_TRUE(guide.panel()->testAttribute(Qt::WA_ShowWithoutActivating));
        platform::x11test::waitUntil([] { return false; }, 200ms);
        save(*guide.panel(), QStringLiteral("permission-guide-%1").arg(QLatin1String(scheme)));
        guide.back();
        EXPECT_TRUE(dismissed);
    }

    // Switched while it shows, the remedy under an unmet row is written again in the new
    // appearance's secondary colour: written in the light one it stayed black on the dark panel.
    const auto unmet = std::find_if(
        rows.begin(), rows.end(), [](const auto& row) { return !row.met && !row.remedy.empty(); });
    ASSERT_NE(unmet, rows.end());
    applyAppAppearance("light");
    AccessibilityPermissionGuideController guide(SystemPermission::captureExtensions, scheduler);
    guide.present(false, [] {});
    ASSERT_NE(guide.panel(), nullptr);
    QWidget& panel = *guide.panel();
    // How far the remedy's line, the lower half of its row, stands off the panel.
    const auto remedyContrast = [&] {
        for (QLabel* label : panel.findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->text().contains(QString::fromStdString(unmet->remedy))) {
                continue;
            }
            const QImage image = panel.grab().toImage();
            const QRect line = QRect(label->mapTo(&panel, QPoint(0, label->height() / 2)),
                QSize(label->width(), label->height() / 2))
                                   .intersected(image.rect());
            const int ground = QColor(image.pixel(line.right() - 1, line.bottom() - 1)).lightness();
            int farthest = 0;
            for (int y = line.top(); y <= line.bottom(); ++y) {
                for (int x = line.left(); x <= line.right(); ++x) {
                    farthest = std::max(farthest, std::abs(QColor(image.pixel(x, y)).lightness() - ground));
                }
            }
            return farthest;
        }
        return 0;
    };
    platform::x11test::waitUntil([] { return false; }, 200ms);
    EXPECT_GT(remedyContrast(), 60) << "light";
    applyAppAppearance("dark");
    platform::x11test::waitUntil([&] { return remedyContrast() > 60; }, 5s);
    EXPECT_GT(remedyContrast(), 60) << "the remedy kept the light appearance's colour";
    save(panel, QStringLiteral("permission-guide-switched-to-dark"));
    guide.back();
    installSystemPermissionChecks(nullptr);
    applyAppAppearance("system");
}

TEST_F(ShellDesktopX11Test, MenuAndSettingsWindowLookRightInLightAndDark)
{
    testing::ShellTestEnvironment environment;
    auto model = AppModel::create(environment.services());
    ASSERT_TRUE(model) << model.error();
    for (const char* text : { "https://example.com/a/long/link/that/needs/cutting/in/the/menu", "Second copy",
             "Meeting notes\n\nfor Tuesday" }) {
        (*model)->history().insert(testing::capturedTextEntry(text, std::chrono::system_clock::now()));
    }
    // A screenshot side that carries out every command, as the application's does: its rows
    // show with their keys, and the docked previews' row can be chosen.
    struct EveryScreenshotCommand final : ScreenshotWorkspaceHandle {
        void perform(ShortcutAction) override { }
        void open(const std::vector<std::filesystem::path>&) override { }
    };
    (*model)->setScreenshots(std::make_unique<EveryScreenshotCommand>());
    platform::FakeDesktopCapabilities capabilities;
    capabilities.missing = { platform::X11Extension::composite };
    SystemPermissionChecks checks(capabilities, [](std::string_view) { return std::nullopt; });
    installSystemPermissionChecks(&checks);

    for (const char* scheme : { "light", "dark" }) {
        applyAppAppearance(scheme);
        StatusItemServices services(environment.scheduler);
        services.createTrayIcon = false;
        StatusItemController controller(**model, std::move(services));
        controller.setDockedPreviewCount(2);
        controller.rebuildStatusMenu();
        QMenu& menu = controller.menu();
        menu.popup(QPoint(200, 40));
        ASSERT_TRUE(platform::x11test::waitUntil([&] { return menu.isVisible(); }, 3s));
        platform::x11test::waitUntil([] { return false; }, 200ms);
        save(menu, QStringLiteral("status-menu-%1").arg(QLatin1String(scheme)));
        menu.hide();

        SettingsWindow window;
        auto* page = new SettingsPage;
        page->setContentsMargins(24, 20, 24, 20);
        auto* general = new SettingsSection(std::string("General"), std::string("Changes apply at once."));
        auto* appearance = new QComboBox;
        for (AppAppearance option : allAppAppearances()) {
            appearance->addItem(QString::fromStdString(title(option)));
        }
        general->addRow(new SettingsRow("Appearance", std::nullopt, appearance));
        general->addRow(new SettingsToggleRow(
            "Launch at login", std::string("Start Quillarbor when you sign in."), true, [](bool) {}));
        page->add(new SettingsPageHeading(
            QStringLiteral("General"), QStringLiteral("How Quillarbor starts and looks.")));
        page->add(general);
        auto* permissions = new SettingsSection(std::string("Permissions"), std::nullopt);
        for (SystemPermission permission : allSystemPermissions()) {
            permissions->addRow(new SystemPermissionRow(permission));
        }
        page->add(permissions);
        window.setContent(page);
        window.show();
        ASSERT_TRUE(platform::x11test::waitUntil([&] { return window.isVisible(); }, 3s));
        EXPECT_EQ(SettingsWindowPresentation::instance().window(), &window);
        platform::x11test::waitUntil([] { return false; }, 200ms);
        save(window, QStringLiteral("settings-window-%1").arg(QLatin1String(scheme)));
        const auto buttons = window.findChildren<QPushButton*>();
        EXPECT_EQ(
            std::count_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isVisible(); }), 2)
            << "screen recording and login items are not granted";
    }
    installSystemPermissionChecks(nullptr);
    applyAppAppearance("system");
}

} // namespace
} // namespace quillarbor
