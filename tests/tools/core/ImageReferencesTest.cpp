#include "tools/core/ImageReferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

const std::string lower = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const std::string upper = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
const std::string other = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";
const std::string prefix(ImageReferences::prefix);

TEST(ImageReferences, AssetHashOfOneReference)
{
    struct Case {
        const char* name;
        std::string reference;
        std::optional<std::string> hash;
    };
    const std::vector<Case> cases {
        { "lower case", prefix + lower, lower },
        { "upper-case digits come back lower case", prefix + upper, lower },
        { "63 digits", prefix + lower.substr(1), std::nullopt },
        { "65 digits", prefix + lower + "0", std::nullopt },
        { "trailing space", prefix + lower + " ", std::nullopt },
        { "leading space", " " + prefix + lower, std::nullopt },
        { "upper-case prefix", "QUILLARBOR://IMAGE/" + lower, std::nullopt },
        { "not hexadecimal", prefix + lower.substr(1) + "g", std::nullopt },
        { "prefix alone", prefix, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageReferences::assetHash(c.reference), c.hash);
    }
}

TEST(ImageReferences, FindsReferencesInPromptText)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases {
        { "none", "look at this picture", {} },
        { "the application's block",
            "Quillarbor original images (full quality):\n" + prefix + lower + "\n" + prefix + other
                + "\n\nRead these original images with Quillarbor in the current workspace.",
            { prefix + lower, prefix + other } },
        { "same reference twice, in order", prefix + lower + " and " + prefix + lower,
            { prefix + lower, prefix + lower } },
        { "followed by a full stop", "see " + prefix + lower + ".", { prefix + lower } },
        { "embedded without separators", "(x" + prefix + upper + "_y)", { prefix + upper } },
        { "followed by punctuation", prefix + lower + "," + prefix + other + "-",
            { prefix + lower, prefix + other } },
        { "digits run on into a letter", prefix + lower + "g", {} },
        { "65 digits", prefix + lower + "0", {} },
        { "63 digits", prefix + lower.substr(1) + " ", {} },
        { "upper-case prefix", "QUILLARBOR://IMAGE/" + lower, {} },
        { "a broken reference before a good one", prefix + prefix + lower, { prefix + lower } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageReferences::inPrompt(c.text), c.found);
    }
}

} // namespace
} // namespace quillarbor::tools
