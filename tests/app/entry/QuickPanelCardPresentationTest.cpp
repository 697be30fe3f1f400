#include "app/entry/QuickPanelCardPresentation.h"

#include "app/entry/EntryPresentation.h"
#include "tests/app/entry/EntryFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using testing::entryWithItems;
using testing::fileUrlRepresentation;
using testing::imageRepresentation;
using testing::textEntry;
using testing::textRepresentation;

constexpr const char* dot = " \u00b7 ";

TEST(LooksSensitive, TokenShapes)
{
    struct Case {
        std::string text;
        bool sensitive;
    };
    const std::vector<Case> cases = {
        { "xoxb-" + std::string(19, 'a'), true }, // 24 characters
        { "xoxb-" + std::string(18, 'a'), false }, // 23 characters
        { "xoxb-123456789 123456789", false }, // blank inside
        { "xoxb-12345678\n1234567890", false }, // line break inside
        { "  \n xoxb-" + std::string(19, 'a') + " \n", true }, // blanks only at the ends
        { "XOXB-" + std::string(19, 'A'), true },
        { "GHP_" + std::string(20, 'x'), true },
        { "Sk-" + std::string(21, '1'), true },
        { "sk_live_" + std::string(16, '9'), true },
        { "github_pat_" + std::string(13, 'Z'), true },
        { "glpat-" + std::string(18, 'q'), true },
        { "xoxp-" + std::string(19, 'b'), true },
        { "xapp-" + std::string(19, 'c'), true },
        { "xoxe-" + std::string(19, 'd'), true },
        { "hf_" + std::string(21, 'e'), true },
        { "AKIA" + std::string(16, 'X'), true }, // 20
        { "akia" + std::string(15, 'x'), false }, // 19
        { "AKIA" + std::string(17, 'X'), false }, // 21
        { "just an ordinary sentence that is long", false },
        { "", false },
        { "notatoken" + std::string(30, 'x'), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(looksSensitive(c.text), c.sensitive) << c.text;
    }
}

TEST(LooksSensitive, CountsUserPerceivedCharacters)
{
    // "é" as e plus a combining accent: 22 characters of 24 code points.
    std::string accented;
    for (int i = 0; i < 2; ++i) {
        accented += "e\xCC\x81";
    }
    EXPECT_FALSE(looksSensitive("sk-" + std::string(17, 'a') + accented));
    EXPECT_TRUE(looksSensitive("sk-" + std::string(19, 'a') + accented));
}

ClipboardEntry withSource(ClipboardEntry entry, std::optional<std::string> source)
{
    if (source) {
        entry.sourceApplication
            = SourceApplication { *source, "org.example.Editor", std::nullopt, std::nullopt };
    }
    return entry;
}

TEST(QuickPanelCardPresentation, KindsAndTexts)
{
    using Kind = QuickPanelCardPresentation::Kind;
    const std::string token = "xoxb-" + std::string(19, 'a');

    ClipboardEntry image
        = entryWithItems(ClipboardKind::image, { { imageRepresentation("public.png", 1920, 1080) } });
    ClipboardEntry imageWithoutMetadata = image;
    imageWithoutMetadata.items[0].representations[0].setImageMetadata(std::nullopt);
    ClipboardEntry rich = entryWithItems(ClipboardKind::richText,
        { { textRepresentation("Styled\r\nline\rthree"), textRepresentation("{\\rtf1 x}", "public.rtf") } });
    ClipboardEntry richSecret
        = entryWithItems(ClipboardKind::richText, { { textRepresentation(token, "public.rtf") } });
    ClipboardEntry link = textEntry("https://www.example.org/page");
    ClipboardEntry linkNoHost
        = entryWithItems(ClipboardKind::link, { { textRepresentation("not a link", "public.url") } });
    ClipboardEntry linkSecret
        = entryWithItems(ClipboardKind::link, { { textRepresentation(token, "public.url") } });
    ClipboardEntry noFiles
        = entryWithItems(ClipboardKind::file, { { textRepresentation("x", "public.data") } });
    ClipboardEntry oneFile
        = entryWithItems(ClipboardKind::file, { { fileUrlRepresentation("file:///home/u/report.pdf") } });
    ClipboardEntry noExtension
        = entryWithItems(ClipboardKind::file, { { fileUrlRepresentation("file:///home/u/Makefile") } });
    ClipboardEntry threeFiles = entryWithItems(ClipboardKind::file,
        { { fileUrlRepresentation("file:///a/first%20one.txt") },
            { fileUrlRepresentation("file:///a/b.txt") }, { fileUrlRepresentation("file:///a/c.txt") } });
    ClipboardEntry tokenNamedFile
        = entryWithItems(ClipboardKind::file, { { fileUrlRepresentation("file:///tmp/" + token) } });
    ClipboardEntry other
        = entryWithItems(ClipboardKind::other, { { textRepresentation(token, "com.example.custom") } });
    ClipboardEntry otherEmpty = entryWithItems(ClipboardKind::other, {});

    struct Case {
        std::string name;
        ClipboardEntry entry;
        std::optional<std::string> source;
        QuickPanelCardPresentation expected;
    };
    auto presentation = [](Kind kind, std::optional<std::string> title, std::string body,
                            std::optional<std::string> metadata, std::string source, bool sensitive = false) {
        QuickPanelCardPresentation p;
        p.kind = kind;
        p.title = std::move(title);
        p.body = std::move(body);
        p.metadata = std::move(metadata);
        p.sourceName = std::move(source);
        p.isSensitive = sensitive;
        return p;
    };
    auto masked = [&](std::string source) {
        return presentation(Kind::text, "Sensitive content", "Preview hidden to protect this value.",
            std::nullopt, std::move(source), true);
    };
    const std::vector<Case> cases = {
        { "plain text", textEntry("  hello\r\nworld  "), "Editor",
            presentation(Kind::text, std::nullopt, "hello\nworld", std::nullopt, "Editor") },
        { "token text", textEntry(token), std::nullopt, masked("Text") },
        { "token rich text", richSecret, "Editor", masked("Editor") },
        { "token link", linkSecret, std::nullopt, masked("Links") },
        { "rich text", rich, std::nullopt,
            presentation(Kind::richText, std::nullopt, "Styled\nline\nthree", "Rich Text", "Rich Text") },
        { "link", link, std::nullopt,
            presentation(Kind::link, "example.org", "https://www.example.org/page", std::nullopt, "Links") },
        { "link without host", linkNoHost, std::nullopt,
            presentation(Kind::link, std::nullopt, "not a link", std::nullopt, "Links") },
        { "image", image, std::nullopt,
            presentation(Kind::image, std::nullopt, "Image",
                std::string("1920 x 1080") + dot + "PNG" + dot + formattedSize(image), "Images") },
        { "image without metadata", imageWithoutMetadata, "Editor",
            presentation(Kind::image, std::nullopt, "Image", formattedSize(imageWithoutMetadata), "Editor") },
        { "no file url", noFiles, std::nullopt,
            presentation(Kind::file, "File", "File", formattedSize(noFiles), "Files") },
        { "one file", oneFile, std::nullopt,
            presentation(Kind::file, "report.pdf", "report.pdf",
                "PDF" + std::string(dot) + formattedSize(oneFile), "Files") },
        { "file without extension", noExtension, std::nullopt,
            presentation(Kind::file, "Makefile", "Makefile", formattedSize(noExtension), "Files") },
        { "three files", threeFiles, std::nullopt,
            presentation(Kind::file, "first one.txt", "3 files", formattedSize(threeFiles), "Files") },
        { "file named like a token", tokenNamedFile, std::nullopt,
            presentation(Kind::file, token, token, formattedSize(tokenNamedFile), "Files") },
        { "other never masked", other, std::nullopt,
            presentation(Kind::other, std::nullopt, token, "CUSTOM", "Other") },
        { "other without representation", otherEmpty, std::nullopt,
            presentation(Kind::other, std::nullopt, "Other", std::nullopt, "Other") },
    };
    for (const Case& c : cases) {
        QuickPanelCardPresentation actual(withSource(c.entry, c.source));
        EXPECT_EQ(actual.kind, c.expected.kind) << c.name;
        EXPECT_EQ(actual.title, c.expected.title) << c.name;
        EXPECT_EQ(actual.body, c.expected.body) << c.name;
        EXPECT_EQ(actual.metadata, c.expected.metadata) << c.name;
        EXPECT_EQ(actual.sourceName, c.expected.sourceName) << c.name;
        EXPECT_EQ(actual.isSensitive, c.expected.isSensitive) << c.name;
        // The preview and the tray mask by the same rule.
        EXPECT_EQ(isMaskedEntry(c.entry), c.expected.isSensitive) << c.name;
        EXPECT_EQ(isMaskedEntry(c.entry, entryTitle(c.entry)), c.expected.isSensitive) << c.name;
    }
}

TEST(QuickPanelCardPresentation, AccessibilityLabelNeverCarriesMaskedContent)
{
    ClipboardEntry plain = withSource(textEntry("hello"), "Editor");
    EXPECT_EQ(QuickPanelCardPresentation(plain).accessibilityLabel(), "hello, Editor");

    ClipboardEntry secret = withSource(textEntry("AKIA" + std::string(16, 'Q')), "Terminal");
    std::string label = QuickPanelCardPresentation(secret).accessibilityLabel();
    EXPECT_EQ(label, "Sensitive content, Preview hidden to protect this value., Terminal");
    EXPECT_EQ(label.find("AKIA"), std::string::npos);
}

} // namespace
} // namespace quillarbor
