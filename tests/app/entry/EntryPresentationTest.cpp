#include "app/entry/EntryPresentation.h"

#include "app/localization/Localization.h"
#include "tests/app/entry/EntryFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace quillarbor {
namespace {

using testing::entryWithItems;
using testing::fileUrlRepresentation;
using testing::imageRepresentation;
using testing::textEntry;
using testing::textRepresentation;

ClipboardEntry screenshotEntry(std::int64_t documentRevision, std::int64_t currentRevision, bool withImage)
{
    ClipboardEntry entry
        = entryWithItems(ClipboardKind::image, { { imageRepresentation("public.tiff", 20, 10) } });
    ClipboardRepresentation current = imageRepresentation("public.png", 40, 30);
    current.setStoragePath("/assets/current.png");
    current.setThumbnailPath("/assets/current-thumb.png");
    entry.screenshot = ScreenshotRecord { Uuid::random(), true, "Capture",
        withImage ? std::optional(current) : std::nullopt, "", documentRevision, currentRevision };
    return entry;
}

TEST(EntryPresentation, ScreenshotItemsFollowTheRevisions)
{
    ClipboardEntry upToDate = screenshotEntry(3, 3, true);
    auto items = pasteboardItems(upToDate);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].representations[0].storagePath(), "/assets/current.png");

    ClipboardEntry stale = screenshotEntry(4, 3, true);
    EXPECT_TRUE(pasteboardItems(stale).empty());
    EXPECT_EQ(originalFilePath(stale), "/assets/current.png");
    EXPECT_EQ(thumbnailPath(stale), "/assets/current-thumb.png");

    ClipboardEntry noImage = screenshotEntry(0, 0, false);
    EXPECT_EQ(pasteboardItems(noImage).size(), 1u);
    EXPECT_FALSE(originalFilePath(noImage));
    EXPECT_EQ(preferredRepresentation(noImage)->uti, "public.tiff");
    EXPECT_EQ(imageMetadata(noImage)->pixelWidth, 20);
    noImage.items.push_back(noImage.items[0]);
    EXPECT_TRUE(pasteboardItems(noImage).empty());
}

TEST(EntryPresentation, PreferredRepresentationByRank)
{
    struct Case {
        std::vector<std::string> utis;
        std::string preferred;
    };
    const std::vector<Case> cases = {
        { { "public.html", "public.rtf", "public.utf8-plain-text" }, "public.utf8-plain-text" },
        { { "public.tiff", "public.png" }, "public.png" },
        { { "com.apple.flat-rtfd" }, "com.apple.flat-rtfd" },
        { { "com.example.a", "com.example.b" }, "com.example.a" },
    };
    for (const auto& c : cases) {
        std::vector<ClipboardRepresentation> representations;
        for (const auto& uti : c.utis) {
            representations.push_back(textRepresentation("x", uti));
        }
        ClipboardEntry entry = entryWithItems(ClipboardKind::richText, { representations });
        EXPECT_EQ(preferredRepresentation(entry)->uti, c.preferred);
    }
}

TEST(EntryPresentation, TitlesAndDetails)
{
    const char* previousHome = std::getenv("HOME");
    std::string savedHome = previousHome ? previousHome : "";
    ::setenv("HOME", "/home/ada", 1);

    ClipboardEntry twoFiles = entryWithItems(ClipboardKind::file,
        { { fileUrlRepresentation("file:///home/ada/My%20Report.pdf") },
            { fileUrlRepresentation("file:///tmp/b.txt") } });
    ClipboardEntry oneFile = entryWithItems(
        ClipboardKind::file, { { fileUrlRepresentation("file:///home/ada/Documents/a%20b.txt") } });
    ClipboardEntry image = entryWithItems(
        ClipboardKind::image, { { imageRepresentation("public.png", 1920, 1080, 2'500'000) } });
    ClipboardEntry blankFirst = entryWithItems(
        ClipboardKind::text, { { textRepresentation(" \n\t"), textRepresentation("  keep  inner \n") } });
    ClipboardEntry empty = entryWithItems(ClipboardKind::text, {});
    ClipboardEntry link = textEntry(" https://example.com/x ");

    struct Case {
        const char* name;
        const ClipboardEntry& entry;
        std::string title;
        std::string detail;
    };
    const std::vector<Case> cases = {
        { "two files", twoFiles, "My Report.pdf, b.txt", "2 files" },
        { "one file", oneFile, "a b.txt", "~/Documents" },
        { "image", image, "Image 1920 x 1080", "1920 x 1080 \u00b7 PNG \u00b7 2.5 MB" },
        { "blank first text", blankFirst, "keep  inner", "Plain Text" },
        { "no representations", empty, "Text", "Text" },
        { "link", link, "https://example.com/x", "Plain Text" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entryTitle(c.entry), c.title);
        EXPECT_EQ(entryDetail(c.entry), c.detail);
    }
    EXPECT_EQ(formattedSize(empty), "Zero KB");

    if (previousHome) {
        ::setenv("HOME", savedHome.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

// Rows and cards name the first file or two of a list and count the rest: the first URLs
// read alone must be the start of the whole list, across items without representations,
// other flavours and texts that are no URL.
TEST(EntryPresentation, TheFirstFilesOfAListAreTheStartOfTheWholeList)
{
    ClipboardEntry list = entryWithItems(ClipboardKind::file,
        { {}, { textRepresentation("not a file"), fileUrlRepresentation("file:///tmp/a.txt") },
            { fileUrlRepresentation("file:///tmp/%zz bad") }, {},
            { fileUrlRepresentation("file:///tmp/b%20c.txt"), fileUrlRepresentation("file:///tmp/d/") } });
    const std::vector<base::UrlComponents> whole = fileURLs(list);
    ASSERT_EQ(whole.size(), 3u);
    for (std::size_t limit : { 0u, 1u, 2u, 3u, 10u }) {
        SCOPED_TRACE(limit);
        const std::vector<base::UrlComponents> first = fileURLs(list, limit);
        ASSERT_EQ(first.size(), std::min<std::size_t>(limit, whole.size()));
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].path, whole[i].path);
        }
    }
    // Counted as recorded, the reference whose text does not parse too.
    EXPECT_EQ(fileReferenceCount(list), 4u);
    EXPECT_EQ(firstFilePath(list), "/tmp/a.txt");
    EXPECT_EQ(entryDetail(list), "4 files");

    const ClipboardEntry none = entryWithItems(ClipboardKind::file, { {}, { textRepresentation("x") } });
    EXPECT_TRUE(fileURLs(none, 2).empty());
    EXPECT_EQ(fileReferenceCount(none), 0u);
    EXPECT_FALSE(firstFilePath(none));
    EXPECT_EQ(entryDetail(none), "0 files");
}

