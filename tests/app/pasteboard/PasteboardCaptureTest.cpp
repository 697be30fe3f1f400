#include "app/pasteboard/PasteboardCapture.h"
#include "app/pasteboard/PasteboardReader.h"

#include "app/history/AssetStore.h"
#include "app/pasteboard/PasteboardWriter.h"
#include "base/Log.h"
#include "base/Settings.h"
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
using platform::PasteboardFlavour;

class PasteboardCaptureTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;
    AssetStore store = *AssetStore::create(folder.path());
    platform::FakePasteboard pasteboard;
    platform::FakeWorkspace workspace;
    base::Settings settings;
    CapturePolicy policy { settings };
    PasteboardSelfWriteTracker tracker;
    const Date t0 = Date(1'750'000'000s);
    std::optional<SourceApplication> front
        = SourceApplication { "Kate", "org.kde.kate", 42, SourceApplication::Attribution::foreground };

    void copy(std::vector<PasteboardFlavour> flavours) { pasteboard.copy({ { std::move(flavours) } }); }

    std::expected<SettledCapture, CaptureDrop> settle(Date now)
    {
        return takeSettledChange(
            pasteboard, workspace, policy, tracker, { pasteboard.changeCount(), front }, now);
    }
    std::optional<ClipboardEntry> capture(Date now)
    {
        auto settled = settle(now);
        return settled ? processCapture(*settled, store).value_or(std::nullopt) : std::nullopt;
    }
};

TEST_F(PasteboardCaptureTest, OwnWritesAreDropped)
{
    PasteboardWriter writer;
    auto prepared = writer.prepareWrite({ testing::textEntry("from the history") }, false, false);
    ASSERT_TRUE(prepared && *prepared);
    auto written = writer.write(pasteboard, **prepared, t0);
    ASSERT_TRUE(written);
    tracker.record(*written, t0);

    // With its marker, however old.
    EXPECT_EQ(settle(t0 + 1h), std::unexpected(CaptureDrop::ownWrite));

    // Another application copies our content without the marker: ours for two more changes.
    auto stripped = [&] {
        std::vector<PasteboardFlavour> flavours;
        for (const std::string& type : pasteboard.itemTypes(0)) {
            if (type != "com.quillarbor.operation-id") {
                flavours.push_back(PasteboardFlavour::text(type, *pasteboard.itemString(0, type)));
            }
        }
        return flavours;
    }();
    copy(stripped);
    EXPECT_EQ(capture(t0 + 1s), std::nullopt);
    pasteboard.touch();
    EXPECT_EQ(capture(t0 + 1s), std::nullopt) << "two changes after the write";
    pasteboard.touch();
    EXPECT_TRUE(capture(t0 + 1s)) << "three changes after the write";
    pasteboard.copy({ { stripped } });
    EXPECT_TRUE(capture(t0 + 6s)) << "past the five seconds";
}

