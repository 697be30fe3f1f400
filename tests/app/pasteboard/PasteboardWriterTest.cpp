#include "app/pasteboard/PasteboardWriter.h"

#include "app/history/AssetStore.h"
#include "app/pasteboard/PasteboardReader.h"
#include "base/ImageAnalysis.h"
#include "base/Sha256.h"
#include "base/Url.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeWorkspace.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Payload = PasteboardPayload::Representation;

const Date t0 = Date(1'750'000'000s);

PasteboardWriteResult writeAt(Date when, std::int64_t changeCount = 1, std::string fingerprint = "f")
{
    return PasteboardWriteResult { changeCount, Uuid::random(), std::move(fingerprint), when };
}

TEST(PasteboardSelfWriteTrackerTest, KeepsSixteenWritesOfTheLastFiveSeconds)
{
    PasteboardSelfWriteTracker tracker;
    std::vector<PasteboardWriteResult> written;
    for (int i = 0; i < 17; ++i) {
        written.push_back(writeAt(t0 + std::chrono::milliseconds(i * 100)));
        tracker.record(written.back(), written.back().writtenAt);
    }
    ASSERT_EQ(tracker.writes().size(), 16u);
    EXPECT_EQ(tracker.writes().front(), written[1]);
    EXPECT_EQ(tracker.writes().back(), written[16]);

    PasteboardWriteResult late = writeAt(written.back().writtenAt + 5100ms);
    tracker.record(late, late.writtenAt);
    EXPECT_EQ(tracker.writes(), std::vector { late });
}

TEST(PasteboardSelfWriteTrackerTest, Matches)
{
    PasteboardSelfWriteTracker tracker;
    PasteboardWriteResult write = writeAt(t0, 10, "expected");
    tracker.record(write, t0);
    const std::set<std::string> ours { write.operationID.upperString() };
    const std::set<std::string> none;
    struct Case {
        std::string name;
        const std::set<std::string>* operationIDs;
        std::optional<std::string> fingerprint;
        std::int64_t changeCount;
        Date now;
        bool matches;
    };
    const std::vector<Case> cases {
        { "our identifier", &ours, std::nullopt, 99, t0 + 1s, true },
        { "our identifier in lower case is not ours", nullptr, std::nullopt, 10, t0, false },
        { "exactly 5 s later", &ours, std::nullopt, 10, t0 + 5s, true },
        { "5.001 s later", &ours, std::nullopt, 10, t0 + 5001ms, false },
        { "before the write", &ours, std::nullopt, 10, t0 - 1ms, false },
        { "marker stripped, same count", &none, "expected", 10, t0 + 1s, true },
        { "marker stripped, two changes later", &none, "expected", 12, t0 + 1s, true },
        { "marker stripped, three changes later", &none, "expected", 13, t0 + 1s, false },
        { "a count below the write's", &none, "expected", 9, t0 + 1s, false },
        { "another fingerprint", &none, "other", 10, t0 + 1s, false },
        { "no fingerprint", &none, std::nullopt, 10, t0 + 1s, false },
    };
    const std::set<std::string> lower { write.operationID.lowerString() };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto& ids = testCase.operationIDs ? *testCase.operationIDs : lower;
        EXPECT_EQ(
            tracker.matches(ids, testCase.fingerprint, testCase.changeCount, testCase.now), testCase.matches);
    }
}

class PasteboardWriterTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;
    AssetStore store = *AssetStore::create(folder.path());
    platform::FakePasteboard pasteboard;
    platform::FakeWorkspace workspace;
    PasteboardWriter writer;

    PreparedPasteboardWrite prepare(
        const std::vector<ClipboardEntry>& entries, bool plain = false, bool image = false)
    {
        auto prepared = writer.prepareWrite(entries, plain, image);
        EXPECT_TRUE(prepared && *prepared);
        return prepared && *prepared ? **prepared : PreparedPasteboardWrite {};
    }

    static ClipboardEntry declaredBy(ClipboardEntry entry, std::string identifier)
    {
        entry.sourceApplication = SourceApplication { identifier, identifier, std::nullopt,
            SourceApplication::Attribution::declared };
        return entry;
    }
};

