#include "tools/ctl/Integrations.h"

#include "tools/ctl/HookEntries.h"

#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/tools/ctl/ConfigurationFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quillarbor::tools {
namespace {

// Cursor is configured through files alone, so its whole installation runs here without a
// client program.
class CursorIntegration : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(mcpPath, "#!/bin/sh\n# stand-in server\n");
        integrations.locations.home = folder / "home";
        integrations.locations.agentsFolder = folder / "base" / "Integrations" / "Agents";
        integrations.paths = HelperPaths::under(folder / "base");
    }

    IntegrationTarget target(std::optional<AgentManifest> manifest = std::nullopt) const
    {
        return { mcpPath.string(), "/new/libexec/quillarbor/quillarbor-hook", "client-1",
            folder / "base" / "cursor-credential", std::move(manifest) };
    }

    AgentManifest manifestWith(const std::string& executable) const
    {
        AgentManifest manifest;
        manifest.agent = "cursor";
        manifest.mcpServerName = "quillarbor";
        manifest.mcpExecutablePath = executable;
        return manifest;
    }

    ConfigJson mcp() const
    {
        return JsonConfigurationFile::load(integrations.locations.cursorMCPURL()).value();
    }

    testing::TemporaryDirectory folder;
    fs::path mcpPath = folder / "new" / "quillarbor-mcp";
    Integrations integrations { {}, HelperPaths::under("/"),
        ClientTools { HelperEnvironment::fromTable({}), {}, {} } };
};

TEST_F(CursorIntegration, FirstInstallCreatesEntryHookAndRule)
{
    auto backups = integrations.installCursor(target());
    ASSERT_TRUE(backups.has_value()) << backups.error().description();
    EXPECT_TRUE(backups->empty());
    const std::string digest = base::sha256HexStringOfFile(mcpPath).value();
    EXPECT_EQ(mcp().dump(),
        ConfigJson::parse(R"({"mcpServers":{"quillarbor":{"command":")" + mcpPath.string()
            + R"(","args":["serve","--agent","cursor","--client-id","client-1","--credential-file",")"
            + (folder / "base" / "cursor-credential").string()
            + R"("],"env":{"QUILLARBOR_INTEGRATION_VERSION":"2","QUILLARBOR_SERVER_BUILD":")" + digest
            + R"("}}}})")
            .dump());
    EXPECT_TRUE(HookEntries::hookIsInstalled(integrations.locations.cursorHooksURL(), "beforeSubmitPrompt",
        "/new/libexec/quillarbor/quillarbor-hook"));
    const fs::path rule = integrations.locations.cursorRuleURL();
    EXPECT_EQ(readFile(rule), Integrations::cursorRuleText());
    EXPECT_EQ(fs::file_size(rule), 1227u);
    EXPECT_EQ(modeOf(rule), 0600u);
    EXPECT_TRUE(integrations.cursorRuleIsInstalled());
}

TEST_F(CursorIntegration, ReinstallUpdatesOurEntryInPlaceAndKeepsEverythingElse)
{
    writeFile(integrations.locations.cursorMCPURL(),
        R"({"theme":"dark","mcpServers":{"other":{"command":"/bin/o"},"quillarbor":{"command":"/old/quillarbor-mcp","disabled":false,"env":{"EXTRA":"1","QUILLARBOR_SERVER_BUILD":"old"}}}})");
    writeFile(integrations.locations.cursorRuleURL(), Integrations::cursorRuleText());
    auto backups = integrations.installCursor(target(manifestWith("/old/quillarbor-mcp")));
    ASSERT_TRUE(backups.has_value()) << backups.error().description();
    // The MCP file and the own rule were backed up; the hooks file did not exist.
    ASSERT_EQ(backups->size(), 2u);
    EXPECT_TRUE((*backups)[0].filename().string().starts_with("mcp.json."));
    EXPECT_TRUE((*backups)[1].filename().string().starts_with("quillarbor-origin-link.mdc."));
    ConfigJson object = mcp();
    EXPECT_EQ(object["theme"], "dark");
    EXPECT_EQ(object["mcpServers"]["other"]["command"], "/bin/o");
    EXPECT_EQ(object["mcpServers"]["quillarbor"]["command"], mcpPath.string());
    EXPECT_EQ(object["mcpServers"]["quillarbor"]["disabled"], false);
    EXPECT_EQ(object["mcpServers"]["quillarbor"]["env"]["EXTRA"], "1");
    EXPECT_EQ(object["mcpServers"]["quillarbor"]["env"]["QUILLARBOR_SERVER_BUILD"],
        base::sha256HexStringOfFile(mcpPath).value());

    // An env that is not all texts is replaced by our two variables.
    object["mcpServers"]["quillarbor"]["env"] = 5;
    ASSERT_TRUE(JsonConfigurationFile::write(object, integrations.locations.cursorMCPURL()).has_value());
    ASSERT_TRUE(integrations.installCursor(target(manifestWith(mcpPath.string()))).has_value());
    EXPECT_EQ(mcp()["mcpServers"]["quillarbor"]["env"].size(), 2u);
}

TEST_F(CursorIntegration, ForeignServerOrRuleStopsBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::string mcpFile;
        std::optional<std::string> rule;
        std::optional<AgentManifest> manifest;
        std::string message;
    };
    const std::string ourServer
        = R"({"mcpServers":{"quillarbor":{"command":")" + mcpPath.string() + R"("}}})";
    const std::string markerOnly = "<!-- Managed by Quillarbor: origin-link-v1 -->\n";
    const std::vector<Case> cases {
        { "a server named quillarbor without a manifest", ourServer, std::nullopt, std::nullopt,
            "Agent configuration failed: An unmanaged MCP server named quillarbor already exists in "
            "Cursor." },
        { "a server whose command is not the recorded one", ourServer, std::nullopt,
            manifestWith("/other/path"),
            "Agent configuration failed: An unmanaged MCP server named quillarbor already exists in "
            "Cursor." },
        { "the user's own rule", "{}", std::string("my rule\n"), manifestWith(mcpPath.string()),
            "Agent configuration failed: An unmanaged Cursor rule named quillarbor-origin-link.mdc already "
            "exists." },
        { "a marker without the tool name", "{}", markerOnly, manifestWith(mcpPath.string()),
            "Agent configuration failed: An unmanaged Cursor rule named quillarbor-origin-link.mdc already "
            "exists." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder / "home");
        writeFile(integrations.locations.cursorMCPURL(), c.mcpFile);
        if (c.rule) {
            writeFile(integrations.locations.cursorRuleURL(), *c.rule);
        }
        auto installed = integrations.installCursor(target(c.manifest));
        ASSERT_FALSE(installed.has_value());
        EXPECT_EQ(installed.error().description(), c.message);
        EXPECT_EQ(readFile(integrations.locations.cursorMCPURL()), c.mcpFile);
        EXPECT_FALSE(fs::exists(integrations.locations.cursorHooksURL()));
        if (c.rule) {
            EXPECT_EQ(readFile(integrations.locations.cursorRuleURL()), *c.rule);
            EXPECT_FALSE(integrations.cursorRuleIsInstalled());
            ASSERT_TRUE(integrations.removeManagedCursorRule().has_value());
            EXPECT_TRUE(fs::exists(integrations.locations.cursorRuleURL()));
        }
    }
}

} // namespace
} // namespace quillarbor::tools
