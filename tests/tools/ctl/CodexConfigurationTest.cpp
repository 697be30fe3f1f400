#include "tools/ctl/CodexConfiguration.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using testing::writeFile;

TEST(CodexConfiguration, ReadsOneServerTable)
{
    testing::TemporaryDirectory folder;
    fs::path file = folder / "config.toml";
    auto missing = CodexConfiguration::server(file, "quillarbor");
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->has_value());

    writeFile(file,
        "model = \"o3\"\n\n[mcp_servers.other]\ncommand = \"/bin/other\"\n\n"
        "[mcp_servers.quillarbor]\ncommand = \"/opt/q/quillarbor-mcp\"\nargs = [\"serve\", \"--agent\", "
        "\"codex\"]\n");
    auto entry = CodexConfiguration::server(file, "quillarbor");
    ASSERT_TRUE(entry.has_value());
    ASSERT_TRUE(entry->has_value());
    EXPECT_EQ((*entry)->command, "/opt/q/quillarbor-mcp");
    EXPECT_EQ((*entry)->args, (std::vector<std::string> { "serve", "--agent", "codex" }));
    auto other = CodexConfiguration::server(file, "missing");
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(other->has_value());
}

TEST(CodexConfiguration, AFileCodexCannotReadIsRefusedWithItsLine)
{
    testing::TemporaryDirectory folder;
    fs::path file = folder / "config.toml";
    writeFile(file, "model = \"o3\"\n[mcp_servers\ncommand = 1\n");
    auto entry = CodexConfiguration::server(file, "quillarbor");
    ASSERT_FALSE(entry.has_value());
    const std::string message = entry.error().description();
    EXPECT_TRUE(message.starts_with("Agent configuration failed: config.toml is not valid TOML: "))
        << message;
    EXPECT_NE(message.find("(line 2"), std::string::npos) << message;
}

} // namespace
} // namespace quillarbor::tools
