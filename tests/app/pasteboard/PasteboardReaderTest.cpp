#include "app/pasteboard/PasteboardReader.h"

#include "app/history/AssetStore.h"
#include "app/pasteboard/PasteboardWriter.h"
#include "base/Url.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeWorkspace.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillarbor {
namespace {

using platform::PasteboardFlavour;
using Representation = PasteboardPayload::Representation;
using namespace std::chrono_literals;

class PasteboardReaderTest : public ::testing::Test {
protected:
    platform::FakePasteboard pasteboard;
    platform::FakeWorkspace workspace;
    const Date now = Date(1'750'000'000s);
    const SourceApplication front { "Kate", "org.kde.kate", 42, SourceApplication::Attribution::foreground };

    void copy(std::vector<std::vector<PasteboardFlavour>> flavours)
    {
        std::vector<platform::PasteboardWriteItem> items;
        for (auto& list : flavours) {
            items.push_back({ std::move(list) });
        }
        pasteboard.copy(std::move(items));
    }
    std::optional<PasteboardPayload> read() { return readPasteboard(pasteboard, workspace, front, now); }
};

TEST_F(PasteboardReaderTest, TextTypesAreReadAsTextAndTheRestAsBytes)
{
    const std::string uuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    copy({
        { PasteboardFlavour::text("public.utf8-plain-text", "hello"),
            PasteboardFlavour::data("public.html", "<b>hello</b>"),
            PasteboardFlavour::text("com.quillarbor.operation-id", uuid) },
        { PasteboardFlavour::text("public.file-url", "file:///tmp/a.txt"),
            PasteboardFlavour::text("public.url", "") },
    });
    std::optional<PasteboardPayload> payload = read();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->capturedAt, now);
    EXPECT_EQ(payload->source, front);
    EXPECT_EQ(payload->operationIDs, std::set<std::string> { uuid });
    ASSERT_EQ(payload->items.size(), 2u);
    EXPECT_EQ(payload->items[0].representations,
        (std::vector { Representation::text("public.utf8-plain-text", "hello"),
            Representation::data("public.html", "<b>hello</b>") }));
    // An empty text still counts as text; a file URL is its URL string.
    EXPECT_EQ(payload->items[1].representations,
        (std::vector { Representation::text("public.file-url", "file:///tmp/a.txt"),
            Representation::text("public.url", "") }));
}

TEST_F(PasteboardReaderTest, ReadsThatYieldNothing)
{
    struct Case {
        std::string name;
        std::vector<std::vector<PasteboardFlavour>> flavours;
    };
    const std::vector<Case> cases {
        { "only the operation identifier",
            { { PasteboardFlavour::text(
                "com.quillarbor.operation-id", "0F8FAD5B-D9CB-469F-A165-70867728950E") } } },
        { "an internal hand-off, whatever else is there",
            { { PasteboardFlavour::text("public.utf8-plain-text", "ordinary") },
                { PasteboardFlavour::text("com.quillarbor.internal-handoff", "1") } } },
        { "only empty flavours", { { PasteboardFlavour::data("public.png", "") } } },
        { "no items", {} },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        copy(testCase.flavours);
        EXPECT_EQ(read(), std::nullopt);
    }

    copy({ { PasteboardFlavour::text("public.utf8-plain-text", "x") } });
    pasteboard.setItemListUnavailable(true);
    EXPECT_EQ(read(), std::nullopt) << "no item list";
}

TEST_F(PasteboardReaderTest, ByteFlavoursAreLimitedTo100MiB)
{
    const std::size_t limit = 104'857'600;
    copy({
        { PasteboardFlavour::lazy("public.data", [&] { return std::optional(std::string(limit, 'a')); }) },
        { PasteboardFlavour::lazy(
            "public.data", [&] { return std::optional(std::string(limit + 1, 'b')); }) },
        { PasteboardFlavour::data("public.json", "{}") },
    });
    std::optional<PasteboardPayload> payload = read();
    ASSERT_TRUE(payload);
    ASSERT_EQ(payload->items.size(), 2u);
    EXPECT_EQ(payload->items[0].index, 0);
    EXPECT_EQ(payload->items[0].representations.front().value.size(), limit);
    // The item that yielded nothing leaves a gap in the indexes.
    EXPECT_EQ(payload->items[1].index, 2);
}

TEST_F(PasteboardReaderTest, SourceMarkersAreKeptOnTheFirstItem)
{
    copy({ { PasteboardFlavour::text("public.utf8-plain-text", "from the phone") },
        { PasteboardFlavour::data("com.apple.is-remote-clipboard", "") } });
    std::optional<PasteboardPayload> payload = read();
    ASSERT_TRUE(payload);
    // The empty marker was dropped with its item and comes back at the end of the first.
    EXPECT_EQ(payload->items.size(), 1u);
    EXPECT_EQ(
        payload->items[0].representations.back(), Representation::data("com.apple.is-remote-clipboard", ""));
    EXPECT_EQ(payload->source, std::nullopt) << "content from another device has no source";

    copy({ { PasteboardFlavour::data("com.apple.is-remote-clipboard", "1"),
        PasteboardFlavour::text("public.utf8-plain-text", "x") } });
    payload = read();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->items[0].representations,
        (std::vector { Representation::data("com.apple.is-remote-clipboard", "1"),
            Representation::text("public.utf8-plain-text", "x") }));
}

