#include "base/DigestText.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quillarbor::base {
namespace {

const std::string sha = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

struct Case {
    const char* name;
    std::string text;
    bool digest;
};

std::vector<Case> cases()
{
    std::string upper = sha;
    upper[0] = 'F';
    std::string notHex = sha;
    notHex[63] = 'g';
    return {
        { "empty", "", false },
        { "a digest", sha, true },
        { "all zeros", std::string(64, '0'), true },
        { "upper case digits", upper, false },
        { "a letter past f", notHex, false },
        { "one digit short", sha.substr(1), false },
        { "one digit long", sha + "0", false },
        { "a NUL byte", std::string(64, '\0'), false },
        { "any other text", "grün 日本語", false },
    };
}

TEST(DigestText, ReadsBackEveryTextExactly)
{
    for (const Case& each : cases()) {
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
    const std::vector<Case> all = cases();
    std::unordered_set<DigestText> distinct;
    for (const Case& left : all) {
        distinct.insert(DigestText(left.text));
        for (const Case& right : all) {
            SCOPED_TRACE(std::string(left.name) + " against " + right.name);
            EXPECT_EQ(DigestText(left.text) == DigestText(right.text), left.text == right.text);
            EXPECT_EQ(DigestText(left.text) == right.text, left.text == right.text);
        }
    }
    EXPECT_EQ(distinct.size(), all.size());
}

} // namespace
} // namespace quillarbor::base
