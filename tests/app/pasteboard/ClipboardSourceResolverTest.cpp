#include "app/pasteboard/ClipboardSourceResolver.h"

#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/RemoteClipboardFile.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeWorkspace.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace quillarbor {
namespace {

using platform::PasteboardFlavour;
using Flavours = std::vector<std::vector<PasteboardFlavour>>;
using Attribution = SourceApplication::Attribution;

constexpr std::string_view remoteFile
    = "file:///home/ann/.local/share/com.netease.uuremote/Clipboard/.uuremote_1";
constexpr std::string_view doubaoFile
    = "file:///home/ann/Library/Application%20Support/DoubaoIme/CrossDeviceClipboard/RemoteImages/a.png";

std::vector<platform::PasteboardWriteItem> itemsOf(Flavours flavours)
{
    std::vector<platform::PasteboardWriteItem> items;
    for (auto& list : flavours) {
        items.push_back({ std::move(list) });
    }
    return items;
}

PasteboardFlavour text(std::string_view type, std::string_view value)
{
    return PasteboardFlavour::text(std::string(type), std::string(value));
}

TEST(ClipboardSourceResolverTest, ResolveSource)
{
    const SourceApplication front { "Kate", "org.kde.kate", 42, Attribution::foreground };
    const SourceApplication uuRemote { "UU Remote", "com.netease.uuremote", std::nullopt,
        Attribution::synchronization };
    const SourceApplication doubao { "Doubao Input Method", "com.bytedance.inputmethod.doubaoime",
        std::nullopt, Attribution::synchronization };
    auto declared = [](std::string name, std::string identifier) {
        return SourceApplication { std::move(name), std::move(identifier), std::nullopt,
            Attribution::declared };
    };
    const std::string longest(255, 'a');
    struct Case {
        std::string name;
        Flavours flavours;
        std::optional<SourceApplication> expected;
    };
    const std::vector<Case> cases {
        { "no markers: the frontmost application", { { text("public.utf8-plain-text", "hi") } }, front },
        { "declared by an installed application",
            { { text("public.utf8-plain-text", "hi"),
                text("org.nspasteboard.source", "org.keepassxc.KeePassXC") } },
            declared("KeePassXC", "org.keepassxc.KeePassXC") },
        { "declared by an application that is not installed",
            { { text("org.nspasteboard.source", "com.example.gone") } },
            declared("com.example.gone", "com.example.gone") },
        { "declared on a later item",
            { { text("public.utf8-plain-text", "hi") }, { text("org.nspasteboard.source", "a.b") } },
            declared("a.b", "a.b") },
        { "255 allowed characters", { { text("org.nspasteboard.source", longest) } },
            declared(longest, longest) },
        { "a declaration with a space names nobody", { { text("org.nspasteboard.source", "org.kde kate") } },
            std::nullopt },
        { "a declaration with an underscore names nobody", { { text("org.nspasteboard.source", "org_kde") } },
            std::nullopt },
        { "an empty declaration names nobody", { { text("org.nspasteboard.source", "") } }, std::nullopt },
        { "256 characters name nobody", { { text("org.nspasteboard.source", longest + "a") } },
            std::nullopt },
        { "from another device",
            { { text("public.utf8-plain-text", "hi"),
                PasteboardFlavour::data("com.apple.is-remote-clipboard", "") } },
            std::nullopt },
        { "a declaration wins over another device",
            { { PasteboardFlavour::data("com.apple.is-remote-clipboard", "1"),
                text("org.nspasteboard.source", "a.b") } },
            declared("a.b", "a.b") },
        { "a remote-desktop clipboard file", { { text("public.file-url", remoteFile) } }, uuRemote },
        { "the file as a desktop peer's URI list",
            { { text("public.file-url", "# one file\r\n" + std::string(remoteFile) + "\r\n") } }, uuRemote },
        { "a URI list of two files",
            { { text(
                "public.file-url", std::string(remoteFile) + "\r\n" + std::string(remoteFile) + "\r\n") } },
            front },
        { "a URI list with a line that is no URL",
            { { text("public.file-url", "not a url\r\n" + std::string(remoteFile) + "\r\n") } }, front },
        { "the server side's clipboard folder",
            { { text("public.file-url", "file:///srv/com.netease.uuremote.server/Clipboard/.uuremote_x") } },
            uuRemote },
        { "host localhost",
            { { text("public.file-url", "file://localhost/h/com.netease.uuremote/Clipboard/.uuremote_x") } },
            uuRemote },
        { "another host is never local",
            { { text("public.file-url", "file://box/h/com.netease.uuremote/Clipboard/.uuremote_x") } },
            front },
        { "the tool's file name in another folder",
            { { text("public.file-url", "file:///tmp/Clipboard/.uuremote_x") } }, front },
        { "another file in the tool's folder",
            { { text("public.file-url", "file:///h/com.netease.uuremote/Clipboard/x.png") } }, front },
        { "two items with tool files",
            { { text("public.file-url", remoteFile) }, { text("public.file-url", remoteFile) } }, front },
        { "the cross-device tool's image",
            { { text("public.file-url", doubaoFile), PasteboardFlavour::data("public.png", "p") } }, doubao },
        { "the cross-device tool's folder without an image", { { text("public.file-url", doubaoFile) } },
            front },
    };
    platform::FakeWorkspace workspace;
    workspace.install("org.keepassxc.KeePassXC", "KeePassXC");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        platform::FakePasteboard pasteboard;
        pasteboard.copy(itemsOf(testCase.flavours));
        EXPECT_EQ(ClipboardSourceResolver::resolveSource(pasteboard, workspace, front), testCase.expected);
    }
}

