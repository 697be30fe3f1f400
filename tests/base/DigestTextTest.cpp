#include "base/DigestText.h"

#include <gtest/gtest.h>

#include <optional>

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

// Absent, and every text present (the empty one too): each reads back as the optional string
// it was made from, through copies, moves and assignments, and compares as that string does.
TEST(OptionalDigestText, ReadsAndComparesAsAnOptionalString)
{
    std::vector<std::pair<std::string, std::optional<std::string>>> cases { { "absent", std::nullopt } };
    for (const DigestCase& each : digestCases()) {
        cases.emplace_back(each.name, each.text);
    }
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        const OptionalDigestText text(expected);
        EXPECT_EQ(text.has_value(), expected.has_value());
        EXPECT_EQ(text.optional(), expected);
        EXPECT_EQ(text.value_or("fallback"), expected.value_or("fallback"));
        EXPECT_EQ(text.isDigest(), expected && expected->size() == 64 && DigestText(*expected).isDigest());
        if (expected) {
            EXPECT_EQ(*text, *expected);
            EXPECT_TRUE(text == *expected);
            EXPECT_FALSE(text == std::nullopt);
        } else {
            EXPECT_THROW((void)text.value(), std::bad_optional_access);
            EXPECT_TRUE(text == std::nullopt);
            EXPECT_FALSE(text == std::string());
        }

        OptionalDigestText copy = text;
        OptionalDigestText moved = std::move(copy);
        EXPECT_EQ(moved, text);
        OptionalDigestText assigned = "something else";
        assigned = moved;
        EXPECT_EQ(assigned.optional(), expected);
        assigned.reset();
        EXPECT_EQ(assigned, OptionalDigestText());

        for (const auto& [otherName, other] : cases) {
            SCOPED_TRACE(otherName);
            EXPECT_EQ(text == OptionalDigestText(other), expected == other);
            EXPECT_EQ(text == other, expected == other);
        }
    }
}

} // namespace
} // namespace quillarbor::base
