#include "app/library/EntryImageCache.h"
#include "app/library/SourceApplicationIconCache.h"

#include "platform/fake/FakeWorkspace.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace quillarbor {
namespace {

using testing::entryWithItems;
using testing::fileUrlRepresentation;
using testing::imageRepresentation;
using testing::textEntry;

std::string writePng(const std::filesystem::path& path, int width, int height, QColor color = Qt::red)
{
    std::filesystem::create_directories(path.parent_path());
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    return path.string();
}

ClipboardEntry imageEntryWithThumbnail(const std::string& thumbnail)
{
    ClipboardEntry entry
        = entryWithItems(ClipboardKind::image, { { imageRepresentation("public.png", 40, 30) } });
    entry.items[0].representations[0].setThumbnailPath(thumbnail);
    return entry;
}

ClipboardEntry fileEntry(const std::string& url)
{
    return entryWithItems(ClipboardKind::file, { { fileUrlRepresentation(url) } });
}

// Answers image() as a row does: again after the decode it queued has come back.
std::optional<EntryImage> settledImage(EntryImageCache& cache, const ClipboardEntry& entry)
{
    if (auto image = cache.image(entry)) {
        return image;
    }
    cache.waitForIdle();
    return cache.image(entry);
}

TEST(EntryImageCache, KeysAndSources)
{
    testing::TemporaryDirectory folder;
    std::string thumbnail = writePng(folder / "Thumbnails/a.png", 32, 24);

    ClipboardEntry withThumbnail = imageEntryWithThumbnail(thumbnail);
    // A copied photo whose thumbnail has been deleted since: the photo's type icon stands in.
    ClipboardEntry deletedThumbnail = entryWithItems(ClipboardKind::image,
        { { fileUrlRepresentation("file:///home/u/Pictures/IMG_0001.JPG"),
            imageRepresentation("public.jpeg", 40, 30) } });
    deletedThumbnail.items[0].representations[1].setThumbnailPath((folder / "Thumbnails/gone.png").string());

    struct Case {
        std::string name;
        ClipboardEntry entry;
        std::optional<std::string> key;
        bool thumbnail;
    };
    const std::vector<Case> cases = {
        { "thumbnail", withThumbnail, "thumbnail:" + thumbnail, true },
        { "deleted thumbnail", deletedThumbnail, "file-icon:image/jpeg", false },
        { "pdf", fileEntry("file:///tmp/report.pdf"), "file-icon:application/pdf", false },
        { "PDF", fileEntry("file:///tmp/REPORT.PDF"), "file-icon:application/pdf", false },
        { "folder", fileEntry("file:///home/u/Projects/"), "file-icon:inode/directory", false },
        { "extensionless", fileEntry("file:///home/u/Projects"), "file-icon:application/octet-stream",
            false },
        { "missing file", fileEntry("file:///nowhere/notes.txt"), "file-icon:text/plain", false },
        { "nothing", textEntry("hello"), std::nullopt, false },
    };
    EntryImageCache cache;
    for (const Case& c : cases) {
        std::optional<EntryImage> image = settledImage(cache, c.entry);
        ASSERT_EQ(image.has_value(), c.key.has_value()) << c.name;
        if (!image) {
            continue;
        }
        EXPECT_EQ(image->key, *c.key) << c.name;
        EXPECT_EQ(image->isThumbnail(), c.thumbnail) << c.name;
        if (c.thumbnail) {
            EXPECT_EQ(image->thumbnail.size(), QSize(32, 24)) << c.name;
        } else {
            EXPECT_FALSE(image->icon.isNull()) << c.name;
        }
    }
    EXPECT_TRUE(cache.isMiss("thumbnail:" + (folder / "Thumbnails/gone.png").string()));
}

// Counts decodes and the threads they ran on, and can hold the workers at a gate.
struct RecordingDecoder {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<QString> paths;
    std::atomic<int> onMainThread = 0;
    bool gateOpen = true;

    EntryImageCache::Decoder decoder(QThread* mainThread)
    {
        return [this, mainThread](const QString& path) {
            if (QThread::currentThread() == mainThread) {
                ++onMainThread;
            }
            std::unique_lock lock(mutex);
            paths.push_back(path);
            changed.notify_all();
            changed.wait(lock, [&] { return gateOpen; });
            QImage image;
            image.load(path);
            return image;
        };
    }
    void waitForDecodes(std::size_t count)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return paths.size() >= count; });
    }
    void setGate(bool open)
    {
        std::lock_guard lock(mutex);
        gateOpen = open;
        changed.notify_all();
    }
    std::size_t count()
    {
        std::lock_guard lock(mutex);
        return paths.size();
    }
};

