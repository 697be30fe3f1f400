#include "app/screenshot/scroll/ScrollTileFolder.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <optional>

namespace quillarbor {
namespace {

void age(const std::filesystem::path& path, std::chrono::seconds by)
{
    const timespec then { std::time(nullptr) - by.count(), 0 };
    const timespec times[2] = { then, then };
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// What a launch finds in the temporary folder after other runs: the folders of live sessions
// (held), of sessions that crashed (their lock free, or never taken long ago), a folder still
// being made, and things that are not ours to remove. Only the leftovers go.
TEST(ScrollTileFolder, TheSweepRemovesOnlyFoldersNoSessionHolds)
{
    quillarbor::testing::TemporaryDirectory root;
    auto live = ScrollTileFolder::create(root.path());
    ASSERT_TRUE(live.has_value());
    EXPECT_TRUE(std::filesystem::exists(live->path() / ScrollTileFolder::ownerFileName));
    EXPECT_EQ(quillarbor::testing::modeOf(live->path()) & 0777, 0700u);
    quillarbor::testing::writeFile(live->path() / "strip.png", "png");

    struct Case {
        const char* name;
        std::filesystem::path path;
        bool removed;
    };
    std::vector<Case> cases;
    // A crashed session: its lock file is there, nobody holds it.
    const auto crashed = root / "Quillarbor-Scroll-AAAA";
    quillarbor::testing::writeFile(crashed / ScrollTileFolder::ownerFileName, "");
    quillarbor::testing::writeFile(crashed / "strip.png", "png");
    cases.push_back({ "crashed with its lock file", crashed, true });
    const auto unclaimedOld = root / "Quillarbor-Scroll-BBBB";
    std::filesystem::create_directory(unclaimedOld);
    age(unclaimedOld, std::chrono::hours(1));
    cases.push_back({ "no lock file, an hour old", unclaimedOld, true });
    const auto unclaimedNew = root / "Quillarbor-Scroll-CCCC";
    std::filesystem::create_directory(unclaimedNew);
    cases.push_back({ "no lock file, just made", unclaimedNew, false });
    cases.push_back({ "a live session's", live->path(), false });
    const auto otherName = root / "Quillarbor-Export-DDDD";
    std::filesystem::create_directory(otherName);
    age(otherName, std::chrono::hours(1));
    cases.push_back({ "another purpose", otherName, false });
    const auto file = root / "Quillarbor-Scroll-EEEE";
    quillarbor::testing::writeFile(file, "not a folder");
    cases.push_back({ "a file of the name", file, false });
    const auto target = root / "elsewhere";
    quillarbor::testing::writeFile(target / ScrollTileFolder::ownerFileName, "");
    const auto link = root / "Quillarbor-Scroll-FFFF";
    std::filesystem::create_directory_symlink(target, link);
    cases.push_back({ "a symbolic link", link, false });

    const std::vector<std::filesystem::path> removed = ScrollTileFolder::sweepLeftovers(root.path());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const bool gone = !std::filesystem::exists(std::filesystem::symlink_status(test.path));
        EXPECT_EQ(gone, test.removed);
        EXPECT_EQ(std::count(removed.begin(), removed.end(), test.path), test.removed ? 1 : 0);
    }
    EXPECT_TRUE(std::filesystem::exists(target / ScrollTileFolder::ownerFileName))
        << "links are not followed";
    EXPECT_TRUE(std::filesystem::exists(live->path() / "strip.png"));

    // Once its session is done the folder is gone, and a sweep finds nothing of it.
    const std::filesystem::path finished = live->path();
    live = std::unexpected(base::Error {});
    EXPECT_FALSE(std::filesystem::exists(finished));
}

// A session that ended without removing its folder (killed) leaves it unheld: the next sweep
// takes it, while a held one in the same place survives any number of sweeps.
TEST(ScrollTileFolder, AFolderIsHeldExactlyAsLongAsItsOwnerLives)
{
    quillarbor::testing::TemporaryDirectory root;
    std::optional<ScrollTileFolder> held = *ScrollTileFolder::create(root.path());
    for (int sweep = 0; sweep < 3; ++sweep) {
        EXPECT_TRUE(ScrollTileFolder::sweepLeftovers(root.path()).empty());
    }
    // A killed process closes its descriptors without removing anything: play that by
    // locking and unlocking the same file from a copy of the folder.
    const std::filesystem::path copy = root / "Quillarbor-Scroll-KILLED";
    std::filesystem::copy(held->path(), copy);
    EXPECT_EQ(ScrollTileFolder::sweepLeftovers(root.path()), std::vector<std::filesystem::path> { copy });
    EXPECT_TRUE(std::filesystem::exists(held->path()));
}

} // namespace
} // namespace quillarbor
