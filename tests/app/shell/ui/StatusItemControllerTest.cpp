#include "app/shell/StatusItemController.h"

#include "app/model/AppModel.h"
#include "app/originlink/PairingRequestStore.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/shell/ConnectedAgents.h"
#include "app/ui/AppAppearance.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/support/WidgetScreenshots.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

struct RecordingWorkspace final : ScreenshotWorkspaceHandle {
    explicit RecordingWorkspace(std::vector<std::string>& log) : log(log) { }
    void perform(ShortcutAction action) override { log.push_back(std::string(rawValue(action))); }
    void open(const std::vector<std::filesystem::path>&) override { }
    void closePinnedImages() override { log.push_back("closePinnedImages"); }
    std::vector<std::string>& log;
};

class StatusItemControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto created = AppModel::create(environment.services());
        ASSERT_TRUE(created) << created.error();
        model = std::move(*created);
    }

    std::unique_ptr<StatusItemController> makeController()
    {
        StatusItemServices services(environment.scheduler);
        services.createTrayIcon = false;
        services.now = [this] { return now; };
        services.openSettings = [this] { opened.push_back("settings"); };
        services.openLibrary = [this] { opened.push_back("library"); };
        return std::make_unique<StatusItemController>(*model, std::move(services));
    }

    QStringList menuTitles(QMenu& menu)
    {
        QStringList result;
        for (QAction* action : menu.actions()) {
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return result;
    }

    testing::ShellTestEnvironment environment;
    std::unique_ptr<AppModel> model;
    QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(10, 0), QTimeZone::utc());
    std::vector<std::string> opened;
};

TEST_F(StatusItemControllerTest, PauseAndResumeWriteTheCapturePolicy)
{
    auto controller = makeController();
    controller->perform(StatusMenuAction::pauseForThirtyMinutes, {});
    EXPECT_DOUBLE_EQ(environment.settings.real("capturePausedUntil", 0),
        static_cast<double>(now.toSecsSinceEpoch() + 1800));
    controller->rebuildStatusMenu();
    EXPECT_TRUE(menuTitles(controller->menu()).contains(QStringLiteral("Resume Recording")));

    // Havana moves its clocks from midnight to 01:00: at 23:30 the next day starts 30 minutes
    // later, not 24 hours later.
    const QTimeZone havana("America/Havana");
    ASSERT_TRUE(havana.isValid());
    now = QDateTime(QDate(2026, 3, 7), QTime(23, 30), havana);
    controller->perform(StatusMenuAction::pauseUntilTomorrow, {});
    EXPECT_DOUBLE_EQ(environment.settings.real("capturePausedUntil", 0),
        static_cast<double>(now.toSecsSinceEpoch() + 30 * 60));

    (void)environment.settings.setBoolean("captureEnabled", false);
    controller->perform(StatusMenuAction::resumeCapture, {});
    EXPECT_TRUE(environment.settings.boolean("captureEnabled", false));
    EXPECT_FALSE(environment.settings.optionalReal("capturePausedUntil").has_value());
}

