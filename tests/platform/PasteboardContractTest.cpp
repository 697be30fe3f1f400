#include "platform/fake/FakePasteboard.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillarbor::platform {
namespace {

// Written once against the interface so that each backend can run the same cases.
class PasteboardContractTest : public ::testing::Test {
protected:
    std::unique_ptr<FakePasteboard> fake = std::make_unique<FakePasteboard>();
    Pasteboard& pasteboard = *fake;

    static std::vector<PasteboardWriteItem> items(std::vector<std::vector<PasteboardFlavour>> flavours)
    {
        std::vector<PasteboardWriteItem> result;
        for (auto& list : flavours) {
            result.push_back({ std::move(list) });
        }
        return result;
    }
};

TEST_F(PasteboardContractTest, WriteReplacesTheContentAndMovesTheChangeCount)
{
    std::int64_t before = pasteboard.changeCount();
    auto first = pasteboard.write(items({ { PasteboardFlavour::text("public.utf8-plain-text", "one") } }));
    ASSERT_TRUE(first);
    EXPECT_GT(*first, before);
    EXPECT_EQ(pasteboard.changeCount(), *first);

    auto second = pasteboard.write(items({
        { PasteboardFlavour::text("public.utf8-plain-text", "two"),
            PasteboardFlavour::data("public.html", "<b>two</b>") },
        { PasteboardFlavour::data("public.png", std::string("\x89PNG\0\1", 6)) },
    }));
    ASSERT_TRUE(second);
    EXPECT_GT(*second, *first);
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

TEST_F(PasteboardContractTest, BytesThatAreNotUtf8HaveNoStringForm)
{
    pasteboard.write(items({ { PasteboardFlavour::data("public.data", "\xff\xfe") },
        { PasteboardFlavour::data("public.data", "plain") } }));
    EXPECT_EQ(pasteboard.itemString(0, "public.data"), std::nullopt);
    EXPECT_EQ(pasteboard.itemData(0, "public.data"), "\xff\xfe");
    EXPECT_EQ(pasteboard.itemString(1, "public.data"), "plain");
    // The pasteboard-wide reading takes the first item that lists the type.
    EXPECT_EQ(pasteboard.data("public.data"), "\xff\xfe");
    EXPECT_EQ(pasteboard.string("public.data"), std::nullopt);
}

TEST_F(PasteboardContractTest, LazyDataIsProvidedOnceWhenFirstAsked)
{
    int calls = 0;
    pasteboard.write(items({ {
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

TEST_F(PasteboardContractTest, ARefusedWriteLeavesThePreviousContent)
{
    pasteboard.write(items({ { PasteboardFlavour::text("public.utf8-plain-text", "the user's text") } }));
    fake->setRefusesWrites(true);

    EXPECT_EQ(pasteboard.write(items({ { PasteboardFlavour::text("public.utf8-plain-text", "ours") } })),
        std::nullopt);

    EXPECT_EQ(pasteboard.itemCount(), 1u);
    EXPECT_EQ(pasteboard.itemString(0, "public.utf8-plain-text"), "the user's text");
}

} // namespace
} // namespace quillarbor::platform
