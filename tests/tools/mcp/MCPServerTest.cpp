// quillarbor-mcp as its clients see it: the real program in a child process, speaking over
// pipes, against a stand-in application on a real Unix socket.

#include "tests/tools/mcp/ChildSession.h"
#include "tests/tools/mcp/RegisteredAgent.h"
#include "tests/tools/mcp/StandInBroker.h"

#include "tools/core/MCPClientSession.h"
#include "tools/mcp/MCPToolCalls.h"
#include "tools/mcp/QuillarborMCP.h"

#include <gtest/gtest.h>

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

const fs::path serverProgram = QUILLARBOR_MCP_PROGRAM;
const fs::path transcripts = QUILLARBOR_MCP_TEST_DATA;

// A transcript file: "> " lines are sent as they stand ("> " alone sends an empty line),
// "< " lines are the answers expected in order, "#" lines and empty lines are notes.
struct Transcript {
    std::string input;
    std::vector<std::string> expected;

    static Transcript load(const fs::path& file, const std::string& workspace)
    {
        std::ifstream stream(file);
        EXPECT_TRUE(stream.is_open()) << file;
        Transcript transcript;
        std::string line;
        while (std::getline(stream, line)) {
            line = testing::substitute(line, "${WORKSPACE}", workspace);
            if (line == ">" || line.starts_with("> ")) {
                transcript.input += line.substr(std::min<std::size_t>(2, line.size())) + "\n";
            } else if (line.starts_with("< ")) {
                transcript.expected.push_back(line.substr(2));
            }
        }
        return transcript;
    }
};

std::vector<std::string> linesOf(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The application of the transcripts: two originals and two history entries.
void stockBroker(StandInBroker& broker)
{
    broker.addOriginal({ std::string(64, 'a'), "8E0D6B0C-6F0B-4C39-9C53-2D6C1E0F4A11", "public.png", 1200,
        800, std::string(64, 'd'), "png", true, "original A" });
    broker.addOriginal({ std::string(64, 'b'), "1C2B3A49-5867-4A6B-8C9D-0E1F2A3B4C5D", "public.jpeg", 640,
        480, std::nullopt, "jpg", false, "original B, longer" });
    broker.addHistoryEntry(
        { { "entryID", "5B1F3C0E-2D4A-4E8B-9F61-0A7C3D2E1B40" }, { "createdAt", 1765650000.25 },
            { "kind", "image" }, { "preview", "Screenshot of the build log" }, { "detail", "1200 × 800 PNG" },
            { "filePaths", Json::array() }, { "sourceApplication", "Terminal" } });
    broker.addHistoryEntry({ { "entryID", "9A8B7C6D-5E4F-4A3B-8C2D-1E0F9A8B7C6D" },
        { "createdAt", 1765650100 }, { "kind", "text" }, { "preview", "build failed: 3 errors" },
        { "detail", "22 characters" }, { "filePaths", Json::array({ "/home/user/build.log", 7 }) },
        { "text", "build failed: 3 errors" } });
}

// Every answer line is one compact JSON object; a tool's text is its payload written with
// sorted keys, the same payload as its structured content.
void expectWellFormed(const std::string& line)
{
    auto parsed = base::parseJson(line);
    ASSERT_TRUE(parsed.has_value()) << line;
    ASSERT_TRUE(parsed->is_object()) << line;
    EXPECT_EQ((*parsed)["jsonrpc"], "2.0");
    const Json* result = parsed->contains("result") ? &(*parsed)["result"] : nullptr;
    if (result != nullptr && result->contains("content")) {
        const Json& content = (*result)["content"];
        ASSERT_EQ(content.size(), 1U) << line;
        EXPECT_EQ(content[0]["type"], "text");
        std::string text = content[0]["text"];
        auto payload = base::parseJson(text);
        ASSERT_TRUE(payload.has_value()) << text;
        if (result->contains("structuredContent")) {
            EXPECT_EQ(*payload, (*result)["structuredContent"]);
            EXPECT_EQ(text, payload->dump()) << "not compact with sorted keys";
            EXPECT_FALSE(result->contains("isError"));
        } else {
            EXPECT_EQ((*result)["isError"], true);
            EXPECT_EQ((*payload)["matched"], false);
        }
    }
}

void expectTranscript(const std::string& name, RegisteredAgent& agent, StandInBroker& broker)
{
    fs::path workspace = agent.base() / "workspace";
    fs::create_directories(workspace);
    Transcript transcript = Transcript::load(transcripts / name, workspace.string());
    std::vector<std::string> arguments { "serve" };
    for (const std::string& argument : agent.arguments()) {
        arguments.push_back(argument);
    }
    ChildSession::Ended ended
        = ChildSession::run(serverProgram, arguments, agent.childEnvironment(), transcript.input);

    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.errors, "");
    std::vector<std::string> actual = linesOf(ended.output);
    for (std::size_t i = 0; i < std::max(actual.size(), transcript.expected.size()); ++i) {
        SCOPED_TRACE("answer " + std::to_string(i + 1));
        if (i >= actual.size()) {
            ADD_FAILURE() << "missing: " << transcript.expected[i];
            continue;
        }
        expectWellFormed(actual[i]);
        if (i >= transcript.expected.size()) {
            ADD_FAILURE() << "unexpected: " << actual[i];
            continue;
        }
        auto expected = base::parseJson(transcript.expected[i]);
        ASSERT_TRUE(expected.has_value()) << transcript.expected[i];
        EXPECT_EQ(base::parseJson(actual[i]).value_or(Json()), *expected) << "actual: " << actual[i];
    }
    (void)broker;
}

