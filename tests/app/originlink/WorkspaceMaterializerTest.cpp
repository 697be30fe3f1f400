#include "app/originlink/WorkspaceMaterializer.h"

#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using testing::namesIn;
using testing::readFile;
using testing::writeFile;

ImageMetadata sized(std::int64_t width, std::int64_t height)
{
    ImageMetadata metadata;
    metadata.pixelWidth = width;
    metadata.pixelHeight = height;
    return metadata;
}

ino_t inodeOf(const fs::path& path)
{
    struct stat info { };
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

TEST(WorkspaceMaterializerNameTest, NamesCarrySizeHashPrefixAndTheSourceExtension)
{
    const std::string hash = "9f2a61c0b7de" + std::string(52, '1');
    struct Case {
        std::string name;
        ResolvedPromptImage image;
        std::string expected;
    };
    for (const Case& c : std::vector<Case> {
             { "png with metadata", { Uuid(), hash, "/a/original.png", sized(3024, 1964) },
                 "clip-3024x1964-9f2a61c0b7de.png" },
             { "no metadata", { Uuid(), hash, "/a/original.png", std::nullopt }, "clip-9f2a61c0b7de.png" },
             { "no extension", { Uuid(), hash, "/a/original", std::nullopt }, "clip-9f2a61c0b7de.data" },
             { "extension in capitals", { Uuid(), hash, "/a/original.JPG", sized(1, 2) },
                 "clip-1x2-9f2a61c0b7de.JPG" },
             { "short hash", { Uuid(), "abc", "/a/original.png", std::nullopt }, "clip-abc.png" },
         }) {
        EXPECT_EQ(WorkspaceMaterializer::fileName(c.image), c.expected) << c.name;
    }
}

class WorkspaceMaterializerTest : public ::testing::Test {
protected:
    WorkspaceMaterializerTest()
    {
        writeFile(source, original);
        fs::create_directories(workspace);
    }

    ResolvedPromptImage image() const
    {
        return ResolvedPromptImage { Uuid::random(), base::sha256HexString(original), source, sized(40, 30) };
    }

    fs::path copyPath() const
    {
        return workspace / ".quillarbor" / "assets" / WorkspaceMaterializer::fileName(image());
    }

    testing::TemporaryDirectory folder;
    const std::string original = std::string("\x89PNG original bytes ", 20) + std::string(100'000, 'x');
    const fs::path source = folder / "Assets" / "originals" / "ab" / "original.png";
    const fs::path workspace = folder / "project";
};

TEST_F(WorkspaceMaterializerTest, CopiesOnceBitExactAndAgainWhenTheCopyIsGone)
{
    base::Result<MaterializedAsset> first
        = WorkspaceMaterializer::materialize(image(), workspace, WorkspaceMaterializer::assetsFolder);
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(first->absoluteURL, copyPath());
    EXPECT_EQ(first->relativePath, ".quillarbor/assets/" + WorkspaceMaterializer::fileName(image()));
    EXPECT_TRUE(first->bitExact);
    EXPECT_EQ(readFile(copyPath()), original);
    EXPECT_EQ(namesIn(copyPath().parent_path()), std::vector<std::string> { copyPath().filename() });

    // Another spelling of the same root gives the same copy, which is reused, not rewritten.
    ino_t copied = inodeOf(copyPath());
    for (const fs::path& root :
        { fs::path(workspace.string() + "/"), workspace / "." / ".", workspace / "x" / ".." }) {
        base::Result<MaterializedAsset> again
            = WorkspaceMaterializer::materialize(image(), root, ".quillarbor/assets");
        ASSERT_TRUE(again) << again.error().message;
        EXPECT_EQ(*again, *first) << root;
    }
    EXPECT_EQ(inodeOf(copyPath()), copied);

    fs::remove(copyPath());
    ASSERT_TRUE(WorkspaceMaterializer::materialize(image(), workspace, ".quillarbor/assets"));
    EXPECT_EQ(readFile(copyPath()), original);
}

TEST_F(WorkspaceMaterializerTest, WorkspaceIsResolvedToItsRealPath)
{
    fs::create_directory_symlink(workspace, folder / "link-to-project");
    base::Result<MaterializedAsset> copy
        = WorkspaceMaterializer::materialize(image(), folder / "link-to-project", ".quillarbor/assets");
    ASSERT_TRUE(copy) << copy.error().message;
    EXPECT_EQ(copy->absoluteURL,
        fs::canonical(folder.path()) / "project" / ".quillarbor" / "assets"
            / WorkspaceMaterializer::fileName(image()));
}

TEST_F(WorkspaceMaterializerTest, AFileAlreadyUnderTheNameIsReturnedOnlyWhenItIsTheOriginal)
{
    struct Case {
        std::string name;
        std::string existing;
    };
    for (const Case& c : std::vector<Case> {
             { "foreign file of another size", "someone else's picture" },
             { "partial copy", original.substr(0, original.size() / 2) },
             { "same size, different bytes", std::string(original.size(), 'y') },
         }) {
        SCOPED_TRACE(c.name);
        writeFile(copyPath(), c.existing);
        base::Result<MaterializedAsset> copy
            = WorkspaceMaterializer::materialize(image(), workspace, ".quillarbor/assets");
        ASSERT_TRUE(copy) << copy.error().message;
        EXPECT_TRUE(copy->bitExact);
        EXPECT_EQ(readFile(copyPath()), original);
        EXPECT_EQ(namesIn(copyPath().parent_path()), std::vector<std::string> { copyPath().filename() });
    }

    // A link under the name is replaced itself; what it points at is left alone.
    const fs::path target = folder / "outside.png";
    writeFile(target, "outside");
    fs::remove(copyPath());
    fs::create_symlink(target, copyPath());
    ASSERT_TRUE(WorkspaceMaterializer::materialize(image(), workspace, ".quillarbor/assets"));
    EXPECT_FALSE(fs::is_symlink(copyPath()));
    EXPECT_EQ(readFile(copyPath()), original);
    EXPECT_EQ(readFile(target), "outside");
}

TEST_F(WorkspaceMaterializerTest, LinkedAssetFoldersAreRefusedAndNothingIsWrittenOutside)
{
    const fs::path outside = folder / "outside";
    fs::create_directories(outside / "assets");
    struct Case {
        std::string name;
        fs::path link;
        fs::path target;
    };
    for (const Case& c : std::vector<Case> {
             { ".quillarbor is a link", workspace / ".quillarbor", outside },
             { "assets is a link", workspace / ".quillarbor" / "assets", outside / "assets" },
             { "assets links back inside", workspace / ".quillarbor" / "assets", workspace },
         }) {
        SCOPED_TRACE(c.name);
        fs::remove_all(workspace / ".quillarbor");
        fs::create_directories(c.link.parent_path());
        fs::create_directory_symlink(c.target, c.link);
        base::Result<MaterializedAsset> copy
            = WorkspaceMaterializer::materialize(image(), workspace, ".quillarbor/assets");
        ASSERT_FALSE(copy);
        EXPECT_EQ(workspaceMaterializerError(copy.error()), WorkspaceMaterializerError::invalidWorkspace);
        EXPECT_EQ(copy.error().message, "The selected workspace is not writable.");
        EXPECT_EQ(namesIn(outside), std::vector<std::string> { "assets" });
        EXPECT_TRUE(namesIn(outside / "assets").empty());
        EXPECT_EQ(namesIn(workspace), std::vector<std::string> { ".quillarbor" });
    }
}

TEST_F(WorkspaceMaterializerTest, BadWorkspacesAndMissingOriginalsAreRefusedBeforeAnythingIsCreated)
{
    writeFile(folder / "plain-file", "");
    struct Case {
        std::string name;
        fs::path root;
        std::string relativeFolder;
        bool sourcePresent;
        WorkspaceMaterializerError expected;
    };
    for (const Case& c : std::vector<Case> {
             { "relative root", "project", ".quillarbor/assets", true,
                 WorkspaceMaterializerError::invalidWorkspace },
             { "missing root", folder / "missing", ".quillarbor/assets", true,
                 WorkspaceMaterializerError::invalidWorkspace },
             { "absolute folder", workspace, "/tmp/assets", true,
                 WorkspaceMaterializerError::invalidWorkspace },
             { "double dot segment", workspace, ".quillarbor/../../assets", true,
                 WorkspaceMaterializerError::invalidWorkspace },
             { "double dot inside a name", workspace, ".quillarbor/a..b", true,
                 WorkspaceMaterializerError::invalidWorkspace },
             { "no folder at all", workspace, "./", true, WorkspaceMaterializerError::invalidWorkspace },
             { "missing original in a bad workspace", folder / "missing", ".quillarbor/assets", false,
                 WorkspaceMaterializerError::invalidWorkspace },
             { "missing original", workspace, ".quillarbor/assets", false,
                 WorkspaceMaterializerError::sourceUnavailable },
         }) {
        SCOPED_TRACE(c.name);
        if (c.sourcePresent) {
            writeFile(source, original);
        } else {
            fs::remove(source);
        }
        base::Result<MaterializedAsset> copy
            = WorkspaceMaterializer::materialize(image(), c.root, c.relativeFolder);
        ASSERT_FALSE(copy);
        EXPECT_EQ(workspaceMaterializerError(copy.error()), c.expected) << copy.error().message;
        EXPECT_TRUE(namesIn(workspace).empty());
        EXPECT_FALSE(fs::exists(folder / "missing"));
    }

    // A regular file as the root passes the checks and fails on its first folder.
    writeFile(source, original);
    base::Result<MaterializedAsset> onFile
        = WorkspaceMaterializer::materialize(image(), folder / "plain-file", ".quillarbor/assets");
    ASSERT_FALSE(onFile);
    EXPECT_EQ(workspaceMaterializerError(onFile.error()), std::nullopt);
}

TEST_F(WorkspaceMaterializerTest, AStoredFileThatIsNoLongerTheOriginalIsNeverHandedOut)
{
    writeFile(source, "damaged");
    base::Result<MaterializedAsset> copy
        = WorkspaceMaterializer::materialize(image(), workspace, ".quillarbor/assets");
    ASSERT_FALSE(copy);
    EXPECT_EQ(workspaceMaterializerError(copy.error()), WorkspaceMaterializerError::sourceUnavailable);
    EXPECT_TRUE(namesIn(copyPath().parent_path()).empty());
}

TEST_F(WorkspaceMaterializerTest, ConcurrentCopiesOfOneOriginalFromWorkersAllSucceed)
{
    constexpr int workers = 8;
    std::vector<base::Result<MaterializedAsset>> results(workers, std::unexpected(base::Error {}));
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < workers; ++i) {
            threads.emplace_back([&, i] {
                results[i] = WorkspaceMaterializer::materialize(image(), workspace, ".quillarbor/assets");
            });
        }
    }
    for (const auto& result : results) {
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_EQ(result->absoluteURL, copyPath());
    }
    EXPECT_EQ(readFile(copyPath()), original);
    EXPECT_EQ(namesIn(copyPath().parent_path()), std::vector<std::string> { copyPath().filename() });
}

} // namespace
} // namespace quillarbor
