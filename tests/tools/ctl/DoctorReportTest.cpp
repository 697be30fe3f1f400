#include "tools/ctl/DoctorReport.h"

#include "tools/ctl/HealthProbes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

TEST(DoctorReport, DerivedFieldsAndVerdict)
{
    DoctorReport report;
    report.agent = "codex";
    report.mcpRegistered = true;
    report.mcpProtocolHealthy = true;
    base::Json json = report.toJson();
    EXPECT_EQ(json.size(), 22u);
    EXPECT_EQ(json["origin_link_available"], true);
    EXPECT_EQ(json["original_reference_available"], false);
    EXPECT_EQ(json["client_reload_recommended"], true);
    EXPECT_TRUE(json["restart_required"].is_null());
    EXPECT_TRUE(json["hook_trust_review_required"].is_null());
    EXPECT_EQ(json["permission"], "unavailable");
    EXPECT_EQ(json["hook_last_outcome"], "not-observed");
    EXPECT_TRUE(json["next_step"].get<std::string>().starts_with("Reload the Quillarbor MCP server"));
    // A line that says a part is unavailable always comes with a false verdict.
    EXPECT_FALSE(report.verdict());
    EXPECT_EQ(report.textLines(),
        (std::vector<std::string> {
            "MCP: registered", "Prompt hook: unavailable", "Origin Link: available" }));
    report.promptHookInstalled = true;
    EXPECT_FALSE(report.verdict()) << "a hook whose program does not start";
    EXPECT_EQ(report.textLines()[1], "Prompt hook: unavailable");
    report.promptHookHealthy = true;
    EXPECT_TRUE(report.verdict());
    EXPECT_EQ(report.textLines(),
        (std::vector<std::string> { "MCP: registered", "Prompt hook: installed", "Origin Link: available" }));

    report.clientConnected = true;
    report.appRunning = true;
    json = report.toJson();
    EXPECT_EQ(json["restart_required"], false);
    EXPECT_EQ(json["client_reload_recommended"], false);
    EXPECT_EQ(json["original_reference_available"], true);
    EXPECT_TRUE(json["next_step"].get<std::string>().starts_with("Use Copy Original Image Reference"));

    // A custom connection stands or falls with its server alone.
    DoctorReport custom;
    custom.agent = "custom-0f8e4a2c-9b1d-4c3e-8a7f-1234567890ab";
    custom.mcpProtocolHealthy = true;
    EXPECT_TRUE(custom.verdict());
    // It has no hook, and nothing is called unavailable while its server works.
    EXPECT_EQ(custom.textLines(),
        (std::vector<std::string> { "MCP: exported, not yet loaded by a client", "Prompt hook: not used",
            "Origin Link: available" }));
    custom.mcpProtocolHealthy = false;
    custom.mcpRegistered = true;
    EXPECT_FALSE(custom.verdict());
    EXPECT_EQ(custom.textLines(),
        (std::vector<std::string> {
            "MCP: registered", "Prompt hook: not used", "Origin Link: unavailable" }));
}

TEST(HealthProbes, JudgesTheServersReplies)
{
    const std::string initialized = R"({"jsonrpc":"2.0","id":1,"result":{"protocolVersion":"2025-03-26"}})";
    auto listing = [](bool cursorTool) {
        std::string tools
            = R"({"name":"resolve_image_references"},{"name":"resolve_current_prompt_images"},)"
              R"({"name":"materialize_asset"},{"name":"get_asset_metadata"},{"name":"get_integration_status"},{"name":"extra"})";
        if (cursorTool) {
            tools += R"(,{"name":"get_current_prompt_assets"})";
        }
        return R"({"jsonrpc":"2.0","id":2,"result":{"tools":[)" + tools + "]}}";
    };
    struct Case {
        const char* name;
        std::string output;
        const char* agent;
        bool healthy;
    };
    const std::vector<Case> cases {
        { "five tools for codex", initialized + "\n" + listing(false) + "\n", "codex", true },
        { "five tools are not enough for cursor", initialized + "\n" + listing(false) + "\n", "cursor",
            false },
        { "six tools for cursor", initialized + "\n" + listing(true) + "\n", "cursor", true },
        { "log lines are skipped", "starting\n" + initialized + "\n\nnot json\n" + listing(false), "codex",
            true },
        { "id 1.0 counts as 1",
            R"({"id":1.0,"result":{}})"
            "\n" + listing(false),
            "codex", true },
        { "no initialize reply", listing(false) + "\n", "codex", false },
        { "initialize failed",
            R"({"id":1,"error":{"code":-1}})"
            "\n" + listing(false),
            "codex", false },
        { "string ids never match",
            R"({"id":"1","result":{}})"
            "\n" + listing(false),
            "codex", false },
        { "tools not an array", initialized + "\n" + R"({"id":2,"result":{"tools":{}}})", "codex", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HealthProbes::mcpOutputIsHealthy(c.output, c.agent), c.healthy);
    }
}

} // namespace
} // namespace quillarbor::tools