TEST(MCPServerTranscript, CodexSession)
{
    RegisteredAgent agent("codex");
    StandInBroker broker(agent.socketPath(), agent.identity());
    stockBroker(broker);
    broker.setAccess({ true, true, true });
    expectTranscript("codex-session.transcript", agent, broker);

    // Only the calls that passed their argument checks reached the application, each with
    // the identity and the fields in the application's spelling.
    std::vector<std::string> operations;
    for (const Json& request : broker.requests()) {
        operations.push_back(request["operation"]);
        EXPECT_EQ(request["agent"], "codex");
        EXPECT_EQ(request["clientID"], RegisteredAgent::clientID);
        EXPECT_EQ(request["credential"], RegisteredAgent::token);
    }
    EXPECT_EQ(operations,
        (std::vector<std::string> { "resolve", "resolve", "materialize", "metadata", "status",
            "search_history", "get_history_item", "get_history_item", "status" }));
    std::vector<Json> requests = broker.requests();
    ASSERT_EQ(requests.size(), 9U);
    EXPECT_EQ(requests[0]["attachments"],
        Json::parse(R"([{"assetID":")" + std::string(64, 'a') + R"("},{"assetID":")" + std::string(64, 'b')
            + R"("}])"));
    EXPECT_EQ(requests[1]["attachments"][1],
        (Json { { "sha256", std::string(64, 'b') }, { "pixelHash", std::string(64, 'c') },
            { "pixelWidth", 640 }, { "pixelHeight", 480 } }));
    EXPECT_EQ(requests[1]["sessionID"], "session-1");
    EXPECT_EQ(requests[1]["turnID"], "turn-1");
    EXPECT_EQ(requests[2]["assetID"], std::string(64, 'a'));
    EXPECT_EQ(requests[5]["limit"], 100);

    // The last initialize recorded this process as the agent's running session.
    auto session = MCPClientSession::read(MCPClientSession::url(agent.paths(), "codex"));
    ASSERT_TRUE(session.has_value()) << session.error().description();
    EXPECT_EQ(session->clientName, "MCP client");
    EXPECT_EQ(session->clientID, RegisteredAgent::clientID);
}

TEST(MCPServerTranscript, CursorSession)
{
    RegisteredAgent agent("cursor");
    StandInBroker broker(agent.socketPath(), agent.identity());
    stockBroker(broker);
    expectTranscript("cursor-session.transcript", agent, broker);
}

std::vector<std::string> serveArguments(const RegisteredAgent& agent)
{
    std::vector<std::string> arguments { "serve" };
    for (const std::string& argument : agent.arguments()) {
        arguments.push_back(argument);
    }
    return arguments;
}

