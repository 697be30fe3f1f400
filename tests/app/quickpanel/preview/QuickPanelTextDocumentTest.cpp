#include "app/quickpanel/preview/QuickPanelTextDocument.h"

#include "app/entry/ClipboardEntry.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quillarbor {
namespace {

ClipboardRepresentation inlineRepresentation(std::string uti, std::string text)
{
    ClipboardRepresentation representation;
    representation.uti = std::move(uti);
    representation.byteCount = static_cast<std::int64_t>(text.size());
    representation.inlineText = std::move(text);
    return representation;
}

ClipboardRepresentation fileRepresentation(
    std::string uti, const std::filesystem::path& path, std::int64_t byteCount)
{
    ClipboardRepresentation representation;
    representation.uti = std::move(uti);
    representation.byteCount = byteCount;
    representation.setStoragePath(path.string());
    return representation;
}

ClipboardEntry entryWith(
    std::vector<ClipboardRepresentation> representations, ClipboardKind kind = ClipboardKind::text)
{
    ClipboardEntry entry;
    entry.primaryKind = kind;
    ClipboardItem item;
    item.representations = std::move(representations);
    entry.items.push_back(std::move(item));
    return entry;
}

const std::string boldRtf = R"({\rtf1\ansi\fs24 {\b Bold} words})";
const std::string boldHtml
    = R"(<div><span style="font-weight:700;font-size:12.0px">Bold</span><span style="font-size:12.0px"> words</span></div>)";

TEST(QuickPanelTextDocumentTest, ChoosesTextAndRichFormLikeThePasteboardOffersThem)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path rtfFile = folder / "a.rtf";
    testing::writeFile(rtfFile, boldRtf);
    const std::filesystem::path fifo = folder / "fifo.rtf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path bigFile = folder / "big.html";
    testing::writeFile(bigFile, std::string(2'000'001, 'x'));

