#include "base/Files.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace quillarbor::base {
namespace {

namespace fs = std::filesystem;

TEST(AtomicWrite, CreatesFoldersAndOwnerOnlyFileWithNothingLeftBehind)
{
    testing::ScopedUmask umask(0);
    testing::TemporaryDirectory folder;
    fs::path file = folder / "Integrations/Agents/codex.json";
    ASSERT_TRUE(atomicWrite(file, "{\"a\":1}"));
    EXPECT_EQ(testing::readFile(file), "{\"a\":1}");
    EXPECT_EQ(testing::modeOf(file), 0600u);
    EXPECT_EQ(testing::modeOf(folder / "Integrations"), 0700u);
    EXPECT_EQ(testing::namesIn(file.parent_path()), std::vector<std::string> { "codex.json" });
}

TEST(AtomicWrite, ReplacingAWiderFileLeavesTheRequestedMode)
{
    testing::TemporaryDirectory folder;
    fs::path file = folder / "record.json";
    testing::writeFile(file, "old contents that are longer");
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(atomicWrite(file, "new"));
    EXPECT_EQ(testing::readFile(file), "new");
    EXPECT_EQ(testing::modeOf(file), 0600u);

    ASSERT_TRUE(atomicWrite(file, "shared", 0644));
    EXPECT_EQ(testing::modeOf(file), 0644u);

    // Without the disk flush the replacement is the same for every reader.
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(atomicWrite(file, "trace", ownerOnlyFileMode, nullptr, Durability::unflushed));
    EXPECT_EQ(testing::readFile(file), "trace");
    EXPECT_EQ(testing::modeOf(file), 0600u);
    EXPECT_EQ(testing::namesIn(folder.path()), std::vector<std::string> { "record.json" });
}

TEST(AtomicWrite, FailureLeavesTheDestinationAndNoTemporaryFile)
{
    // A folder in place of the destination makes the final rename fail after the
    // temporary file was written: the worst moment to leave something behind.
    testing::TemporaryDirectory folder;
    fs::path destination = folder / "history.json";
    fs::create_directory(destination);
    testing::writeFile(destination / "kept", "kept");

    auto result = atomicWrite(destination, "lost");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("history.json"), std::string::npos);
    EXPECT_EQ(testing::readFile(destination / "kept"), "kept");
    EXPECT_EQ(testing::namesIn(folder.path()), std::vector<std::string> { "history.json" });
}

TEST(AtomicWrite, AFileInTheWayOfAFolderIsAnError)
{
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "Database", "not a folder");
    auto result = atomicWrite(folder / "Database/history.sqlite", "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, Error::Code::notRegularFile);
}

TEST(ReadFileBounded, ReadsRegularFilesWithinTheLimit)
{
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "a", "hello");
    testing::writeFile(folder / "empty", "");
    EXPECT_EQ(readFileBounded(folder / "a", 5).value(), "hello");
    EXPECT_EQ(readFileBounded(folder / "empty", 0).value(), "");
    fs::create_symlink(folder / "a", folder / "link");
    EXPECT_EQ(readFileBounded(folder / "link", 100).value(), "hello");
}

TEST(ReadFileBounded, RefusesWhatItMustNotRead)
{
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "big", std::string(101, 'x'));
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "dir");
    testing::writeFile(folder / "small", "hello");
    fs::create_symlink(folder / "small", folder / "link");

    struct Case {
        const char* name;
        fs::path path;
        Error::Code code;
        FinalLink link = FinalLink::followed;
    };
    const std::vector<Case> cases = {
        { "over the limit", folder / "big", Error::Code::tooLarge },
        { "FIFO without writer", folder / "fifo", Error::Code::notRegularFile },
        { "device", "/dev/zero", Error::Code::notRegularFile },
        { "folder", folder / "dir", Error::Code::notRegularFile },
        { "missing", folder / "missing", Error::Code::notFound },
        { "a link to a small file, links refused", folder / "link", Error::Code::notRegularFile,
            FinalLink::refused },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = readFileBounded(c.path, 100, nullptr, c.link);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, c.code);
        EXPECT_FALSE(result.error().message.empty());
    }
}

TEST(TemporaryFolder, IsOwnerOnlyNamedByPurposeAndRemovedUnlessReleased)
{
    fs::path kept;
    fs::path removed;
    {
        auto folder = TemporaryFolder::create("Export");
        ASSERT_TRUE(folder);
        removed = folder->path();
        EXPECT_EQ(testing::modeOf(removed), 0700u);
        std::string name = removed.filename().string();
        EXPECT_EQ(name.rfind("Quillarbor-Export-", 0), 0u) << name;
        EXPECT_EQ(name.size(), std::string("Quillarbor-Export-").size() + 36);
        testing::writeFile(removed / "nested/file.png", "x");

        auto other = TemporaryFolder::create("Export");
        ASSERT_TRUE(other);
        EXPECT_NE(other->path(), removed);
        kept = other->release();
    }
    EXPECT_FALSE(fs::exists(removed));
    EXPECT_TRUE(fs::exists(kept));
    fs::remove_all(kept);
}

} // namespace
} // namespace quillarbor::base