// A flavour the application only promised is meant for the paste target: recognising its own
// write must not ask for it. Another application's promise is read like any flavour.
TEST_F(PasteboardCaptureTest, OwnWritesAreKnownBeforeAnyFlavourIsRead)
{
    const std::string png = testing::encodeImage(
        testing::solidPixels(2, 2, { 10, 20, 30, 255 }), testing::TestImageFormat::png);
    struct Case {
        std::string name;
        bool foreign; // another application's copy, after a recorded write of ours
        bool marked; // carries a well-formed operation identifier
        std::chrono::milliseconds settledAfter; // since the write was recorded
        bool read;
    };
    const std::vector<Case> cases {
        { "ours, with its marker", false, true, 300ms, false },
        { "ours, with its marker, long after", false, true, 1h, false },
        { "ours without a marker, by its change count", false, false, 300ms, false },
        { "ours without a marker, exactly 5 s later", false, false, 5s, false },
        { "ours without a marker, past 5 s", false, false, 5001ms, true },
        { "another application's, after one of ours", true, false, 300ms, true },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        tracker = {};
        int requests = 0;
        const Uuid operationID = Uuid::random();
        std::vector<PasteboardFlavour> flavours { PasteboardFlavour::lazy("public.png", [&] {
            ++requests;
            return std::optional(png);
        }) };
        if (testCase.marked) {
            flavours.push_back(
                PasteboardFlavour::text("com.quillarbor.operation-id", operationID.upperString()));
        }
        if (testCase.foreign) {
            std::optional<std::int64_t> ours
                = pasteboard.write({ { { PasteboardFlavour::text("public.utf8-plain-text", "ours") } } });
            ASSERT_TRUE(ours);
            tracker.record({ *ours, Uuid::random(), "ours", t0 }, t0);
            copy(std::move(flavours));
        } else {
            std::optional<std::int64_t> count = pasteboard.write({ { std::move(flavours) } });
            ASSERT_TRUE(count);
            // A fingerprint no read gives: only the change count can tell it.
            tracker.record({ *count, operationID, "not what is read", t0 }, t0);
        }

        auto settled = settle(t0 + testCase.settledAfter);
        if (!testCase.read) {
            EXPECT_EQ(settled, std::unexpected(CaptureDrop::ownWrite));
            EXPECT_EQ(requests, 0);
            continue;
        }
        EXPECT_EQ(requests, 1);
        ASSERT_TRUE(settled);
        ASSERT_EQ(settled->payload.items.size(), 1u);
        EXPECT_EQ(settled->payload.items[0].representations,
            std::vector { PasteboardPayload::Representation::data("public.png", png) });
    }
}

TEST_F(PasteboardCaptureTest, ACaptureIsBuiltAndNotYetLoggedAsCaptured)
{
    base::ScopedLogCapture logs(base::LogLevel::info);
    copy({ PasteboardFlavour::text("public.utf8-plain-text", "hello"),
        PasteboardFlavour::data("public.html", "<b>hello</b>") });
    std::optional<ClipboardEntry> entry = capture(t0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->primaryKind, ClipboardKind::richText);
    EXPECT_EQ(entry->sourceApplication, front);
    EXPECT_EQ(entry->createdAt, t0);
    // Only the watcher knows whether the history stored it, and logs it then.
    EXPECT_EQ(logs.records(), std::vector<base::CaptureLogSink::Record> {});
}

TEST_F(PasteboardCaptureTest, PolicyOnTheRoad)
{
    const std::string remoteURL
        = base::fileUrlFromPath((folder / "com.netease.uuremote/Clipboard/.uuremote_1").string());
    struct Case {
        std::string name;
        std::optional<std::string> frontmost;
        std::vector<PasteboardFlavour> flavours;
        std::optional<CaptureDrop> drop;
    };
    const std::vector<Case> cases {
        { "an ordinary copy", "org.kde.kate", { PasteboardFlavour::text("public.utf8-plain-text", "x") },
            std::nullopt },
        { "a password manager in front", "com.bitwarden.desktop",
            { PasteboardFlavour::text("public.utf8-plain-text", "x") }, CaptureDrop::excludedSource },
        { "a password manager in front of a remote-desktop delivery", "com.bitwarden.desktop",
            { PasteboardFlavour::text("public.file-url", remoteURL) }, std::nullopt },
        { "declared by a password manager", "org.kde.kate",
            { PasteboardFlavour::text("public.utf8-plain-text", "x"),
                PasteboardFlavour::text("org.nspasteboard.source", "com.1password.1password") },
            CaptureDrop::excludedSource },
        { "marked secret", "org.kde.kate",
            { PasteboardFlavour::text("public.utf8-plain-text", "x"),
                PasteboardFlavour::data("x-kde-passwordManagerHint", "secret") },
            CaptureDrop::secretContent },
        { "an internal hand-off", "org.kde.kate",
            { PasteboardFlavour::text("public.utf8-plain-text", "x"),
                PasteboardFlavour::text("com.quillarbor.internal-handoff", "1") },
            CaptureDrop::nothingRead },
        { "a malformed operation identifier is not ours", "org.kde.kate",
            { PasteboardFlavour::text("public.utf8-plain-text", "x"),
                PasteboardFlavour::text("com.quillarbor.operation-id", "not-a-uuid") },
            std::nullopt },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        front->bundleIdentifier = testCase.frontmost;
        copy(testCase.flavours);
        auto settled = settle(t0);
        if (testCase.drop) {
            EXPECT_EQ(settled, std::unexpected(*testCase.drop));
        } else {
            EXPECT_TRUE(settled);
        }
    }
}

