#include "tests/app/shell/x11/PairedProgramTest.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/AgentStatusPoller.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/TemporaryDirectory.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using shelltest::statusMebibytes;

constexpr std::string_view settingsCredential = "hostile-settings-credential";
constexpr std::size_t hostileCharacters = 10'000'000;

nlohmann::json hostProfile(std::string id, std::string name)
{
    return { { "id", std::move(id) }, { "name", std::move(name) }, { "kind", "imgBB" }, { "accountID", "" },
        { "endpoint", "" }, { "region", "auto" }, { "bucket", "" }, { "publicURL", "" },
        { "prefix", "quillarbor" }, { "pathStyle", true }, { "encoding", "lossless" }, { "quality", 0.9 },
        { "linkFormat", "markdown" } };
}

bool pageShown(const char* title)
{
    auto found = platform::x11test::runProgram("xdotool", { "search", "--onlyvisible", "--name", title });
    return found && found->exitCode == 0 && !found->output.empty();
}

// The program as a user runs it, with a settings file whose second image host holds texts of
// ten million characters (made here, never stored in the repository), and a paired agent
// asking "status" throughout. The image hosting page is where "Upload to Image Host…" leads
// while no host can be used, and where every host is listed by name.
class HostileSettingsX11Test : public shelltest::PairedProgramTest {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        auto found = platform::x11test::runProgram("which", { "xdotool" });
        if (!found || found->exitCode != 0) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        const std::string huge(hostileCharacters, 'h');
        nlohmann::json hostile = hostProfile("22222222-3333-4444-8555-666666666666", huge);
        for (const char* key : { "accountID", "endpoint", "bucket", "publicURL", "prefix" }) {
            hostile[key] = huge;
        }
        const nlohmann::json settings {
            { "imageHosting.profiles",
                nlohmann::json::array({ hostProfile("11111111-3333-4444-8555-666666666666", "Team imgBB"),
                    std::move(hostile) }) },
            { "imageHosting.default", "22222222-3333-4444-8555-666666666666" },
        };
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile(), std::ios::binary) << settings.dump();

        startAndPair(settingsCredential, 60s);
    }

    std::filesystem::path settingsFile() const { return folder / "config" / "Quillarbor" / "settings.json"; }
};

TEST_F(HostileSettingsX11Test, AHostWithHugeTextsIsSetAsideAndThePageListingHostsOpensAtOnce)
{
    testing::AgentStatusPoller poller(socket(), std::string(settingsCredential));
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return poller.answered() >= 10; }, 30s))
        << "the paired agent is answered; " << poller.unanswered() << " requests were not";
    const qint64 pid = program.processId();
    const std::int64_t idle = statusMebibytes(pid, "VmRSS");

    const Clock::time_point asked = Clock::now();
    QProcess open;
    open.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
    open.setArguments({ QStringLiteral("--settings=imageHosting") });
    open.setProcessEnvironment(environment());
    open.start();
    ASSERT_TRUE(open.waitForFinished(60000));
    EXPECT_EQ(open.exitCode(), 0);
    ASSERT_TRUE(platform::x11test::waitUntil([] { return pageShown("^Image Hosting$"); }, 60s))
        << program.readAll().toStdString();
    const auto shownAfter = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    // Ten more answers, so that a stall the page caused has ended and is counted; the answer
    // before the request (polls are 20 ms apart) opens the first gap.
    const std::size_t answeredWhenShown = poller.answered();
    EXPECT_TRUE(
        platform::x11test::waitUntil([&] { return poller.answered() >= answeredWhenShown + 10; }, 60s));
    const std::chrono::milliseconds gap = poller.longestGapSince(asked - 100ms);
    const std::int64_t peak = statusMebibytes(pid, "VmHWM");
    const std::int64_t settled = statusMebibytes(pid, "VmRSS");
    std::cout << "[ figures ] settings file " << std::filesystem::file_size(settingsFile()) / (1024 * 1024)
              << " MiB; idle RSS " << idle << " MiB; Image Hosting page shown after " << shownAfter.count()
              << " ms; longest status gap " << gap.count() << " ms; peak RSS " << peak << " MiB, settled "
              << settled << " MiB; " << poller.answered() << " status answers\n";

    EXPECT_EQ(poller.unanswered(), 0u) << "every status request gets its answer";
    std::string output;
    platform::x11test::waitUntil(
        [&] {
            output += program.readAll().toStdString();
            return output.find("set aside as unreadable") != std::string::npos;
        },
        5s);
    EXPECT_NE(output.find("Stored image host profile 2 set aside as unreadable: The field \"name\" is longer "
                          "than 512 bytes."),
        std::string::npos)
        << output.substr(0, 4000);
    EXPECT_LT(output.size(), hostileCharacters) << "no huge text reached the log";

    // Nothing was saved meanwhile; the next save keeps the host it could not read.
    std::ifstream stored(settingsFile(), std::ios::binary);
    const nlohmann::json settings = nlohmann::json::parse(stored, nullptr, false);
    ASSERT_TRUE(settings.is_object());
    EXPECT_EQ(settings["imageHosting.profiles"].size(), 2u);
}

} // namespace
} // namespace quillarbor
