#include "app/entry/HtmlDocumentText.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

TEST(HtmlDocumentText, ReadsAsABrowsersCopyOfTheDocument)
{
    struct Case {
        const char* name;
        std::string html;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases {
        { "a whole document",
            "<html><head><title>Notes</title><style>p{color:red}</style></head>"
            "<body><p>alpha <b>one</b></p></body></html>",
            "alpha one" },
        { "a browser's fragment",
            "<meta charset='utf-8'><span style=\"a > b\">High water at </span><b>06:12</b>",
            "High water at 06:12" },
        { "paragraphs apart by a blank line, line breaks kept",
            "<h1>Title</h1><p>First<br>line two</p>\n  <p>Second\n   paragraph</p>",
            "Title\n\nFirst\nline two\n\nSecond paragraph" },
        { "list items and divisions on lines of their own",
            "<ul><li>one</li><li>two</li></ul><div>after</div>", "one\ntwo\nafter" },
        { "table cells apart by a tab",
            "<table><tr><th>a</th><th>b</th></tr><tr><td>1</td><td>2</td></tr></table>", "a\tb\n1\t2" },
        { "character references",
            "Fish &amp; chips &lt;3 &#8364;5&nbsp;each &#x1F600; &copy; &unknown; & more",
            "Fish & chips <3 €5 each 😀 © &unknown; & more" },
        { "comments, scripts and conditional blocks left out",
            "<!--StartFragment--><script>var a = '<p>no</p>';</script>kept<!--EndFragment--><!DOCTYPE html>",
            "kept" },
        { "preformatted text keeps its spaces", "<pre>int  x = 1;\n  return x;</pre>",
            "int  x = 1;\n  return x;" },
        { "a lone angle bracket is text", "1 < 2 and 3 > 2", "1 < 2 and 3 > 2" },
        { "markup without text", "<html><body><img src=\"a.png\"></body></html>", std::nullopt },
        { "bytes that are not UTF-8", std::string("<p>caf\xe9</p>"), std::nullopt },
        { "an unterminated tag", "text <b class=\"x", "text" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(htmlDocumentText(c.html), c.text) << c.name;
    }
}

} // namespace
} // namespace quillarbor
