#include "app/entry/TextFolding.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

struct FoldCase {
    const char* name;
    std::string text;
    std::string folded;
};

TEST(TextFoldingTest, FoldsCaseDiacriticsAndWidth)
{
    const std::vector<FoldCase> cases {
        { "Ascii capitals", "Hello, World 42", "hello, world 42" },
        { "Precomposed accents", "Café Crème Brûlée", "cafe creme brulee" },
        { "Decomposed accent", "cafe\u0301", "cafe" },
        { "Full-width letters and digits", "\uff23\uff41\uff46\uff45\uff11", "cafe1" },
        { "Half-width katakana become full width", "\uff76\uff80\uff76\uff85", "\u30ab\u30bf\u30ab\u30ca" },
        { "Voiced kana lose their voicing mark", "\u304c", "\u304b" },
        { "Full case folding of sharp s", "Stra\u00dfe", "strasse" },
        { "Greek capitals, tonos and final sigma", "\u0386\u03a3\u0391 \u03bb\u03cc\u03b3\u03bf\u03c2",
            "\u03b1\u03c3\u03b1 \u03bb\u03bf\u03b3\u03bf\u03c3" },
        { "Dotted capital I", "\u0130stanbul", "istanbul" },
        { "Ligature", "\ufb01le", "file" },
        { "Hangul syllables stay composed", "\ud55c\uad6d\uc5b4", "\ud55c\uad6d\uc5b4" },
        { "Cyrillic", "\u0401\u041b\u041a\u0410", "\u0435\u043b\u043a\u0430" },
        { "Emoji unchanged", "\U0001f600 ok", "\U0001f600 ok" },
        { "Empty", "", "" },
        { "ASCII between several non-ASCII runs", "Gr\u00fcn GR\u00dcN E\u0301cole \u65e5\u672c X\uff21y",
            "grun grun ecole \u65e5\u672c xay" },
        { "Marks right after ASCII letters and at either end", "\u0301A\u0308\u0338<\u0338b\u0327", "a<b" },
        { "Invalid UTF-8 reads as a replacement character",
            "a\xff"
            "b",
            "a\ufffd"
            "b" },
    };
    for (const FoldCase& c : cases) {
        std::string folded = foldForSearch(c.text);
        EXPECT_EQ(folded, c.folded) << c.name;
        // Stored content may be folded again by a later rebuild; it must not drift.
        EXPECT_EQ(foldForSearch(folded), folded) << c.name << " (folded twice)";
    }
}

TEST(TextFoldingTest, QueriesAndContentMeetWhicheverSideCarriesTheVariant)
{
    const std::vector<std::pair<std::string, std::string>> pairs {
        { "CAFÉ", "cafe" },
        { "\uff23\uff21\uff26\uff25", "Café" },
        { "strasse", "STRASSE" },
        { "Stra\u00dfe", "strasse" },
        { "e\u0301cole", "\u00c9COLE" },
    };
    for (const auto& [left, right] : pairs) {
        EXPECT_EQ(foldForSearch(left), foldForSearch(right)) << left << " / " << right;
    }
}

std::string utf8(char32_t c)
{
    std::string text;
    if (c < 0x800) {
        text += static_cast<char>(0xc0 | (c >> 6));
    } else {
        text += static_cast<char>(0xe0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    }
    text += static_cast<char>(0x80 | (c & 0x3f));
    return text;
}

// Folded pieces are remembered per thread up to a bound; a remembered answer, and one given
// after the memory was cleared, must be the one a fresh thread works out.
TEST(TextFoldingTest, RememberedPiecesFoldAsFreshOnes)
{
    std::vector<std::string> texts;
    for (char32_t i = 0; i < 12'000; ++i) {
        texts.push_back("X" + utf8(0xc0 + i % 64) + utf8(0x100 + (i / 64) % 64) + utf8(0x391 + i / 4096)
            + "y " + utf8(0x3a3) + "Z\u00e9");
    }
    std::vector<std::string> fresh;
    std::thread([&] {
        for (const std::string& text : texts) {
            fresh.push_back(foldForSearch(text));
        }
    }).join();
    EXPECT_EQ(fresh[0], "xaa" + utf8(0x3b1) + "y " + utf8(0x3c3) + "ze");
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_EQ(foldForSearch(texts[i]), fresh[i]) << "pass " << pass << ", text " << i;
        }
    }
}