TEST_F(PasteboardWriterTest, AWrittenEntryReadsBackWithTheExpectedFingerprint)
{
    ClipboardEntry copied = testing::entryWithItems(ClipboardKind::richText,
        { { testing::textRepresentation("hi"), testing::textRepresentation("{\\rtf1 hi}", "public.rtf") } });
    copied = declaredBy(copied, "org.kde.kate");
    PreparedPasteboardWrite prepared = prepare({ copied });
    EXPECT_EQ(prepared.declaredSource, "org.kde.kate");

    std::optional<PasteboardWriteResult> result = writer.write(pasteboard, prepared, t0);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->changeCount, pasteboard.changeCount());
    EXPECT_EQ(result->operationID, prepared.operationID);
    EXPECT_EQ(result->writtenAt, t0);
    ASSERT_EQ(pasteboard.itemCount(), 1u);
    EXPECT_EQ(pasteboard.itemTypes(0),
        (std::vector<std::string> { "public.utf8-plain-text", "public.rtf", "org.nspasteboard.source",
            "com.quillarbor.operation-id" }));
    EXPECT_EQ(pasteboard.itemString(0, "com.quillarbor.operation-id"), prepared.operationID.upperString());
    EXPECT_EQ(result->expectedFingerprint,
        contentFingerprint({ fingerprintPart(0, "public.utf8-plain-text", base::sha256HexString("hi")),
            fingerprintPart(0, "public.rtf", base::sha256HexString("{\\rtf1 hi}")),
            fingerprintPart(0, "org.nspasteboard.source", base::sha256HexString("org.kde.kate")) }));

    // What the watcher would build from it carries the same fingerprint, so the write is
    // recognised even when another application strips the operation identifier.
    std::optional<PasteboardPayload> payload = readPasteboard(pasteboard, workspace, std::nullopt, t0);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->operationIDs, std::set { prepared.operationID.upperString() });
    auto entry = payload->makeEntry(store);
    ASSERT_TRUE(entry && *entry);
    EXPECT_EQ((*entry)->fingerprint, result->expectedFingerprint);
}

TEST_F(PasteboardWriterTest, DeclaredSourceOnlyWhenEveryEntryDeclaresTheSameApplication)
{
    ClipboardEntry a = declaredBy(testing::textEntry("a"), "org.kde.kate");
    ClipboardEntry b = declaredBy(testing::textEntry("b"), "org.kde.kate");
    ClipboardEntry c = declaredBy(testing::textEntry("c"), "org.gnome.gedit");
    ClipboardEntry front = testing::textEntry("d");
    front.sourceApplication
        = SourceApplication { "Kate", "org.kde.kate", 5, SourceApplication::Attribution::foreground };
    EXPECT_EQ(prepare({ a, b }).declaredSource, "org.kde.kate");
    EXPECT_EQ(prepare({ a, c }).declaredSource, "");
    EXPECT_EQ(prepare({ front }).declaredSource, "");

    PreparedPasteboardWrite both = prepare({ a, b });
    ASSERT_TRUE(writer.write(pasteboard, both, t0));
    ASSERT_EQ(pasteboard.itemCount(), 2u);
    EXPECT_EQ(pasteboard.itemString(1, "org.nspasteboard.source"), "org.kde.kate");
}

TEST_F(PasteboardWriterTest, PlainTextModeJoinsTheTitles)
{
    PreparedPasteboardWrite prepared = prepare(
        { testing::textEntry("one"), testing::textEntry("two"), testing::textEntry("three") }, true);
    ASSERT_EQ(prepared.items.size(), 1u);
    ASSERT_EQ(prepared.items[0].size(), 1u);
    EXPECT_EQ(prepared.items[0][0].payload, Payload::text("public.utf8-plain-text", "one\ntwo\nthree"));
    EXPECT_EQ(prepared.items[0][0].hash, base::sha256HexString("one\ntwo\nthree"));
}

