#include "tools/ctl/ClientConfiguration.h"

#include "tools/ctl/FileSnapshot.h"

#include "tools/core/HelperPaths.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/tools/ctl/ConfigurationFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

TEST(ClientLocations, TheConfigurationHomeIsOverriddenOnlyInTestMode)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        fs::path home;
    };
    const std::vector<Case> cases {
        { "test mode", { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_CONFIG_HOME", "/tmp/cfg" } },
            "/tmp/cfg" },
        { "not test mode", { { "QUILLARBOR_CONFIG_HOME", "/tmp/cfg" } }, HelperPaths::accountHome() },
        { "test mode spelled otherwise",
            { { "QUILLARBOR_TESTING", "true" }, { "QUILLARBOR_CONFIG_HOME", "/tmp/cfg" } },
            HelperPaths::accountHome() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto locations = ClientLocations::from(HelperEnvironment::fromTable(c.environment));
        EXPECT_EQ(locations.cursorMCPURL(), c.home / ".cursor/mcp.json");
    }
}

// The clients read HOME, not the user database, and Codex and Claude Code each have a
// folder variable of their own; the tools we start are told the same places.
TEST(ClientLocations, TheClientsFilesAreWhereTheClientsLookForThem)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<fs::path> codex;
        std::vector<fs::path> claude;
        fs::path cursorMCP;
        std::map<std::string, std::string> toolEnvironment;
    };
    const fs::path account = HelperPaths::accountHome();
    const std::vector<Case> cases {
        { "HOME", { { "HOME", "/sandbox" } }, { "/sandbox/.codex/config.toml", "/sandbox/.codex/hooks.json" },
            { "/sandbox/.claude.json", "/sandbox/.claude/settings.json" }, "/sandbox/.cursor/mcp.json",
            { { "HOME", "/sandbox" } } },
        { "no HOME", {}, { account / ".codex/config.toml", account / ".codex/hooks.json" },
            { account / ".claude.json", account / ".claude/settings.json" }, account / ".cursor/mcp.json",
            { { "HOME", account.string() } } },
        { "a relative HOME", { { "HOME", "sandbox" } },
            { account / ".codex/config.toml", account / ".codex/hooks.json" },
            { account / ".claude.json", account / ".claude/settings.json" }, account / ".cursor/mcp.json",
            { { "HOME", account.string() } } },
        { "the clients' own folders",
            { { "HOME", "/sandbox" }, { "CODEX_HOME", "/cx" }, { "CLAUDE_CONFIG_DIR", "/cl" } },
            { "/cx/config.toml", "/cx/hooks.json" }, { "/cl/.claude.json", "/cl/settings.json" },
            "/sandbox/.cursor/mcp.json",
            { { "HOME", "/sandbox" }, { "CODEX_HOME", "/cx" }, { "CLAUDE_CONFIG_DIR", "/cl" } } },
        { "empty folder variables are unset",
            { { "HOME", "/sandbox" }, { "CODEX_HOME", "" }, { "CLAUDE_CONFIG_DIR", "" } },
            { "/sandbox/.codex/config.toml", "/sandbox/.codex/hooks.json" },
            { "/sandbox/.claude.json", "/sandbox/.claude/settings.json" }, "/sandbox/.cursor/mcp.json",
            { { "HOME", "/sandbox" } } },
        { "test home over HOME, client folders still honoured",
            { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_CONFIG_HOME", "/t" }, { "HOME", "/sandbox" },
                { "CODEX_HOME", "/cx" } },
            { "/cx/config.toml", "/cx/hooks.json" }, { "/t/.claude.json", "/t/.claude/settings.json" },
            "/t/.cursor/mcp.json", { { "HOME", "/t" }, { "CODEX_HOME", "/cx" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto locations = ClientLocations::from(HelperEnvironment::fromTable(c.environment));
        EXPECT_EQ(locations.configurationURLs("codex"), c.codex);
        EXPECT_EQ(locations.configurationURLs("claude-code"), c.claude);
        EXPECT_EQ(locations.cursorMCPURL(), c.cursorMCP);
        EXPECT_EQ(locations.clientToolEnvironment(), c.toolEnvironment);
    }
}

TEST(ClientLocations, EachAgentHasItsFilesInSnapshotOrder)
{
    auto locations = ClientLocations::from(HelperEnvironment::fromTable({ { "QUILLARBOR_TESTING", "1" },
        { "QUILLARBOR_CONFIG_HOME", "/h" }, { "QUILLARBOR_APP_SUPPORT", "/base" } }));
    EXPECT_EQ(locations.configurationURLs("cursor"),
        (std::vector<fs::path> {
            "/h/.cursor/mcp.json", "/h/.cursor/hooks.json", "/h/.cursor/rules/quillarbor-origin-link.mdc" }));
    EXPECT_EQ(locations.configurationURLs("codex"),
        (std::vector<fs::path> { "/h/.codex/config.toml", "/h/.codex/hooks.json" }));
    EXPECT_EQ(locations.configurationURLs("claude-code"),
        (std::vector<fs::path> { "/h/.claude.json", "/h/.claude/settings.json" }));
    EXPECT_EQ(locations.configurationURLs("custom-1234"),
        (std::vector<fs::path> { "/base/Integrations/Agents/custom-1234-mcp-config.json" }));
}

TEST(JsonConfigurationFile, LoadsObjectsAndRefusesEverythingElse)
{
    testing::TemporaryDirectory folder;
    struct Case {
        const char* name;
        std::optional<std::string> contents;
        bool loads;
        std::string message;
    };
    const std::vector<Case> cases {
        { "missing file", std::nullopt, true, "" },
        { "object", R"({"a": 1})", true, "" },
        { "empty file", "", false, "mcp.json is not valid JSON" },
        { "malformed", "{", false, "mcp.json is not valid JSON" },
        { "bare number", "3", false, "mcp.json is not valid JSON" },
        { "array", "[]", false, "Agent configuration failed: mcp.json is not a JSON object." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = folder / c.name / "mcp.json";
        if (c.contents) {
            writeFile(file, *c.contents);
        }
        auto loaded = JsonConfigurationFile::load(file);
        EXPECT_EQ(loaded.has_value(), c.loads);
        if (!loaded) {
            EXPECT_TRUE(loaded.error().description().starts_with(c.message)) << loaded.error().description();
        }
        EXPECT_EQ(fs::exists(file), c.contents.has_value());
    }
}

// Other programs' keys, values of every type and their order survive a load and a write.
TEST(JsonConfigurationFile, RoundTripKeepsOthersKeysAndSecuresTheFile)
{
    testing::TemporaryDirectory folder;
    fs::path file = folder / ".cursor" / "mcp.json";
    writeFile(file,
        R"({"zeta": [1, 2.5, null], "mcpServers": {"other": {"command": "/bin/x"}}, "alpha": {"b": true}})");
    fs::permissions(file, fs::perms(0644));
    auto loaded = JsonConfigurationFile::load(file);
    ASSERT_TRUE(loaded.has_value());
    (*loaded)["mcpServers"]["quillarbor"] = { { "command", "/opt/q" } };
    ASSERT_TRUE(JsonConfigurationFile::write(*loaded, file).has_value());
    EXPECT_EQ(modeOf(file), 0600u);
    auto reread = JsonConfigurationFile::load(file);
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(reread->dump(),
        R"({"zeta":[1,2.5,null],"mcpServers":{"other":{"command":"/bin/x"},"quillarbor":{"command":"/opt/q"}},"alpha":{"b":true}})");

    fs::path fresh = folder / "new" / ".cursor" / "mcp.json";
    ASSERT_TRUE(JsonConfigurationFile::write(ConfigJson::object(), fresh).has_value());
    EXPECT_EQ(modeOf(fresh), 0600u);
}

TEST(JsonConfigurationFile, FindsAndRemovesOnlyTheEntryRunningOurExecutable)
{
    testing::TemporaryDirectory folder;
    const std::string ours = "/opt/quillarbor/libexec/quillarbor/quillarbor-mcp";
    struct Case {
        const char* name;
        std::string contents;
        bool installed;
    };
    const std::vector<Case> cases {
        { "ours", R"({"mcpServers": {"quillarbor": {"command": ")" + ours + R"("}}})", true },
        { "another command", R"({"mcpServers": {"quillarbor": {"command": "/usr/bin/other"}}})", false },
        { "servers as an array", R"({"mcpServers": [{"command": ")" + ours + R"("}]})", false },
        { "invalid JSON", "{nope", false },
        { "no servers", R"({"x": 1})", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = folder / c.name / "mcp.json";
        writeFile(file, c.contents);
        EXPECT_EQ(JsonConfigurationFile::mcpIsInstalled(file, ours), c.installed);
        if (!c.installed && c.name != std::string("invalid JSON")) {
            ASSERT_TRUE(JsonConfigurationFile::removeMCP(file, ours).has_value());
            EXPECT_EQ(readFile(file), c.contents);
        }
    }
    EXPECT_FALSE(JsonConfigurationFile::mcpIsInstalled(folder / "missing.json", ours));

    fs::path file = folder / "ours" / "mcp.json";
    writeFile(file, R"({"top": 1, "mcpServers": {"quillarbor": {"command": ")" + ours + R"("}}})");
    ASSERT_TRUE(JsonConfigurationFile::removeMCP(file, ours).has_value());
    auto after = JsonConfigurationFile::load(file);
    ASSERT_TRUE(after.has_value());
    // The servers object held only ours, so it goes with it.
    EXPECT_EQ(after->dump(), R"({"top":1})");
}

// Dotfiles kept in a repository and linked into the home folder stay linked through an
// edit and through a rollback.
TEST(JsonConfigurationFile, ALinkedFileIsEditedAndRestoredThroughItsLink)
{
    testing::TemporaryDirectory folder;
    const fs::path target = folder / "dotfiles" / "hooks.json";
    const fs::path link = folder / "home" / ".codex" / "hooks.json";
    writeFile(target, R"({"mine": true})");
    fs::permissions(target, fs::perms(0644));
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);

    auto snapshot = FileSnapshot::capture(link);
    ASSERT_TRUE(snapshot.has_value());
    ASSERT_TRUE(JsonConfigurationFile::write(ConfigJson { { "changed", 1 } }, link).has_value());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(JsonConfigurationFile::load(target)->dump(), R"({"changed":1})");

    ASSERT_TRUE(snapshot->restore().has_value());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(target), R"({"mine": true})");
    EXPECT_EQ(modeOf(target), 0644u);
}

} // namespace
} // namespace quillarbor::tools
