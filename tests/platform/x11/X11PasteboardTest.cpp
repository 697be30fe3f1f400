#include "platform/x11/X11Pasteboard.h"
#include "app/pasteboard/PasteboardReader.h"
#include "platform/fake/FakeWorkspace.h"
#include "tests/platform/PasteboardContract.h"
#include "tests/platform/x11/TestSelectionOwner.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/TestImages.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace quillarbor::platform {
namespace {

using x11test::displaySkipReason;
using x11test::runProgram;
using x11test::waitUntil;

// The real clipboard of a private X server; a refusal is played by denying that the claim
// held, and the backend must then put our previous content back.
struct X11PasteboardBackend {
    static std::optional<std::string> skipReason() { return displaySkipReason(); }

    X11PasteboardBackend() : board([this] { return !refusing && board.ownsClipboard(); }) { }
    Pasteboard& pasteboard() { return board; }
    void refuseWrites() { refusing = true; }

    bool refusing = false;
    X11Pasteboard board;
};

using Backends = ::testing::Types<X11PasteboardBackend>;
INSTANTIATE_TYPED_TEST_SUITE_P(X11, PasteboardContractTest, Backends);

class X11PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        board.emplace();
        ASSERT_TRUE(board->watchesOwnerChanges());
    }

    // Another X client takes the clipboard with one target.
    static void copyWithXclip(const std::string& target, const std::string& bytes)
    {
        std::vector<std::string> arguments { "-selection", "clipboard", "-i" };
        if (!target.empty()) {
            arguments.insert(arguments.end(), { "-t", target });
        }
        std::optional<x11test::ProcessResult> result = runProgram("xclip", arguments, bytes);
        ASSERT_TRUE(result) << "xclip did not finish";
        ASSERT_EQ(result->exitCode, 0);
    }

    // What another X client reads back from the clipboard under the target.
    static std::string pasteWithXclip(const std::string& target)
    {
        std::optional<x11test::ProcessResult> result
            = runProgram("xclip", { "-selection", "clipboard", "-o", "-t", target });
        EXPECT_TRUE(result) << "xclip -o did not finish";
        EXPECT_EQ(result ? result->exitCode : -1, 0) << target;
        return result ? result->output : std::string();
    }

    static std::string largeBytes()
    {
        std::string bytes(3 * 1024 * 1024, '\0');
        std::uint32_t state = 12345;
        for (char& byte : bytes) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<char>(state >> 24);
        }
        return bytes;
    }

    bool listsType(const std::string& type) const
    {
        std::vector<std::string> types = board->itemTypes(0);
        return std::ranges::find(types, type) != types.end();
    }

    std::optional<X11Pasteboard> board;
};