    std::string longRtf = "{\\rtf1 ";
    longRtf += std::string(200'001, 'y');
    longRtf += "}";

    struct Case {
        const char* name;
        ClipboardEntry entry;
        QuickPanelTextDocument expected;
    };
    auto document
        = [](std::string text, std::optional<std::string> html, std::string mode, bool unavailable) {
              QuickPanelTextDocument d;
              d.text = std::move(text);
              d.html = std::move(html);
              d.suggestedMode = std::move(mode);
              d.richTextUnavailable = unavailable;
              return d;
          };
    ClipboardRepresentation plainWithoutText;
    plainWithoutText.uti = "public.utf8-plain-text";
    const Case cases[] = {
        { "plain text only", entryWith({ inlineRepresentation("public.utf8-plain-text", "just words") }),
            document("just words", std::nullopt, "plain", false) },
        { "link text when the first plain text has none",
            entryWith({ plainWithoutText, inlineRepresentation("public.url", "https://example.com"),
                inlineRepresentation("public.plain-text", "later") }),
            document("https://example.com", std::nullopt, "plain", false) },
        { "RTF wins over HTML listed first",
            entryWith({ inlineRepresentation("public.utf8-plain-text", "Bold words"),
                inlineRepresentation("public.html", "<b>Bold</b> words"),
                inlineRepresentation("public.rtf", boldRtf) }),
            document("Bold words", boldHtml, "rich", false) },
        { "unreadable RTF falls back to HTML",
            entryWith({ inlineRepresentation("public.html", "<p>from html</p>"),
                inlineRepresentation("public.rtf", "not rtf") }),
            document("from html", "<p>from html</p>", "rich", false) },
        { "RTF read from its file gives the text when there is no plain text",
            entryWith(
                { fileRepresentation("public.rtf", rtfFile, static_cast<std::int64_t>(boldRtf.size())) },
                ClipboardKind::richText),
            document("Bold words", boldHtml, "rich", false) },
        { "RTF too long to convert keeps its text; no HTML anywhere",
            entryWith({ inlineRepresentation("public.rtf", longRtf) }, ClipboardKind::richText),
            document(std::string(200'001, 'y'), std::nullopt, "plain", true) },
        { "a FIFO in the store is never read", entryWith({ fileRepresentation("public.rtf", fifo, 10) }),
            document("Text", std::nullopt, "plain", true) },
        { "a stated size over the limit is skipped before reading",
            entryWith({ inlineRepresentation("public.utf8-plain-text", "t"),
                [] {
                    auto r = inlineRepresentation("public.html", "<i>x</i>");
                    r.byteCount = 2'000'001;
                    return r;
                }() }),
            document("t", std::nullopt, "plain", true) },
        { "a file over the limit is skipped whatever its stated size",
            entryWith({ inlineRepresentation("public.utf8-plain-text", "t"),
                fileRepresentation("public.html", bigFile, 5) }),
            document("t", std::nullopt, "plain", true) },
        { "HTML that is not UTF-8 is skipped",
            entryWith({ inlineRepresentation("public.utf8-plain-text", "t"),
                inlineRepresentation("public.html", "\xff\xfe<b>") }),
            document("t", std::nullopt, "plain", true) },
        { "no text and no rich form gives the title",
            entryWith({ inlineRepresentation("public.utf8-plain-text", "") }),
            document("Text", std::nullopt, "plain", false) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuickPanelTextDocument built(c.entry);
        EXPECT_EQ(built.text, c.expected.text);
        EXPECT_EQ(built.html, c.expected.html);
        EXPECT_EQ(built.suggestedMode, c.expected.suggestedMode);
        EXPECT_EQ(built.richTextUnavailable, c.expected.richTextUnavailable);
    }
}

TEST(QuickPanelTextDocumentTest, HtmlOnlyEntryIsClassifiedByItsSource)
{
    QuickPanelTextDocument markdownLike(
        entryWith({ inlineRepresentation("public.html", "<p>## not a heading</p>") }));
    EXPECT_EQ(markdownLike.text, "## not a heading") << "the document's text, not its markup";
    EXPECT_EQ(markdownLike.suggestedMode, "rich");
    QuickPanelTextDocument codeLike(entryWith({ inlineRepresentation("public.html", "[1, 2]") }));
    EXPECT_EQ(codeLike.suggestedMode, "code");
}

TEST(QuickPanelTextDocumentTest, ACancelledBuildSkipsRichCandidatesButStillReturnsAValue)
{
    std::stop_source source;
    source.request_stop();
    QuickPanelTextDocument built(entryWith({ inlineRepresentation("public.utf8-plain-text", "words"),
                                     inlineRepresentation("public.rtf", boldRtf) }),
        source.get_token());
    EXPECT_EQ(built.text, "words");
    EXPECT_EQ(built.html, std::nullopt);
    EXPECT_TRUE(built.richTextUnavailable);
}

TEST(QuickPanelTextDocumentTest, ClassifiesTextAsCodeMarkdownOrPlain)
{
    const std::pair<const char*, const char*> cases[] = {
        { "  \n#!/bin/sh\necho hi", "code" },
        { "cat <<EOF > file\nx\nEOF", "code" },
        { "diff --git a/x b/x", "code" },
        { "--- a/file\n+++ b/file", "code" },
        { "## Heading\ntext", "markdown" },
        { "```\ncode\n```", "markdown" },
        { "> quoted", "markdown" },
        { "see [the docs](https://x.test)", "markdown" },
        { "a **strong** claim", "markdown" },
        { "- [x] done", "markdown" },
        { "{\"a\": 1}", "code" },
        { "[1, 2, 3]", "code" },
        { "42", "plain" },
        { "\"just a string\"", "plain" },
        { "import os", "code" },
        { "def main():", "code" },
        { "Public Func run", "code" },
        { "export const x: number = 1", "code" },
        { "#include <stdio.h>", "code" },
        { "select name from users", "code" },
        { "SELECT * FROM t", "code" },
        { "1. first point", "markdown" },
        { "* item", "markdown" },
        { "An ordinary sentence. Another one.", "plain" },
        { "#hashtag without space", "plain" },
    };
    for (const auto& [text, mode] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(suggestedMode(text), mode);
    }
}

TEST(QuickPanelTextDocumentTest, OnlyTheFirst12000CharactersAreClassified)
{
    std::string text(12'000, 'a');
    text += "\n## heading";
    EXPECT_EQ(suggestedMode(text), "plain");
    std::string wide;
    for (int i = 0; i < 11'990; ++i) {
        wide += "e\xCC\x81"; // one character of two code points
    }
    wide += "\n## heading";
    EXPECT_EQ(suggestedMode(wide), "markdown");
}

} // namespace
} // namespace quillarbor
