#include "app/update/UpdateInstaller.h"
#include "app/update/UpdateArchive.h"

#include "tests/app/update/UpdateTestSupport.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quillarbor::update {
namespace {

namespace fs = std::filesystem;
using testing::ArchiveEntry;
using testing::TemporaryDirectory;
using Kind = ArchiveEntry::Kind;

TEST(UpdateArchiveTest, UnpacksPlainFilesAndFoldersWithoutWriteForOthers)
{
    TemporaryDirectory directory;
    testing::writeTarArchive(directory / "a.tar.xz",
        {
            { .path = "./bin/", .kind = Kind::folder, .mode = 0777 },
            { .path = "bin/tool", .contents = "#!/bin/sh\n", .mode = 0777 },
            { .path = "share/doc/readme", .contents = "hello", .mode = 0444 },
        });
    fs::create_directory(directory / "out");
    const auto files = unpackReleaseArchive(directory / "a.tar.xz", directory / "out");
    ASSERT_TRUE(files) << files.error().message;
    EXPECT_EQ(*files, (std::vector<std::string> { "bin/tool", "share/doc/readme" }));
    EXPECT_EQ(testing::readFile(directory / "out/share/doc/readme"), "hello");
    EXPECT_EQ(testing::modeOf(directory / "out/bin/tool"), 0755u);
    EXPECT_EQ(testing::modeOf(directory / "out/share/doc/readme"), 0644u);
    EXPECT_EQ(testing::modeOf(directory / "out/bin"), 0755u);
}

TEST(UpdateArchiveTest, HostileEntriesFailTheUnpackAndTouchNothingOutside)
{
    struct Case {
        const char* name;
        ArchiveEntry entry;
    };
    const Case cases[] = {
        { "climbs out", { .path = "bin/../../escaped", .contents = "x" } },
        { "absolute", { .path = "/tmp/escaped", .contents = "x" } },
        { "symlink", { .path = "bin/link", .kind = Kind::symlink, .linkTarget = "../../escaped" } },
        { "hardlink", { .path = "bin/hard", .kind = Kind::hardlink, .linkTarget = "bin/quillarbor" } },
        { "fifo", { .path = "bin/pipe", .kind = Kind::fifo } },
        { "set-user-id", { .path = "bin/su", .contents = "x", .mode = 04755 } },
        { "set-group-id", { .path = "bin/sg", .contents = "x", .mode = 02755 } },
        { "same path twice", { .path = "bin/quillarbor", .contents = "again" } },
    };
    for (const Case& c : cases) {
        TemporaryDirectory directory;
        std::vector<ArchiveEntry> entries = testing::releaseEntries("0.2.0");
        entries.push_back(c.entry);
        testing::writeTarArchive(directory / "a.tar.xz", entries);
        fs::create_directory(directory / "out");
        const auto files = unpackReleaseArchive(directory / "a.tar.xz", directory / "out");
        ASSERT_FALSE(files) << c.name;
        EXPECT_EQ(files.error().code, UpdateError::Code::hostileArchive)
            << c.name << ": " << files.error().message;
        EXPECT_FALSE(fs::exists(directory / "escaped")) << c.name;
    }
}

TEST(UpdateArchiveTest, LimitsStopArchivesThatUnpackToTooMuch)
{
    TemporaryDirectory directory;
    testing::writeTarArchive(
        directory / "a.tar.xz", { { .path = "big", .contents = std::string(4096, 'z') } });
    fs::create_directory(directory / "out");
    const auto files
        = unpackReleaseArchive(directory / "a.tar.xz", directory / "out", { .maximumTotalBytes = 1000 });
    ASSERT_FALSE(files);
    EXPECT_EQ(files.error().code, UpdateError::Code::hostileArchive);
}

class UpdateInstallerTest : public ::testing::Test {
protected:
    fs::path releaseFolder() const { return directory / "Quillarbor"; }
    fs::path executable() const { return releaseFolder() / "bin/quillarbor"; }

    void SetUp() override { testing::writeReleaseFolder(releaseFolder(), "0.1.0"); }

    fs::path archiveOf(const std::vector<ArchiveEntry>& entries) const
    {
        testing::writeTarArchive(directory / "update.tar.xz", entries);
        return directory / "update.tar.xz";
    }

    std::vector<std::string> namesBeside() const { return testing::namesIn(directory.path()); }

    TemporaryDirectory directory;
};

TEST_F(UpdateInstallerTest, OwnReleaseFolderIsInstallable)
{
    const auto release = installableReleaseFolder(executable());
    ASSERT_TRUE(release) << release.error().message;
    EXPECT_EQ(release->folder, releaseFolder());
}

TEST_F(UpdateInstallerTest, OtherInstallsAreLeftToThePackageManager)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> change;
        fs::path executable;
    };
    const Case cases[] = {
        { "a file the manifest does not list",
            [](const fs::path& folder) { testing::writeFile(folder / "bin/other-program", "x"); } },
        { "no manifest", [](const fs::path& folder) { fs::remove(folder / releaseManifestName); } },
        { "writable by the group", [](const fs::path& folder) { ::chmod(folder.c_str(), 0775); } },
        { "a symbolic link inside",
            [](const fs::path& folder) { fs::create_symlink("/etc/passwd", folder / "bin/link"); } },
        { "a file writable by others",
            [](const fs::path& folder) { ::chmod((folder / "bin/quillarbor").c_str(), 0757); } },
        { "not in a bin folder", [](const fs::path&) {}, "/usr/games/quillarbor" },
        { "a shared prefix", [](const fs::path&) {}, "/usr/bin/quillarbor" },
    };
    for (const Case& c : cases) {
        TemporaryDirectory other;
        testing::writeReleaseFolder(other / "Quillarbor", "0.1.0");
        c.change(other / "Quillarbor");
        const auto release = installableReleaseFolder(
            c.executable.empty() ? other / "Quillarbor/bin/quillarbor" : c.executable);
        ASSERT_FALSE(release) << c.name;
        EXPECT_EQ(release.error().code, UpdateError::Code::notInstallable) << c.name;
        EXPECT_NE(release.error().message.find("Update it through your package manager."), std::string::npos);
    }
}

