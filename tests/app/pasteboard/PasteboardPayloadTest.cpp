#include "app/pasteboard/PasteboardPayload.h"

#include "app/history/AssetStore.h"
#include "base/Sha256.h"
#include "base/Url.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

namespace quillarbor {
namespace {

using Representation = PasteboardPayload::Representation;
using namespace std::chrono_literals;

PasteboardPayload payloadOf(std::vector<std::vector<Representation>> items)
{
    PasteboardPayload payload;
    payload.capturedAt = Date(1'750'000'000s);
    payload.source
        = SourceApplication { "Kate", "org.kde.kate", 42, SourceApplication::Attribution::foreground };
    std::int64_t index = 0;
    for (auto& representations : items) {
        payload.items.push_back({ index++, std::move(representations) });
    }
    return payload;
}

TEST(ContentFingerprintTest, FollowsTheRecipe)
{
    // "hello" on item 0 as plain text and "<b>hi</b>" on item 1 as HTML, written out by hand.
    const std::string helloHash = "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824";
    ASSERT_EQ(base::sha256HexString("hello"), helloHash);
    const std::string joined
        = "0:public.utf8-plain-text:" + helloHash + "|1:public.html:" + base::sha256HexString("<b>hi</b>");
    const std::string expected = base::sha256HexString(joined);

    EXPECT_EQ(contentFingerprint({ "1:public.html:" + base::sha256HexString("<b>hi</b>"),
                  "0:public.utf8-plain-text:" + helloHash }),
        expected);
    EXPECT_EQ(fingerprintPart(12, "public.png", "abc"), "12:public.png:abc");
    EXPECT_EQ(contentFingerprint({}), base::sha256HexString(""));
}

TEST(PrimaryKindTest, FirstRuleThatHolds)
{
    struct Case {
        std::vector<std::string> types;
        ClipboardKind kind;
    };
    const std::vector<Case> cases {
        { { "public.utf8-plain-text" }, ClipboardKind::text },
        { { "public.utf8-plain-text", "public.rtf" }, ClipboardKind::richText },
        { { "public.html" }, ClipboardKind::richText },
        { { "public.utf8-plain-text", "public.rtf", "public.url" }, ClipboardKind::link },
        { { "public.utf8-plain-text", "public.rtf", "public.url", "public.png" }, ClipboardKind::image },
        { { "public.utf8-plain-text", "public.rtf", "public.url", "public.png", "public.file-url" },
            ClipboardKind::file },
        { { "com.adobe.pdf" }, ClipboardKind::image },
        { { "com.example.custom" }, ClipboardKind::other },
    };
    for (const Case& testCase : cases) {
        ClipboardItem item;
        for (const std::string& type : testCase.types) {
            ClipboardRepresentation representation;
            representation.uti = type;
            item.representations.push_back(representation);
        }
        EXPECT_EQ(primaryKind({ item }), testCase.kind) << testCase.types.back();
    }
}

class EntryBuildingTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;
    AssetStore store = *AssetStore::create(folder.path());

    ClipboardEntry build(const PasteboardPayload& payload, const EntryBuildOptions& options = {})
    {
        auto built = payload.makeEntry(store, options);
        EXPECT_TRUE(built) << (built ? "" : built.error().message);
        EXPECT_TRUE(built && *built);
        return built && *built ? **built : ClipboardEntry {};
    }
    std::string urlOf(const std::filesystem::path& path) { return base::fileUrlFromPath(path.string()); }
};

TEST_F(EntryBuildingTest, PlainTextStaysInline)
{
    ClipboardEntry entry = build(payloadOf({ { Representation::text("public.utf8-plain-text", "héllo") } }));
    ASSERT_EQ(entry.items.size(), 1u);
    ASSERT_EQ(entry.items[0].representations.size(), 1u);
    const ClipboardRepresentation& text = entry.items[0].representations[0];
    EXPECT_EQ(text.inlineText, "héllo");
    EXPECT_EQ(text.byteCount, 6);
    EXPECT_EQ(text.sha256, base::sha256HexString("héllo"));
    EXPECT_EQ(text.storagePath(), std::nullopt);
    EXPECT_TRUE(text.isOriginalRepresentation);
    EXPECT_EQ(entry.primaryKind, ClipboardKind::text);
    EXPECT_EQ(entry.createdAt, Date(1'750'000'000s));
    EXPECT_EQ(entry.sourceApplication->name, "Kate");
    EXPECT_EQ(entry.fingerprint,
        base::sha256HexString("0:public.utf8-plain-text:" + base::sha256HexString("héllo")));
    EXPECT_FALSE(entry.isPinned);
    EXPECT_EQ(entry.useCount, 0);
}

TEST_F(EntryBuildingTest, AConsumedPayloadHandsItsHugeTextOnWithoutACopy)
{
    // As a transfer of a large copy gives it: one buffer of exactly its size.
    std::string huge(base::CompactText::keptWholeFromBytes * 3, 'x');
    huge.replace(0, 5, "start");
    const char* transferred = huge.data();
    const std::string expected = huge;
    // Moved in flavour by flavour: a braced list would copy them.
    std::vector<Representation> flavours;
    flavours.push_back(Representation::text("public.utf8-plain-text", std::move(huge)));
    flavours.push_back(Representation::text("public.url", "https://example.com/"));
    PasteboardPayload payload = payloadOf({});
    payload.items.push_back({ 0, std::move(flavours) });

    auto built = std::move(payload).makeEntry(store);
    ASSERT_TRUE(built && *built);
    const ClipboardRepresentation& text = (*built)->items[0].representations[0];
    std::string buffer;
    EXPECT_EQ(text.inlineText.view(buffer).data(), transferred) << "the very buffer the transfer filled";
    EXPECT_TRUE(text.inlineText.value() == expected);
    EXPECT_EQ(text.sha256, base::sha256HexString(expected));
    EXPECT_EQ(text.byteCount, static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ((*built)->items[0].representations[1].inlineText, "https://example.com/");
    EXPECT_TRUE(payload.items[0].representations[0].value.empty());

    // A payload built from and kept keeps its texts.
    PasteboardPayload kept = payloadOf({ { Representation::text("public.utf8-plain-text", expected) } });
    ClipboardEntry entry = build(kept);
    EXPECT_TRUE(entry.items[0].representations[0].inlineText.value() == expected);
    EXPECT_TRUE(kept.items[0].representations[0].value == expected);
}

TEST_F(EntryBuildingTest, HtmlIsStoredAndTheTextBesideItKeptInline)
{
    const std::string html = "<meta charset='utf-8'><b>hi</b>";
    ClipboardEntry entry = build(payloadOf({ { Representation::data("public.html", html),
        Representation::text("public.utf8-plain-text", "hi") } }));
    ASSERT_EQ(entry.items[0].representations.size(), 2u);
    const ClipboardRepresentation& stored = entry.items[0].representations[0];
    ASSERT_TRUE(stored.storagePath());
    EXPECT_EQ(testing::readFile(*stored.storagePath()), html);
    EXPECT_EQ(std::filesystem::path(*stored.storagePath()).extension(), ".html");
    EXPECT_EQ(stored.sha256, base::sha256HexString(html));
    EXPECT_EQ(stored.byteCount, static_cast<std::int64_t>(html.size()));
    EXPECT_EQ(stored.inlineText, std::nullopt);
    EXPECT_EQ(stored.imageMetadata(), std::nullopt);
    EXPECT_EQ(entry.primaryKind, ClipboardKind::richText);

    // The order of flavours inside an item does not change the fingerprint; the item does.
    ClipboardEntry swapped = build(payloadOf({ { Representation::text("public.utf8-plain-text", "hi"),
        Representation::data("public.html", html) } }));
    EXPECT_EQ(swapped.fingerprint, entry.fingerprint);
    ClipboardEntry apart = build(payloadOf({ { Representation::data("public.html", html) },
        { Representation::text("public.utf8-plain-text", "hi") } }));
    ClipboardEntry apartSwapped = build(payloadOf({ { Representation::text("public.utf8-plain-text", "hi") },
        { Representation::data("public.html", html) } }));
    EXPECT_NE(apart.fingerprint, apartSwapped.fingerprint);
    // A text and the same text as bytes make the same part content.
    ClipboardEntry asBytes = build(payloadOf({ { Representation::data("public.utf8-plain-text", "hi") } }));
    ClipboardEntry asText = build(payloadOf({ { Representation::text("public.utf8-plain-text", "hi") } }));
    EXPECT_EQ(asBytes.fingerprint, asText.fingerprint);
}

TEST_F(EntryBuildingTest, AnImageGetsMetadataAndAThumbnail)
{
    const std::string png
        = testing::encodeImage(testing::patternPixels(40, 30, 4), testing::TestImageFormat::png);
    ClipboardEntry entry = build(payloadOf({ { Representation::data("public.png", png) } }));
    const ClipboardRepresentation& image = entry.items[0].representations[0];
    ASSERT_TRUE(image.imageMetadata());
    EXPECT_EQ(image.imageMetadata()->pixelWidth, 40);
    EXPECT_EQ(image.imageMetadata()->pixelHeight, 30);
    EXPECT_FALSE(image.imageMetadata()->isOriginalFile);
    EXPECT_TRUE(image.imageMetadata()->pixelHash);
    ASSERT_TRUE(image.thumbnailPath());
    EXPECT_TRUE(std::filesystem::exists(*image.thumbnailPath()));
    EXPECT_EQ(std::filesystem::path(*image.thumbnailPath()).stem(), *image.sha256);
    EXPECT_EQ(entry.primaryKind, ClipboardKind::image);
    EXPECT_EQ(entry.fingerprint, base::sha256HexString("0:public.png:" + base::sha256HexString(png)));

    // Bytes that only claim to be an image are stored without metadata.
    ClipboardEntry broken = build(payloadOf({ { Representation::data("public.png", "not a png") } }));
    EXPECT_EQ(broken.items[0].representations[0].imageMetadata(), std::nullopt);
    EXPECT_EQ(broken.items[0].representations[0].thumbnailPath(), std::nullopt);
}

TEST_F(EntryBuildingTest, AFileListBringsInTheFilesItNames)
{
    const std::string png
        = testing::encodeImage(testing::patternPixels(8, 8, 3), testing::TestImageFormat::png);
    testing::writeFile(folder / "files/notes.txt", "some notes");
    testing::writeFile(folder / "files/photo.png", png);
    testing::writeFile(folder / "files/empty.txt", "");
    ClipboardEntry entry = build(payloadOf({
        { Representation::text("public.file-url", urlOf(folder / "files/notes.txt")) },
        { Representation::text("public.file-url", urlOf(folder / "files/photo.png")) },
        { Representation::text("public.file-url", urlOf(folder / "files/empty.txt")) },
        { Representation::text("public.file-url", urlOf(folder / "files/missing.txt")) },
    }));
    ASSERT_EQ(entry.items.size(), 4u);
    EXPECT_EQ(entry.primaryKind, ClipboardKind::file);

    const auto& notes = entry.items[0].representations;
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].inlineText, urlOf(folder / "files/notes.txt"));
    // The extension decides through the one type table.
    EXPECT_EQ(notes[1].uti, "public.utf8-plain-text");
    EXPECT_EQ(notes[1].originalFilename(), "notes.txt");
    EXPECT_FALSE(notes[1].isOriginalRepresentation);
    EXPECT_EQ(testing::readFile(*notes[1].storagePath()), "some notes");

    const auto& photo = entry.items[1].representations;
    ASSERT_EQ(photo.size(), 2u);
    EXPECT_EQ(photo[1].uti, "public.png");
    ASSERT_TRUE(photo[1].imageMetadata());
    EXPECT_TRUE(photo[1].imageMetadata()->isOriginalFile);
    EXPECT_TRUE(photo[1].thumbnailPath());

    // An empty or missing file leaves the URL alone.
    EXPECT_EQ(entry.items[2].representations.size(), 1u);
    EXPECT_EQ(entry.items[3].representations.size(), 1u);

    std::vector<std::string> parts;
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            parts.push_back(fingerprintPart(item.index, representation.uti, *representation.sha256));
        }
    }
    EXPECT_EQ(entry.fingerprint, contentFingerprint(parts));
}

TEST_F(EntryBuildingTest, AFileURLGivenAsBytesIsNotFollowed)
{
    testing::writeFile(folder / "a.txt", "text");
    std::string bytes = urlOf(folder / "a.txt") + std::string("\0", 1);
    ClipboardEntry entry = build(payloadOf({ { Representation::data("public.file-url", bytes) } }));
    ASSERT_EQ(entry.items[0].representations.size(), 1u);
    EXPECT_EQ(entry.items[0].representations[0].inlineText, urlOf(folder / "a.txt"));
}

TEST_F(EntryBuildingTest, ASingleImageReferenceBlockIsNotRecorded)
{
    EntryBuildOptions options;
    options.isImageReferenceBlock = [](std::string_view text) { return text == "BLOCK"; };
    auto single = payloadOf({ { Representation::text("public.utf8-plain-text", "BLOCK") } });
    auto built = single.makeEntry(store, options);
    ASSERT_TRUE(built);
    EXPECT_EQ(*built, std::nullopt);

    auto twoItems = payloadOf({ { Representation::text("public.utf8-plain-text", "BLOCK") },
        { Representation::text("public.utf8-plain-text", "more") } });
    built = twoItems.makeEntry(store, options);
    ASSERT_TRUE(built);
    EXPECT_TRUE(*built);
}

class RemoteFileBuildingTest : public EntryBuildingTest {
protected:
    std::filesystem::path remote = folder / "com.netease.uuremote/Clipboard/.uuremote_42";
    const std::string png
        = testing::encodeImage(testing::patternPixels(16, 16, 4), testing::TestImageFormat::png);

