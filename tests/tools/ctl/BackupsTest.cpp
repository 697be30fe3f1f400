#include "tools/ctl/Backups.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/tools/ctl/ConfigurationFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace quillarbor::tools {
namespace {

TEST(Backups, NamesCarryFileLocalTimeRandomPartAndLabel)
{
    const std::regex form(R"(\.claude\.json\.\d{8}-\d{6}\.[0-9a-f]{8}\.connect\.bak)");
    auto name = Backups::backupName("/home/u/.claude.json", "connect", std::chrono::system_clock::now());
    EXPECT_TRUE(std::regex_match(name, form)) << name;

    // 2026-03-04 05:06:07 in the local time zone, whatever it is.
    std::tm local {};
    local.tm_year = 126;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    auto named = Backups::backupName("mcp.json", "disconnect", when);
    EXPECT_TRUE(named.starts_with("mcp.json.20260304-050607.")) << named;
    EXPECT_TRUE(named.ends_with(".disconnect.bak")) << named;
}

TEST(Backups, CopiesArePrivateAndNeverReplaceEachOther)
{
    testing::TemporaryDirectory folder;
    auto paths = HelperPaths::under(folder / "base");
    auto none = Backups::backupIfPresent(folder / "missing.json", "connect", "cursor", paths);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
    EXPECT_FALSE(fs::exists(folder / "base" / "Backups"));

    writeFile(folder / "home" / ".cursor" / "mcp.json", "{\"a\": 1}");
    fs::permissions(folder / "home" / ".cursor" / "mcp.json", fs::perms(0644));
    auto now = std::chrono::system_clock::now();
    auto first
        = Backups::backupIfPresent(folder / "home" / ".cursor" / "mcp.json", "connect", "cursor", paths, now);
    auto second
        = Backups::backupIfPresent(folder / "home" / ".cursor" / "mcp.json", "connect", "cursor", paths, now);
    ASSERT_TRUE(first.has_value() && first->has_value());
    ASSERT_TRUE(second.has_value() && second->has_value());
    EXPECT_NE(**first, **second);
    EXPECT_EQ((*first)->parent_path(), folder / "base" / "Backups" / "cursor");
    EXPECT_EQ(readFile(**first), "{\"a\": 1}");
    EXPECT_EQ(modeOf(**first), 0600u);
    EXPECT_EQ(modeOf(folder / "base" / "Backups" / "cursor"), 0700u);
    EXPECT_EQ(modeOf(folder / "base" / "Backups"), 0700u);
    EXPECT_EQ(testing::namesIn(folder / "base" / "Backups" / "cursor").size(), 2u);
}

} // namespace
} // namespace quillarbor::tools