// A list long enough to be walked once and kept: every answer read from every representation
// is the one the walk over them gives, for the entry, for a copy of it, after the copy changes
// in the way a stored image's facts arrive, and when a loader worked it out ahead.
TEST(EntryPresentation, ALongListIsAnsweredAsItsWholeWalk)
{
    struct Walked {
        const ClipboardRepresentation* preferred = nullptr;
        const ImageMetadata* metadata = nullptr;
        std::optional<std::string> thumbnail;
        std::size_t references = 0;
        std::size_t urls = 0;
        std::int64_t bytes = 0;
    };
    const std::vector<std::string> ranked = { "public.png", "public.jpeg", "public.heic", "public.heif",
        "public.tiff", "com.adobe.pdf", "public.utf8-plain-text", "public.rtf", "public.html" };
    auto walk = [&](const ClipboardEntry& entry) {
        Walked walked;
        // With no ranked flavour the first of all is preferred.
        std::size_t best = ranked.size() + 1;
        for (const ClipboardRepresentation* representation : entry.representations()) {
            const std::size_t rank = static_cast<std::size_t>(
                std::ranges::find(ranked, std::string(representation->uti)) - ranked.begin());
            if (rank < best) {
                best = rank;
                walked.preferred = representation;
            }
            if (!walked.metadata && representation->imageMetadata()) {
                walked.metadata = &*representation->imageMetadata();
            }
            if (!walked.thumbnail) {
                walked.thumbnail = representation->thumbnailPath();
            }
            walked.bytes += representation->byteCount;
        }
        for (const ClipboardRepresentation* representation : entry.representations()) {
            if (representation->uti == "public.file-url" && representation->inlineText) {
                ++walked.references;
                std::string buffer;
                walked.urls += base::UrlComponents::parse(representation->inlineText.view(buffer)) ? 1 : 0;
            }
        }
        return walked;
    };
    auto expectWalked = [&](const ClipboardEntry& entry) {
        const Walked walked = walk(entry);
        EXPECT_EQ(preferredRepresentation(entry), walked.preferred);
        EXPECT_EQ(imageMetadata(entry), walked.metadata);
        EXPECT_EQ(thumbnailPath(entry), walked.thumbnail);
        EXPECT_EQ(fileReferenceCount(entry), walked.references);
        EXPECT_EQ(fileURLCount(entry), walked.urls);
        EXPECT_EQ(fileURLCount(entry), fileURLs(entry).size());
        EXPECT_EQ(formattedSize(entry), formattedByteCount(walked.bytes));
    };

    struct Case {
        std::string name;
        std::size_t count;
        // Which representations the item at each position holds.
        std::function<std::vector<ClipboardRepresentation>(std::size_t)> item;
    };
    const std::vector<Case> cases = {
        { "files only", 3000,
            [](std::size_t i) {
                return std::vector { fileUrlRepresentation(
                    "file:///tmp/list/" + std::to_string(i) + ".txt") };
            } },
        { "files, texts that are no URL, empty items and an image late on", 900,
            [](std::size_t i) -> std::vector<ClipboardRepresentation> {
                if (i % 97 == 0) {
                    return {};
                }
                if (i == 700) {
                    return { imageRepresentation("public.jpeg", 30, 20, 5000),
                        imageRepresentation("public.png", 60, 40, 9000) };
                }
                if (i % 31 == 0) {
                    return { fileUrlRepresentation("file:///tmp/%zz bad"),
                        textRepresentation("x", "public.html") };
                }
                return { fileUrlRepresentation("file:///tmp/list/" + std::to_string(i) + ".txt") };
            } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<std::vector<ClipboardRepresentation>> items;
        for (std::size_t i = 0; i < each.count; ++i) {
            items.push_back(each.item(i));
        }
        const ClipboardEntry entry = entryWithItems(ClipboardKind::file, std::move(items));
        expectWalked(entry);
        expectWalked(entry); // as kept

        // A copy answers for its own items; changed as a stored image's facts arrive, and
        // taken in as the store takes a changed entry, it answers anew.
        ClipboardEntry changed = entry;
        expectWalked(changed);
        ClipboardRepresentation& early = changed.items[1].representations.front();
        early.setThumbnailPath("/assets/Thumbnails/early.png");
        ImageMetadata facts;
        facts.pixelWidth = 7;
        facts.pixelHeight = 9;
        early.setImageMetadata(facts);
        forgetEntrySummaries(changed.id);
        expectWalked(changed);
        EXPECT_EQ(thumbnailPath(changed), "/assets/Thumbnails/early.png");
        EXPECT_EQ(imageMetadata(changed)->pixelWidth, 7);
        expectWalked(entry);

        // Worked out ahead, as the loader and the writer do, for a copy changed once more
        // before; the others forgotten as the writer's copy is taken in.
        ClipboardEntry written = changed;
        written.items[2].representations.front().setThumbnailPath("/assets/Thumbnails/written.png");
        summarizeEntry(written);
        forgetOtherEntrySummaries(written);
        expectWalked(written);
        expectWalked(changed);
    }
}

// What rows, cards and the tray take of a title: its start, cut between characters, made
// without copying a huge text or naming every file of a long list.
TEST(EntryPresentation, BoundedTitlesAreTheStartOfTheWholeTitle)
{
    std::vector<std::vector<ClipboardRepresentation>> files;
    for (int i = 0; i < 1000; ++i) {
        files.push_back({ fileUrlRepresentation("file:///tmp/f%C3%BCr-" + std::to_string(i) + ".txt") });
    }
    const ClipboardEntry list = entryWithItems(ClipboardKind::file, std::move(files));
    const ClipboardEntry accented = textEntry("  a\u00f1\u00f1b  ");
    const ClipboardEntry long_ = textEntry(std::string(100'000, 'y') + "\u20ac");
    const ClipboardEntry image = entryWithItems(
        ClipboardKind::image, { { imageRepresentation("public.png", 1920, 1080, 2'500'000) } });
    const ClipboardEntry link = textEntry(" https://example.com/x ");

    struct Case {
        const char* name;
        const ClipboardEntry& entry;
        std::size_t limit;
        std::string title;
    };
    const std::vector<Case> cases = {
        { "whole when it fits", accented, 100, "a\u00f1\u00f1b" },
        { "cut before a character that does not fit", accented, 2, "a" },
        { "cut after a whole character", accented, 3, "a\u00f1" },
        { "files up to the limit", list, 14, "f\u00fcr-0.txt, f" },
        { "a long text", long_, 5, "yyyyy" },
        { "a long text with its last character", long_, 100'003, std::string(100'000, 'y') + "\u20ac" },
        { "an image", image, 5, "Image" },
        { "a link", link, 8, "https://" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entryTitle(c.entry, c.limit), c.title);
        EXPECT_TRUE(entryTitle(c.entry).starts_with(c.title));
    }
}

TEST(EntryPresentation, FormatNamesAndByteCounts)
{
    EXPECT_EQ(formatName("public.heic"), "HEIF");
    EXPECT_EQ(formatName("public.utf16-plain-text"), "UTF16-PLAIN-TEXT");
    EXPECT_EQ(formatName("public.file-url"), "File");
    EXPECT_EQ(formatName("nodots"), "NODOTS");

    const std::vector<std::pair<std::int64_t, std::string>> sizes = {
        { 0, "Zero KB" },
        { 1, "1 byte" },
        { 999, "999 bytes" },
        { 1000, "1 KB" },
        { 1499, "1 KB" },
        { 1'500'000, "1.5 MB" },
        { 2'000'000, "2 MB" },
        { 3'210'000'000, "3.21 GB" },
    };
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(englishByteCount(bytes), text) << bytes;
    }
}

TEST(EntryPresentation, InstalledLocalizerTranslatesKeysAndFormats)
{
    installLocalizer(Localizer { [](std::string_view key) {
                                    return key == "Image %lld x %lld" ? std::string("Bild %lld × %lld")
                                                                      : std::string(key);
                                },
        nullptr, nullptr });
    ClipboardEntry image
        = entryWithItems(ClipboardKind::image, { { imageRepresentation("public.png", 3, 2) } });
    EXPECT_EQ(entryTitle(image), "Bild 3 × 2");
    installLocalizer({});
    EXPECT_EQ(entryTitle(image), "Image 3 x 2");
}

} // namespace
} // namespace quillarbor
