#include "app/quickpanel/preview/RtfReader.h"
#include "app/quickpanel/preview/QuickPanelTextDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace quillarbor {
namespace {

TEST(RtfReaderTest, ReadsTextAndAttributesAsAWordProcessorWritesThem)
{
    struct Case {
        const char* name;
        const char* rtf;
        const char* text;
        const char* html;
    };
    const Case cases[] = {
        { "plain paragraph",
            R"({\rtf1\ansi\deff0 {\fonttbl{\f0\fswiss Helvetica;}}\f0\fs24 Hello\par world})", "Hello\nworld",
            R"(<div><span style="font-size:12.0px">Hello<br>world</span></div>)" },
        { "bold 13-point run with markup characters", R"({\rtf1\ansi\fs26\b a<b\b0})", "a<b",
            R"(<div><span style="font-weight:700;font-size:13.0px">a&lt;b</span></div>)" },
        { "sizes clamp to 11 and 32", R"({\rtf1 {\fs16 small}{\fs80 large}{\fs25 half}})", "smalllargehalf",
            R"(<div><span style="font-size:11.0px">small</span><span style="font-size:32.0px">large</span><span style="font-size:12.5px">half</span></div>)" },
        { "italic, underline and strike", R"({\rtf1\fs24\i\ul\strike x\i0\ulnone\strike0 y})", "xy",
            R"(<div><span style="font-style:italic;font-size:12.0px;text-decoration:underline line-through">x</span><span style="font-size:12.0px">y</span></div>)" },
        { "fixed-pitch font from the table",
            R"({\rtf1{\fonttbl{\f0\fswiss Helvetica;}{\f1\fmodern\fcharset0 Courier New;}{\f2\fnil Menlo-Regular;}}\f1 a\f0 b\f2 c})",
            "abc",
            R"(<div><span style="font-family:monospace;font-size:12.0px">a</span><span style="font-size:12.0px">b</span><span style="font-family:monospace;font-size:12.0px">c</span></div>)" },
        { "hyperlink field",
            R"({\rtf1 see {\field{\*\fldinst{HYPERLINK "https://example.com/?a=1&b=2"}}{\fldrslt here}} now})",
            "see here now",
            R"(<div><span style="font-size:12.0px">see </span><span style="font-size:12.0px"><a href="https://example.com/?a=1&amp;b=2">here</a></span><span style="font-size:12.0px"> now</span></div>)" },
        { "unicode escapes with fallbacks and code page bytes",
            R"({\rtf1\ansi\uc1 caf\u233e \u-10179?\u-8704?\'93q\'94 \'e9})", "café 😀“q” é", nullptr },
        { "escaped braces, backslash, tab and non-breaking space", R"({\rtf1 \{x\}\\\tab y\~z})",
            "{x}\\\ty\u00A0z", nullptr },
        { "skipped destinations",
            R"({\rtf1{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\generator Word;}{\pict\pngblip 89504e47}body})",
            "body", nullptr },
        { "quote and dash words",
            R"({\rtf1 \lquote a\rquote  \ldblquote b\rdblquote  c\emdash d\endash e\bullet})",
            "‘a’ “b” c—d–e•", nullptr },
        { "line feeds in the source are not text", "{\\rtf1 one\r\ntwo\\\nthree}", "onetwo\nthree", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RtfDocument> document = readRtf(c.rtf);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->text.toStdString(), c.text);
        if (c.html != nullptr) {
            EXPECT_EQ(htmlFromRtf(*document), c.html);
        }
    }
}

// What is not text is left out of it and said to be there, so that nothing reads such a
// document as the plain text beside it.
TEST(RtfReaderTest, PicturesObjectsAndAttachedFilesAreMarkedAndLeftOutOfTheText)
{
    struct Case {
        const char* name;
        const char* rtf;
        const char* text;
        bool embeds;
    };
    const Case cases[] = {
        { "text only", R"({\rtf1 {\*\generator Word;}plain})", "plain", false },
        { "picture", R"({\rtf1 a{\pict\pngblip 89504e47}b})", "ab", true },
        { "picture in its shape group", R"({\rtf1 a{\*\shppict{\pict\pngblip 89}}b})", "ab", true },
        { "object", R"({\rtf1 a{\object\objemb{\*\objdata 0105}}b})", "ab", true },
        { "attached file", R"({\rtf1 a{{\NeXTGraphic image.png \width640 \height480}\'ac}b})", "a\u00ACb",
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RtfDocument> document = readRtf(c.rtf);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->text.toStdString(), c.text);
        EXPECT_EQ(document->embedsObjects, c.embeds);
    }
}

TEST(RtfReaderTest, RunsAreMaximalAndCoverTheText)
{
    std::optional<RtfDocument> document = readRtf(R"({\rtf1 a{b}{\b0 c}\b d{\b e}})");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->text, QStringLiteral("abcde"));
    ASSERT_EQ(document->runs.size(), 2u);
    EXPECT_EQ(document->runs[0].start, 0);
    EXPECT_EQ(document->runs[0].length, 3);
    EXPECT_EQ(document->runs[1].start, 3);
    EXPECT_EQ(document->runs[1].length, 2);
    EXPECT_TRUE(document->runs[1].attributes.font->bold);
}

TEST(RtfReaderTest, ARunWithoutAFontHasAnEmptyStyle)
{
    RtfDocument document;
    document.text = QStringLiteral("a\"b\nc'");
    document.runs.push_back({ 0, document.text.size(), {} });
    EXPECT_EQ(htmlFromRtf(document), R"(<div><span style="">a&quot;b<br>c'</span></div>)");
}

TEST(RtfReaderTest, HostileInputGivesNoDocumentOrAPartialOneButNeverCrashes)
{
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 100'000; ++i) {
        deep += '{';
    }
    deep += "x";
    std::string atLimit = "{\\rtf1 ";
    for (int i = 1; i < rtfMaximumGroupDepth; ++i) {
        atLimit += "{\\b ";
    }
    atLimit += "deep";