// File managers and xclip hand files over as a URI list with CR LF line ends; our own writes
// carry the bare URL. Both must become the same entry, or a copy of a file the history already
// holds would be recorded again.
TEST_F(PasteboardReaderTest, AUriListReadsAsTheBareFileURLOfOurOwnWrites)
{
    testing::TemporaryDirectory folder;
    AssetStore store = *AssetStore::create(folder.path() / "Assets");
    const std::filesystem::path file = folder.path() / "notes.txt";
    std::ofstream(file) << "minutes of the meeting\n";
    const std::string url = base::fileUrlFromPath(file.string());

    auto entryOfRead = [&]() -> std::optional<ClipboardEntry> {
        std::optional<PasteboardPayload> payload = read();
        if (!payload) {
            return std::nullopt;
        }
        return payload->makeEntry(store, {}).value();
    };
    ASSERT_TRUE(PasteboardWriter().writeFileURL(url, Uuid::random(), pasteboard, now));
    std::optional<ClipboardEntry> own = entryOfRead();
    ASSERT_TRUE(own);
    ASSERT_EQ(own->items.at(0).representations.size(), 2u) << "the file itself is brought in";

    for (const std::string& form :
        { url + "\r\n", url + "\n", "# copied by the file manager\r\n" + url + "\r\n", url }) {
        SCOPED_TRACE(form);
        copy({ { PasteboardFlavour::text("public.file-url", form) } });
        std::optional<PasteboardPayload> payload = read();
        ASSERT_TRUE(payload);
        ASSERT_EQ(payload->items.size(), 1u);
        EXPECT_EQ(
            payload->items[0].representations, std::vector { Representation::text("public.file-url", url) });
        std::optional<ClipboardEntry> entry = entryOfRead();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->fingerprint, own->fingerprint);
    }

    // Several files: one item each, the first keeping the pasteboard item's other flavours.
    copy({ { PasteboardFlavour::text(
                 "public.file-url", "file:///tmp/one.txt\r\nfile:///tmp/two%20words.txt\r\n"),
        PasteboardFlavour::text("public.utf8-plain-text", "/tmp/one.txt\n/tmp/two words.txt") } });
    std::optional<PasteboardPayload> payload = read();
    ASSERT_TRUE(payload);
    ASSERT_EQ(payload->items.size(), 2u);
    EXPECT_EQ(payload->items[0].index, 0);
    EXPECT_EQ(payload->items[0].representations,
        (std::vector { Representation::text("public.file-url", "file:///tmp/one.txt"),
            Representation::text("public.utf8-plain-text", "/tmp/one.txt\n/tmp/two words.txt") }));
    EXPECT_EQ(payload->items[1].index, 1);
    EXPECT_EQ(payload->items[1].representations,
        std::vector { Representation::text("public.file-url", "file:///tmp/two%20words.txt") });

    // A text that names no URL at all is kept as it is.
    copy({ { PasteboardFlavour::text("public.file-url", "\r\n") } });
    payload = read();
    ASSERT_TRUE(payload);
    EXPECT_EQ(
        payload->items[0].representations, std::vector { Representation::text("public.file-url", "\r\n") });
}

