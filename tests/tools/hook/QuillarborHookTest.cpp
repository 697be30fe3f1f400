// quillarbor-hook against a stand-in application on a real Unix socket: the submit events
// of each client, run in this process through real file descriptors, and the real program
// in a child process for what only a process shows (exit status, the two output streams).

#include "tools/hook/QuillarborHook.h"

#include "tools/core/HelperIO.h"
#include "tools/core/PromptHookObservation.h"

#include "base/Text.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"
#include "tests/tools/mcp/ChildSession.h"
#include "tests/tools/mcp/RegisteredAgent.h"
#include "tests/tools/mcp/StandInBroker.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using base::Json;
using testing::ChildSession;
using testing::RegisteredAgent;
using testing::StandInBroker;
using testing::StoredOriginal;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const fs::path hookProgram = QUILLARBOR_HOOK_PROGRAM;
const fs::path fixtures = QUILLARBOR_HOOK_TEST_DATA;

std::string contextOf(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) {
        joined += (joined.empty() ? "" : "\n") + line;
    }
    return "[Quillarbor Origin Link]\n\nThe image attachments in this prompt map exactly to these "
           "full-quality "
           "local source assets:\n\n"
        + joined
        + "\n\nUse these workspace files instead of chat preview images. They were copied without resize or "
          "recompression.";
}

std::string contextLine(const std::vector<std::string>& lines)
{
    return *HelperIO::formatLine(QuillarborHook::contextAnswer(contextOf(lines)));
}

const std::string continueLine = "{\"continue\":true}\n";

struct HookRun {
    std::string output;
    std::string errors;
    // The outcome the run left in the observation file; empty when it wrote none.
    std::string outcome;
    std::int64_t attachmentCount = -1;
    std::int64_t referenceCount = -1;
};

// One registered agent, the stand-in application holding a 6 x 4 PNG original, and a
// workspace. Every run goes through real file descriptors.
class PromptHook : public ::testing::Test {
public:
    void SetUp() override
    {
        pixels = testing::patternPixels(6, 4, 4);
        testing::writeFile(image, testing::encodeImage(pixels, testing::TestImageFormat::png));
        fs::create_directories(workspace);
    }

    void registerAgent(const std::string& agentID)
    {
        broker.reset();
        agent = std::make_unique<RegisteredAgent>(agentID);
        workspace = agent->base() / "workspace";
        fs::create_directories(workspace);
        broker = std::make_unique<StandInBroker>(agent->socketPath(), agent->identity());
        auto identity = HelperIO::attachmentIdentity(image);
        ASSERT_TRUE(identity.has_value());
        assetID = identity->sha256;
        broker->addOriginal({ assetID, "8E0D6B0C-6F0B-4C39-9C53-2D6C1E0F4A11", "public.png", 6, 4,
            identity->pixelHash, "png", true, testing::readFile(image) });
    }

    std::string relativePath() const
    {
        return ".quillarbor/assets/clip-6x4-" + assetID.substr(0, 12) + ".png";
    }

    std::string fixture(const std::string& name) const
    {
        std::string text = testing::readFile(fixtures / name);
        text = testing::substitute(text, "${WORKSPACE}", workspace.string());
        text = testing::substitute(text, "${IMAGE}", image.string());
        return testing::substitute(text, "${HASH_UPPER}", base::asciiUppercase(assetID));
    }