    struct Case {
        const char* name;
        std::string rtf;
        std::optional<std::string> text; // absent: no document
    };
    const Case cases[] = {
        { "100,000 nested groups", deep, std::nullopt },
        { "nesting at the limit, never closed", atLimit, "deep" },
        { "not RTF at all", "plain words", std::nullopt },
        { "empty", "", std::nullopt },
        { "truncated inside a control word", "{\\rtf1 abc\\pa", "abc" },
        { "truncated inside a hex escape", "{\\rtf1 abc\\'9", "abc" },
        { "truncated after a unicode escape", "{\\rtf1 abc\\u233", "abcé" },
        { "\\bin longer than the input", "{\\rtf1 a\\bin999999999 bcdef}", "a" },
        { "\\bin skips binary bytes that look like groups", "{\\rtf1 a\\bin4 }}{{b}", "ab" },
        { "negative \\bin", "{\\rtf1 a\\bin-5 b}", "ab" },
        { "negative unicode values wrap to the upper half", "{\\rtf1 \\u-1?\\u-65536?\\u-99999999?}",
            "\xEF\xBF\xBF" },
        { "huge numbers are clamped", "{\\rtf1\\fs99999999999999999999 x\\uc99999999 \\u65\\'41y}", "xA" },
        { "stray closing braces", "{\\rtf1 a}}}}b", "a" },
        { "a control word of hundreds of letters",
            "{\\rtf1 " + std::string(500, 'q') + " \\" + std::string(500, 'z') + " tail}", std::nullopt },
        { "field without result or instruction", "{\\rtf1{\\field{\\*\\fldinst}{\\fldrslt}}{\\field x}}",
            "x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RtfDocument> document = readRtf(c.rtf);
        if (std::string_view(c.name) == "a control word of hundreds of letters") {
            ASSERT_TRUE(document);
            EXPECT_TRUE(document->text.endsWith(QStringLiteral("tail")));
            continue;
        }
        ASSERT_EQ(document.has_value(), c.text.has_value());
        if (document) {
            EXPECT_EQ(document->text.toStdString(), *c.text);
            (void)htmlFromRtf(*document);
        }
    }
}

TEST(RtfReaderTest, SurvivesEveryPrefixAndByteFlipOfARealDocument)
{
    const std::string rtf
        = R"({\rtf1\ansi\ansicpg1252\cocoartf2709{\fonttbl\f0\fswiss\fcharset0 Helvetica;\f1\fmodern\fcharset0 Courier;})"
          R"({\colortbl;\red255\green255\blue255;}\pard\tx560\f0\fs24 \cf0 Hello {\b bold} \u8364 ? )"
          R"({\field{\*\fldinst{HYPERLINK "https://x.test"}}{\fldrslt\f1 link}}\par\bin3 abc done})";
    for (std::size_t length = 0; length <= rtf.size(); ++length) {
        std::optional<RtfDocument> document = readRtf(std::string_view(rtf).substr(0, length));
        if (document) {
            (void)htmlFromRtf(*document);
        }
    }
    for (std::size_t at = 0; at < rtf.size(); ++at) {
        for (char replacement : { '{', '}', '\\', '\'', '-', '9', '\0' }) {
            std::string flipped = rtf;
            flipped[at] = replacement;
            std::optional<RtfDocument> document = readRtf(flipped);
            if (document) {
                (void)htmlFromRtf(*document);
            }
        }
    }
}

} // namespace
} // namespace quillarbor
