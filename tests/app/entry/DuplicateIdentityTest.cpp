#include "app/entry/DuplicateIdentity.h"

#include "tests/app/entry/EntryFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using testing::entryWithItems;
using testing::imageRepresentation;
using testing::textRepresentation;

// Flat RTFD in these tests carries its text inline; "<attachment>" stands for a document
// the reader refuses.
class DuplicateIdentityTest : public ::testing::Test {
protected:
    DuplicateIdentityTest()
    {
        installDuplicateInspectors({
            [](const ClipboardRepresentation& representation) -> std::optional<std::string> {
                if (!representation.inlineText || representation.inlineText.value() == "<attachment>") {
                    return std::nullopt;
                }
                return representation.inlineText.optional();
            },
            [](const ClipboardEntry& entry) {
                return entry.sourceApplication && entry.sourceApplication->name == "Remote";
            },
        });
    }
    ~DuplicateIdentityTest() override { installDuplicateInspectors({}); }
};

ClipboardEntry text(const std::string& value)
{
    return testing::textEntry(value);
}

ClipboardEntry richText(std::vector<ClipboardRepresentation> representations)
{
    return entryWithItems(ClipboardKind::richText, { std::move(representations) });
}

ClipboardRepresentation html(std::string document)
{
    return textRepresentation(std::move(document), "public.html");
}

ClipboardRepresentation rtfd(std::string plain)
{
    return textRepresentation(std::move(plain), "com.apple.flat-rtfd");
}

ClipboardRepresentation picture(
    std::string uti, std::string hash, std::int64_t frames = 1, std::int64_t bits = 8)
{
    ClipboardRepresentation representation = imageRepresentation(std::move(uti), 640, 480);
    representation.editImageMetadata().pixelHash = std::move(hash);
    representation.editImageMetadata().frameCount = frames;
    representation.editImageMetadata().bitsPerComponent = bits;
    return representation;
}

ClipboardEntry image(std::vector<ClipboardRepresentation> representations)
{
    return entryWithItems(ClipboardKind::image, { std::move(representations) });
}

TEST_F(DuplicateIdentityTest, ContentKeys)
{
    ClipboardEntry emptyFirst = text("");
    emptyFirst.items[0].representations.push_back(textRepresentation("fallback", "public.plain-text"));
    ClipboardRepresentation hugeHTML = html("<p>x</p>");
    hugeHTML.byteCount = 1'048'577;

    struct Case {
        std::string name;
        ClipboardEntry entry;
        std::optional<std::string> key;
    };
    const std::vector<Case> cases {
        { "CR LF", text("a\r\nb"), "text:a\nb" },
        { "lone CR", text("a\rb"), "text:a\nb" },
        { "LF", text("a\nb"), "text:a\nb" },
        { "trailing blank kept", text("a\nb "), "text:a\nb " },
        { "empty UTF-8 text falls back", emptyFirst, "text:fallback" },
        { "RTFD repeating the text", richText({ textRepresentation("plain"), rtfd("plain\n\n") }),
            "text:plain" },
        { "RTFD saying more", richText({ textRepresentation("plain"), rtfd("plain and more") }),
            std::nullopt },
        { "RTFD with attachment", richText({ textRepresentation("plain"), rtfd("<attachment>") }),
            std::nullopt },
        { "HTML beside the text", richText({ textRepresentation("plain"), hugeHTML }), "text:plain" },
        { "PNG and TIFF of one picture", image({ picture("public.png", "h1"), picture("public.tiff", "h1") }),
            "image:640x480:h1" },
        { "two pictures", image({ picture("public.png", "h1"), picture("public.tiff", "h2") }),
            std::nullopt },
        { "animated", image({ picture("com.compuserve.gif", "h1", 2) }), std::nullopt },
        { "16 bits", image({ picture("public.png", "h1", 1, 16) }), std::nullopt },
        { "PDF beside", image({ picture("public.png", "h1"), textRepresentation("%PDF", "com.adobe.pdf") }),
            std::nullopt },
        { "image type without metadata",
            image({ picture("public.png", "h1"), textRepresentation("raw", "public.tiff") }), std::nullopt },
    };
    for (const Case& row : cases) {
        EXPECT_EQ(contentKey(row.entry), row.key) << row.name;
    }
}

TEST_F(DuplicateIdentityTest, RichDocumentKeys)
{
    const std::string body = "<p>Hello</p>";
    auto key
        = [](ClipboardRepresentation document) { return richDocumentKey(richText({ std::move(document) })); };
    ASSERT_TRUE(key(html(body)));
    EXPECT_EQ(key(html("<META CHARSET = 'utf-8' />" + body)), key(html(body)));
    EXPECT_EQ(key(html("<meta charset=\"UTF-8\">" + body)), key(html(body)));
    EXPECT_NE(key(html(" <meta charset=utf-8>" + body)), key(html(body)));
    EXPECT_NE(key(html("\n<meta charset=utf-8>" + body)), key(html(body)));
    EXPECT_EQ(key(html("<meta charset=utf-8>")), std::nullopt);

    ClipboardRepresentation exact = html(std::string(1'048'576, 'x'));
    EXPECT_TRUE(key(exact));
    ClipboardRepresentation over = html(std::string(1'048'577, 'x'));
    EXPECT_EQ(key(over), std::nullopt);
    ClipboardRepresentation empty = html("");
    EXPECT_EQ(key(empty), std::nullopt);
    EXPECT_EQ(richDocumentKey(richText({ html(body), rtfd("<attachment>") })), std::nullopt);
    EXPECT_EQ(richDocumentKey(text(body)), std::nullopt);
}

