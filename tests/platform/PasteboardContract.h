#pragma once

// The contract every Pasteboard backend keeps, written once against the interface. A test
// executable instantiates it for its backends with INSTANTIATE_TYPED_TEST_SUITE_P; a backend
// type gives `pasteboard()`, `refuseWrites()` (the system refuses the next writes) and a
// static `skipReason()` (nothing when the backend can run here).

#include "platform/Pasteboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor::platform {

template<typename Backend> class PasteboardContractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = Backend::skipReason()) {
            GTEST_SKIP() << *reason;
        }
        backend_.emplace();
    }

    Pasteboard& pasteboard() { return backend_->pasteboard(); }
    void refuseWrites() { backend_->refuseWrites(); }

    static std::vector<PasteboardWriteItem> items(std::vector<std::vector<PasteboardFlavour>> flavours)
    {
        std::vector<PasteboardWriteItem> result;
        for (auto& list : flavours) {
            result.push_back({ std::move(list) });
        }
        return result;
    }

private:
    std::optional<Backend> backend_;
};

TYPED_TEST_SUITE_P(PasteboardContractTest);

TYPED_TEST_P(PasteboardContractTest, WriteReplacesTheContentAndMovesTheChangeCount)
{
    Pasteboard& pasteboard = this->pasteboard();
    std::int64_t before = pasteboard.changeCount();
    auto first
        = pasteboard.write(this->items({ { PasteboardFlavour::text("public.utf8-plain-text", "one") } }));
    ASSERT_TRUE(first);
    EXPECT_GT(*first, before);
    EXPECT_EQ(pasteboard.changeCount(), *first);

    auto second = pasteboard.write(this->items({
        { PasteboardFlavour::text("public.utf8-plain-text", "two"),
            PasteboardFlavour::data("public.html", "<b>two</b>") },
        { PasteboardFlavour::data("public.png", std::string("\x89PNG\0\1", 6)) },
    }));
    ASSERT_TRUE(second);
    EXPECT_GT(*second, *first);
    EXPECT_EQ(pasteboard.changeCount(), *second);
    EXPECT_EQ(pasteboard.itemCount(), 2u);
    EXPECT_EQ(
        pasteboard.itemTypes(0), (std::vector<std::string> { "public.utf8-plain-text", "public.html" }));
    EXPECT_EQ(pasteboard.itemString(0, "public.utf8-plain-text"), "two");
    EXPECT_EQ(pasteboard.itemData(1, "public.png"), std::string("\x89PNG\0\1", 6));
    EXPECT_EQ(pasteboard.types(),
        (std::vector<std::string> { "public.utf8-plain-text", "public.html", "public.png" }));
    EXPECT_EQ(pasteboard.itemTypes(2), std::vector<std::string> {});
    EXPECT_EQ(pasteboard.itemData(0, "public.png"), std::nullopt);
}

TYPED_TEST_P(PasteboardContractTest, PrivateAndUnmappedTypesComeBackUnderTheirOwnNames)
{
    Pasteboard& pasteboard = this->pasteboard();
    const std::vector<std::string> types { "com.quillarbor.operation-id", "org.nspasteboard.source",
        "com.apple.flat-rtfd", "public.file-url" };
    std::vector<PasteboardFlavour> flavours;
    for (const std::string& type : types) {
        flavours.push_back(PasteboardFlavour::data(type, "value of " + type));
    }
    ASSERT_TRUE(pasteboard.write(this->items({ flavours })));
    EXPECT_EQ(pasteboard.itemTypes(0), types);
    for (const std::string& type : types) {
        EXPECT_EQ(pasteboard.itemString(0, type), "value of " + type) << type;
    }
}

