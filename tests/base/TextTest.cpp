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

// Known identifiers are shared and others kept apart; either way a copy, a move or an
// assignment reads back the same text, and the emptied source stays usable.
TEST(TypeIdentifiers, IdentifierTextsReadBackWhateverTheyHold)
{
    for (const std::string identifier : { "public.utf8-plain-text", "public.png", "",
             "org.example.custom-type", "public.PNG", "x-kde-secret" }) {
        SCOPED_TRACE(identifier);
        TypeIdentifierText text(identifier);
        EXPECT_EQ(text.str(), identifier);
        EXPECT_EQ(text, identifier.c_str());
        EXPECT_EQ(text.empty(), identifier.empty());

        TypeIdentifierText copy = text;
        TypeIdentifierText assigned("public.tiff");
        assigned = copy;
        TypeIdentifierText moved = std::move(copy);
        EXPECT_EQ(moved, text);
        EXPECT_EQ(assigned, text);
        EXPECT_TRUE(copy.empty());
        copy = "public.html";
        EXPECT_EQ(copy.str(), "public.html");
        EXPECT_NE(text, TypeIdentifierText("public.jpeg"));
    }
}

} // namespace
} // namespace quillarbor::base