TEST_F(PasteboardReaderTest, AChangeDuringTheReadYieldsNothing)
{
    copy({ { PasteboardFlavour::text("public.utf8-plain-text", "first"),
        PasteboardFlavour::data("public.html", "<i>") } });
    bool changed = false;
    pasteboard.setOnRead([&] {
        if (!changed) {
            changed = true;
            pasteboard.touch();
        }
    });
    EXPECT_EQ(read(), std::nullopt);
}

// Reads every flavour as a backend that transfers in the background does: nothing is ready,
// each comes from its wait.
class DeferringPasteboard final : public platform::Pasteboard {
public:
    explicit DeferringPasteboard(const platform::Pasteboard& inner) : inner_(inner) { }

    std::int64_t changeCount() const override { return inner_.changeCount(); }
    std::vector<std::string> types() const override { return inner_.types(); }
    std::optional<std::size_t> itemCount() const override { return inner_.itemCount(); }
    std::vector<std::string> itemTypes(std::size_t item) const override { return inner_.itemTypes(item); }
    std::optional<std::string> itemString(std::size_t item, std::string_view type) const override
    {
        return inner_.itemString(item, type);
    }
    std::optional<std::string> itemData(std::size_t item, std::string_view type) const override
    {
        return inner_.itemData(item, type);
    }
    platform::PasteboardPendingData itemDataInBackground(
        std::size_t item, std::string_view type) const override
    {
        ++deferred;
        return { std::nullopt, [bytes = inner_.itemData(item, type)] { return bytes; } };
    }
    bool canCarry(std::string_view type) const override { return inner_.canCarry(type); }
    std::optional<std::int64_t> write(std::vector<platform::PasteboardWriteItem>) override
    {
        return std::nullopt;
    }

    mutable int deferred = 0;

private:
    const platform::Pasteboard& inner_;
};

// Flavours read in the background and completed later (off the main thread) make the same
// payload as a read that waits for each: texts checked as UTF-8, empty bytes left out, a URI
// list split into an item per file after the pasteboard's items.
TEST_F(PasteboardReaderTest, FlavoursCompletedLaterReadAsThoseReadAtOnce)
{
    copy({
        { PasteboardFlavour::text("public.utf8-plain-text", "hello"),
            PasteboardFlavour::data("public.html", "<b>hello</b>"),
            PasteboardFlavour::data("public.png", "") },
        { PasteboardFlavour::text("public.file-url",
            "file:///tmp/a.txt\r\n# a comment\r\nfile:///tmp/b.txt\r\n"
            "file:///tmp/c.txt\r\n") },
        { PasteboardFlavour::data("public.utf8-plain-text", std::string("\xff\xfe not UTF-8")),
            PasteboardFlavour::data("public.data", "") },
        { PasteboardFlavour::data("public.data", "") },
    });
    const std::optional<PasteboardPayload> atOnce = read();
    ASSERT_TRUE(atOnce);

    DeferringPasteboard deferring(pasteboard);
    std::vector<PendingFlavour> pending;
    std::optional<PasteboardPayload> later = readPasteboard(deferring, workspace, front, now, &pending);
    ASSERT_TRUE(later);
    EXPECT_EQ(pending.size(), static_cast<std::size_t>(deferring.deferred));
    EXPECT_GE(pending.size(), 6u);
    ASSERT_TRUE(completePayload(*later, std::move(pending)));
    EXPECT_EQ(*later, *atOnce);
    ASSERT_EQ(later->items.size(), 5u);
    EXPECT_EQ(later->items[1].representations,
        (std::vector { Representation::text("public.file-url", "file:///tmp/a.txt") }));
    EXPECT_EQ(later->items[3].representations,
        (std::vector { Representation::text("public.file-url", "file:///tmp/b.txt") }));
    EXPECT_EQ(later->items[4].index, 5);

    // A payload whose every flavour comes back empty is no capture.
    copy({ { PasteboardFlavour::data("public.data", "x") } });
    std::vector<PendingFlavour> gone;
    std::optional<PasteboardPayload> vanished = readPasteboard(deferring, workspace, front, now, &gone);
    ASSERT_TRUE(vanished);
    for (PendingFlavour& flavour : gone) {
        flavour.wait = [] { return std::optional<std::string>(); };
    }
    EXPECT_FALSE(completePayload(*vanished, std::move(gone)));
}

} // namespace
} // namespace quillarbor
