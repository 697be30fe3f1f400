#include "app/screenshot/workspace/ShotOpenedFiles.h"

#include "app/screenshot/document/ShotImageCache.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <fstream>
#include <sys/stat.h>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

std::string pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A real PNG made exactly `size` bytes long by what decoders skip after its end.
void writePngOfSize(const fs::path& path, std::uint64_t size)
{
    std::string bytes = pngBytes(16, 12);
    bytes.resize(size, '\0');
    testing::writeFile(path, bytes);
}

TEST(ShotOpenedFiles, OneProjectPackageNamedExactlySoIsAProject)
{
    struct Case {
        const char* name;
        std::vector<fs::path> files;
        bool project;
    };
    const Case cases[] = {
        { "one package", { "/a/Shot.quillarborshot" }, true },
        { "its name in capitals", { "/a/Shot.QUILLARBORSHOT" }, false },
        { "two packages", { "/a/One.quillarborshot", "/a/Two.quillarborshot" }, false },
        { "a package and an image", { "/a/One.quillarborshot", "/a/b.png" }, false },
        { "an image", { "/a/b.png" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShotOpenList list = sortOpenedFiles(c.files);
        EXPECT_EQ(list.project.has_value(), c.project);
        EXPECT_EQ(list.images.size(), c.project ? 0 : c.files.size());
    }
}

// Every file is read whole only when it is a regular file within the limit, then must be an
// image that decodes; the first file that fails fails the list.
TEST(ShotOpenedFiles, ImagesAreReadWithinTheirLimitsOrTheListFails)
{
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "one.png", pngBytes(30, 20));
    testing::writeFile(folder / "two.png", pngBytes(3000, 10));
    writePngOfSize(folder / "largest.png", maximumOpenedImageBytes);
    writePngOfSize(folder / "too-large.png", maximumOpenedImageBytes + 1);
    testing::writeFile(folder / "notes.png", "just some text");
    testing::writeFile(folder / "broken.png", pngBytes(30, 20).substr(0, 40));
    fs::create_directory(folder / "Shot.QUILLARBORSHOT");
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);

    using Error = ScreenshotRepository::Error;
    struct Case {
        const char* name;
        std::vector<fs::path> files;
        std::optional<Error> error; // nothing: all read
    };
    const Error unsupported = ShotError::unsupported;
    const Case cases[] = {
        { "two images", { folder / "one.png", folder / "two.png" }, std::nullopt },
        { "exactly the largest size", { folder / "largest.png" }, std::nullopt },
        { "one byte more", { folder / "too-large.png" }, unsupported },
        { "text named like an image", { folder / "notes.png" }, unsupported },
        { "an image cut short", { folder / "broken.png" }, Error(ShotError::imageUnavailable) },
        { "a package named in capitals", { folder / "Shot.QUILLARBORSHOT" }, std::nullopt },
        { "a FIFO is never opened", { folder / "pipe.png" }, std::nullopt },
        { "the third of five fails",
            { folder / "one.png", folder / "two.png", folder / "notes.png", folder / "one.png",
                folder / "two.png" },
            unsupported },
        { "a missing file", { folder / "absent.png" }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenshotRepository::Result<std::vector<ShotOpenedImage>> read = readOpenedImages(c.files);
        const bool fileSystemError = std::string_view(c.name) == "a package named in capitals"
            || std::string_view(c.name) == "a FIFO is never opened"
            || std::string_view(c.name) == "a missing file";
        if (!c.error && !fileSystemError) {
            ASSERT_TRUE(read.has_value()) << describe(read.error());
            ASSERT_EQ(read->size(), c.files.size());
            for (std::size_t index = 0; index < c.files.size(); ++index) {
                EXPECT_EQ((*read)[index].path, c.files[index]);
                EXPECT_EQ((*read)[index].typeIdentifier, "public.png");
                EXPECT_EQ((*read)[index].bytes.size(), fs::file_size(c.files[index]));
            }
            continue;
        }
        ASSERT_FALSE(read.has_value());
        if (c.error) {
            EXPECT_EQ(read.error(), *c.error) << describe(read.error());
        } else {
            // The file system's own refusal, with its text.
            ASSERT_TRUE(std::holds_alternative<base::Error>(read.error())) << describe(read.error());
            EXPECT_FALSE(describe(read.error()).empty());
        }
    }
}

// Opening the same picture again does not decode it again for its check while the file is
// unchanged (the decode itself is gone from the cache once no editor is open); a file changed
// since is checked anew, and fails as it now must.
TEST(ShotOpenedFiles, AnUnchangedFileIsCheckedOnce)
{
    testing::TemporaryDirectory folder;
    const fs::path file = folder / "picture.png";
    testing::writeFile(file, pngBytes(300, 200));
    ASSERT_TRUE(readOpenedImages({ file }).has_value());
    ShotImageCache& cache = ShotImageCache::shared();
    cache.removeLargerThan(0);
    ASSERT_EQ(cache.count(), 0u);

    const ScreenshotRepository::Result<std::vector<ShotOpenedImage>> again = readOpenedImages({ file });
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->front().bytes.size(), fs::file_size(file));
    EXPECT_EQ(cache.count(), 0u) << "not decoded again";

    testing::writeFile(file, pngBytes(300, 200).substr(0, 60));
    const ScreenshotRepository::Result<std::vector<ShotOpenedImage>> changed = readOpenedImages({ file });
    ASSERT_FALSE(changed.has_value());
    EXPECT_EQ(changed.error(), ScreenshotRepository::Error(ShotError::imageUnavailable));
}

} // namespace
} // namespace quillarbor
