#include "base/Text.h"
#include "base/TypeIdentifiers.h"

#include <gtest/gtest.h>

namespace quillarbor::base {
namespace {

TEST(Text, TrimsUnicodeWhiteSpaceOnly)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "  a b \n", "a b" },
        { "\u3000\u00a0x\u2029", "x" },
        { "\t\r\n", "" },
        { "", "" },
        { "é", "é" },
        { " \xff ", "\xff" },
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(trimWhitespaceAndNewlines(text), trimmed);
    }
    EXPECT_TRUE(containsWhitespaceOrControl("a\u200bb"));
    EXPECT_TRUE(containsWhitespaceOrControl(std::string("a\0b", 3)));
    EXPECT_FALSE(containsWhitespaceOrControl("https://example.com/ä"));
}

TEST(TypeIdentifiers, AssetExtensionsAndMimeMapping)
{
    const std::vector<std::pair<std::string, std::string>> extensions = {
        { "public.png", "png" },
        { "public.jpeg", "jpg" },
        { "public.tiff", "tiff" },
        { "public.heic", "heic" },
        { "public.heif", "heif" },
        { "com.adobe.pdf", "pdf" },
        { "public.rtf", "rtf" },
        { "public.html", "html" },
        { "PUBLIC.PNG", "data" },
        { "com.compuserve.gif", "data" },
        { "public.utf8-plain-text", "data" },
    };
    for (const auto& [uti, extension] : extensions) {
        EXPECT_EQ(assetFileExtension(uti), extension) << uti;
    }
    EXPECT_EQ(typeIdentifierForMimeType("text/plain; charset=UTF-8")->identifier, "public.utf8-plain-text");
    EXPECT_EQ(typeIdentifierForMimeType("IMAGE/PNG")->identifier, "public.png");
    EXPECT_EQ(typeIdentifierForFileExtension("JPEG")->identifier, "public.jpeg");
    EXPECT_EQ(typeIdentifierForFileExtension(""), nullptr);
    EXPECT_TRUE(conformsToImage("public.heic"));
    EXPECT_FALSE(conformsToImage("com.adobe.pdf"));
}

} // namespace
} // namespace quillarbor::base