TEST_F(PasteboardWriterTest, NothingToWrite)
{
    EXPECT_EQ(writer.prepareWrite({}, false, false), std::nullopt);
    ClipboardRepresentation gone = testing::imageRepresentation("public.png", 2, 2);
    gone.setStoragePath((folder / "gone.png").string());
    EXPECT_EQ(
        writer.prepareWrite({ testing::entryWithItems(ClipboardKind::image, { { gone } }) }, false, false),
        std::nullopt);

    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(writer.prepareWrite({ testing::textEntry("x") }, false, false, stop.get_token()),
        std::unexpected(PasteboardWriteFailure::cancelled));
}

TEST_F(PasteboardWriterTest, ADerivedPictureIsPastedOnlyWhenAskedFor)
{
    testing::writeFile(folder / "photo.jpg", "jpeg bytes");
    ClipboardRepresentation url
        = testing::fileUrlRepresentation(base::fileUrlFromPath((folder / "photo.jpg").string()));
    ClipboardRepresentation jpeg = testing::imageRepresentation("public.jpeg", 4, 4);
    jpeg.isOriginalRepresentation = false;
    jpeg.setStoragePath((folder / "photo.jpg").string());
    ClipboardEntry entry = testing::entryWithItems(ClipboardKind::file, { { url, jpeg } });

    PreparedPasteboardWrite copy = prepare({ entry });
    ASSERT_EQ(copy.items[0].size(), 1u);
    EXPECT_EQ(copy.items[0][0].payload.uti, "public.file-url");

    PasteboardWriter converting(
        [](std::string_view bytes) { return std::optional("png of " + std::string(bytes)); });
    auto paste = converting.prepareWrite({ entry }, false, true);
    ASSERT_TRUE(paste && *paste);
    const auto& item = (*paste)->items[0];
    ASSERT_EQ(item.size(), 3u);
    EXPECT_EQ(item[0].payload, Payload::data("public.jpeg", "jpeg bytes"));
    EXPECT_EQ(item[0].hash, jpeg.sha256);
    EXPECT_EQ(item[1].payload, Payload::data("public.png", "png of jpeg bytes"));
    EXPECT_EQ(item[2].payload.uti, "public.file-url");
}

// What a paste target that only takes PNG gets of a photo: the whole picture the way it
// looks, not as the camera stored it.
TEST_F(PasteboardWriterTest, TheBuiltInConverterMakesAFullSizeUprightPng)
{
    // Stored 40 wide and 30 high, to be shown turned a quarter clockwise.
    testing::TestImageOptions turned;
    turned.orientation = 6;
    const std::string jpeg
        = testing::encodeImage(testing::patternPixels(40, 30, 3), testing::TestImageFormat::jpeg, turned);
    std::optional<std::string> png = PasteboardWriter::encodePng(jpeg);
    ASSERT_TRUE(png);
    std::optional<base::ImageProperties> properties = base::readImageProperties(*png);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->pixelWidth, 30);
    EXPECT_EQ(properties->pixelHeight, 40);
    EXPECT_NE(properties->orientation.value_or(1), 6) << "turned once, never again by a viewer";
    EXPECT_EQ(properties->pixelHash, base::readImageProperties(jpeg).value().pixelHash)
        << "the same picture, pixel for pixel";

    EXPECT_EQ(PasteboardWriter::encodePng("not an image"), std::nullopt);

    // A writer made without a converter uses it for the Quick Panel's paste.
    testing::writeFile(folder / "photo.jpg", jpeg);
    ClipboardRepresentation url
        = testing::fileUrlRepresentation(base::fileUrlFromPath((folder / "photo.jpg").string()));
    ClipboardRepresentation derived = testing::imageRepresentation("public.jpeg", 40, 30);
    derived.isOriginalRepresentation = false;
    derived.setStoragePath((folder / "photo.jpg").string());
    derived.sha256 = base::sha256HexString(jpeg);
    auto paste = writer.prepareWrite(
        { testing::entryWithItems(ClipboardKind::file, { { url, derived } }) }, false, true);
    ASSERT_TRUE(paste && *paste);
    const auto& item = (*paste)->items.at(0);
    ASSERT_EQ(item.size(), 3u);
    EXPECT_EQ(item[1].payload, Payload::data("public.png", *png));
    EXPECT_EQ(item[1].hash, base::sha256HexString(*png));
}

