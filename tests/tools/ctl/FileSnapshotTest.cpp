#include "tools/ctl/FileSnapshot.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/tools/ctl/ConfigurationFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace quillarbor::tools {
namespace {

TEST(FileSnapshot, RestoreBringsBackBytesModesAndAbsence)
{
    testing::TemporaryDirectory folder;
    testing::ScopedUmask umask(022);
    const std::string binary("a\0b\xff\n", 5);
    writeFile(folder / "shared.json", binary);
    ::chmod((folder / "shared.json").c_str(), 0644);
    writeFile(folder / "script", "#!/bin/sh\n");
    ::chmod((folder / "script").c_str(), 0755);
    writeFile(folder / "empty", "");
    ::chmod((folder / "empty").c_str(), 0600);
    writeFile(folder / "nested" / "deep" / "hooks.json", "{}");
    ::chmod((folder / "nested" / "deep" / "hooks.json").c_str(), 0640);

    auto snapshots = FileSnapshot::captureAll({ folder / "shared.json", folder / "script", folder / "empty",
        folder / "nested" / "deep" / "hooks.json", folder / "created-later", folder / "never-created" });
    ASSERT_TRUE(snapshots.has_value()) << snapshots.error().description();
    EXPECT_TRUE((*snapshots)[2].data.has_value());
    EXPECT_FALSE((*snapshots)[4].data.has_value());

    // What a failed command might have done.
    writeFile(folder / "shared.json", "changed");
    ::chmod((folder / "shared.json").c_str(), 0600);
    fs::remove(folder / "script");
    writeFile(folder / "empty", "not empty");
    fs::remove_all(folder / "nested");
    writeFile(folder / "created-later", "credential");

    EXPECT_FALSE(FileSnapshot::restore(*snapshots).has_value());
    EXPECT_EQ(readFile(folder / "shared.json"), binary);
    EXPECT_EQ(modeOf(folder / "shared.json"), 0644u);
    EXPECT_EQ(readFile(folder / "script"), "#!/bin/sh\n");
    EXPECT_EQ(modeOf(folder / "script"), 0755u);
    EXPECT_EQ(readFile(folder / "empty"), "");
    EXPECT_EQ(readFile(folder / "nested" / "deep" / "hooks.json"), "{}");
    EXPECT_EQ(modeOf(folder / "nested" / "deep" / "hooks.json"), 0640u);
    EXPECT_FALSE(fs::exists(folder / "created-later"));
    EXPECT_FALSE(fs::exists(folder / "never-created"));
}

// Every snapshot is tried; the failure reported is that of the one captured last. A file
// standing where a folder must be recreated makes a restore fail even for root.
TEST(FileSnapshot, ARestoreFailureDoesNotStopTheOthers)
{
    testing::TemporaryDirectory folder;
    writeFile(folder / "blocked1" / "a", "a");
    writeFile(folder / "open" / "b", "b");
    writeFile(folder / "blocked2" / "c", "c");
    auto snapshots = FileSnapshot::captureAll(
        { folder / "blocked1" / "a", folder / "open" / "b", folder / "blocked2" / "c" });
    ASSERT_TRUE(snapshots.has_value());
    writeFile(folder / "open" / "b", "changed");
    for (const char* name : { "blocked1", "blocked2" }) {
        fs::remove_all(folder / name);
        writeFile(folder / name, "a file, not a folder");
    }
    auto failure = FileSnapshot::restore(*snapshots);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->description().find("blocked2"), std::string::npos) << failure->description();
    EXPECT_EQ(readFile(folder / "open" / "b"), "b");
}

} // namespace
} // namespace quillarbor::tools
