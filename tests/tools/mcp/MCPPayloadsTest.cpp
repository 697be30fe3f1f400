#include "tools/mcp/MCPResultPayloads.h"
#include "tools/mcp/MCPToolCatalogue.h"
#include "tools/mcp/QuillarborMCP.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

using base::Json;

TEST(MCPResultPayloads, AssetRecordsKeepOnlyTheirPublicKeys)
{
    struct Case {
        const char* name;
        Json record;
        Json expected;
    };
    const Json defaults = { { "asset_id", "" }, { "entry_id", "" }, { "uti", "public.data" },
        { "byte_count", 0 }, { "bit_exact", false } };
    auto with = [&defaults](Json changes) {
        Json expected = defaults;
        expected.update(changes);
        return expected;
    };
    const std::vector<Case> cases {
        { "no keys at all", Json::object(), defaults },
        { "every key", Json::parse(R"({"assetID":"abc","entryID":"E","uti":"public.png","byteCount":12,
            "bitExact":true,"width":1200,"height":800,"pixelHash":"ph","workspacePath":"/w/a.png",
            "relativePath":"a.png","extra":"never copied"})"),
            Json::parse(
                R"({"asset_id":"abc","entry_id":"E","uti":"public.png","byte_count":12,"bit_exact":true,
            "width":1200,"height":800,"pixel_hash":"ph","workspace_path":"/w/a.png","relative_path":"a.png"})") },
        { "width without height", Json { { "width", 1200 } }, with({ { "width", 1200 } }) },
        { "null workspace path", Json { { "workspacePath", nullptr } }, defaults },
        { "snake_case input is not read", Json { { "asset_id", "x" }, { "byte_count", 5 } }, defaults },
        { "fractional and text sizes are left out", Json { { "width", 12.5 }, { "height", "800" } },
            defaults },
        { "whole floating-point sizes count", Json { { "width", 1200.0 }, { "byteCount", 7.0 } },
            with({ { "width", 1200 }, { "byte_count", 7 } }) },
        { "bit exactness only from a boolean", Json { { "bitExact", "true" } }, defaults },
        { "numbers in place of texts", Json { { "assetID", 5 }, { "uti", false } }, defaults },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MCPResultPayloads::publicAssetPayload(c.record), c.expected);
    }
}

TEST(MCPResultPayloads, HistoryRecordsKeepOnlyTheirPublicKeys)
{
    struct Case {
        const char* name;
        Json record;
        Json expected;
    };
    const Json defaults = { { "entry_id", "" }, { "created_at", 0.0 }, { "kind", "other" }, { "preview", "" },
        { "detail", "" } };
    auto with = [&defaults](Json changes) {
        Json expected = defaults;
        expected.update(changes);
        return expected;
    };
    const std::vector<Case> cases {
        { "no keys", Json::object(), defaults },
        { "kind kept", Json { { "kind", "image" } }, with({ { "kind", "image" } }) },
        { "file paths with a number among them", Json { { "filePaths", Json::array({ "/a", 3 }) } },
            defaults },
        { "file paths, empty", Json { { "filePaths", Json::array() } },
            with({ { "file_paths", Json::array() } }) },
        { "optional texts", Json { { "sourceApplication", "Terminal" }, { "text", "hi" } },
            with({ { "source_application", "Terminal" }, { "text", "hi" } }) },
        { "created at as text", Json { { "createdAt", "1765650000" } }, defaults },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MCPResultPayloads::publicHistoryPayload(c.record), c.expected);
    }
    // A whole number of seconds comes out as a floating-point number of the same value.
    Json whole = MCPResultPayloads::publicHistoryPayload(Json { { "createdAt", 1765650100 } });
    EXPECT_TRUE(whole["created_at"].is_number_float());
    EXPECT_EQ(whole["created_at"].get<double>(), 1765650100.0);
}

