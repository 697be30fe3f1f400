#include "app/entry/LibraryFilter.h"
#include "app/entry/Link.h"
#include "app/entry/QuickPanelCardPresentation.h"

#include "tests/app/entry/EntryFixtures.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using testing::entryWithItems;
using testing::fileUrlRepresentation;
using testing::imageRepresentation;
using testing::textEntry;
using testing::textRepresentation;

TEST(ParseLink, DecidesWhatIsALink)
{
    struct Case {
        std::string text;
        std::optional<std::string> host;
    };
    const std::vector<Case> cases = {
        { "https://example.com/a?b=c#d", "example.com" },
        { "HTTPS://Example.com/path", "Example.com" },
        { "http://localhost:8080/", "localhost" },
        { "ftp://files.example.org", "files.example.org" },
        { "git@github.com:owner/repo.git", "github.com" },
        { "deploy.bot@git.example.co.uk:team/app", "git.example.co.uk" },
        { "git@localhost:owner/repo", std::nullopt },
        { "git@github.com:", std::nullopt },
        { "git@github.com:path with space", std::nullopt },
        { "git@github.com:owner/{repo}", std::nullopt },
        { "mailto:someone@example.com", std::nullopt },
        { "file:///tmp/a.txt", std::nullopt },
        { " https://example.com", std::nullopt },
        { "https://example.com/a b", std::nullopt },
        { "https://exa\tmple.com", std::nullopt },
        { "https://", std::nullopt },
        { "https:///path", std::nullopt },
        { "", std::nullopt },
        { "example.com", std::nullopt },
        { std::string(200'000, 'a'), std::nullopt },
        { std::string(200'000, 'a') + "@b.c:d", "b.c" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        EXPECT_EQ(parseLink(c.text), c.host);
    }
}

TEST(EffectiveKind, TextLinksAndSingleImageFiles)
{
    ClipboardEntry link = textEntry("  https://example.com/page\n");
    EXPECT_EQ(effectiveKind(link), ClipboardKind::link);
    EXPECT_EQ(link.primaryKind, ClipboardKind::text);
    EXPECT_TRUE(matches(LibraryFilter::links, link));
    EXPECT_FALSE(matches(LibraryFilter::text, link));

    ClipboardEntry twoItems = entryWithItems(ClipboardKind::text,
        { { textRepresentation("https://a.com") }, { textRepresentation("https://b.com") } });
    EXPECT_EQ(effectiveKind(twoItems), ClipboardKind::text);

    ClipboardEntry imageFile = entryWithItems(ClipboardKind::file,
        { { fileUrlRepresentation("file:///tmp/a.png"), imageRepresentation("public.png", 4, 4) } });
    EXPECT_EQ(effectiveKind(imageFile), ClipboardKind::image);
    EXPECT_TRUE(matches(LibraryFilter::images, imageFile));
    EXPECT_FALSE(matches(LibraryFilter::files, imageFile));

    ClipboardEntry withoutMetadata
        = entryWithItems(ClipboardKind::file, { { fileUrlRepresentation("file:///tmp/a.png") } });
    EXPECT_EQ(effectiveKind(withoutMetadata), ClipboardKind::file);

    ClipboardEntry twoFiles = imageFile;
    twoFiles.items.push_back(
        ClipboardItem { Uuid::random(), 1, { fileUrlRepresentation("file:///tmp/b.png") } });
    EXPECT_EQ(effectiveKind(twoFiles), ClipboardKind::file);

    // A document's page size is no picture: a single PDF is a file, under Files.
    ClipboardEntry pdf = entryWithItems(ClipboardKind::file,
        { { fileUrlRepresentation("file:///tmp/report.pdf"),
            imageRepresentation("com.adobe.pdf", 595, 842) } });
    EXPECT_EQ(effectiveKind(pdf), ClipboardKind::file);
    EXPECT_TRUE(matches(LibraryFilter::files, pdf));
    EXPECT_FALSE(matches(LibraryFilter::images, pdf));
    EXPECT_EQ(QuickPanelCardPresentation(pdf).title, "report.pdf");
    EXPECT_EQ(QuickPanelCardPresentation(pdf).metadata.value_or("").substr(0, 3), "PDF");
}

TEST(LibraryFilter, TrashFavouritesScreenshotsAndOther)
{
    ClipboardEntry other
        = entryWithItems(ClipboardKind::other, { { textRepresentation("x", "com.example.private") } });
    ClipboardEntry trashedFavourite = textEntry("gone");
    trashedFavourite.isPinned = true;
    trashedFavourite.deletedAt = trashedFavourite.createdAt;
    ClipboardEntry screenshot
        = entryWithItems(ClipboardKind::image, { { imageRepresentation("public.png", 10, 10) } });
    screenshot.screenshot = ScreenshotRecord { Uuid::random(), false, "Edited", std::nullopt, "", 0, 0 };

    struct Case {
        const char* name;
        const ClipboardEntry& entry;
        std::vector<LibraryFilter> listedUnder;
    };
    const std::vector<Case> cases = {
        { "other kind", other, { LibraryFilter::all } },
        { "trashed favourite", trashedFavourite, { LibraryFilter::recentlyDeleted } },
        { "screenshot not from a capture", screenshot, { LibraryFilter::all, LibraryFilter::images } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LibraryFilter> listed;
        for (LibraryFilter filter : allLibraryFilters) {
            if (matches(filter, c.entry)) {
                listed.push_back(filter);
            }
        }
        EXPECT_EQ(listed, c.listedUnder);
    }
    screenshot.screenshot->isCapture = true;
    EXPECT_TRUE(matches(LibraryFilter::screenshots, screenshot));
}

TEST(LibraryFilter, RawValuesAndTitles)
{
    for (LibraryFilter filter : allLibraryFilters) {
        EXPECT_EQ(libraryFilterFromRaw(rawValue(filter)), filter);
    }
    EXPECT_FALSE(libraryFilterFromRaw("Links"));
    EXPECT_EQ(title(LibraryFilter::pinned), "Favorites");
    EXPECT_EQ(title(ClipboardKind::link), "Links");
    EXPECT_EQ(title(ClipboardKind::file), "Files");
}

} // namespace
} // namespace quillarbor