struct GraphemeCase {
    const char* name;
    std::string text;
    std::size_t count;
};

TEST(TextFoldingTest, CountsUserPerceivedCharacters)
{
    const std::vector<GraphemeCase> cases {
        { "Empty", "", 0 },
        { "Ascii", "abc", 3 },
        { "Combining accent joins its letter", "e\u0301x", 2 },
        { "Flag is one character of two code points", "\U0001f1e9\U0001f1ea", 1 },
        { "Family emoji joined by zero-width joiners", "\U0001f468\u200d\U0001f469\u200d\U0001f467", 1 },
        { "Carriage return and line feed", "\r\n", 1 },
        { "Hangul syllable", "\ud55c\uad6d", 2 },
        { "Three-byte characters", "\u65e5\u672c\u8a9e", 3 },
    };
    for (const GraphemeCase& c : cases) {
        EXPECT_EQ(graphemeCount(c.text), c.count) << c.name;
        // Bounded by the count itself or more, the count is exact; by less, it stops there.
        EXPECT_EQ(graphemeCount(c.text, c.count), c.count) << c.name;
        EXPECT_EQ(graphemeCount(c.text, c.count + 5), c.count) << c.name;
        if (c.count > 0) {
            EXPECT_EQ(graphemeCount(c.text, c.count - 1), c.count - 1) << c.name;
        }
    }
    EXPECT_EQ(graphemeCount("abc", 0), 0u);
}

TEST(TextFoldingTest, PrefixNeverSplitsACharacter)
{
    std::string accented;
    for (int i = 0; i < 5; ++i) {
        accented += "e\u0301";
    }
    EXPECT_EQ(graphemePrefix(accented, 2), "e\u0301e\u0301");
    EXPECT_EQ(graphemePrefix("\U0001f1e9\U0001f1eaab", 1), "\U0001f1e9\U0001f1ea");
    EXPECT_EQ(graphemePrefix("abc", 0), "");
    EXPECT_EQ(graphemePrefix("abc", 3), "abc");
    EXPECT_EQ(graphemePrefix("abc", 10), "abc");
    EXPECT_EQ(graphemePrefix("", 5), "");
}

TEST(TextFoldingTest, TrimsUnicodeWhiteSpaceAtBothEndsOnly)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        { "  \t\n word \r\n", "word" },
        { "\u3000\u00a0two words\u2028\u2029", "two words" },
        { "inner \n space", "inner \n space" },
        { " \n\t\u3000 ", "" },
        { "", "" },
        // Zero-width space is not white space, so it is content.
        { "\u200bx\u200b", "\u200bx\u200b" },
        { " \xff ", "\xff" },
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(trimWhiteSpace(text), trimmed) << text;
    }
}

// Trimming keeps its own list of Unicode's white space: it must be ICU's, code point for code
// point, at either end and around a kept character.
TEST(TextFoldingTest, TrimsExactlyUnicodeWhiteSpace)
{
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (U_IS_SURROGATE(c)) {
            continue;
        }
        char bytes[U8_MAX_LENGTH];
        int32_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, c);
        const std::string one(bytes, std::size_t(length));
        const std::string trimmed = trimWhiteSpace(one + "x" + one);
        ASSERT_EQ(trimmed, u_isUWhiteSpace(c) ? std::string("x") : one + "x" + one) << "U+" << std::hex << c;
    }
}

} // namespace
} // namespace quillarbor
