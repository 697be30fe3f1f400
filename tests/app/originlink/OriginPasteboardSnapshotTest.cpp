#include "app/originlink/OriginPasteboardSnapshot.h"

#include "app/history/AssetStore.h"
#include "app/pasteboard/PasteboardReader.h"
#include "platform/MemoryPasteboard.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeWorkspace.h"
#include "tests/app/originlink/PasteboardWriteItems.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillarbor {
namespace {

using platform::FakePasteboard;
using platform::PasteboardFlavour;
using platform::PasteboardWriteItem;
using Snapshot = OriginPasteboardSnapshot;

using testing::items;
using testing::operationIDType;

std::string pngBytes()
{
    return testing::encodeImage(testing::patternPixels(6, 4, 3), testing::TestImageFormat::png);
}

TEST(OriginPasteboardSnapshotTest, RefusesStatesThatMustNotBeRepublished)
{
    struct Case {
        std::string name;
        std::function<void(FakePasteboard&)> setUp;
    };
    const std::vector<Case> cases {
        { "empty pasteboard", [](FakePasteboard& board) { board.copy({}); } },
        { "item list unavailable",
            [](FakePasteboard& board) {
                board.copy(items({ { PasteboardFlavour::data("public.png", "png") } }));
                board.setItemListUnavailable(true);
            } },
        { "already tagged on the second item",
            [](FakePasteboard& board) {
                board.copy(items({ { PasteboardFlavour::data("public.png", "png") },
                    { PasteboardFlavour::data("public.png", "png"),
                        PasteboardFlavour::text(
                            std::string(Snapshot::assetIDType), std::string(64, 'a')) } }));
            } },
        { "an item with nothing but the operation marker",
            [](FakePasteboard& board) {
                board.copy(items({ { PasteboardFlavour::data("public.png", "png") },
                    { PasteboardFlavour::text(
                        std::string(operationIDType), Uuid::random().upperString()) } }));
            } },
        { "a flavour of zero bytes",
            [](FakePasteboard& board) {
                board.copy(items({ { PasteboardFlavour::data("public.png", "png"),
                    PasteboardFlavour::data("public.tiff", "") } }));
            } },
        { "a text flavour that is neither text nor data",
            [](FakePasteboard& board) {
                board.copy(items({ { PasteboardFlavour::lazy(
                    "public.utf8-plain-text", [] { return std::optional<std::string>(); }) } }));
            } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FakePasteboard board;
        test.setUp(board);
        EXPECT_EQ(Snapshot::take(board), std::nullopt);
    }
}

TEST(OriginPasteboardSnapshotTest, CopiesEveryFlavourInOrderAndLeavesMarkersOut)
{
    FakePasteboard board;
    const std::string png = pngBytes();
    const Uuid operationID = Uuid::random();
    board.copy(items({
        { PasteboardFlavour::text(std::string(operationIDType), operationID.lowerString()),
            PasteboardFlavour::data("public.png", png),
            PasteboardFlavour::text("public.utf8-plain-text", "caption"),
            PasteboardFlavour::data("com.adobe.pdf", "%PDF-1.4"),
            PasteboardFlavour::data("public.jpeg", "jpg") },
        // Bytes that are no UTF-8 under a text type are taken as data.
        { PasteboardFlavour::data("public.url", "\xff\xfe"),
            PasteboardFlavour::data("com.example.unknown", "x") },
    }));
    std::optional<Snapshot> snapshot = Snapshot::take(board);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->changeCount, board.changeCount());
    EXPECT_EQ(snapshot->operationID, operationID);
    const std::vector<Snapshot::Item> expected {
        { 0,
            {
                { "public.png", Snapshot::Payload::data(png), true },
                { "public.utf8-plain-text", Snapshot::Payload::text("caption"), false },
                { "com.adobe.pdf", Snapshot::Payload::data("%PDF-1.4"), true },
                { "public.jpeg", Snapshot::Payload::data("jpg"), true },
            } },
        { 1,
            {
                { "public.url", Snapshot::Payload::data("\xff\xfe"), false },
                { "com.example.unknown", Snapshot::Payload::data("x"), false },
            } },
    };
    EXPECT_EQ(snapshot->items, expected);
    // Reading never changes the pasteboard.
    EXPECT_EQ(board.changeCount(), snapshot->changeCount);
}

TEST(OriginPasteboardSnapshotTest, AnOperationMarkerThatIsNoUuidGivesNoOperationID)
{
    FakePasteboard board;
    board.copy(items({ { PasteboardFlavour::data("public.png", "png"),
        PasteboardFlavour::text(std::string(operationIDType), "not-a-uuid") } }));
    std::optional<Snapshot> snapshot = Snapshot::take(board);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->operationID, std::nullopt);
}