TEST_F(PasteboardWriterTest, ARemoteClipboardImageNeverWritesItsFileURL)
{
    testing::writeFile(folder / "image.png", "png bytes");
    ClipboardRepresentation url
        = testing::fileUrlRepresentation("file:///home/ann/com.netease.uuremote/Clipboard/.uuremote_3");
    ClipboardRepresentation png = testing::imageRepresentation("public.png", 4, 4);
    png.isOriginalRepresentation = false;
    png.setStoragePath((folder / "image.png").string());
    PreparedPasteboardWrite prepared
        = prepare({ testing::entryWithItems(ClipboardKind::file, { { url, png } }) });
    ASSERT_EQ(prepared.items[0].size(), 1u);
    EXPECT_EQ(prepared.items[0][0].payload, Payload::data("public.png", "png bytes"));
}

TEST_F(PasteboardWriterTest, ARefusedWriteKeepsTheUsersClipboard)
{
    pasteboard.copy(
        { { { platform::PasteboardFlavour::text("public.utf8-plain-text", "the user's text") } } });
    pasteboard.setRefusesWrites(true);

    EXPECT_EQ(writer.write(pasteboard, prepare({ testing::textEntry("ours") }), t0), std::nullopt);
    EXPECT_EQ(writer.writeString("ours", Uuid::random(), false, pasteboard, t0), std::nullopt);

    EXPECT_EQ(pasteboard.itemCount(), 1u);
    EXPECT_EQ(pasteboard.itemString(0, "public.utf8-plain-text"), "the user's text");
}

TEST_F(PasteboardWriterTest, ARefusedTypeIsLeftOutOfTheItemAndTheFingerprint)
{
    pasteboard.refuseType("public.rtf");
    ClipboardEntry entry = testing::entryWithItems(ClipboardKind::richText,
        { { testing::textRepresentation("hi"), testing::textRepresentation("{\\rtf1 hi}", "public.rtf") } });
    auto result = writer.write(pasteboard, prepare({ entry }), t0);
    ASSERT_TRUE(result);
    EXPECT_EQ(pasteboard.itemTypes(0),
        (std::vector<std::string> {
            "public.utf8-plain-text", "org.nspasteboard.source", "com.quillarbor.operation-id" }));
    EXPECT_EQ(result->expectedFingerprint,
        contentFingerprint({ fingerprintPart(0, "public.utf8-plain-text", base::sha256HexString("hi")),
            fingerprintPart(0, "org.nspasteboard.source", base::sha256HexString("")) }));
}

TEST_F(PasteboardWriterTest, StringsAndFileURLs)
{
    Uuid id = Uuid::random();
    auto handoff = writer.writeString("quillarbor://image/abc", id, true, pasteboard, t0);
    ASSERT_TRUE(handoff);
    EXPECT_EQ(handoff->operationID, id);
    EXPECT_EQ(handoff->expectedFingerprint,
        contentFingerprint({ fingerprintPart(
            0, "public.utf8-plain-text", base::sha256HexString("quillarbor://image/abc")) }));
    EXPECT_EQ(readPasteboard(pasteboard, workspace, std::nullopt, t0), std::nullopt)
        << "an internal hand-off";

    auto plain = writer.writeString("copied", id, false, pasteboard, t0);
    ASSERT_TRUE(plain);
    auto payload = readPasteboard(pasteboard, workspace, std::nullopt, t0);
    ASSERT_TRUE(payload);
    EXPECT_EQ((*payload->makeEntry(store))->fingerprint, plain->expectedFingerprint);

    auto file = writer.writeFileURL("file:///tmp/x.png", id, pasteboard, t0);
    ASSERT_TRUE(file);
    EXPECT_EQ(pasteboard.itemString(0, "public.file-url"), "file:///tmp/x.png");
    EXPECT_EQ(file->expectedFingerprint,
        contentFingerprint(
            { fingerprintPart(0, "public.file-url", base::sha256HexString("file:///tmp/x.png")) }));
}

} // namespace
} // namespace quillarbor
