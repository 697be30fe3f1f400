#include "app/originlink/OriginalImageReference.h"

#include "tests/app/entry/EntryFixtures.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

const std::string hashA = std::string(63, 'a') + "1";
const std::string hashB = std::string(63, 'b') + "2";

ClipboardRepresentation stored(const std::string& hash, bool isOriginalFile = false)
{
    ClipboardRepresentation representation = testing::imageRepresentation("public.png", 10, 10);
    representation.sha256 = hash;
    representation.setStoragePath("/assets/originals/" + hash + ".png");
    representation.editImageMetadata().isOriginalFile = isOriginalFile;
    return representation;
}

ClipboardEntry imageEntry(std::vector<std::vector<ClipboardRepresentation>> items)
{
    return testing::entryWithItems(ClipboardKind::image, std::move(items));
}

std::vector<const ClipboardEntry*> pointers(const std::vector<ClipboardEntry>& entries)
{
    std::vector<const ClipboardEntry*> result;
    for (const ClipboardEntry& entry : entries) {
        result.push_back(&entry);
    }
    return result;
}

std::string reference(const std::string& hash)
{
    return "quillarbor://image/" + hash;
}

TEST(OriginalImageReferenceTest, EveryItemNamesItsOriginalOrTheWholeListNamesNothing)
{
    ClipboardEntry twoItems = imageEntry({ { stored(hashA) }, { stored(hashB) } });
    std::swap(twoItems.items[0], twoItems.items[1]); // stored out of pasteboard order
    ClipboardRepresentation converted = stored(hashB);
    converted.isOriginalRepresentation = false;
    ClipboardRepresentation recordedOriginal = stored(hashA);
    ClipboardRepresentation withoutFile = stored(hashA);
    withoutFile.setStoragePath(std::nullopt);
    ClipboardEntry trashed = imageEntry({ { stored(hashA) } });
    trashed.deletedAt = trashed.createdAt;
    ClipboardRepresentation capitals = stored(std::string(64, 'C'));
    ClipboardRepresentation shortHash = stored(std::string(63, 'c'));

    struct Case {
        std::string name;
        std::vector<ClipboardEntry> entries;
        std::optional<std::vector<std::string>> expected;
    };
    for (const Case& c : std::vector<Case> {
             { "items in index order", { twoItems }, std::vector { hashA, hashB } },
             { "original file wins over what comes first",
                 { imageEntry({ { converted, stored(hashA, true) } }) }, std::vector { hashA } },
             { "recorded original wins over a converted one",
                 { imageEntry({ { converted, recordedOriginal } }) }, std::vector { hashA } },
             { "hash in capitals is written in lower case", { imageEntry({ { capitals } }) },
                 std::vector { std::string(64, 'c') } },
             { "hash of 63 digits", { imageEntry({ { shortHash } }) }, std::nullopt },
             { "item without a stored file", { imageEntry({ { stored(hashB) }, { withoutFile } }) },
                 std::nullopt },
             { "one entry in the trash", { imageEntry({ { stored(hashB) } }), trashed }, std::nullopt },
             { "one text entry", { imageEntry({ { stored(hashB) } }), testing::textEntry("hello") },
                 std::nullopt },
             { "no entries", {}, std::nullopt },
             { "entries without items", { imageEntry({}) }, std::nullopt },
             { "51 entries", std::vector<ClipboardEntry>(51, imageEntry({ { stored(hashA) } })),
                 std::nullopt },
         }) {
        EXPECT_EQ(originalImageHashes(pointers(c.entries)), c.expected) << c.name;
    }
    EXPECT_EQ(
        originalImageHashes(pointers(std::vector<ClipboardEntry>(50, imageEntry({ { stored(hashA) } }))))
            ->size(),
        50U);
}

TEST(OriginalImageReferenceTest, TextsAreHeaderReferencesEmptyLineAndFooter)
{
    std::vector<ClipboardEntry> entries { imageEntry({ { stored(hashA) } }),
        imageEntry({ { stored(hashB) } }) };
    EXPECT_EQ(originalImageReferenceText(pointers(entries)),
        "Quillarbor original images (full quality):\n" + reference(hashA) + "\n" + reference(hashB)
            + "\n\nRead these original images with Quillarbor in the current workspace.");
    EXPECT_EQ(originalImageReferenceText({}), std::nullopt);
    EXPECT_EQ(editedImageReferenceText(hashB),
        "Quillarbor edited image (full quality):\n" + reference(hashB)
            + "\n\nRead this edited image with Quillarbor in the current workspace.");
}