    // Sets the file's modification time, so the build's notion of "now" can be placed
    // against it.
    Date modifiedAt(Date when)
    {
        auto since = when.time_since_epoch();
        struct timespec times[2];
        for (auto& time : times) {
            time.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(since).count();
            time.tv_nsec = 0;
        }
        EXPECT_EQ(::utimensat(AT_FDCWD, remote.c_str(), times, 0), 0);
        return when;
    }
    EntryBuildOptions at(Date now)
    {
        EntryBuildOptions options;
        options.now = [now] { return now; };
        return options;
    }
};

TEST_F(RemoteFileBuildingTest, WaitsForThePlaceholderToFill)
{
    testing::writeFile(remote, "");
    const Date written = modifiedAt(Date(1'700'000'000s));
    auto payload = payloadOf({ { Representation::text("public.file-url", urlOf(remote)) } });
    payload.source.reset();

    auto built = payload.makeEntry(store, at(written + 10s));
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().kind, EntryBuildError::Kind::remoteFilePending) << "empty placeholder";

    testing::writeFile(remote, png.substr(0, png.size() / 2));
    modifiedAt(written);
    built = payload.makeEntry(store, at(written + 10s));
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().kind, EntryBuildError::Kind::remoteFilePending) << "a PNG cut short";

    testing::writeFile(remote, png);
    modifiedAt(written);
    built = payload.makeEntry(store, at(written + 200ms));
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().kind, EntryBuildError::Kind::remoteFilePending) << "modified 0.2 s ago";

    ClipboardEntry entry = build(payload, at(written + 800ms));
    ASSERT_EQ(entry.items[0].representations.size(), 2u);
    EXPECT_EQ(entry.items[0].representations[1].uti, "public.png");
    EXPECT_EQ(entry.primaryKind, ClipboardKind::file);
    EXPECT_EQ(entry.sourceApplication,
        (SourceApplication { "UU Remote", "com.netease.uuremote", std::nullopt,
            SourceApplication::Attribution::synchronization }));
}

TEST_F(RemoteFileBuildingTest, ThePasteboardsOwnPictureSparesTheWait)
{
    testing::writeFile(remote, "");
    auto payload = payloadOf(
        { { Representation::text("public.file-url", urlOf(remote)), Representation::data("public.png", png),
            Representation::data("com.apple.is-remote-clipboard", "") } });
    ClipboardEntry entry = build(payload);
    ASSERT_EQ(entry.items[0].representations.size(), 3u);
    EXPECT_EQ(entry.items[0].representations[0].uti, "public.file-url");
    EXPECT_EQ(entry.items[0].representations[1].uti, "public.png");
    // A marker keeps the payload's own source.
    EXPECT_EQ(entry.sourceApplication->name, "Kate");
}

} // namespace
} // namespace quillarbor