TEST_F(UpdateInstallerTest, SwapInstallsTheNewReleaseAndKeepsTheOldAsPrevious)
{
    const auto release = installableReleaseFolder(executable());
    ASSERT_TRUE(release);
    const auto staged = stageRelease(archiveOf(testing::releaseEntries("0.2.0")), *release, "0.2.0");
    ASSERT_TRUE(staged) << staged.error().message;
    EXPECT_EQ(staged->folder.parent_path(), directory.path());
    EXPECT_NE(testing::readFile(executable()).find("0.1.0"), std::string::npos)
        << "staging leaves the old in place";

    const auto swapped = swapInRelease(*staged);
    ASSERT_TRUE(swapped) << swapped.error().message;
    EXPECT_NE(testing::readFile(executable()).find("0.2.0"), std::string::npos);
    EXPECT_NE(
        testing::readFile(directory / "Quillarbor.previous/bin/quillarbor").find("0.1.0"), std::string::npos);
    EXPECT_EQ(
        namesBeside(), (std::vector<std::string> { "Quillarbor", "Quillarbor.previous", "update.tar.xz" }));
    EXPECT_TRUE(installableReleaseFolder(executable())) << "the new release can update itself again";

    // A second update replaces the older ".previous".
    const auto next = stageRelease(archiveOf(testing::releaseEntries("0.3.0")), *release, "0.3.0");
    ASSERT_TRUE(next) << next.error().message;
    ASSERT_TRUE(swapInRelease(*next));
    EXPECT_NE(
        testing::readFile(directory / "Quillarbor.previous/bin/quillarbor").find("0.2.0"), std::string::npos);
}

TEST_F(UpdateInstallerTest, RollBackBringsThePreviousReleaseBack)
{
    const auto release = installableReleaseFolder(executable());
    ASSERT_TRUE(release);
    EXPECT_EQ(rollBackRelease(*release).error().code, UpdateError::Code::notInstallable)
        << "nothing to go back to";
    const auto staged = stageRelease(archiveOf(testing::releaseEntries("0.2.0")), *release, "0.2.0");
    ASSERT_TRUE(staged);
    ASSERT_TRUE(swapInRelease(*staged));

    ASSERT_TRUE(rollBackRelease(*release));
    EXPECT_NE(testing::readFile(executable()).find("0.1.0"), std::string::npos);
    EXPECT_NE(
        testing::readFile(directory / "Quillarbor.previous/bin/quillarbor").find("0.2.0"), std::string::npos);
}

TEST_F(UpdateInstallerTest, ReleaseThatDoesNotStartIsSwappedBack)
{
    const auto release = installableReleaseFolder(executable());
    ASSERT_TRUE(release);
    const auto staged
        = stageRelease(archiveOf(testing::releaseEntries("0.2.0", /*startable=*/false)), *release, "0.2.0");
    ASSERT_TRUE(staged) << staged.error().message;
    const auto swapped = swapInRelease(*staged);
    ASSERT_FALSE(swapped);
    EXPECT_EQ(swapped.error().message, "The new version did not start, so the current version was kept.");
    EXPECT_NE(testing::readFile(executable()).find("0.1.0"), std::string::npos);
    EXPECT_EQ(namesBeside(), (std::vector<std::string> { "Quillarbor", "update.tar.xz" }));
}

TEST_F(UpdateInstallerTest, FailedStagingKeepsTheOldReleaseAndLeavesNothingBehind)
{
    const auto release = installableReleaseFolder(executable());
    ASSERT_TRUE(release);
    std::vector<ArchiveEntry> hostile = testing::releaseEntries("0.2.0");
    hostile.push_back({ .path = "bin/escape", .kind = Kind::symlink, .linkTarget = "/etc" });
    std::vector<ArchiveEntry> unlisted = testing::releaseEntries("0.2.0");
    unlisted.push_back({ .path = "bin/extra", .contents = "x" });
    struct Case {
        const char* name;
        std::vector<ArchiveEntry> entries;
        std::string version;
        UpdateError::Code expected;
    };
    const Case cases[] = {
        { "hostile entry", hostile, "0.2.0", UpdateError::Code::hostileArchive },
        { "file the manifest does not list", unlisted, "0.2.0", UpdateError::Code::invalidArchive },
        { "other version than the feed's", testing::releaseEntries("0.2.0"), "0.3.0",
            UpdateError::Code::invalidArchive },
    };
    for (const Case& c : cases) {
        const auto staged = stageRelease(archiveOf(c.entries), *release, c.version);
        ASSERT_FALSE(staged) << c.name;
        EXPECT_EQ(staged.error().code, c.expected) << c.name << ": " << staged.error().message;
        EXPECT_EQ(namesBeside(), (std::vector<std::string> { "Quillarbor", "update.tar.xz" })) << c.name;
        EXPECT_NE(testing::readFile(executable()).find("0.1.0"), std::string::npos) << c.name;
    }
}

} // namespace
} // namespace quillarbor::update