TEST_F(DuplicateIdentityTest, SameContentAndRecentDuplicates)
{
    ClipboardEntry first = text("a\r\nb");
    ClipboardEntry second = text("a\nb");
    second.fingerprint = std::string(64, 'e');
    EXPECT_TRUE(hasSameContent(first, second));
    // Different markup, same plain text: the content keys still decide.
    EXPECT_TRUE(hasSameContent(richText({ textRepresentation("x"), html("<b>x</b>") }),
        richText({ textRepresentation("x"), html("<i>x</i>") })));
    EXPECT_FALSE(hasSameContent(text("a"), [] {
        ClipboardEntry other = testing::textEntry("b");
        other.fingerprint = std::string(64, 'e');
        return other;
    }()));

    second.createdAt = first.createdAt + 10s;
    EXPECT_TRUE(isRecentDuplicate(first, second));
    second.createdAt = first.createdAt + 10'001ms;
    EXPECT_FALSE(isRecentDuplicate(first, second));
    second.createdAt = first.createdAt;
    second.deletedAt = first.createdAt;
    EXPECT_FALSE(isRecentDuplicate(first, second));
}

// Texts compare in place, a character at a time, so they must agree with their content keys
// whatever line endings either has; a text and a picture never match.
TEST_F(DuplicateIdentityTest, SameContentAgreesWithTheContentKeys)
{
    const std::string large(2 * 1024 * 1024, 'x');
    struct Case {
        const char* name;
        ClipboardEntry left;
        ClipboardEntry right;
        bool same;
    };
    const Case cases[] = {
        { "CR LF and LF", text("a\r\nb\r\n"), text("a\nb\n"), true },
        { "lone CR and LF", text("a\rb"), text("a\nb"), true },
        { "CR CR LF and two LF", text("a\r\r\nb"), text("a\n\nb"), true },
        { "LF CR and two LF", text("a\n\rb"), text("a\n\nb"), true },
        { "trailing CR and LF", text("ab\r"), text("ab\n"), true },
        { "trailing CR and nothing", text("ab\r"), text("ab"), false },
        { "one text the start of the other", text("a\r\nb"), text("a\nbc"), false },
        { "differ after a CR", text("a\rb"), text("a\nc"), false },
        { "same length, no CR, different", text("abc"), text("abd"), false },
        { "a large text and itself with CR LF", text(large + "\n"), text(large + "\r\n"), true },
        { "a large text and a picture", text(large), image({ picture("public.png", "p") }), false },
        { "a picture and a large text", image({ picture("public.png", "p") }), text(large), false },
        { "two encodings of one picture", image({ picture("public.png", "p") }),
            image({ picture("public.jpeg", "p") }), true },
        { "text with the rich text that repeats it",
            richText({ textRepresentation("a\r\nb"), rtfd("a\nb\n\n") }), text("a\nb"), true },
        { "text with rich text that says more", richText({ textRepresentation("a"), rtfd("a b") }), text("a"),
            false },
        { "text with unreadable rich text", richText({ textRepresentation("a"), rtfd("<attachment>") }),
            text("a"), false },
    };
    for (const Case& c : cases) {
        ClipboardEntry right = c.right;
        right.fingerprint = std::string(64, 'e');
        EXPECT_EQ(hasSameContent(c.left, right), c.same) << c.name;
        EXPECT_EQ(hasSameContent(right, c.left), c.same) << c.name << ", the other way round";
        const std::optional<std::string> key = contentKey(c.left);
        EXPECT_EQ(key && key == contentKey(right), c.same) << c.name << ", by the keys";
    }
}

TEST_F(DuplicateIdentityTest, PreferredSurvivor)
{
    Date at = Date(std::chrono::seconds(1'750'000'000));
    auto dated = [&](ClipboardEntry entry, std::chrono::seconds offset) {
        entry.createdAt = at + offset;
        return entry;
    };
    ClipboardEntry withRTF
        = dated(richText({ textRepresentation("x"), textRepresentation("{\\rtf1}", "public.rtf") }), 0s);
    ClipboardEntry older = dated(text("x"), 1s);
    ClipboardEntry newer = dated(text("x"), 2s);
    EXPECT_EQ(preferredSurvivor({ &older, &withRTF, &newer }), &withRTF);
    EXPECT_EQ(preferredSurvivor({ &older, &newer }), &newer);
    ClipboardEntry tie = dated(text("x"), 2s);
    EXPECT_EQ(preferredSurvivor({ &newer, &tie }), &newer);

    ClipboardEntry remote = dated(image({ picture("public.png", "h") }), 0s);
    remote.sourceApplication = SourceApplication { "Remote", std::nullopt, std::nullopt, std::nullopt };
    ClipboardEntry local = dated(image({ picture("public.png", "h") }), 5s);
    ClipboardEntry later = dated(image({ picture("public.png", "h") }), 9s);
    EXPECT_EQ(preferredSurvivor({ &remote, &later, &local }), &local);
    EXPECT_EQ(preferredSurvivor({}), nullptr);
}

} // namespace
} // namespace quillarbor
