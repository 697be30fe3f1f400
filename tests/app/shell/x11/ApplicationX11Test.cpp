#include "app/history/HistoryDatabase.h"
#include "app/model/HotKeyConfiguration.h"
#include "app/settings/SettingsDestination.h"
#include "app/shell/AppDelegate.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "base/UnixSocket.h"
#include "platform/fake/FakeSessionState.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11Pasteboard.h"
#include "platform/x11/X11Workspace.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

std::size_t storedEntries(const std::filesystem::path& database)
{
    auto opened = HistoryDatabase::open(database);
    if (!opened) {
        return 0;
    }
    auto entries = opened->loadEntries();
    return entries ? entries->size() : 0;
}

bool copyWithXclip(const std::string& text)
{
    auto result = platform::x11test::runProgram("xclip", { "-selection", "clipboard", "-i" }, text);
    return result && result->exitCode == 0;
}

struct CountingQuickPanel final : QuickPanelPresenter {
    void show() override { ++shown; }
    void dismiss(bool) override { }
    bool isDismissing() const override { return false; }
    int shown = 0;
};

// The application as the program wires it, in this process: the X11 backends, Qt's loop and
// timers, a base folder and settings file of its own.
class ApplicationX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
    }

    testing::TemporaryDirectory folder;
};

TEST_F(ApplicationX11Test, LaunchedApplicationRecordsCopiesAndAnswersItsHotKey)
{
    base::Settings settings(folder / "config/settings.json");
    platform::X11Pasteboard pasteboard;
    platform::X11Workspace workspace;
    platform::FakeSessionState session;
    platform::QtMainThread mainThread;
    platform::QtScheduler scheduler;
    platform::X11HotKeys hotKeys;
    CountingQuickPanel* quickPanel = nullptr;
    ShellComponents components;
    components.makeQuickPanel = [&](AppModel&) {
        auto panel = std::make_unique<CountingQuickPanel>();
        quickPanel = panel.get();
        return panel;
    };
    const std::string base = (folder / "Support").string();
    auto delegate
        = AppDelegate::create({ pasteboard, workspace, session, mainThread, scheduler, hotKeys, settings },
            std::move(components), [&](std::string_view name) -> std::optional<std::string> {
                if (name == "QUILLARBOR_TESTING") {
                    return "1";
                }
                return name == "QUILLARBOR_APP_SUPPORT" ? std::optional<std::string>(base) : std::nullopt;
            });
    ASSERT_TRUE(delegate) << delegate.error();
    base::ScopedLogCapture capture;
    (*delegate)->applicationDidFinishLaunching();
    EXPECT_EQ((*delegate)->model().transientMessage(), std::nullopt) << "every default shortcut is free here";

    ASSERT_TRUE(copyWithXclip("copied in another application"));
    const std::filesystem::path database = folder / "Support/Database/history.sqlite";
    EXPECT_TRUE(platform::x11test::waitUntil([&] { return storedEntries(database) == 1; }, 10s));

    // The Quick Panel's default shortcut, Control-Option-V, is Super+Alt+V here.
    auto pressed = platform::x11test::runProgram("xdotool", { "key", "--clearmodifiers", "super+alt+v" });
    if (pressed && pressed->exitCode == 0) {
        EXPECT_TRUE(platform::x11test::waitUntil([&] { return quickPanel->shown == 1; }));
    }

    (*delegate)->applicationWillTerminate();
    EXPECT_FALSE((*delegate)->model().watcher()->isWatching());
    bool terminationLogged = false;
    for (const auto& record : capture.records()) {
        terminationLogged |= record.message == "Application termination started";
    }
    EXPECT_TRUE(terminationLogged);
}

// The program itself, started as the user starts it.
class ProgramX11Test : public ApplicationX11Test {
protected:
    QProcessEnvironment environment(const std::filesystem::path& base) const
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
        variables.insert(QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString(base.string()));
        variables.insert(
            QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
        return variables;
    }

    struct Finished {
        int exitCode = -1;
        std::string output;
    };

    static std::optional<Finished> runToEnd(QProcess& process, std::chrono::milliseconds limit = 10s)
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start();
        if (!process.waitForStarted(5000)
            || !platform::x11test::waitUntil(
                [&] { return process.state() == QProcess::NotRunning; }, limit)) {
            process.kill();
            process.waitForFinished(1000);
            return std::nullopt;
        }
        return Finished { process.exitCode(), process.readAll().toStdString() };
    }
};