    HookRun run(const std::string& input, std::optional<std::vector<std::string>> arguments = std::nullopt,
        HookTimeLimits limits = {}, Clock::time_point start = Clock::now())
    {
        testing::writeFile(folder / "input", input);
        int in = ::open((folder / "input").c_str(), O_RDONLY);
        int out = ::open((folder / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open((folder / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        fs::path observation = PromptHookObservation::url(agent->paths(), agent->agent());
        fs::remove(observation);
        HookSettings settings { agent->environment(), {}, start, limits };
        QuillarborHook::run(
            ArgumentReader(arguments.value_or(agent->arguments())), settings, { in, out, err });
        ::close(in);
        ::close(out);
        ::close(err);
        HookRun result;
        result.output = testing::readFile(folder / "output");
        result.errors = testing::readFile(folder / "errors");
        if (auto recorded = PromptHookObservation::read(observation)) {
            EXPECT_EQ(recorded->clientID, RegisteredAgent::clientID);
            result.outcome = recorded->outcome;
            result.attachmentCount = recorded->attachmentCount;
            result.referenceCount = recorded->referenceCount;
        }
        return result;
    }

    Json lastRequest() const
    {
        std::vector<Json> requests = broker->requests();
        return requests.empty() ? Json() : requests.back();
    }

    testing::TemporaryDirectory folder;
    fs::path image = folder / "mockup.png";
    testing::TestPixels pixels;
    std::unique_ptr<RegisteredAgent> agent;
    std::unique_ptr<StandInBroker> broker;
    fs::path workspace = folder / "workspace";
    std::string assetID;
};

TEST_F(PromptHook, AnswersEachClientsSubmitEvent)
{
    struct Case {
        const char* client;
        const char* fixture;
        Json attachments; // as sent to the application
        Json session; // sessionID and turnID sent
        std::int64_t attachmentCount;
        std::int64_t referenceCount;
    };
    const std::vector<Case> cases {
        { "claude-code", "claude-code-submit.json", Json(),
            { { "sessionID", "8c1f9d2e-4b6a-4f0e-9a3d-2e7b5c1d0f48" } }, 0, 1 },
        { "codex", "codex-submit.json", Json(),
            { { "sessionID", "0199a3c4-5d6e-7f80-9a1b-2c3d4e5f6a7b" }, { "turnID", "turn-3" } }, 1, 0 },
        { "cursor", "cursor-submit.json", Json(),
            { { "sessionID", "c0a8012e-7d4f-4b2a-8e61-5f3c9b7d2a10" }, { "turnID", "g-4417" } }, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        registerAgent(c.client);
        HookRun result = run(fixture(c.fixture));
        bool isCursor = std::string(c.client) == "cursor";
        std::string line = "- " + relativePath() + " (6 x 4, public.png, bit-exact)";
        EXPECT_EQ(result.output, isCursor ? continueLine : contextLine({ line }));
        EXPECT_EQ(result.errors, "");
        EXPECT_EQ(result.outcome, "matched");
        EXPECT_EQ(result.attachmentCount, c.attachmentCount);
        EXPECT_EQ(result.referenceCount, c.referenceCount);
        EXPECT_TRUE(fs::exists(workspace / relativePath()));

        Json request = lastRequest();
        EXPECT_EQ(request["operation"], "resolve");
        EXPECT_EQ(request["workspaceRoot"], workspace.string());
        EXPECT_EQ(request.value("sessionID", Json()), c.session.value("sessionID", Json()));
        EXPECT_EQ(request.value("turnID", Json()), c.session.value("turnID", Json()));
        // A reference names the original; a file is identified by its bytes and pixels.
        Json expected = c.referenceCount > 0 ? Json::array({ { { "assetID", assetID } } })
                                             : Json::array({ HelperIO::attachmentIdentity(image)->toJson() });
        EXPECT_EQ(request["attachments"], expected);
    }
}

TEST_F(PromptHook, IdentifiesAttachmentsEveryWayAClientNamesThem)
{
    registerAgent("codex");
    // The same pixels in another lossless format: other bytes, the same pixel hash.
    fs::path tiff = folder / "same-pixels.tiff";
    testing::writeFile(tiff, testing::encodeImage(pixels, testing::TestImageFormat::tiff));
    auto tiffIdentity = HelperIO::attachmentIdentity(tiff);
    ASSERT_TRUE(tiffIdentity.has_value() && tiffIdentity->pixelHash.has_value());
    auto pngIdentity = HelperIO::attachmentIdentity(image);
    struct Case {
        const char* name;
        Json attachments;
    };
    const std::vector<Case> cases {
        { "by path", Json::array({ image.string() }) },
        { "by file object", Json::array({ Json { { "file_path", image.string() } } }) },
        { "by asset id", Json::array({ Json { { "asset_id", base::asciiUppercase(assetID) } } }) },
        { "by SHA-256", Json::array({ Json { { "sha256", assetID } } }) },
        { "by pixel hash of another file", Json::array({ tiff.string() }) },
        { "by pixel hash given",
            Json::array({ Json { { "sha256", std::string(64, '0') },
                { "pixel_hash", *pngIdentity->pixelHash }, { "pixel_width", 6 }, { "pixel_height", 4 } } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HookRun result = run(Json { { "cwd", workspace.string() }, { "attachments", c.attachments } }.dump());
        EXPECT_EQ(result.outcome, "matched");
        EXPECT_EQ(result.output, contextLine({ "- " + relativePath() + " (6 x 4, public.png, bit-exact)" }));
        EXPECT_EQ(result.errors, "");
    }
}

TEST_F(PromptHook, FollowsTheEventAndTheReply)
{
    const std::string reference = "quillarbor://image/";
    struct Case {
        const char* name;
        const char* agent;
        std::function<Json(PromptHook&)> event;
        // The application's reply in place of the stand-in's own; nothing keeps its own.
        std::function<std::optional<Json>(PromptHook&)> reply;
        std::function<std::string(PromptHook&)> output;
        std::string errors;
        std::string outcome;
        // Fields the request must carry; null when nothing may be sent.
        std::function<Json(PromptHook&)> sent;
    };
    auto none = [](PromptHook&) { return std::optional<Json>(); };
    auto nothing = [](PromptHook&) { return std::string(); };
    auto noRequest = [](PromptHook&) { return Json(); };
    auto matchedReply = [](Json images) {
        return [images](PromptHook&) -> std::optional<Json> {
            return Json { { "ok", true }, { "matched", true }, { "confidence", 1 }, { "images", images } };
        };
    };
    const Json image = { { "relativePath", ".quillarbor/assets/a.png" }, { "uti", "public.png" },
        { "width", 6 }, { "height", 4 }, { "bitExact", true } };
    auto withChange = [](Json record, Json change) {
        record.update(change);
        return record;
    };
    const std::vector<Case> cases {
        { "a reference wins over the attachments", "codex",
            [&](PromptHook& t) {
                return Json { { "prompt", "see " + reference + t.assetID + "." },
                    { "cwd", t.workspace.string() },
                    { "attachments", Json::array({ t.image.string(), t.image.string() }) } };
            },
            none,
            [](PromptHook& t) {
                return contextLine({ "- " + t.relativePath() + " (6 x 4, public.png, bit-exact)" });
            },
            "", "matched",
            [](PromptHook& t) {
                return Json { { "attachments", Json::array({ { { "assetID", t.assetID } } }) } };
            } },
        { "no identity, codex", "codex",
            [](PromptHook& t) {
                return Json { { "prompt", "hello" }, { "cwd", t.workspace.string() },
                    { "attachments", Json::array({ "/nonexistent.png", 5 }) } };
            },
            none, nothing, "", "no-image-identities", noRequest },
        { "no identity, cursor", "cursor",
            [](PromptHook&) {
                return Json { { "prompt", "hello" }, { "attachments", Json { { "a", 1 } } } };
            },
            none, [](PromptHook&) { return continueLine; }, "", "no-image-identities", noRequest },
        { "no workspace root, even for cursor", "cursor",
            [](PromptHook& t) {
                return Json { { "attachments", Json::array({ t.image.string() }) },
                    { "workspace_roots", Json::array() } };
            },
            none, nothing, "", "workspace-unavailable", noRequest },
        { "an empty cwd is a root; session and turn fall back", "codex",
            [](PromptHook& t) {
                return Json { { "cwd", "" }, { "workspace_roots", Json::array({ t.workspace.string() }) },
                    { "session_id", 12 }, { "conversation_id", "conv" }, { "generation_id", "gen" },
                    { "attachments", Json::array({ { { "asset_id", t.assetID } } }) } };
            },
            matchedReply(Json::array({ image })),
            [](PromptHook&) {
                return contextLine({ "- .quillarbor/assets/a.png (6 x 4, public.png, bit-exact)" });
            },
            "", "matched",
            [](PromptHook&) {
                return Json { { "workspaceRoot", "" }, { "sessionID", "conv" }, { "turnID", "gen" } };
            } },
        { "session id wins over conversation id", "codex",
            [](PromptHook& t) {
                return Json { { "cwd", t.workspace.string() }, { "session_id", "s" },
                    { "conversation_id", "c" },
                    { "attachments", Json::array({ { { "asset_id", t.assetID } } }) } };
            },
            none,
            [](PromptHook& t) {
                return contextLine({ "- " + t.relativePath() + " (6 x 4, public.png, bit-exact)" });
            },
            "", "matched",
            [](PromptHook&) {
                return Json { { "sessionID", "s" } };
            } },
        { "fewer images than identities", "cursor",
            [](PromptHook& t) {
                Json asset = { { "asset_id", t.assetID } };
                return Json { { "cwd", t.workspace.string() },
                    { "attachments", Json::array({ asset, asset, asset }) } };
            },
            matchedReply(Json::array({ image, image })), [](PromptHook&) { return continueLine; }, "",
            "no-exact-match",
            [](PromptHook&) {
                return Json { { "operation", "resolve" } };
            } },
        { "no match", "codex",
            [](PromptHook& t) {
                return Json { { "cwd", t.workspace.string() },
                    { "attachments", Json::array({ { { "sha256", std::string(64, '9') } } }) } };
            },
            none, nothing, "", "no-exact-match",
            [](PromptHook&) {
                return Json { { "operation", "resolve" } };
            } },
        { "unknown size, and no bit-exact claim the application did not make", "claude-code",
            [](PromptHook& t) {
                return Json { { "cwd", t.workspace.string() },
                    { "attachments",
                        Json::array({ { { "asset_id", t.assetID } }, { { "asset_id", t.assetID } } }) } };
            },
            matchedReply(Json::array({ withChange(image, { { "width", nullptr } }),
                withChange(image, { { "bitExact", false }, { "uti", "public.heic" } }) })),
            [](PromptHook&) {
                return contextLine({ "- .quillarbor/assets/a.png (Unknown dimensions, public.png, bit-exact)",
                    "- .quillarbor/assets/a.png (6 x 4, public.heic)" });
            },
            "", "matched",
            [](PromptHook&) {
                return Json { { "operation", "resolve" } };
            } },
        { "an image without its path", "codex",
            [](PromptHook& t) {
                return Json { { "cwd", t.workspace.string() },
                    { "attachments", Json::array({ { { "asset_id", t.assetID } } }) } };
            },
            matchedReply(Json::array({ withChange(image, { { "relativePath", 3 } }) })), nothing, "",
            "matched",
            [](PromptHook&) {
                return Json { { "operation", "resolve" } };
            } },
        { "refused by the application", "cursor",
            [](PromptHook& t) {
                return Json { { "cwd", t.workspace.string() },
                    { "attachments", Json::array({ { { "asset_id", t.assetID } } }) } };
            },
            [](PromptHook&) -> std::optional<Json> {
                return Json { { "ok", false }, { "matched", false },
                    { "error", "Current-prompt image access is disabled in Quillarbor." } };
            },
            nothing, "Quillarbor: Current-prompt image access is disabled in Quillarbor.\n", "resolving",
            [](PromptHook&) {
                return Json { { "operation", "resolve" } };
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registerAgent(c.agent);
        PromptHook& self = *this;
        auto reply = c.reply;
        broker->setOverride([&self, reply](const Json& request) -> std::optional<std::string> {
            std::optional<Json> answer = reply(self);
            if (!answer) {
                return std::nullopt;
            }
            (*answer)["version"] = 1;
            (*answer)["requestID"] = request["requestID"];
            return answer->dump() + "\n";
        });
        if (!c.reply(self)) {
            broker->setOverride({});
        }
        HookRun result = run(c.event(self).dump());
        EXPECT_EQ(result.output, c.output(self));
        EXPECT_EQ(result.errors, c.errors);
        EXPECT_EQ(result.outcome, c.outcome);
        Json sent = c.sent(self);
        if (sent.is_null()) {
            EXPECT_TRUE(broker->requests().empty());
            continue;
        }
        ASSERT_EQ(broker->requests().size(), 1U);
        for (const auto& [key, value] : sent.items()) {
            EXPECT_EQ(lastRequest()[key], value) << key;
        }
    }
}

TEST_F(PromptHook, EndsQuietlyOnInputItCannotUse)
{
    registerAgent("cursor");
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> arguments;
        std::string errors;
    };
    std::vector<std::string> valid = agent->arguments();
    const std::vector<Case> cases {
        { "empty input", "", valid, "" },
        { "not an object", "[1, 2]", valid, "" },
        { "a number", "42", valid, "" },
        { "not JSON", "{\"prompt\": ", valid, "Quillarbor: " },
        { "no client id", "{}", { "--agent", "cursor", "--credential-file", valid.back() },
            "Quillarbor: Invalid arguments: Agent identity is required.\n" },
        { "agent option without value", "{}",
            { "--client-id", "client-1", "--credential-file", valid.back(), "--agent" },
            "Quillarbor: Invalid arguments: Agent identity is required.\n" },
        { "another client", "{}",
            { "--agent", "cursor", "--client-id", "client-9", "--credential-file", valid.back() },
            "Quillarbor: Invalid pairing request: Client identity does not match the managed "
            "registration.\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HookRun result = run(c.input, c.arguments);
        EXPECT_EQ(result.output, "");
        if (c.errors == "Quillarbor: ") {
            // The parser's own words follow the prefix, on one line.
            EXPECT_TRUE(result.errors.starts_with(c.errors)) << result.errors;
            EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1);
        } else {
            EXPECT_EQ(result.errors, c.errors);
        }
        EXPECT_EQ(result.outcome, "") << "no observation";
        EXPECT_TRUE(broker->requests().empty());
    }
}

TEST_F(PromptHook, StaysWithinTheClientsTimeLimit)
{
    registerAgent("codex");
    // An application that takes the request and never answers.
    broker->setSilent(10s);
    std::string event = Json {
        { "cwd", workspace.string() }, { "attachments", Json::array({ { { "asset_id", assetID } } }) }
    }.dump();
    Clock::time_point started = Clock::now();
    HookRun silent = run(event, std::nullopt, { 1'000ms, 300ms });
    EXPECT_LT(Clock::now() - started, 2s);
    EXPECT_EQ(silent.output, "");
    EXPECT_EQ(silent.errors, "Quillarbor: Origin Link did not respond.\n");
    EXPECT_EQ(silent.outcome, "resolving");

    // A client that never closes the hook's input.
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    int errors = ::open((folder / "stalled").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    started = Clock::now();
    QuillarborHook::run(ArgumentReader(agent->arguments()),
        { agent->environment(), {}, started, { 1'000ms, 300ms } }, { input[0], errors, errors });
    EXPECT_LT(Clock::now() - started, 2s);
    ::close(input[0]);
    ::close(input[1]);
    ::close(errors);
    EXPECT_EQ(
        testing::readFile(folder / "stalled"), "Quillarbor: The prompt event did not arrive in time.\n");

    // Time used up before the files could be identified: nothing is sent.
    broker->setSilent(0ms);
    std::size_t sent = broker->requests().size();
    HookRun late = run(
        Json { { "cwd", workspace.string() }, { "attachments", Json::array({ image.string() }) } }.dump(),
        std::nullopt, { 1'000ms, 60s }, Clock::now() - 10s);
    EXPECT_EQ(late.output, "");
    EXPECT_EQ(late.errors, "Quillarbor: The prompt's images could not be identified in time.\n");
    EXPECT_EQ(broker->requests().size(), sent);
}

// The real program: exit status 0 whatever happens, the answer alone on standard output.
TEST_F(PromptHook, TheProgramAnswersOnItsOwnStreams)
{
    registerAgent("claude-code");
    ChildSession::Ended matched = ChildSession::run(
        hookProgram, agent->arguments(), agent->childEnvironment(), fixture("claude-code-submit.json"));
    EXPECT_EQ(matched.exitStatus, 0);
    EXPECT_EQ(matched.output, contextLine({ "- " + relativePath() + " (6 x 4, public.png, bit-exact)" }));
    EXPECT_EQ(matched.errors, "");

    // The health probe: empty input, a valid credential.
    ChildSession::Ended probe
        = ChildSession::run(hookProgram, agent->arguments(), agent->childEnvironment(), "");
    EXPECT_EQ(probe.exitStatus, 0);
    EXPECT_EQ(probe.output + probe.errors, "");

    broker.reset();
    ChildSession::Ended notRunning = ChildSession::run(
        hookProgram, agent->arguments(), agent->childEnvironment(), fixture("claude-code-submit.json"));
    EXPECT_EQ(notRunning.exitStatus, 0);
    EXPECT_EQ(notRunning.output, "");
    EXPECT_EQ(notRunning.errors, "Quillarbor: Quillarbor is not running or Origin Link is unavailable.\n");
    auto observation = PromptHookObservation::read(PromptHookObservation::url(agent->paths(), "claude-code"));
    ASSERT_TRUE(observation.has_value());
    EXPECT_EQ(observation->outcome, "resolving");

    ChildSession::Ended noArguments = ChildSession::run(hookProgram, {}, agent->childEnvironment(), "{}");
    EXPECT_EQ(noArguments.exitStatus, 0);
    EXPECT_EQ(noArguments.output, "");
    EXPECT_EQ(noArguments.errors, "Quillarbor: Invalid arguments: Agent identity is required.\n");
}

// What the program says to the person follows the language the settings choose; what it adds
// to the prompt is for the agent and stays the same.
TEST_F(PromptHook, ItsMessagesFollowTheChosenLanguageAndItsAnswerDoesNot)
{
    registerAgent("claude-code");
    ChildSession::Ended english = ChildSession::run(
        hookProgram, agent->arguments(), agent->childEnvironment(), fixture("claude-code-submit.json"));
    testing::writeFile(agent->settingsFile(), "{\"appLanguage\": \"de\"}");
    ChildSession::Ended german = ChildSession::run(
        hookProgram, agent->arguments(), agent->childEnvironment(), fixture("claude-code-submit.json"));
    EXPECT_EQ(german.exitStatus, 0);
    EXPECT_EQ(german.errors, "");
    EXPECT_EQ(german.output, english.output);
    EXPECT_EQ(german.output, contextLine({ "- " + relativePath() + " (6 x 4, public.png, bit-exact)" }));

    ChildSession::Ended noArguments = ChildSession::run(hookProgram, {}, agent->childEnvironment(), "{}");
    EXPECT_EQ(noArguments.exitStatus, 0);
    EXPECT_EQ(noArguments.output, "");
    EXPECT_EQ(
        noArguments.errors, "Quillarbor: Ungültige Argumente: Die Identität des Agenten ist erforderlich.\n");
    broker.reset();
    ChildSession::Ended notRunning = ChildSession::run(
        hookProgram, agent->arguments(), agent->childEnvironment(), fixture("claude-code-submit.json"));
    EXPECT_EQ(notRunning.exitStatus, 0);
    EXPECT_EQ(
        notRunning.errors, "Quillarbor: Quillarbor läuft nicht oder Origin Link ist nicht verfügbar.\n");
}

} // namespace
} // namespace quillarbor::tools