TEST_F(StatusItemControllerTest, MenuIsBuiltIntoTheTrayMenuAndActionsReachTheirTargets)
{
    std::vector<std::string> log;
    auto controller = makeController();
    controller->rebuildStatusMenu();
    QStringList titles = menuTitles(controller->menu());
    ASSERT_GE(titles.size(), 5);
    EXPECT_TRUE(titles.first().startsWith(QStringLiteral("Quillarbor ")));
    EXPECT_EQ(titles.at(1), QStringLiteral("Clipboard active"));
    EXPECT_FALSE(controller->menu().actions().at(3)->isEnabled()) << "no workspace: capture rows are off";

    model->setScreenshots(std::make_unique<RecordingWorkspace>(log));
    controller->rebuildStatusMenu();
    QAction* capture = controller->menu().actions().at(3);
    // Its key as every shortcut of the application reads, not the toolkit's "Meta+Alt+S".
    EXPECT_EQ(capture->text(), QStringLiteral("Capture Area…\tSuper+Alt+S"));
    EXPECT_TRUE(capture->shortcut().isEmpty());
    EXPECT_TRUE(capture->isEnabled());
    capture->trigger();
    EXPECT_TRUE(log.empty()) << "the capture waits until the menu has closed";
    environment.scheduler.advance(119ms);
    EXPECT_TRUE(log.empty());
    environment.scheduler.advance(1ms);
    EXPECT_EQ(log, std::vector<std::string> { "captureScreenshot" });

    controller->perform(StatusMenuAction::closePinnedImages, {});
    EXPECT_EQ(log.back(), "closePinnedImages");
    controller->perform(StatusMenuAction::openSettings, {});
    EXPECT_EQ(opened, std::vector<std::string> { "settings" });
    controller->perform(StatusMenuAction::screenshot, "notAnAction");
    controller->perform(StatusMenuAction::copyRecent, "not a uuid");
    environment.scheduler.advance(1s);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(StatusItemControllerTest, DockCountShowsAsBadgeUnlessSwitchedOff)
{
    auto controller = makeController();
    controller->setDockedPreviewCount(4);
    EXPECT_EQ(controller->countText(), QStringLiteral("4"));
    EXPECT_EQ(controller->toolTip(), QStringLiteral("Recent Screenshots: 4"));
    (void)environment.settings.setBoolean("screenshot.menuBarPreviewCount", false);
    controller->refreshStatusButton();
    EXPECT_TRUE(controller->countText().isEmpty());
    EXPECT_EQ(controller->toolTip(), QStringLiteral("Quillarbor"));
    controller->rebuildStatusMenu();
    EXPECT_TRUE(menuTitles(controller->menu()).contains(QStringLiteral("Show Recent Screenshots (4)")));
}

TEST_F(StatusItemControllerTest, ChangesRebuildTheMenuOnceAfterAShortDelay)
{
    auto controller = makeController();
    ASSERT_TRUE(
        model->history().insert(testing::capturedTextEntry("first copy", std::chrono::system_clock::now())));
    ASSERT_EQ(model->history().entries().size(), 1u);
    QCoreApplication::processEvents();
    (void)environment.settings.setBoolean("captureEnabled", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(environment.scheduler.pendingCount(), 1u) << "coalesced";
    environment.scheduler.advance(StatusItemController::rebuildDelay);
    EXPECT_TRUE(menuTitles(controller->menu()).contains(QStringLiteral("Resume Recording")));
    QMenu* recent = nullptr;
    for (QAction* action : controller->menu().actions()) {
        if (action->menu() && action->text() == QStringLiteral("Recent Copies")) {
            recent = action->menu();
        }
    }
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->actions().value(0)->text(), QStringLiteral("first copy"));
}

// The recent copies are kept between openings, so each change of the history must show at
// the next opening, even one that comes before the delayed rebuild.
TEST_F(StatusItemControllerTest, EachOpeningShowsTheRecentCopiesOfTheHistoryAsItIsThen)
{
    auto controller = makeController();
    auto recentTitles = [&] {
        controller->rebuildStatusMenu();
        for (QAction* action : controller->menu().actions()) {
            if (action->menu() && action->text() == QStringLiteral("Recent Copies")) {
                return menuTitles(*action->menu());
            }
        }
        return QStringList { QStringLiteral("<no Recent Copies>") };
    };
    const Date start = std::chrono::system_clock::now();
    auto record = [&](const std::string& text, int second) {
        ClipboardEntry entry = testing::capturedTextEntry(text, start + std::chrono::seconds(second));
        EXPECT_TRUE(model->history().insert(entry));
        return entry.id;
    };

    EXPECT_EQ(recentTitles(), QStringList { QStringLiteral("No Recent Copies") });
    const Uuid first = record("first copy", 1);
    const Uuid second = record("second copy", 2);
    EXPECT_EQ(recentTitles(), (QStringList { QStringLiteral("second copy"), QStringLiteral("first copy") }));
    EXPECT_EQ(recentTitles(), (QStringList { QStringLiteral("second copy"), QStringLiteral("first copy") }))
        << "nothing changed";
    model->history().moveToTrash({ second });
    EXPECT_EQ(recentTitles(), QStringList { QStringLiteral("first copy") });
    record("third copy", 3);
    EXPECT_EQ(recentTitles(), (QStringList { QStringLiteral("third copy"), QStringLiteral("first copy") }));

    controller->perform(StatusMenuAction::copyRecent, first.upperString());
    EXPECT_EQ(environment.pasteboard.itemString(0, "public.utf8-plain-text"), "first copy");
}

// Titles come from what people copy, and a Qt menu reads "&" as the mark of a mnemonic: each
// one shows as copied, with no mnemonic made of it.
TEST_F(StatusItemControllerTest, RecentCopiesShowTheirTitlesAsCopiedInTheQtMenu)
{
    auto controller = makeController();
    const std::vector<std::string> titles {
        "Tom & Jerry: my_file_name.txt",
        "aws_secret_access_key",
        "R&&D &x __init__ &",
    };
    const Date start = std::chrono::system_clock::now();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        ASSERT_TRUE(model->history().insert(
            testing::capturedTextEntry(titles[i], start + std::chrono::seconds(static_cast<int>(i)))));
    }
    controller->rebuildStatusMenu();
    QMenu* recent = nullptr;
    for (QAction* action : controller->menu().actions()) {
        if (action->menu() && action->text() == QStringLiteral("Recent Copies")) {
            recent = action->menu();
        }
    }
    ASSERT_NE(recent, nullptr);
    // What a Qt menu draws for a text: "&&" is one "&", any other "&" marks the next character.
    const auto shown = [](const QString& text) {
        QString drawn;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
                ++i;
            }
            drawn += text[i];
        }
        return drawn;
    };
    QStringList drawn;
    for (QAction* action : recent->actions()) {
        drawn << shown(action->text());
        EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty()) << action->text().toStdString();
    }
    EXPECT_EQ(drawn,
        (QStringList { QString::fromStdString(titles[2]), QString::fromStdString(titles[1]),
            QString::fromStdString(titles[0]) }));

    // The submenu as an XEmbed tray shows it, light and dark, for a person to look at.
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        controller->rebuildStatusMenu();
        for (QAction* action : controller->menu().actions()) {
            if (action->menu() && action->text() == QStringLiteral("Recent Copies")) {
                QMenu& shown = *action->menu();
                shown.adjustSize();
                EXPECT_TRUE(
                    testing::saveScreenshot(shown, "tray-menu", std::string("recent-copies-") + appearance));
            }
        }
    }
    applyAppAppearance("system");
}

