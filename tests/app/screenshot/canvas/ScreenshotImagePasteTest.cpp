#include "app/screenshot/canvas/ScreenshotImagePasteQueue.h"
#include "app/screenshot/canvas/ScreenshotImagePasteboard.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "base/SerialQueue.h"
#include "base/Sha256.h"
#include "base/Url.h"
#include "platform/MemoryPasteboard.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Paste = ScreenshotImagePasteboard;
using platform::PasteboardFlavour;
using platform::PasteboardWriteItem;

// A pasteboard whose content another program may replace in the middle of a read.
class ChangingPasteboard : public platform::MemoryPasteboard {
public:
    void changeByAnotherProgram() { moveChangeCount(); }
};

std::string pngOf(int width, int height, QColor color = Qt::red)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string tiffOf(int width, int height)
{
    return testing::encodeImage(
        testing::solidPixels(width, height, { 0, 0, 255, 255 }), testing::TestImageFormat::tiff);
}

PasteboardWriteItem fileItem(const fs::path& path)
{
    return { { PasteboardFlavour::text("public.file-url", base::fileUrlFromPath(path.string())) } };
}

TEST(ScreenshotImagePasteboard, PrefersPngThenTiffAndKeepsOnlyImages)
{
    testing::TemporaryDirectory folder;
    const fs::path pngFile = folder / "shot.png";
    const fs::path textFile = folder / "notes.txt";
    const fs::path secondFile = folder / "second shot.jpeg";
    testing::writeFile(pngFile, pngOf(3, 2));
    testing::writeFile(textFile, "hello");
    testing::writeFile(secondFile, "jpeg bytes read at import");
    // What a file manager offers another X client: one URI list, CR LF after each line.
    const std::string uriList = base::fileUrlFromPath(pngFile.string()) + "\r\n# a comment\r\n"
        + base::fileUrlFromPath(textFile.string()) + "\r\n" + base::fileUrlFromPath(secondFile.string())
        + "\r\n";

    struct Case {
        const char* name;
        std::vector<PasteboardWriteItem> items;
        bool hasImages;
        std::vector<std::pair<std::optional<fs::path>, std::optional<std::string>>> expected;
    };
    const std::string png = pngOf(2, 2);
    const std::string tiff = tiffOf(2, 2);
    const std::string jpeg = "\xff\xd8\xff not decoded at the snapshot";
    const std::vector<Case> cases {
        { "PNG before TIFF whatever the order",
            { { { PasteboardFlavour::data("public.tiff", tiff),
                PasteboardFlavour::data("public.png", png) } } },
            true, { { std::nullopt, png } } },
        { "TIFF before JPEG",
            { { { PasteboardFlavour::data("public.jpeg", jpeg),
                PasteboardFlavour::data("public.tiff", tiff) } } },
            true, { { std::nullopt, tiff } } },
        { "empty PNG falls through to the next type",
            { { { PasteboardFlavour::data("public.png", ""),
                PasteboardFlavour::data("public.jpeg", jpeg) } } },
            true, { { std::nullopt, jpeg } } },
        { "image file without image data", { fileItem(pngFile) }, true, { { pngFile, std::nullopt } } },
        { "a URI list: each image file in order, the text file skipped",
            { { { PasteboardFlavour::text("public.file-url", uriList) } } }, true,
            { { pngFile, std::nullopt }, { secondFile, std::nullopt } } },
        { "text files and text are skipped",
            { fileItem(textFile), { { PasteboardFlavour::text("public.utf8-plain-text", "hi") } } }, false,
            {} },
        { "a remote URL names no file",
            { { { PasteboardFlavour::text("public.file-url", "https://example.com/a.png") } } }, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryPasteboard pasteboard;
        ASSERT_TRUE(pasteboard.write(c.items));
        EXPECT_EQ(Paste::hasImages(pasteboard), c.hasImages);
        auto snapshot = Paste::snapshot(pasteboard, [] {
            return SourceApplication { "Viewer", std::nullopt, std::nullopt, std::nullopt };
        });
        ASSERT_TRUE(snapshot.has_value()) << snapshot.error().localizedDescription();
        ASSERT_EQ(snapshot->items.size(), c.expected.size());
        for (std::size_t index = 0; index < c.expected.size(); ++index) {
            EXPECT_EQ(snapshot->items[index].file, c.expected[index].first);
            EXPECT_EQ(snapshot->items[index].data, c.expected[index].second);
        }
        EXPECT_EQ(snapshot->source->name, "Viewer");
    }
}

TEST(ScreenshotImagePasteboard, SnapshotLimits)
{
    const std::string png = pngOf(1, 1);
    // Bytes made when the snapshot reads them, so the large cases hold their bytes once.
    auto sized = [](std::size_t size) {
        return PasteboardWriteItem { { PasteboardFlavour::lazy(
            "public.png", [size] { return std::optional<std::string>(std::string(size, 'x')); }) } };
    };
    auto items = [&](std::size_t count, std::size_t size) {
        return std::vector<PasteboardWriteItem>(count, sized(size));
    };
    struct Case {
        const char* name;
        std::vector<PasteboardWriteItem> items;
        std::optional<ShotError> error;
    };
    const std::size_t limit = Paste::maximumItemBytes;
    // Five items at the item limit and one that fills the 512 MiB exactly, or one byte past it.
    std::vector<PasteboardWriteItem> overTotal = items(5, limit);
    overTotal.push_back(sized(std::size_t(Paste::maximumSnapshotBytes - 5 * limit + 1)));
    const std::vector<Case> cases {
        { "100 items pass",
            std::vector<PasteboardWriteItem>(100, { { PasteboardFlavour::data("public.png", png) } }),
            std::nullopt },
        { "the 101st item is too many",
            std::vector<PasteboardWriteItem>(101, { { PasteboardFlavour::data("public.png", png) } }),
            ShotError::tooLarge },
        { "exactly 100 MiB passes", items(1, limit), std::nullopt },
        { "100 MiB and one byte is too large", items(1, limit + 1), ShotError::tooLarge },
        { "one byte over 512 MiB in all", overTotal, ShotError::tooLarge },
        { "image types with no bytes and no file",
            { { { PasteboardFlavour::lazy("public.png", [] { return std::nullopt; }) } } },
            ShotError::imageUnavailable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryPasteboard pasteboard;
        ASSERT_TRUE(pasteboard.write(c.items));
        auto snapshot = Paste::snapshot(pasteboard);
        if (c.error) {
            ASSERT_FALSE(snapshot.has_value());
            EXPECT_EQ(snapshot.error().shotError, c.error);
        } else {
            ASSERT_TRUE(snapshot.has_value()) << snapshot.error().localizedDescription();
            EXPECT_EQ(snapshot->items.size(), c.items.size());
        }
    }
}

TEST(ScreenshotImagePasteboard, ChangeDuringTheSnapshotIsAnInterruption)
{
    ChangingPasteboard pasteboard;
    ASSERT_TRUE(pasteboard.write({ { { PasteboardFlavour::lazy("public.png", [&pasteboard] {
        pasteboard.changeByAnotherProgram();
        return std::optional<std::string>(pngOf(2, 2));
    }) } } }));
    auto snapshot = Paste::snapshot(pasteboard);
    ASSERT_FALSE(snapshot.has_value());
    EXPECT_EQ(snapshot.error().failure, Paste::Failure::interrupted);
    EXPECT_EQ(snapshot.error().localizedDescription(), "Image paste was interrupted. Please try again.");
}

TEST(ScreenshotImagePasteboard, ReadingItemsIsBoundedAndRefusesSpecialFiles)
{
    testing::TemporaryDirectory folder;
    const fs::path fifo = folder / "stream.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = folder / "huge.png";
    testing::writeFile(huge, testing::encodeBlackPng(16'001, 10'000));
    const fs::path largest = folder / "largest.png";
    testing::writeFile(largest, testing::encodeBlackPng(16'000, 10'000));
    const fs::path big = folder / "big.png";
    {
        std::ofstream file(big, std::ios::binary);
        file.seekp(std::streamoff(Paste::maximumItemBytes));
        file.put('x');
    }
    const fs::path garbage = folder / "garbage.png";
    testing::writeFile(garbage, "not an image at all");
    const std::string fallback = pngOf(4, 4);

    struct Case {
        const char* name;
        Paste::Item item;
        std::optional<ShotError> error; // nothing: succeeds
        bool systemError = false;
    };
    const std::vector<Case> cases {
        { "16,000 x 10,000 passes", { largest, std::nullopt, {} }, std::nullopt },
        { "16,001 x 10,000 is too large", { huge, std::nullopt, {} }, ShotError::tooLarge },
        { "a FIFO is refused unread", { fifo, std::nullopt, {} }, std::nullopt, true },
        { "/dev/zero is refused unread", { fs::path("/dev/zero"), std::nullopt, {} }, std::nullopt, true },
        { "a FIFO with data on the pasteboard uses the data", { fifo, fallback, {} }, std::nullopt },
        { "a file of 100 MiB and one byte", { big, std::nullopt, {} }, ShotError::tooLarge },
        { "bytes that are no image", { garbage, std::nullopt, {} }, ShotError::unsupported },
        { "a missing file", { folder / "gone.png", std::nullopt, {} }, std::nullopt, true },
        { "pending data over the budget",
            { std::nullopt, std::nullopt, [] { return std::optional<std::string>(std::string(1000, 'x')); } },
            ShotError::tooLarge },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t budget = c.item.pendingData ? 999 : Paste::maximumSnapshotBytes;
        auto started = std::chrono::steady_clock::now();
        auto bytes = Paste::readItem(c.item, budget, {});
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
        if (!c.error && !c.systemError) {
            ASSERT_TRUE(bytes.has_value()) << bytes.error().localizedDescription();
            continue;
        }
        ASSERT_FALSE(bytes.has_value());
        if (c.error) {
            EXPECT_EQ(bytes.error().shotError, c.error) << bytes.error().localizedDescription();
        } else {
            EXPECT_FALSE(bytes.error().shotError.has_value());
            EXPECT_FALSE(bytes.error().localizedDescription().empty());
        }
    }
}

// The import with a real repository on disk, its own worker, and the main thread drained by
// the test.
class ScreenshotImageImportTest : public ::testing::Test {
protected:
    Paste::ImportContext context()
    {
        return { repository, worker, mainThread,
            [this](const std::string& sha) { return named.contains(sha); } };
    }
    template<typename Done> void drainUntil(Done done)
    {
        for (int attempt = 0; attempt < 2000 && !done(); ++attempt) {
            if (mainThread.runPending() == 0) {
                std::this_thread::sleep_for(2ms);
            }
        }
    }
    void settleRepository()
    {
        bool finished = false;
        repository.perform(
            [](ScreenshotRepository&) { return 0; }, std::function<void(int)>([&](int) { finished = true; }));
        drainUntil([&] { return finished; });
    }
    std::vector<std::string> materials() { return testing::namesIn(folder / "Materials"); }

    testing::TemporaryDirectory folder;
    platform::FakeMainThread mainThread;
    ScreenshotRepositoryActor repository { folder.path(), mainThread };
    base::SerialQueue worker { "test.paste-import" };
    std::set<std::string> named;
};

TEST_F(ScreenshotImageImportTest, ImportsInOrderWithPixelFramesAndTheSource)
{
    const fs::path file = folder / "from-file.png";
    testing::writeFile(file, pngOf(7, 5, Qt::green));
    Paste::Snapshot snapshot;
    snapshot.items = { { std::nullopt, pngOf(3, 2), {} }, { file, std::nullopt, {} } };
    snapshot.source = SourceApplication { "Browser", std::nullopt, std::nullopt, std::nullopt };
    std::optional<Paste::Result<std::vector<ShotImage>>> result;
    Paste::importImages(snapshot, context(), {}, [&](auto images) { result = std::move(images); });
    drainUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->has_value()) << result->error().localizedDescription();
    ASSERT_EQ((*result)->size(), 2u);
    EXPECT_EQ((*result)->at(0).frame, QRectF(0, 0, 3, 2));
    EXPECT_EQ((*result)->at(1).frame, QRectF(0, 0, 7, 5));
    for (const ShotImage& image : **result) {
        EXPECT_EQ(image.source->name, "Browser");
        EXPECT_TRUE(fs::exists(image.assetPath.toStdString()));
        EXPECT_EQ(fs::path(image.assetPath.toStdString()).filename().string(), image.sha256.toStdString());
    }
    EXPECT_EQ(materials().size(), 2u);
}

TEST_F(ScreenshotImageImportTest, FailedOrStoppedImportRemovesWhatItCreated)
{
    const std::string kept = pngOf(2, 2, Qt::yellow);
    // Stored by an earlier paste: not this import's to remove.
    bool stored = false;
    repository.storeAsset(kept, [&](auto) { stored = true; });
    drainUntil([&] { return stored; });
    const std::string namedBytes = pngOf(3, 3, Qt::cyan);

    struct Case {
        const char* name;
        bool stopAfterFirst;
    };
    for (const Case& c :
        std::vector<Case> { { "an unreadable third item", false }, { "closed mid-import", true } }) {
        SCOPED_TRACE(c.name);
        named.clear();
        Paste::Snapshot snapshot;
        snapshot.items = { { std::nullopt, kept, {} }, { std::nullopt, pngOf(4, 4, Qt::magenta), {} },
            { std::nullopt, namedBytes, {} }, { std::nullopt, std::string("broken"), {} } };
        std::stop_source stop;
        std::optional<Paste::Result<std::vector<ShotImage>>> result;
        Paste::importImages(
            snapshot, context(), stop.get_token(), [&](auto images) { result = std::move(images); });
        if (c.stopAfterFirst) {
            drainUntil([&] { return materials().size() >= 2 || result.has_value(); });
            stop.request_stop();
        } else {
            // Meanwhile an open document came to name the third image.
            named.insert(base::sha256HexString(namedBytes));
        }
        drainUntil([&] { return result.has_value(); });
        ASSERT_TRUE(result.has_value());
        ASSERT_FALSE(result->has_value());
        EXPECT_EQ(result->error().cancelled, c.stopAfterFirst);
        settleRepository();
        std::vector<std::string> expected { base::sha256HexString(kept) };
        if (!c.stopAfterFirst) {
            expected.push_back(base::sha256HexString(namedBytes));
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(materials(), expected);
        for (const std::string& name : materials()) {
            if (name != base::sha256HexString(kept)) {
                fs::remove(folder / "Materials" / name);
            }
        }
    }
}

TEST_F(ScreenshotImageImportTest, TwoPastesInQuickSuccessionInsertInOrder)
{
    // The workspace's paste job as far as this side goes: import, then insert.
    ScreenshotImagePasteQueue queue(mainThread);
    std::vector<int> counts;
    QObject::connect(&queue, &ScreenshotImagePasteQueue::pendingCountChanged,
        [&] { counts.push_back(queue.pendingCount()); });
    std::vector<QRectF> inserted;
    auto paste = [&](std::string bytes) {
        Paste::Snapshot snapshot;
        snapshot.items = { { std::nullopt, std::move(bytes), {} } };
        queue.enqueue([&, snapshot](std::stop_token stop, ScreenshotImagePasteQueue::Finished finished) {
            Paste::importImages(
                snapshot, context(), stop, [&, finished](Paste::Result<std::vector<ShotImage>> images) {
                    if (images) {
                        for (const ShotImage& image : *images) {
                            inserted.push_back(image.frame);
                        }
                    }
                    finished();
                });
        });
    };
    // The first is the larger, so it would finish last if the two overlapped.
    paste(pngOf(1200, 900, Qt::darkGreen));
    paste(pngOf(2, 3));
    drainUntil([&] { return queue.pendingCount() == 0; });
    EXPECT_EQ(inserted, (std::vector<QRectF> { QRectF(0, 0, 1200, 900), QRectF(0, 0, 2, 3) }));
    EXPECT_EQ(counts, (std::vector<int> { 1, 2, 1, 0 }));
}

TEST(ScreenshotImagePasteQueue, JobsRunInOrderOneAtATime)
{
    platform::FakeMainThread mainThread;
    ScreenshotImagePasteQueue queue(mainThread);
    QSignalSpy counts(&queue, &ScreenshotImagePasteQueue::pendingCountChanged);
    std::vector<std::string> events;
    std::vector<ScreenshotImagePasteQueue::Finished> finishers;
    auto job = [&](std::string name) {
        return [&, name](std::stop_token, ScreenshotImagePasteQueue::Finished finished) {
            events.push_back("start " + name);
            finishers.push_back(std::move(finished));
        };
    };
    queue.enqueue(job("first"));
    queue.enqueue(job("second"));
    EXPECT_TRUE(events.empty()) << "never inside enqueue";
    EXPECT_EQ(queue.pendingCount(), 2);
    mainThread.runPending();
    EXPECT_EQ(events, std::vector<std::string> { "start first" });
    finishers[0]();
    finishers[0](); // a second call changes nothing
    EXPECT_EQ(queue.pendingCount(), 1);
    EXPECT_EQ(events, (std::vector<std::string> { "start first", "start second" }));
    finishers[1]();
    EXPECT_EQ(queue.pendingCount(), 0);
    // 0 → 1 → 2 → 1 → 0.
    EXPECT_EQ(counts.count(), 4);
}

TEST(ScreenshotImagePasteQueue, CancelAllStopsTheRunningJobAndSkipsTheRest)
{
    platform::FakeMainThread mainThread;
    ScreenshotImagePasteQueue queue(mainThread);
    std::vector<std::string> events;
    std::optional<std::stop_token> runningToken;
    ScreenshotImagePasteQueue::Finished finishRunning;
    queue.enqueue([&](std::stop_token stop, ScreenshotImagePasteQueue::Finished finished) {
        events.push_back("first");
        runningToken = stop;
        finishRunning = std::move(finished);
    });
    queue.enqueue([&](std::stop_token, ScreenshotImagePasteQueue::Finished finished) {
        events.push_back("never");
        finished();
    });
    mainThread.runPending();
    queue.cancelAll();
    EXPECT_TRUE(runningToken->stop_requested());
    EXPECT_EQ(queue.pendingCount(), 0);
    // A new job does not wait for the cancelled one winding down.
    queue.enqueue([&](std::stop_token stop, ScreenshotImagePasteQueue::Finished finished) {
        events.push_back(stop.stop_requested() ? "stopped" : "fresh");
        finished();
    });
    mainThread.runPending();
    EXPECT_EQ(events, (std::vector<std::string> { "first", "fresh" }));
    finishRunning();
    EXPECT_EQ(queue.pendingCount(), 0);
}

} // namespace
} // namespace quillarbor