TEST_F(X11PasteboardTest, AnotherClientsCopyMovesTheCountAndReadsUnderTheTypeIdentifier)
{
    struct Case {
        std::string name;
        std::string target; // empty: xclip's own text targets (UTF8_STRING and friends)
        std::string bytes;
        std::string type;
    };
    const std::vector<Case> cases {
        { "plain text", "", "copied by another client \xc3\xa9", "public.utf8-plain-text" },
        { "HTML", "text/html", "<p><b>bold</b> text</p>", "public.html" },
        { "PNG", "image/png", quillarbor::testing::encodeBlackPng(64, 48), "public.png" },
        { "file list", "text/uri-list", "file:///tmp/one.txt\r\nfile:///tmp/two%20words.txt\r\n",
            "public.file-url" },
        { "unmapped MIME type", "x-kde-passwordManagerHint", "secret", "x-kde-passwordManagerHint" },
        // Far above the largest single request, so the bytes come in the incremental protocol.
        { "large bytes", "application/octet-stream", largeBytes(), "public.data" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t before = board->changeCount();
        copyWithXclip(c.target, c.bytes);
        ASSERT_TRUE(waitUntil([&] { return board->changeCount() > before && listsType(c.type); }))
            << "types seen: " << ::testing::PrintToString(board->itemTypes(0));
        EXPECT_EQ(board->itemCount(), 1u);
        EXPECT_EQ(board->itemData(0, c.type), c.bytes);
        EXPECT_EQ(board->data(c.type), c.bytes);
        EXPECT_FALSE(board->ownsClipboard());
    }
}

TEST_F(X11PasteboardTest, OtherClientsReadOurWriteUnderMimeTypes)
{
    std::int64_t before = board->changeCount();
    int pngCalls = 0;
    std::string png = quillarbor::testing::encodeBlackPng(8, 8);
    std::optional<std::int64_t> written = board->write({ { {
        PasteboardFlavour::text("public.utf8-plain-text", "our text \xe2\x9c\x93"),
        PasteboardFlavour::data("public.html", "<i>our html</i>"),
        PasteboardFlavour::lazy("public.png",
            [&] {
                ++pngCalls;
                return std::optional<std::string>(png);
            }),
        PasteboardFlavour::text("com.quillarbor.operation-id", "6F9619FF-8B86-D011-B42D-00C04FC964FF"),
    } } });
    ASSERT_TRUE(written);
    EXPECT_GT(*written, before);
    EXPECT_TRUE(board->ownsClipboard());

    std::string targets = pasteWithXclip("TARGETS");
    for (const char* target :
        { "text/html", "image/png", "UTF8_STRING", "application/x-com.quillarbor.operation-id" }) {
        EXPECT_THAT(targets, ::testing::HasSubstr(target));
    }
    EXPECT_EQ(pasteWithXclip("UTF8_STRING"), "our text \xe2\x9c\x93");
    EXPECT_EQ(pasteWithXclip("text/html"), "<i>our html</i>");
    EXPECT_EQ(pngCalls, 0);
    EXPECT_EQ(pasteWithXclip("image/png"), png);
    EXPECT_EQ(pasteWithXclip("image/png"), png);
    EXPECT_EQ(pngCalls, 1);
    // Serving other clients does not move the count; only a new owner does.
    EXPECT_EQ(board->changeCount(), *written);
    EXPECT_EQ(
        pasteWithXclip("application/x-com.quillarbor.operation-id"), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
}

TEST_F(X11PasteboardTest, AnHtmlAndTextPairIsOneItemAndAnOwnerThatQuitsLeavesNoItems)
{
    std::int64_t before = board->changeCount();
    x11test::TestSelectionOwner owner(
        { { "text/html", "<b>bold</b> words" }, { "UTF8_STRING", "bold words" } });
    ASSERT_TRUE(owner.owns());
    ASSERT_TRUE(waitUntil([&] { return board->changeCount() > before && listsType("public.html"); }));
    EXPECT_EQ(board->itemCount(), 1u);
    EXPECT_EQ(board->itemTypes(0), (std::vector<std::string> { "public.html", "public.utf8-plain-text" }));
    EXPECT_EQ(board->itemData(0, "public.html"), "<b>bold</b> words");
    EXPECT_EQ(board->itemString(0, "public.utf8-plain-text"), "bold words");

    std::int64_t whileOwned = board->changeCount();
    owner.quit();
    ASSERT_TRUE(waitUntil([&] { return board->itemCount() == 0u; }));
    EXPECT_GT(board->changeCount(), whileOwned);
    EXPECT_EQ(board->types(), std::vector<std::string> {});
}

TEST_F(X11PasteboardTest, ItemsAfterTheFirstComeBackFromAnotherInstanceOfTheApplication)
{
    const std::string id = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    x11test::TestSelectionOwner owner({
        { "UTF8_STRING", "first item" },
        { "application/x-com.quillarbor.operation-id", id },
        { "application/x-com.quillarbor.item-1+image/png", "png bytes" },
        { "application/x-com.quillarbor.item-1+application/x-com.quillarbor.operation-id", id },
        // Malformed item numbers are nobody's item.
        { "application/x-com.quillarbor.item-0+text/html", "zero" },
        { "application/x-com.quillarbor.item-x+text/html", "not a number" },
    });
    ASSERT_TRUE(owner.owns());
    ASSERT_TRUE(waitUntil([&] { return board->itemCount() == 2u; }));
    EXPECT_EQ(board->itemTypes(0),
        (std::vector<std::string> { "public.utf8-plain-text", "com.quillarbor.operation-id" }));
    EXPECT_EQ(
        board->itemTypes(1), (std::vector<std::string> { "public.png", "com.quillarbor.operation-id" }));
    EXPECT_EQ(board->itemData(1, "public.png"), "png bytes");
    EXPECT_EQ(board->itemString(1, "com.quillarbor.operation-id"), id);
    EXPECT_EQ(board->types(),
        (std::vector<std::string> { "public.utf8-plain-text", "com.quillarbor.operation-id", "public.png" }));
}

// X11 has a single file-list target: a copy of several files has to reach a file manager
// whole, while another instance of the application, which reads our items back, must find each
// file on its own item and no file twice.
TEST_F(X11PasteboardTest, TheFilesOfSeveralItemsReachOtherProgramsAsOneUriList)
{
    auto file = [](std::string url) { return PasteboardFlavour::text("public.file-url", std::move(url)); };
    const std::string one = "file:///tmp/one.txt", two = "file:///tmp/two%20words.txt",
                      three = "file:///tmp/three.txt";
    struct Case {
        std::string name;
        std::vector<std::vector<PasteboardFlavour>> items;
        // What another program pastes.
        std::string uriList;
        // The file URL of each item the reader makes, empty for an item without one.
        std::vector<std::string> readFiles;
    };
    const std::vector<Case> cases {
        { "every item a file, one provided lazily",
            { { file(one), PasteboardFlavour::text("com.quillarbor.operation-id", "id") },
                { PasteboardFlavour::lazy(
                    "public.file-url", [two] { return std::optional<std::string>(two); }) },
                { file(three) } },
            one + "\r\n" + two + "\r\n" + three + "\r\n", { one, two, three } },
        { "a first item without a file",
            { { PasteboardFlavour::data("public.html", "<b>two files</b>") }, { file(two) },
                { file(three) } },
            two + "\r\n" + three + "\r\n", { "", two, three } },
        { "one file", { { file(one), PasteboardFlavour::data("public.html", "<b>one</b>") } }, one + "\r\n",
            { one } },
    };
    platform::FakeWorkspace workspace;
    auto readFiles = [&] {
        std::vector<std::string> files;
        std::optional<PasteboardPayload> payload = readPasteboard(*board, workspace, std::nullopt, {});
        for (const PasteboardPayload::Item& item :
            payload ? payload->items : std::vector<PasteboardPayload::Item> {}) {
            auto url = std::ranges::find(
                item.representations, "public.file-url", &PasteboardPayload::Representation::uti);
            files.push_back(url == item.representations.end() ? std::string() : url->value);
        }
        return files;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PasteboardWriteItem> items;
        for (const auto& flavours : c.items) {
            items.push_back({ flavours });
        }
        ASSERT_TRUE(board->write(std::move(items)));
        EXPECT_EQ(pasteWithXclip("text/uri-list"), c.uriList);
        EXPECT_EQ(readFiles(), c.readFiles) << "our own process";

        // Another instance of the application: every target of our write, served by another client.
        std::vector<std::pair<std::string, std::string>> targets;
        std::istringstream names(pasteWithXclip("TARGETS"));
        for (std::string name; std::getline(names, name);) {
            if (name.find('/') != std::string::npos) {
                targets.emplace_back(name, pasteWithXclip(name));
            }
        }
        x11test::TestSelectionOwner owner(targets);
        ASSERT_TRUE(owner.owns());
        ASSERT_TRUE(waitUntil([&] {
            return !board->ownsClipboard() && board->itemCount() == c.items.size();
        })) << "targets: "
            << ::testing::PrintToString(targets);
        EXPECT_EQ(readFiles(), c.readFiles)
            << "another instance; targets: " << ::testing::PrintToString(targets);
    }
}

// Qt claims the selection with the time of the last event it handled; a claim older than
// another client's latest change is ignored by the server. Neither step here lets Qt handle
// an event between the other client's change and our write.
TEST_F(X11PasteboardTest, AWriteRightAfterAnotherClientsChangeStillTakesTheClipboard)
{
    const std::vector<std::pair<std::string, std::string>> theirs { { "UTF8_STRING", "theirs" } };
    // Qt's first claim fetches a fresh time; later claims reuse the time it has.
    ASSERT_TRUE(board->write({ { { PasteboardFlavour::text("public.utf8-plain-text", "earlier") } } }));
    {
        x11test::TestSelectionOwner owner(theirs);
        ASSERT_TRUE(owner.owns());
        ASSERT_TRUE(
            board->write({ { { PasteboardFlavour::text("public.utf8-plain-text", "after a takeover") } } }));
        EXPECT_TRUE(board->ownsClipboard());
        EXPECT_EQ(pasteWithXclip("UTF8_STRING"), "after a takeover");
    }
    x11test::TestSelectionOwner owner(theirs);
    ASSERT_TRUE(waitUntil([&] { return board->string("public.utf8-plain-text") == "theirs"; }));
    owner.quit();
    ASSERT_TRUE(board->write({ { { PasteboardFlavour::text("public.utf8-plain-text", "after a quit") } } }));
    EXPECT_TRUE(board->ownsClipboard());
    EXPECT_EQ(pasteWithXclip("UTF8_STRING"), "after a quit");
}

TEST_F(X11PasteboardTest, AnotherClientTakingOverFromUsReplacesOurContent)
{
    ASSERT_TRUE(board->write({ { { PasteboardFlavour::text("public.utf8-plain-text", "ours") } } }));
    std::int64_t afterOurs = board->changeCount();
    copyWithXclip("", "theirs");
    ASSERT_TRUE(waitUntil([&] { return board->string("public.utf8-plain-text") == "theirs"; }));
    EXPECT_GT(board->changeCount(), afterOurs);
    EXPECT_FALSE(board->ownsClipboard());
}

TEST(X11PasteboardTypes, TypeIdentifiersTravelAsMimeTypes)
{
    struct Case {
        std::string type;
        std::string mimeType;
    };
    const std::vector<Case> cases {
        { "public.utf8-plain-text", "text/plain;charset=utf-8" },
        { "public.html", "text/html" },
        { "public.png", "image/png" },
        { "public.file-url", "text/uri-list" },
        { "com.quillarbor.operation-id", "application/x-com.quillarbor.operation-id" },
        { "com.quillarbor.internal-handoff", "application/x-com.quillarbor.internal-handoff" },
        { "com.apple.flat-rtfd", "application/x-com.quillarbor.flat-rtfd" },
        { "org.nspasteboard.source", "org.nspasteboard.source" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(X11Pasteboard::mimeTypeFor(c.type), c.mimeType) << c.type;
        EXPECT_EQ(X11Pasteboard::typeForMimeType(c.mimeType), c.type) << c.mimeType;
    }
    // What other programs offer: bare text/plain is UTF-8 text on X11, names are case-blind.
    EXPECT_EQ(X11Pasteboard::typeForMimeType("text/plain"), "public.utf8-plain-text");
    EXPECT_EQ(X11Pasteboard::typeForMimeType("Image/PNG"), "public.png");
}

} // namespace
} // namespace quillarbor::platform
