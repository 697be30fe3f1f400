#include "app/screenshot/canvas/ScreenshotImagePasteboard.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "base/SerialQueue.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/x11/X11Pasteboard.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <thread>

namespace quillarbor {
namespace {

using Paste = ScreenshotImagePasteboard;
using platform::x11test::displaySkipReason;
using platform::x11test::runProgram;
using platform::x11test::waitUntil;

// Another X client owns the clipboard: what xclip copies is pasted into a document as the
// user would paste a picture copied in a browser or an image viewer.
class ScreenshotImagePasteX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        board.emplace();
    }
    void copyWithXclip(const std::string& target, const std::string& bytes)
    {
        const std::int64_t before = board->changeCount();
        auto result = runProgram("xclip", { "-selection", "clipboard", "-i", "-t", target }, bytes);
        ASSERT_TRUE(result) << "xclip did not finish";
        ASSERT_EQ(result->exitCode, 0);
        ASSERT_TRUE(waitUntil([&] { return board->changeCount() > before && !board->itemTypes(0).empty(); }));
    }
    Paste::Result<std::vector<ShotImage>> import(Paste::Snapshot snapshot)
    {
        std::optional<Paste::Result<std::vector<ShotImage>>> result;
        Paste::importImages(std::move(snapshot), { repository, worker, mainThread, {} }, {},
            [&](auto images) { result = std::move(images); });
        EXPECT_TRUE(waitUntil([&] {
            mainThread.runPending();
            return result.has_value();
        }));
        return result ? std::move(*result) : std::unexpected(Paste::Error::cancellation());
    }

    testing::TemporaryDirectory folder;
    std::optional<platform::X11Pasteboard> board;
    platform::FakeMainThread mainThread;
    ScreenshotRepositoryActor repository { folder.path() / "Screenshots", mainThread };
    base::SerialQueue worker { "test.paste-import" };
};

TEST_F(ScreenshotImagePasteX11Test, PngCopiedByAnotherClientIsImported)
{
    copyWithXclip("image/png", testing::encodeBlackPng(640, 480));
    EXPECT_TRUE(Paste::hasImages(*board));
    auto snapshot = Paste::snapshot(*board);
    ASSERT_TRUE(snapshot.has_value()) << snapshot.error().localizedDescription();
    ASSERT_EQ(snapshot->items.size(), 1u);
    auto images = import(std::move(*snapshot));
    ASSERT_TRUE(images.has_value()) << images.error().localizedDescription();
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ(images->front().frame, QRectF(0, 0, 640, 480));
}

TEST_F(ScreenshotImagePasteX11Test, FileListsAndTextFromAnotherClient)
{
    const auto picture = folder / "picture.png";
    testing::writeFile(picture, testing::encodeBlackPng(30, 20));
    struct Case {
        const char* name;
        std::string target;
        std::string bytes;
        bool hasImages;
        std::optional<QRectF> frame;
    };
    for (const Case& c : std::vector<Case> {
             { "an image file", "text/uri-list", "file://" + picture.string() + "\r\n", true,
                 QRectF(0, 0, 30, 20) },
             { "a text file", "text/uri-list", "file:///etc/hostname\r\n", false, std::nullopt },
             { "plain text", "UTF8_STRING", "no picture here", false, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        copyWithXclip(c.target, c.bytes);
        EXPECT_EQ(Paste::hasImages(*board), c.hasImages);
        auto snapshot = Paste::snapshot(*board);
        ASSERT_TRUE(snapshot.has_value()) << snapshot.error().localizedDescription();
        ASSERT_EQ(snapshot->items.size(), c.frame ? 1u : 0u);
        if (c.frame) {
            auto images = import(std::move(*snapshot));
            ASSERT_TRUE(images.has_value()) << images.error().localizedDescription();
            EXPECT_EQ(images->front().frame, *c.frame);
        }
    }
}

} // namespace
} // namespace quillarbor