TEST(ClipboardSourceResolverTest, PayloadsAreJudgedLikeThePasteboard)
{
    using Representation = PasteboardPayload::Representation;
    PasteboardPayload payload;
    std::string nulPadded = std::string("\0", 1) + std::string(remoteFile) + std::string("\0\0", 2);
    payload.items.push_back({ 0, { Representation::data("public.file-url", nulPadded) } });
    ASSERT_TRUE(ClipboardSourceResolver::remoteClipboardSource(payload));
    EXPECT_EQ(
        ClipboardSourceResolver::remoteClipboardSource(payload)->bundleIdentifier, "com.netease.uuremote");
    EXPECT_EQ(RemoteClipboardFile::remoteFileURL(payload), std::string(remoteFile));

    payload.items.push_back({ 2, { Representation::text("public.utf8-plain-text", "x") } });
    EXPECT_EQ(ClipboardSourceResolver::remoteClipboardSource(payload), std::nullopt) << "two items";
    EXPECT_EQ(RemoteClipboardFile::remoteFileURL(payload), std::string(remoteFile)) << "found on any item";
}

TEST(ClipboardSourceResolverTest, ForegroundSourceAndOriginalSource)
{
    platform::FakeWorkspace workspace;
    EXPECT_EQ(ClipboardSourceResolver::foregroundSource(workspace), std::nullopt);
    workspace.setFrontmost(platform::RunningApplication { std::nullopt, "org.example.x", 77 });
    EXPECT_EQ(ClipboardSourceResolver::foregroundSource(workspace),
        (SourceApplication { "Unknown App", "org.example.x", 77, Attribution::foreground }));
    // The application's own writes never reach the watcher: with one of its windows in front
    // (its settings, say), a change came from a program without a window, such as xclip, and
    // is never credited to the application.
    workspace.setFrontmost(platform::RunningApplication { "Quillarbor", "quillarbor", ::getpid() });
    EXPECT_EQ(ClipboardSourceResolver::foregroundSource(workspace), std::nullopt);

    using namespace std::chrono_literals;
    auto at = [](std::string name, std::chrono::hours hour) {
        ClipboardEntry entry = testing::textEntry(name);
        entry.createdAt = Date(hour);
        entry.sourceApplication = SourceApplication { name, std::nullopt, std::nullopt, std::nullopt };
        return entry;
    };
    ClipboardEntry ten = at("ten", 10h), nineA = at("nine-a", 9h), nineB = at("nine-b", 9h),
                   fallback = at("f", 1h);
    EXPECT_EQ(ClipboardSourceResolver::originalSource({ &ten, &nineA, &nineB }, fallback)->name, "nine-a");
    fallback.sourceApplication.reset();
    EXPECT_EQ(ClipboardSourceResolver::originalSource({}, fallback), std::nullopt);
}

TEST(RemoteClipboardFileTest, ImageSignatures)
{
    const std::vector<std::pair<std::string, bool>> cases {
        { std::string("\x89PNG\r\n\x1a\n", 8), true },
        { "GIF89a", true },
        { "\xff\xd8\xff", true },
        { "\xff\xd8", false },
        { std::string("II*\0", 4), true },
        { std::string("MM\0*", 4), true },
        { "%PDF-1.7", false },
        { "", false },
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(RemoteClipboardFile::hasImageSignature(bytes), expected) << bytes.size() << " bytes";
    }
}

TEST(RemoteClipboardFileTest, AnEmptyPlaceholderStopsBeingOneWithItsFirstByte)
{
    testing::TemporaryDirectory folder;
    auto file = folder / "com.netease.uuremote/Clipboard/.uuremote_7";
    testing::writeFile(file, "");
    ClipboardEntry entry = testing::entryWithItems(
        ClipboardKind::file, { { testing::fileUrlRepresentation(base::fileUrlFromPath(file.string())) } });
    EXPECT_TRUE(RemoteClipboardFile::isEmptyPlaceholder(entry));

    testing::writeFile(file, "x");
    EXPECT_FALSE(RemoteClipboardFile::isEmptyPlaceholder(entry));

    std::filesystem::remove(file);
    EXPECT_FALSE(RemoteClipboardFile::isEmptyPlaceholder(entry)) << "unreadable attributes";
}

} // namespace
} // namespace quillarbor