TEST(ConnectedAgentsTest, CountsOnlyAgentsWhoseSessionIsAliveAndConsistent)
{
    testing::TemporaryDirectory folder;
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    auto write
        = [&](const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; };
    const std::string executable = std::string("\"") + self + "\"";
    write("codex.json", R"({"clientID":"A","mcpExecutablePath":)" + executable + "}");
    write("codex-mcp-session.json",
        R"({"clientID":"A","executablePath":)" + executable + R"(,"processID":)" + std::to_string(getpid())
            + "}");
    write("cursor.json", R"({"clientID":"B","mcpExecutablePath":)" + executable + "}");
    write("cursor-mcp-session.json",
        R"({"clientID":"other","executablePath":)" + executable + R"(,"processID":)"
            + std::to_string(getpid()) + "}");
    write("claude-code.json", R"({"clientID":"C","mcpExecutablePath":"/bin/true"})");
    write("claude-code-mcp-session.json",
        R"({"clientID":"C","executablePath":"/bin/true","processID":)" + std::to_string(getpid()) + "}");
    write("notes.json", "{}");

    EXPECT_TRUE(agentClientSessionIsRunning(AgentKind::codex(), folder.path()));
    EXPECT_FALSE(agentClientSessionIsRunning(AgentKind::cursor(), folder.path())) << "client ids differ";
    EXPECT_FALSE(agentClientSessionIsRunning(AgentKind::claudeCode(), folder.path()))
        << "the process runs something else";
    EXPECT_EQ(countConnectedAgents(folder.path()), 1);
    EXPECT_EQ(countConnectedAgents(folder / "missing"), 0);
}

} // namespace
} // namespace quillarbor
