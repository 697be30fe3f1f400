#include "app/history/AssetStore.h"
#include "app/originlink/TargetAwareOriginTagger.h"
#include "app/pasteboard/PasteboardReader.h"
#include "base/SerialQueue.h"
#include "base/Settings.h"
#include "base/Sha256.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/X11Pasteboard.h"
#include "platform/x11/X11Workspace.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::RunningApplication;
using platform::x11test::runProgram;
using platform::x11test::waitUntil;

// The tagger wired as the application wires it, on the private display: the X11 clipboard and
// desktop, Qt's main loop and a real background queue. xclip plays the application the user
// copied from and the agent application that pastes.
class TargetAwareOriginTaggerEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        pasteboard.emplace();
        workspace.emplace();
        nlohmann::json manifest { { "agent", "codex" }, { "clientID", "codex-client" },
            { "credentialHash", std::string(64, 'c') }, { "registrationID", registrationID.upperString() } };
        testing::writeFile(folder / "Agents" / "codex.json", manifest.dump());
        tagger.emplace(
            TargetAwareOriginTagger::Dependencies { *pasteboard, *workspace, settings, mainThread, queue },
            [this] { return TargetAwareOriginTagger::imageCandidates(history); }, folder / "Agents",
            TargetAwareOriginTagger::Broker {
                [this](const AgentRegistration& registration) { registered.push_back(registration); },
                [this](const AgentRegistration&, std::int32_t processID,
                    const std::optional<std::string>& bundle, const std::vector<std::string>& hashes) {
                    tickets.push_back({ processID, bundle.value_or(""), hashes });
                } },
            [this](const PasteboardWriteResult& result) { acknowledged.push_back(result); });
        tagger->start();
    }

    void TearDown() override
    {
        tagger.reset();
        queue.waitUntilIdle();
        waitUntil([] { return false; }, 20ms);
    }

    static std::optional<std::string> readWithXclip(const std::string& target)
    {
        std::optional<platform::x11test::ProcessResult> result
            = runProgram("xclip", { "-selection", "clipboard", "-o", "-t", target });
        if (!result || result->exitCode != 0) {
            return std::nullopt;
        }
        return result->output;
    }

    struct Ticket {
        std::int32_t processID = 0;
        std::string bundleIdentifier;
        std::vector<std::string> hashes;
        bool operator==(const Ticket&) const = default;
    };

    testing::TemporaryDirectory folder;
    AssetStore assets = AssetStore::create(folder / "Base").value();
    base::Settings settings;
    std::optional<platform::X11Pasteboard> pasteboard;
    std::optional<platform::X11Workspace> workspace;
    platform::QtMainThread mainThread;
    base::SerialQueue queue { "com.quillarbor.origin-link.fingerprint", base::LogCategory::OriginLink };
    platform::x11test::TestWindows windows;
    const Uuid registrationID = Uuid::random();
    std::vector<ClipboardEntry> history;
    std::vector<AgentRegistration> registered;
    std::vector<Ticket> tickets;
    std::vector<PasteboardWriteResult> acknowledged;
    std::optional<TargetAwareOriginTagger> tagger;
};

TEST_F(TargetAwareOriginTaggerEndToEndTest, TagsACopiedHistoryImageWhenTheAgentApplicationComesToTheFront)
{
    const std::string png
        = testing::encodeImage(testing::patternPixels(24, 16, 4), testing::TestImageFormat::png);
    std::optional<platform::x11test::ProcessResult> copied
        = runProgram("xclip", { "-selection", "clipboard", "-i", "-t", "image/png" }, png);
    ASSERT_TRUE(copied && copied->exitCode == 0) << "xclip did not copy";
    ASSERT_TRUE(waitUntil([&] { return pasteboard->itemCount() == 1u; }));

    // The history recorded the copy, as the watcher does.
    std::optional<PasteboardPayload> payload
        = readPasteboard(*pasteboard, *workspace, std::nullopt, std::chrono::system_clock::now());
    ASSERT_TRUE(payload);
    auto entry = payload->makeEntry(assets);
    ASSERT_TRUE(entry && *entry);
    history.push_back(**entry);

    xcb_window_t agent = windows.create({ "codex", "com.openai.codex" }, 7101);
    windows.setActiveWindow(agent);
    ASSERT_TRUE(waitUntil([&] { return !acknowledged.empty(); }, 10s)) << "nothing was published";
    EXPECT_EQ(acknowledged[0].expectedFingerprint, history[0].fingerprint);
    EXPECT_TRUE(pasteboard->ownsClipboard());

    std::optional<std::string> targets = readWithXclip("TARGETS");
    ASSERT_TRUE(targets);
    EXPECT_NE(targets->find("image/png"), std::string::npos) << *targets;
    EXPECT_NE(targets->find("application/x-com.quillarbor.asset-id"), std::string::npos) << *targets;
    EXPECT_EQ(readWithXclip("application/x-com.quillarbor.asset-id"), base::sha256HexString(png));
    EXPECT_TRUE(tickets.empty()) << "nobody asked for the image yet";

    // The agent application pastes: the image arrives bit for bit and the request is recorded.
    EXPECT_EQ(readWithXclip("image/png"), png);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].id, registrationID);
    EXPECT_EQ(
        tickets, (std::vector<Ticket> { { 7101, "com.openai.codex", { base::sha256HexString(png) } } }));
}

} // namespace
} // namespace quillarbor