// A client that waits for each answer before it sends the next request, with its input
// still open: the server must answer every line as it comes, whatever ends it.
TEST(MCPServerSession, AnswersEachLineBeforeTheNextArrives)
{
    RegisteredAgent agent("claude-code");
    ChildSession session(serverProgram, serveArguments(agent), agent.childEnvironment());
    const std::vector<std::pair<std::string, int>> exchanges {
        { R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"clientInfo":{"name":"Claude Code"}}})"
          "\n",
            1 },
        { R"({"jsonrpc":"2.0","id":2,"method":"ping"})"
          "\r\n",
            2 },
        { R"({"jsonrpc":"2.0","id":3,"method":"tools/list"})"
          "\n",
            3 },
    };
    for (const auto& [line, id] : exchanges) {
        session.write(line);
        std::optional<std::string> answer = session.readLine(10s);
        ASSERT_TRUE(answer.has_value()) << "no answer to " << line;
        EXPECT_EQ(base::parseJson(*answer).value_or(Json())["id"], id);
    }
    // The last line counts even when the input ends without a line feed.
    session.write(R"({"jsonrpc":"2.0","id":4,"method":"ping"})");
    ChildSession::Ended ended = session.finish();
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.output,
        R"({"id":4,"jsonrpc":"2.0","result":{}})"
        "\n");
    EXPECT_EQ(ended.errors, "");

    auto recorded = MCPClientSession::read(MCPClientSession::url(agent.paths(), "claude-code"));
    ASSERT_TRUE(recorded.has_value()) << recorded.error().description();
    EXPECT_EQ(recorded->clientName, "Claude Code");
}

// A client (or anything writing to the server's input) that sends one huge line costs the
// server a bounded buffer: the line is passed over as it is read and the next one answered.
TEST(MCPServerSession, SkipsALineOverTheLimitAsItIsReadAndAnswersTheNext)
{
    RegisteredAgent agent("codex");
    const std::size_t limit = QuillarborMCP::maximumLineBytes;
    const std::string ping = R"({"jsonrpc":"2.0","id":7,"method":"ping"})";
    const std::string answer = R"({"id":7,"jsonrpc":"2.0","result":{}})"
                               "\n";
    const std::string skipped = "A line longer than 16 MiB was skipped.\n";
    struct Case {
        const char* name;
        std::string input;
        std::string output;
        std::string errors;
    };
    const std::vector<Case> cases {
        { "one byte over, then a request", std::string(limit + 1, 'x') + "\n" + ping + "\n", answer,
            skipped },
        { "at the limit: read, and malformed like any other", std::string(limit, 'x') + "\n" + ping + "\n",
            answer, "" },
        { "far over, ending the input", ping + "\n" + std::string(3 * limit, 'x'), answer, skipped },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildSession::Ended ended
            = ChildSession::run(serverProgram, serveArguments(agent), agent.childEnvironment(), c.input);
        EXPECT_EQ(ended.exitStatus, 0);
        EXPECT_EQ(ended.output, c.output);
        EXPECT_EQ(ended.errors, c.errors);
    }
}

TEST(MCPServerStartUp, RefusesToServeWithoutAProvenIdentity)
{
    RegisteredAgent agent("codex");
    const std::string credential = agent.credentialFile().string();
    const std::string expectedServe = "Invalid arguments: Expected serve with agent identity.\n";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string errors;
    };
    const std::vector<Case> cases {
        { "serve after the options",
            { "--agent", "codex", "serve", "--client-id", "client-1", "--credential-file", credential },
            expectedServe },
        { "no credential file option", { "serve", "--agent", "codex", "--client-id", "client-1" },
            expectedServe },
        { "option without its value",
            { "serve", "--agent", "codex", "--client-id", "client-1", "--credential-file" }, expectedServe },
        { "nothing at all", {}, expectedServe },
        { "another client identifier",
            { "serve", "--agent", "codex", "--client-id", "client-2", "--credential-file", credential },
            "Invalid pairing request: Client identity does not match the managed "
            "registration.\n" },
        { "an agent identifier that does not exist",
            { "serve", "--agent", "gemini", "--client-id", "client-1", "--credential-file", credential },
            "Invalid pairing request: Invalid agent identifier.\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildSession::Ended ended = ChildSession::run(serverProgram, c.arguments, agent.childEnvironment(),
            R"({"jsonrpc":"2.0","id":1,"method":"ping"})"
            "\n");
        EXPECT_EQ(ended.exitStatus, 1);
        EXPECT_EQ(ended.output, "");
        EXPECT_EQ(ended.errors, c.errors);
    }

    // A credential file that no longer matches the manifest's hash.
    testing::writeFile(agent.credentialFile(), "another token");
    ChildSession::Ended ended
        = ChildSession::run(serverProgram, serveArguments(agent), agent.childEnvironment(), "");
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_EQ(ended.output, "");
    EXPECT_EQ(ended.errors, "Invalid pairing request: Client credential is invalid.\n");
}