TEST(OriginalImageReferenceTest, RecognizesReferenceTextsHoweverTheirLinesWereBrokenOrIndented)
{
    const std::string english
        = *originalImageReferenceText(pointers({ imageEntry({ { stored(hashA) }, { stored(hashB) } }) }));
    const std::string chinese = "Quillarbor 编辑后的图片（完整画质）：\n" + reference(hashA)
        + "\n\n请通过 Quillarbor 在当前工作区读取这张编辑后的图片。";
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    };
    const std::string header = "Quillarbor original images (full quality):";
    const std::string footer = "Read these original images with Quillarbor in the current workspace.";

    struct Case {
        std::string name;
        std::string text;
        bool expected;
    };
    for (const Case& c :
        std::vector<Case> {
            { "as built", english, true },
            { "carriage returns and line feeds", replaced(english, "\n", "\r\n"), true },
            { "indented with spaces, tabs and a no-break space", replaced(english, "\n", "\n \t\u00A0"),
                true },
            { "line separators", replaced(english, "\n", "\u2028"), true },
            { "paragraph separators and next lines",
                replaced(replaced(english, "\n\n", "\u2029"), "\n", "\u0085"), true },
            { "blank lines around", "\n \n" + english + "\n\n\t\n", true },
            { "Simplified Chinese", chinese, true },
            { "edited header with originals footer",
                "Quillarbor edited image (full quality):\n" + reference(hashA) + "\n" + footer, true },
            { "digits in capitals", header + "\n" + reference(std::string(64, 'F')) + "\n" + footer, true },
            { "no reference line", header + "\n\n" + footer, false },
            { "65 digits", header + "\n" + reference(hashA + "0") + "\n" + footer, false },
            { "prefix in capitals", header + "\nQUILLARBOR://image/" + hashA + "\n" + footer, false },
            { "another line between", header + "\n" + reference(hashA) + "\nplease\n" + footer, false },
            { "footer missing", header + "\n" + reference(hashA) + "\n" + reference(hashB), false },
            { "unknown header", "Original images:\n" + reference(hashA) + "\n" + footer, false },
            { "a line after the footer", header + "\n" + reference(hashA) + "\n" + footer + "\nmore", false },
            { "two footers", header + "\n" + reference(hashA) + "\n" + footer + "\n" + footer, false },
            { "header and footer only", header + "\n" + footer, false },
            { "header only", header, false },
            { "empty", "", false },
        }) {
        EXPECT_EQ(isImageReferenceText(c.text), c.expected) << c.name;
    }

    // Texts built in another interface language are recognized once its translations are known.
    const std::string german
        = "Quillarbor-Originalbilder (volle Qualität):\n" + reference(hashA) + "\n\n" + footer;
    EXPECT_FALSE(isImageReferenceText(german));
    ImageReferenceVocabulary vocabulary
        = ImageReferenceVocabulary::withTranslations({ [](std::string_view english) {
              return english == originalImagesHeader
                  ? std::string("Quillarbor-Originalbilder (volle Qualität):")
                  : std::string(english);
          } });
    EXPECT_TRUE(isImageReferenceText(german, vocabulary));
    EXPECT_TRUE(isImageReferenceText(chinese, vocabulary));
}

// A text of a gigabyte of which only the first page can be read, as a huge copy: reading past
// `start` would stop the test.
class UnreadableTail {
public:
    explicit UnreadableTail(std::string_view start)
    {
        mapping_ = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        page_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        if (mapping_ == MAP_FAILED || start.size() > page_
            || ::mprotect(mapping_, page_, PROT_READ | PROT_WRITE) != 0) {
            return;
        }
        // The readable part ends where the page does, so the text runs on into the rest.
        offset_ = page_ - start.size();
        std::memcpy(static_cast<char*>(mapping_) + offset_, start.data(), start.size());
    }
    ~UnreadableTail()
    {
        if (mapping_ != MAP_FAILED) {
            ::munmap(mapping_, size);
        }
    }
    UnreadableTail(const UnreadableTail&) = delete;
    UnreadableTail& operator=(const UnreadableTail&) = delete;

    bool available() const { return mapping_ != MAP_FAILED && offset_ != 0; }
    std::string_view text() const { return { static_cast<const char*>(mapping_) + offset_, size - offset_ }; }

private:
    static constexpr std::size_t size = std::size_t { 1 } << 30;
    void* mapping_ = MAP_FAILED;
    std::size_t page_ = 0;
    std::size_t offset_ = 0;
};

TEST(OriginalImageReferenceTest, HugeTextsAreTurnedDownFromTheirFirstLinesWithoutReadingTheRest)
{
    const std::string header = "Quillarbor original images (full quality):";
    const std::string footer = "Read these original images with Quillarbor in the current workspace.";
    struct Case {
        std::string name;
        std::string start;
    };
    for (const Case& c : std::vector<Case> {
             { "an ordinary first line", "A line of a large copy, as a log has many of them.\n" },
             { "an indented ordinary line", "\n\n   \t A line of a large copy.\u2028" },
             { "a line neither reference nor footer", header + "\n" + reference(hashA) + "\nplease\n" },
             { "a line after the footer", header + "\n" + reference(hashA) + "\n" + footer + "\nmore\r\n" },
         }) {
        UnreadableTail huge(c.start);
        ASSERT_TRUE(huge.available()) << c.name;
        EXPECT_FALSE(isImageReferenceText(huge.text())) << c.name;
    }
}

} // namespace
} // namespace quillarbor