// A file list the backend transfers off the main thread (X11: another client's, maybe
// 100,000 files long) is not read on the main thread to tell a clipboard tool's delivery: the
// policy's answer goes along, and the processing queue settles it from the list it read, as
// the main thread would have from the list.
TEST_F(PasteboardCaptureTest, AFileListReadInTheBackgroundIsJudgedOnceItIsIn)
{
    const std::string remoteURL
        = base::fileUrlFromPath((folder / "com.netease.uuremote/Clipboard/.uuremote_1").string());
    const std::string list = "file:///tmp/one.txt\r\nfile:///tmp/two.txt\r\nfile:///tmp/three.txt\r\n";
    struct Case {
        std::string name;
        std::string frontmost;
        std::string fileList;
        bool kept;
    };
    const std::vector<Case> cases {
        { "a file manager's list", "org.kde.dolphin", list, true },
        { "a remote-desktop delivery", "org.kde.dolphin", remoteURL + "\r\n", true },
        { "a password manager in front of a remote-desktop delivery", "com.bitwarden.desktop",
            remoteURL + "\r\n", true },
        { "a password manager in front of a list", "com.bitwarden.desktop", list, false },
    };
    for (const bool inBackground : { false, true }) {
        pasteboard.setReadsInBackground(inBackground
                ? std::set<std::string, std::less<>> { "public.file-url" }
                : std::set<std::string, std::less<>> {});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (inBackground ? " (read in the background)" : ""));
            front->bundleIdentifier = c.frontmost;
            copy({ PasteboardFlavour::text("public.file-url", c.fileList) });
            const int readsBefore = pasteboard.readsOf("public.file-url");
            auto settled = settle(t0);
            if (!inBackground) {
                EXPECT_EQ(settled.has_value(), c.kept);
                continue;
            }
            EXPECT_EQ(pasteboard.readsOf("public.file-url"), readsBefore) << "read on the main thread";
            ASSERT_TRUE(settled) << "dropped before the list was in";
            ASSERT_FALSE(settled->pendingFlavours.empty());
            ASSERT_TRUE(completePayload(settled->payload, std::exchange(settled->pendingFlavours, {})));
            EXPECT_EQ(passesDeferredSourceCheck(*settled), c.kept);
        }
    }
}

TEST_F(PasteboardCaptureTest, ARemoteFileIsAwaitedUntilItIsFilled)
{
    auto file = folder / "com.netease.uuremote/Clipboard/.uuremote_9";
    testing::writeFile(file, "");
    copy({ PasteboardFlavour::text("public.file-url", base::fileUrlFromPath(file.string())) });
    auto settled = settle(t0);
    ASSERT_TRUE(settled);
    EXPECT_TRUE(settled->awaitsRemoteFile);

    EXPECT_EQ(readRemoteCapture(*settled, store, t0).kind, RemoteRead::Kind::pending);
    testing::writeFile(file, "filled");
    EntryBuildOptions later;
    later.now = [] { return std::chrono::system_clock::now() + 1s; };
    RemoteRead read = readRemoteCapture(*settled, store, t0, later);
    EXPECT_EQ(read.kind, RemoteRead::Kind::ready);
    ASSERT_TRUE(read.entry);
    EXPECT_EQ(read.entry->items[0].representations.size(), 2u);
    EXPECT_EQ(read.entry->sourceApplication->bundleIdentifier, "com.netease.uuremote");
}

} // namespace
} // namespace quillarbor