TEST_F(ProgramX11Test, OneInstanceRecordsCopiesHandsOverLaterLaunchesAndQuitsCleanly)
{
    const std::filesystem::path base = folder / "Support";
    QProcess running;
    running.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
    running.setProcessEnvironment(environment(base));
    running.setProcessChannelMode(QProcess::MergedChannels);
    running.start();
    ASSERT_TRUE(running.waitForStarted(5000));
    struct KillOnFailure {
        QProcess& process;
        ~KillOnFailure()
        {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished(2000);
            }
        }
    } guard { running };
    const std::filesystem::path instanceSocket = base / "Runtime/instance.sock";
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return std::filesystem::exists(instanceSocket); }, 10s))
        << running.readAll().toStdString();

    // An agent's request on the Origin Link socket gets the broker's answer: this agent is
    // not paired, so it is refused by name.
    const std::filesystem::path originSocket = base / "Runtime/quillarbor.sock";
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return std::filesystem::exists(originSocket); }, 10s));
    EXPECT_EQ(testing::modeOf(originSocket) & 0777, 0600);
    const nlohmann::json request { { "version", 1 }, { "requestID", "launch-check" },
        { "operation", "status" }, { "agent", "codex" }, { "clientID", "client-codex" },
        { "credential", "not-paired" } };
    auto reply = base::UnixSocket::exchangeLine(originSocket, request.dump());
    ASSERT_TRUE(reply) << reply.error().message;
    const nlohmann::json answer = nlohmann::json::parse(*reply, nullptr, false);
    EXPECT_EQ(answer.value("requestID", ""), "launch-check") << *reply;
    EXPECT_EQ(answer.value("ok", true), false) << *reply;
    EXPECT_FALSE(answer.value("error", "").empty()) << *reply;

    ASSERT_TRUE(copyWithXclip("copied while the program runs"));
    EXPECT_TRUE(platform::x11test::waitUntil(
        [&] { return storedEntries(base / "Database/history.sqlite") == 1; }, 10s));

    QProcess second;
    second.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
    second.setProcessEnvironment(environment(base));
    std::optional<Finished> handedOver = runToEnd(second);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(handedOver->exitCode, 0);
    EXPECT_NE(handedOver->output.find("already running"), std::string::npos) << handedOver->output;
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_TRUE(platform::x11test::waitUntil(
        [] {
            auto found = platform::x11test::runProgram(
                "xdotool", { "search", "--onlyvisible", "--name", "Manage History" });
            return found && found->exitCode == 0 && !found->output.empty();
        },
        10s))
        << "launching again presents the library window";

    // A launch that asks for a settings page hands the page over: the running instance opens
    // its settings window there, titled after the page, and the launch itself ends at once.
    QProcess settingsLaunch;
    settingsLaunch.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
    settingsLaunch.setArguments({ QStringLiteral("--settings=agents") });
    settingsLaunch.setProcessEnvironment(environment(base));
    std::optional<Finished> settingsHandedOver = runToEnd(settingsLaunch);
    ASSERT_TRUE(settingsHandedOver);
    EXPECT_EQ(settingsHandedOver->exitCode, 0) << settingsHandedOver->output;
    EXPECT_TRUE(platform::x11test::waitUntil(
        [] {
            auto found = platform::x11test::runProgram(
                "xdotool", { "search", "--onlyvisible", "--name", "^Agent Connections$" });
            return found && found->exitCode == 0 && !found->output.empty();
        },
        10s))
        << "--settings=agents opens the running instance's settings at the agents page";

    QProcess quit;
    quit.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
    quit.setArguments({ QStringLiteral("--quit") });
    quit.setProcessEnvironment(environment(base));
    ASSERT_TRUE(runToEnd(quit));
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return running.state() == QProcess::NotRunning; }, 10s));
    const std::string output = running.readAll().toStdString();
    EXPECT_EQ(running.exitCode(), 0) << output;
    EXPECT_FALSE(std::filesystem::exists(instanceSocket)) << "quitting removes the socket files";
    EXPECT_FALSE(std::filesystem::exists(originSocket));
    EXPECT_EQ(storedEntries(base / "Database/history.sqlite"), 1u);
}

// Image files on the command line are a request like any other: with no instance to hand them
// to and no desktop to start on, the launch says what every launch there says. (The running
// instance opening them in its editor is the screenshot workspace's end-to-end test.)
TEST_F(ProgramX11Test, FilesToOpenAreTakenLikeAnyLaunch)
{
    QProcessEnvironment noDisplay = environment(folder / "Support");
    noDisplay.remove(QStringLiteral("DISPLAY"));
    QProcess process;
    process.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
    process.setArguments({ QString::fromStdString((folder / "shot.png").string()) });
    process.setProcessEnvironment(noDisplay);
    std::optional<Finished> finished = runToEnd(process);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->exitCode, 1);
    EXPECT_NE(finished->output.find("needs an X11 desktop"), std::string::npos) << finished->output;
}

// Every page the option takes is named by the help, and a name it does not take is refused
// with that help.
TEST_F(ProgramX11Test, HelpNamesEverySettingsPageTheOptionTakes)
{
    struct Case {
        QString argument;
        int exitCode;
    };
    for (const Case& test :
        { Case { QStringLiteral("--help"), 0 }, Case { QStringLiteral("--settings=nowhere"), 2 } }) {
        SCOPED_TRACE(test.argument.toStdString());
        QProcess process;
        process.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
        process.setArguments({ test.argument });
        process.setProcessEnvironment(environment(folder / "Support"));
        std::optional<Finished> finished = runToEnd(process);
        ASSERT_TRUE(finished);
        EXPECT_EQ(finished->exitCode, test.exitCode);
        for (SettingsDestination destination : allSettingsDestinations) {
            const std::string name(rawValue(destination));
            EXPECT_NE(finished->output.find(" " + name), std::string::npos) << name << " in\n"
                                                                            << finished->output;
        }
    }
}

TEST_F(ProgramX11Test, ProgramsThatCannotRunSayWhyAndExitWithStatusOne)
{
    testing::writeFile(folder / "occupied", "a file where the base folder should be");
    QProcessEnvironment noDisplay = environment(folder / "Support");
    noDisplay.remove(QStringLiteral("DISPLAY"));
    struct Case {
        std::string name;
        QProcessEnvironment variables;
        std::string message;
    };
    const std::vector<Case> cases {
        { "storage", environment(folder / "occupied"), "Quillarbor could not initialize local storage: " },
        { "no display", noDisplay, "needs an X11 desktop" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QProcess process;
        process.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
        process.setProcessEnvironment(test.variables);
        std::optional<Finished> finished = runToEnd(process);
        ASSERT_TRUE(finished);
        EXPECT_EQ(finished->exitCode, 1);
        EXPECT_NE(finished->output.find(test.message), std::string::npos) << finished->output;
    }
}

} // namespace
} // namespace quillarbor
