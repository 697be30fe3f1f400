#include "base/DigestText.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quillarbor::base {
namespace {

const std::string sampleDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

struct DigestCase {
    const char* name;
    std::string text;
    bool digest;
};

std::vector<DigestCase> digestCases()
{
    std::string upper = sampleDigest;
    upper[0] = 'F';
    std::string notHex = sampleDigest;
    notHex[63] = 'g';
    return {
        { "empty", "", false },
        { "a digest", sampleDigest, true },
        { "all zeros", std::string(64, '0'), true },
        { "upper case digits", upper, false },
        { "a letter past f", notHex, false },
        { "one digit short", sampleDigest.substr(1), false },
        { "one digit long", sampleDigest + "0", false },
        { "a NUL byte", std::string(64, '\0'), false },
        { "any other text", "grün 日本語", false },
    };
}

TEST(DigestText, ReadsBackEveryTextExactly)
{
    for (const DigestCase& each : digestCases()) {
        SCOPED_TRACE(each.name);
        DigestText text(each.text);
        EXPECT_EQ(text.str(), each.text);
        EXPECT_EQ(text.isDigest(), each.digest);
        EXPECT_EQ(text.empty(), each.text.empty());
        EXPECT_TRUE(text == each.text);

        DigestText copy = text;
        DigestText moved = std::move(copy);
        EXPECT_EQ(moved, text);
        EXPECT_EQ(moved.hash(), text.hash());
        DigestText assigned("something else");
        assigned = moved;
        EXPECT_EQ(assigned.str(), each.text);
    }
}

// Equal texts only: a digest never equals the same digits in another case, and a near miss
// is told apart whichever way it is kept.
TEST(DigestText, ComparesAsTheTextsDo)
{
    const std::vector<DigestCase> all = digestCases();
    std::unordered_set<DigestText> distinct;
    for (const DigestCase& left : all) {
        distinct.insert(DigestText(left.text));
        for (const DigestCase& right : all) {
            SCOPED_TRACE(std::string(left.name) + " against " + right.name);
            EXPECT_EQ(DigestText(left.text) == DigestText(right.text), left.text == right.text);
            EXPECT_EQ(DigestText(left.text) == right.text, left.text == right.text);
        }
    }
    EXPECT_EQ(distinct.size(), all.size());
}

} // namespace
} // namespace quillarbor::base