// X11 joins the items' file URLs into its one file-list target; each item must still read
// back its own file and keep its flavours in order, whichever item lacks one.
TYPED_TEST_P(PasteboardContractTest, EveryItemKeepsItsOwnFileURL)
{
    Pasteboard& pasteboard = this->pasteboard();
    ASSERT_TRUE(pasteboard.write(this->items({
        { PasteboardFlavour::text("public.utf8-plain-text", "two files"),
            PasteboardFlavour::text("public.file-url", "file:///tmp/one.txt"),
            PasteboardFlavour::text("com.quillarbor.operation-id", "id") },
        { PasteboardFlavour::data("public.png", "png") },
        { PasteboardFlavour::text("public.file-url", "file:///tmp/two%20words.txt") },
    })));
    EXPECT_EQ(pasteboard.itemCount(), 3u);
    EXPECT_EQ(pasteboard.itemTypes(0),
        (std::vector<std::string> {
            "public.utf8-plain-text", "public.file-url", "com.quillarbor.operation-id" }));
    EXPECT_EQ(pasteboard.itemString(0, "public.file-url"), "file:///tmp/one.txt");
    EXPECT_EQ(pasteboard.itemString(1, "public.file-url"), std::nullopt);
    EXPECT_EQ(pasteboard.itemString(2, "public.file-url"), "file:///tmp/two%20words.txt");
    EXPECT_EQ(pasteboard.string("public.file-url"), "file:///tmp/one.txt");
}

TYPED_TEST_P(PasteboardContractTest, BytesThatAreNotUtf8HaveNoStringForm)
{
    Pasteboard& pasteboard = this->pasteboard();
    pasteboard.write(this->items({ { PasteboardFlavour::data("public.data", "\xff\xfe") },
        { PasteboardFlavour::data("public.data", "plain") } }));
    EXPECT_EQ(pasteboard.itemString(0, "public.data"), std::nullopt);
    EXPECT_EQ(pasteboard.itemData(0, "public.data"), "\xff\xfe");
    EXPECT_EQ(pasteboard.itemString(1, "public.data"), "plain");
    // The pasteboard-wide reading takes the first item that lists the type.
    EXPECT_EQ(pasteboard.data("public.data"), "\xff\xfe");
    EXPECT_EQ(pasteboard.string("public.data"), std::nullopt);
}

TYPED_TEST_P(PasteboardContractTest, LazyDataIsProvidedOnceWhenFirstAsked)
{
    Pasteboard& pasteboard = this->pasteboard();
    int calls = 0;
    pasteboard.write(this->items({ {
        PasteboardFlavour::lazy("public.png",
            [&calls] {
                ++calls;
                return std::optional<std::string>("image bytes");
            }),
        PasteboardFlavour::lazy("public.tiff", [] { return std::optional<std::string>(); }),
    } }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pasteboard.itemTypes(0), (std::vector<std::string> { "public.png", "public.tiff" }));
    EXPECT_EQ(pasteboard.itemData(0, "public.png"), "image bytes");
    EXPECT_EQ(pasteboard.itemData(0, "public.png"), "image bytes");
    EXPECT_EQ(calls, 1);
    // A provider that fails leaves that flavour unreadable, not the item.
    EXPECT_EQ(pasteboard.itemData(0, "public.tiff"), std::nullopt);
}

TYPED_TEST_P(PasteboardContractTest, ARefusedWriteLeavesThePreviousContent)
{
    Pasteboard& pasteboard = this->pasteboard();
    pasteboard.write(
        this->items({ { PasteboardFlavour::text("public.utf8-plain-text", "the user's text") } }));
    this->refuseWrites();

    EXPECT_EQ(
        pasteboard.write(this->items({ { PasteboardFlavour::text("public.utf8-plain-text", "ours") } })),
        std::nullopt);

    EXPECT_EQ(pasteboard.itemCount(), 1u);
    EXPECT_EQ(pasteboard.itemString(0, "public.utf8-plain-text"), "the user's text");
}

REGISTER_TYPED_TEST_SUITE_P(PasteboardContractTest, WriteReplacesTheContentAndMovesTheChangeCount,
    PrivateAndUnmappedTypesComeBackUnderTheirOwnNames, EveryItemKeepsItsOwnFileURL,
    BytesThatAreNotUtf8HaveNoStringForm, LazyDataIsProvidedOnceWhenFirstAsked,
    ARefusedWriteLeavesThePreviousContent);

} // namespace quillarbor::platform