TEST(EntryImageCache, DecodesOffTheMainThreadAndRemembersMissesUntilTheHistoryChanges)
{
    testing::TemporaryDirectory folder;
    RecordingDecoder recorder;
    EntryImageCache cache(recorder.decoder(QThread::currentThread()));
    std::string present = writePng(folder / "present.png", 8, 8);
    ClipboardEntry good = imageEntryWithThumbnail(present);
    ClipboardEntry missing = imageEntryWithThumbnail((folder / "missing.png").string());

    EXPECT_FALSE(cache.image(good)) << "a thumbnail is never decoded while painting";
    EXPECT_FALSE(cache.image(missing));
    std::vector<QString> ready;
    QObject::connect(&cache, &EntryImageCache::imageReady, [&](const QString& key) { ready.push_back(key); });
    cache.waitForIdle();
    EXPECT_EQ(ready.size(), 2u);
    EXPECT_EQ(recorder.onMainThread.load(), 0);

    for (int paint = 0; paint < 20; ++paint) {
        EXPECT_TRUE(cache.image(good));
        EXPECT_FALSE(cache.image(missing));
    }
    cache.waitForIdle();
    EXPECT_EQ(recorder.count(), 2u) << "neither a hit nor a miss is decoded again";

    writePng(folder / "missing.png", 8, 8);
    cache.forgetMisses();
    EXPECT_FALSE(cache.image(missing));
    cache.waitForIdle();
    EXPECT_TRUE(cache.image(missing));
    EXPECT_EQ(recorder.count(), 3u);
}

TEST(EntryImageCache, ScrolledAwayRequestsAreDropped)
{
    testing::TemporaryDirectory folder;
    RecordingDecoder recorder;
    recorder.setGate(false);
    EntryImageCache cache(recorder.decoder(QThread::currentThread()), { .threads = 1 });
    std::vector<ClipboardEntry> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(imageEntryWithThumbnail(writePng(folder / (std::to_string(i) + ".png"), 4, 4)));
    }
    cache.image(rows[0]);
    recorder.waitForDecodes(1); // the worker holds row 0 at the gate
    for (int i = 1; i < 5; ++i) {
        cache.image(rows[i]);
    }
    cache.retainRequests({ *EntryImageCache::thumbnailKey(rows[4]) });
    recorder.setGate(true);
    cache.waitForIdle();
    EXPECT_EQ(recorder.count(), 2u);
    EXPECT_TRUE(cache.cachedImage(rows[0]));
    EXPECT_TRUE(cache.cachedImage(rows[4]));
    EXPECT_FALSE(cache.cachedImage(rows[2]));
    // A dropped row asks again once it is back on screen.
    EXPECT_FALSE(cache.image(rows[2]));
    cache.waitForIdle();
    EXPECT_TRUE(cache.image(rows[2]));
}

TEST(EntryImageCache, ThumbnailsAreWeighedAsWellAsCounted)
{
    testing::TemporaryDirectory folder;
    // 64 x 64 pixels of 4 bytes: 16 KiB each; a budget of 40 KiB keeps two.
    EntryImageCache cache({}, { .count = 512, .bytes = 40 * 1024 });
    std::vector<ClipboardEntry> rows;
    for (int i = 0; i < 6; ++i) {
        rows.push_back(imageEntryWithThumbnail(writePng(folder / (std::to_string(i) + ".png"), 64, 64)));
        settledImage(cache, rows.back());
    }
    EXPECT_EQ(cache.thumbnailCount(), 2u);
    EXPECT_LE(cache.thumbnailBytes(), 40 * 1024);
    EXPECT_TRUE(cache.cachedImage(rows[5]));
    EXPECT_FALSE(cache.cachedImage(rows[0]));

    EntryImageCache counted({}, { .count = 3 });
    for (const ClipboardEntry& row : rows) {
        settledImage(counted, row);
    }
    EXPECT_EQ(counted.thumbnailCount(), 3u);
}

TEST(SourceApplicationIconCache, FindsInstalledApplicationsAndRemembersMisses)
{
    testing::TemporaryDirectory folder;
    std::string iconFile = writePng(folder / "editor.png", 16, 16, Qt::blue);
    platform::FakeWorkspace workspace;
    workspace.install("org.example.Editor", "Editor", iconFile);
    workspace.install("org.example.NoIcon", "No Icon");
    SourceApplicationIconCache cache(&workspace);

    struct Case {
        std::string name;
        std::optional<SourceApplication> application;
        bool found;
    };
    auto app = [](std::string name, std::optional<std::string> identifier) {
        return SourceApplication { std::move(name), std::move(identifier), std::nullopt, std::nullopt };
    };
    const std::vector<Case> cases = {
        { "installed with icon", app("Editor", "org.example.Editor"), true },
        { "installed without icon", app("No Icon", "org.example.NoIcon"), false },
        { "not installed", app("Gone", "org.example.Gone"), false },
        { "no identifier", app("Terminal", std::nullopt), false },
        { "no application", std::nullopt, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!cache.icon(c.application).isNull(), c.found) << c.name;
    }
    int lookups = workspace.iconLookups();
    EXPECT_EQ(lookups, 3) << "only applications with an identifier are looked up";
    for (int paint = 0; paint < 10; ++paint) {
        for (const Case& c : cases) {
            cache.icon(c.application);
        }
    }
    EXPECT_EQ(workspace.iconLookups(), lookups) << "hits and misses are both remembered";

    workspace.install("org.example.Gone", "Gone", iconFile);
    EXPECT_TRUE(cache.icon(app("Gone", "org.example.Gone")).isNull());
    cache.forgetMisses();
    EXPECT_FALSE(cache.icon(app("Gone", "org.example.Gone")).isNull());
}

} // namespace
} // namespace quillarbor