TEST(MCPResultPayloads, HistoryRecordsSayWhenTheirTextWasCut)
{
    struct Case {
        const char* name;
        Json record;
        Json added;
    };
    const std::vector<Case> cases {
        { "cut text with its whole size",
            Json { { "text", "abc" }, { "textTruncated", true }, { "textByteCount", 2'000'000 } },
            Json { { "text", "abc" }, { "text_truncated", true }, { "text_byte_count", 2'000'000 } } },
        { "whole text", Json { { "text", "abc" } }, Json { { "text", "abc" } } },
        { "not cut", Json { { "text", "abc" }, { "textTruncated", false } }, Json { { "text", "abc" } } },
        { "mark given as text", Json { { "textTruncated", "true" } }, Json::object() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json expected = { { "entry_id", "" }, { "created_at", 0.0 }, { "kind", "other" }, { "preview", "" },
            { "detail", "" } };
        expected.update(c.added);
        EXPECT_EQ(MCPResultPayloads::publicHistoryPayload(c.record), expected);
    }
}

std::vector<std::string> namesOf(const Json& tools)
{
    std::vector<std::string> names;
    for (const Json& tool : tools) {
        names.push_back(tool["name"]);
    }
    return names;
}

// Schemas carry no descriptions, defaults or additional-property rules anywhere.
void expectPlainSchema(const Json& schema, const std::string& where)
{
    for (const auto& [key, value] : schema.items()) {
        EXPECT_TRUE(key == "type" || key == "properties" || key == "items" || key == "required"
            || key == "minItems" || key == "maxItems" || key == "minimum" || key == "maximum")
            << where << " has " << key;
    }
    if (schema.contains("properties")) {
        for (const auto& [name, property] : schema["properties"].items()) {
            expectPlainSchema(property, where + "." + name);
        }
    }
    if (schema.contains("items")) {
        expectPlainSchema(schema["items"], where + "[]");
    }
}

TEST(MCPToolCatalogue, ListsTheCursorToolOnlyForCursor)
{
    const std::vector<std::string> common { "resolve_image_references", "resolve_current_prompt_images",
        "materialize_asset", "get_asset_metadata", "get_integration_status", "search_clipboard_history",
        "get_clipboard_item" };
    for (const char* agent :
        { "codex", "claude-code", "custom-6f1c2a34-9b1e-4c1a-8d2e-3f4a5b6c7d8e", "Cursor" }) {
        SCOPED_TRACE(agent);
        EXPECT_EQ(namesOf(MCPToolCatalogue::toolDefinitions(agent)), common);
    }
    std::vector<std::string> cursor = common;
    cursor.insert(cursor.begin() + 5, "get_current_prompt_assets");
    Json tools = MCPToolCatalogue::toolDefinitions("cursor");
    EXPECT_EQ(namesOf(tools), cursor);
    EXPECT_EQ(tools, MCPToolCatalogue::toolDefinitions("cursor"));

    for (const Json& tool : tools) {
        SCOPED_TRACE(tool["name"].get<std::string>());
        EXPECT_EQ(tool.size(), 4U) << "only name, description, inputSchema and annotations";
        EXPECT_EQ(tool["inputSchema"]["type"], "object");
        expectPlainSchema(tool["inputSchema"], tool["name"]);
        EXPECT_EQ(tool["annotations"]["openWorldHint"], false);
        // Only the reference resolver states that it destroys nothing.
        EXPECT_EQ(
            tool["annotations"].contains("destructiveHint"), tool["name"] == "resolve_image_references");
    }
    for (const Json& tool : { tools[4], tools[5] }) {
        EXPECT_EQ(tool["inputSchema"], (Json { { "type", "object" }, { "properties", Json::object() } }));
    }
}

// What the server writes for a message, read back from a real file descriptor.
std::string written(const Json& message)
{
    testing::TemporaryDirectory folder;
    std::string path = (folder / "out").string();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QuillarborMCP::writeMessage(message, fd);
    ::close(fd);
    return testing::readFile(path);
}

TEST(QuillarborMCPOutput, AnAnswerThatCannotBeWrittenStillAnswersItsRequest)
{
    const Json notANumber = std::nan("");
    const std::string internal = R"({"code":-32603,"message":"The answer could not be encoded as JSON."})";
    struct Case {
        const char* name;
        Json message;
        std::string expected;
    };
    const std::vector<Case> cases {
        { "a result", QuillarborMCP::reply(7, Json { { "n", 1 } }),
            R"({"id":7,"jsonrpc":"2.0","result":{"n":1}})"
            "\n" },
        { "a result holding NaN", QuillarborMCP::reply("abc", Json { { "n", notANumber } }),
            R"({"error":)" + internal
                + R"(,"id":"abc","jsonrpc":"2.0"})"
                  "\n" },
        { "a result holding invalid UTF-8",
            QuillarborMCP::reply(8, Json { { "t", std::string("\xff\xfe") } }),
            R"({"error":)" + internal
                + R"(,"id":8,"jsonrpc":"2.0"})"
                  "\n" },
        { "an id that cannot be written", QuillarborMCP::reply(notANumber, Json::object()),
            R"({"error":)" + internal
                + R"(,"id":null,"jsonrpc":"2.0"})"
                  "\n" },
        { "a notification that cannot be written",
            Json { { "jsonrpc", "2.0" }, { "method", std::string("\xff") } }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.message), c.expected);
    }
}

} // namespace
} // namespace quillarbor::tools