TEST(MCPServerStartUp, OptionsMayComeInAnyOrderAndInputMayEndAtOnce)
{
    RegisteredAgent agent("codex");
    ChildSession::Ended ended = ChildSession::run(serverProgram,
        { "serve", "--credential-file", agent.credentialFile().string(), "--client-id",
            RegisteredAgent::clientID, "--agent", "codex", "--extra" },
        agent.childEnvironment(), "");
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.output, "");
    EXPECT_EQ(ended.errors, "");
    EXPECT_FALSE(std::filesystem::exists(MCPClientSession::url(agent.paths(), "codex")));
}

// The tools against replies the application may give, called in this process over the
// real socket.
class MCPToolReplies : public ::testing::Test {
protected:
    MCPToolCalls tools() const { return MCPToolCalls(agent.identity(), agent.socketPath()); }

    RegisteredAgent agent { "codex" };
};

std::string errorText(const Json& result)
{
    EXPECT_EQ(result.value("isError", false), true) << result.dump();
    return base::parseJson(result["content"][0]["text"].get<std::string>())
        .value_or(Json())
        .value("error", "");
}

TEST_F(MCPToolReplies, ApplicationNotRunning)
{
    auto result = tools().callTool("get_integration_status", Json::object());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(errorText(*result), "Quillarbor is not running or Origin Link is unavailable.");
}