TEST(OriginPasteboardSnapshotTest, TakesFlavoursUpToTheLimitAndNoneBeyond)
{
    for (std::int64_t size :
        { Snapshot::maximumRepresentationBytes, Snapshot::maximumRepresentationBytes + 1 }) {
        SCOPED_TRACE(size);
        FakePasteboard board;
        // Built in place: initializer lists would copy the 100 MiB several times over.
        std::vector<PasteboardWriteItem> copied(1);
        copied[0].flavours.push_back(
            PasteboardFlavour::data("public.tiff", std::string(static_cast<std::size_t>(size), 'x')));
        board.copy(std::move(copied));
        EXPECT_EQ(Snapshot::take(board).has_value(), size == Snapshot::maximumRepresentationBytes);
    }
}

// The tagger finds the entry a pasteboard state was recorded as by comparing fingerprints, so
// the snapshot must build its fingerprint exactly as the history builds an entry's.
TEST(OriginPasteboardSnapshotTest, FingerprintEqualsThatOfTheEntryRecordedFromTheSameState)
{
    testing::TemporaryDirectory folder;
    AssetStore store = *AssetStore::create(folder.path());
    platform::FakeWorkspace workspace;
    FakePasteboard board;
    board.copy(items({
        { PasteboardFlavour::data("public.png", pngBytes()),
            PasteboardFlavour::text("public.utf8-plain-text", "a b") },
        { PasteboardFlavour::data("public.html", "<p>x</p>") },
    }));
    std::optional<PasteboardPayload> payload = readPasteboard(board, workspace, std::nullopt, Date {});
    ASSERT_TRUE(payload);
    auto entry = payload->makeEntry(store);
    ASSERT_TRUE(entry && *entry);

    std::optional<Snapshot> snapshot = Snapshot::take(board);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->fingerprint(), (*entry)->fingerprint);
}

TEST(OriginPasteboardSnapshotTest, FingerprintFollowsItemsButNotTheOrderWithinAnItem)
{
    const Snapshot::Representation png { "public.png", Snapshot::Payload::data("png"), true };
    const Snapshot::Representation text { "public.utf8-plain-text", Snapshot::Payload::text("t"), false };
    const Snapshot::Representation html { "public.html", Snapshot::Payload::data("<b>"), false };
    Snapshot original { 1, { { 0, { png, text } }, { 1, { html } } }, std::nullopt };
    Snapshot reordered { 1, { { 0, { text, png } }, { 1, { html } } }, std::nullopt };
    Snapshot swapped { 1, { { 0, { html } }, { 1, { png, text } } }, std::nullopt };
    EXPECT_EQ(original.fingerprint(), reordered.fingerprint());
    EXPECT_NE(original.fingerprint(), swapped.fingerprint());
    EXPECT_EQ(original.fingerprint().size(), 64u);
}

// A private pasteboard that adds a flavour of its own to whatever is written.
class ExtendingPasteboard final : public platform::MemoryPasteboard {
public:
    std::optional<std::int64_t> write(std::vector<PasteboardWriteItem> written) override
    {
        for (PasteboardWriteItem& item : written) {
            item.flavours.push_back(PasteboardFlavour::data("public.tiff", "converted"));
        }
        return MemoryPasteboard::write(std::move(written));
    }
};

// One that stores text in a different normalization than it was given.
class RewritingPasteboard final : public platform::MemoryPasteboard {
public:
    std::optional<std::int64_t> write(std::vector<PasteboardWriteItem> written) override
    {
        for (PasteboardWriteItem& item : written) {
            for (PasteboardFlavour& flavour : item.flavours) {
                flavour.value += "\n";
            }
        }
        return MemoryPasteboard::write(std::move(written));
    }
};

TEST(OriginPasteboardSnapshotTest, RoundTripFailsWhenThePrivatePasteboardChangesTheContent)
{
    const Snapshot snapshot { 3,
        { { 0,
            { { "public.png", Snapshot::Payload::data("png"), true },
                { "public.utf8-plain-text", Snapshot::Payload::text("caption"), false } } } },
        std::nullopt };

    platform::MemoryPasteboard faithful;
    EXPECT_TRUE(snapshot.survivesRoundTrip(faithful));
    EXPECT_EQ(faithful.itemCount(), 0u) << "the private copy is cleared after the check";

    ExtendingPasteboard extending;
    EXPECT_FALSE(snapshot.survivesRoundTrip(extending));
    EXPECT_EQ(extending.itemCount(), 0u);

    RewritingPasteboard rewriting;
    EXPECT_FALSE(snapshot.survivesRoundTrip(rewriting));

    FakePasteboard refusingType;
    refusingType.refuseType("public.png");
    EXPECT_FALSE(snapshot.survivesRoundTrip(refusingType));

    FakePasteboard refusingWrites;
    refusingWrites.setRefusesWrites(true);
    EXPECT_FALSE(snapshot.survivesRoundTrip(refusingWrites));
}

} // namespace
} // namespace quillarbor