TEST_F(MCPToolReplies, ShapesWhatTheApplicationSends)
{
    StandInBroker broker(agent.socketPath(), agent.identity());
    const std::string hash(64, 'a');
    Json reply;
    broker.setOverride([&reply](const Json& request) -> std::optional<std::string> {
        Json answer = reply;
        answer["version"] = 1;
        answer["requestID"] = request["requestID"];
        return answer.dump() + "\n";
    });
    const Json resolveArguments
        = { { "attachments", Json::array({ { { "asset_id", hash } } }) }, { "workspace_root", "/w" } };
    struct Case {
        const char* name;
        const char* tool;
        Json arguments;
        Json reply;
        Json payload; // null: a failure with `error`
        std::string error;
    };
    const std::vector<Case> cases {
        { "resolve without a match", "resolve_current_prompt_images", resolveArguments,
            { { "ok", true }, { "matched", false }, { "confidence", 0 }, { "images", Json::array() } },
            { { "matched", false }, { "confidence", 0.0 }, { "images", Json::array() } }, "" },
        { "resolve reply without its list", "resolve_current_prompt_images", resolveArguments,
            { { "ok", true }, { "matched", "yes" } },
            { { "matched", false }, { "confidence", 0.0 }, { "images", Json::array() } }, "" },
        { "refused", "resolve_current_prompt_images", resolveArguments,
            { { "ok", false }, { "matched", false },
                { "error", "Workspace materialization is disabled in Quillarbor." } },
            Json(), "Workspace materialization is disabled in Quillarbor." },
        { "materialize without an image", "materialize_asset",
            { { "asset_id", hash }, { "workspace_root", "/w" } },
            { { "ok", true }, { "matched", true }, { "images", Json::array() } }, Json(),
            "The requested current-prompt asset is unavailable." },
        { "metadata whose images are no objects", "get_asset_metadata", { { "asset_id", hash } },
            { { "ok", true }, { "images", Json::array({ "x" }) } }, Json(),
            "The requested current-prompt asset is unavailable." },
        { "item without an entry", "get_clipboard_item", { { "entry_id", "E" } },
            { { "ok", true }, { "matched", true }, { "entries", Json::array() } }, Json(),
            "The requested clipboard item is unavailable." },
        { "status without a permission", "get_integration_status", Json::object(), { { "ok", true } },
            { { "paired", false }, { "agent", "codex" }, { "permission", "current-prompt-only" },
                { "current_prompt_access", false }, { "workspace_access", false },
                { "history_access", false }, { "transport", "stdio-to-local-broker" },
                { "local_only", true } },
            "" },
        { "search without entries", "search_clipboard_history", { { "query", "x" } }, { { "ok", true } },
            { { "matched", false }, { "items", Json::array() } }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.reply;
        auto result = tools().callTool(c.tool, c.arguments);
        ASSERT_TRUE(result.has_value());
        if (c.payload.is_null()) {
            EXPECT_EQ(errorText(*result), c.error);
        } else {
            EXPECT_EQ(result->value("structuredContent", Json()), c.payload);
        }
    }
}

TEST_F(MCPToolReplies, SendsArgumentsInTheApplicationsForm)
{
    StandInBroker broker(agent.socketPath(), agent.identity());
    broker.setAccess({ true, true, true });
    auto reference = [](int i) {
        std::string digits = std::to_string(i);
        return "quillarbor://image/" + std::string(64 - digits.size(), 'F') + digits;
    };
    Json fifty = Json::array();
    for (int i = 0; i < 50; ++i) {
        fifty.push_back(reference(i));
    }
    Json fiftyOne = fifty;
    fiftyOne.push_back(reference(50));
    struct Case {
        const char* name;
        const char* tool;
        Json arguments;
        Json sent; // the fields expected in the request; null: nothing sent
    };
    const std::vector<Case> cases {
        { "fifty references", "resolve_image_references",
            { { "references", fifty }, { "workspace_root", "/w" } },
            { { "operation", "resolve" }, { "workspaceRoot", "/w" } } },
        { "fifty-one references", "resolve_image_references",
            { { "references", fiftyOne }, { "workspace_root", "/w" } }, Json() },
        { "empty references", "resolve_image_references",
            { { "references", Json::array() }, { "workspace_root", "/w" } }, Json() },
        { "an attachment without identity", "resolve_current_prompt_images",
            { { "attachments",
                  Json::array({ { { "asset_id", std::string(64, 'a') } }, { { "file_path", 3 } } }) },
                { "workspace_root", "/w" } },
            Json() },
        { "no attachments", "resolve_current_prompt_images", { { "workspace_root", "/w" } }, Json() },
        { "limit 0", "search_clipboard_history", { { "query", " x " }, { "limit", 0 } },
            { { "query", " x " }, { "limit", 1 } } },
        { "no limit", "search_clipboard_history", { { "query", "x" } }, { { "limit", 20 } } },
        { "limit as text", "search_clipboard_history", { { "query", "x" }, { "limit", "5" } },
            { { "limit", 20 } } },
        { "entry id as given", "get_clipboard_item", { { "entry_id", "5b1f3c0e" } },
            { { "entryID", "5b1f3c0e" } } },
        { "asset id lowered", "get_asset_metadata", { { "asset_id", "ABC" } }, { { "assetID", "abc" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t before = broker.requests().size();
        ASSERT_TRUE(tools().callTool(c.tool, c.arguments).has_value());
        std::vector<Json> requests = broker.requests();
        if (c.sent.is_null()) {
            EXPECT_EQ(requests.size(), before);
            continue;
        }
        ASSERT_EQ(requests.size(), before + 1);
        for (const auto& [key, value] : c.sent.items()) {
            EXPECT_EQ(requests.back()[key], value) << key;
        }
    }
    EXPECT_EQ(broker.requests().front()["attachments"].size(), 50U);
    EXPECT_EQ(
        broker.requests().front()["attachments"][0], (Json { { "assetID", std::string(63, 'f') + "0" } }));
}

} // namespace
} // namespace quillarbor::tools
