#include "app/pasteboard/RTFDTextInspector.h"

#include "app/quickpanel/preview/RtfReader.h"
#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace quillarbor {
namespace {

void appendWord(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

struct Member {
    std::string name;
    std::string bytes;
};

// A document folder serialized as the pasteboard carries it.
std::string flatRTFD(const std::vector<Member>& members, std::uint32_t kind = 3)
{
    std::string out = "rtfd";
    appendWord(out, 0);
    appendWord(out, kind);
    appendWord(out, static_cast<std::uint32_t>(members.size()));
    for (const Member& member : members) {
        appendWord(out, static_cast<std::uint32_t>(member.name.size()));
        out += member.name;
    }
    for (const Member& member : members) {
        appendWord(out, static_cast<std::uint32_t>(member.bytes.size()));
    }
    for (const Member& member : members) {
        out += member.bytes;
    }
    return out;
}

// A regular file's contents with their kind and length before them.
std::string framedFile(const std::string& contents)
{
    std::string out;
    appendWord(out, 1);
    appendWord(out, static_cast<std::uint32_t>(contents.size()));
    return out + contents;
}

std::string rtf(const std::string& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2822\n{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}\n"
           "\\f0\\fs24 \\cf0 "
        + body + "}";
}

std::optional<std::string> textOnly(std::string_view bytes)
{
    std::optional<RtfDocument> document = readRtf(bytes);
    if (!document || document->embedsObjects) {
        return std::nullopt;
    }
    return document->text.toStdString();
}

class RTFDTextInspectorTest : public ::testing::Test {
protected:
    // A stored flat-RTFD representation of `bytes`, its file written under a new name.
    ClipboardRepresentation stored(const std::string& bytes)
    {
        const std::filesystem::path file = folder / ("document-" + std::to_string(++files) + ".rtfd");
        std::ofstream(file, std::ios::binary) << bytes;
        ClipboardRepresentation representation;
        representation.uti = "com.apple.flat-rtfd";
        representation.byteCount = static_cast<std::int64_t>(bytes.size());
        representation.sha256 = base::sha256HexString(bytes);
        representation.setStoragePath(file.string());
        return representation;
    }

    testing::TemporaryDirectory folder;
    int files = 0;
    RTFDTextInspector inspector { textOnly };
};

TEST_F(RTFDTextInspectorTest, ReadsTheTextOfAFolderHoldingOnlyTheTextFile)
{
    const std::string picture = "\x89PNG\r\n\x1a\n a picture";
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases {
        { "the text alone", flatRTFD({ { "TXT.rtf", rtf("Hello, world") } }), "Hello, world" },
        { "the text framed by its kind and length", flatRTFD({ { "TXT.rtf", framedFile(rtf("framed")) } }),
            "framed" },
        { "the folder's own records beside the text",
            flatRTFD({ { "TXT.rtf", rtf("recorded") }, { ".", framedFile("attributes") },
                { "__@PreferredName@__", framedFile("Note") } }),
            "recorded" },
        { "an escaped line break and accents", flatRTFD({ { "TXT.rtf", rtf("caf\\'e9\\\nnext") } }),
            "caf\xC3\xA9\nnext" },
        { "a picture beside the text",
            flatRTFD({ { "TXT.rtf", rtf("with a picture") }, { "image.png", picture } }), std::nullopt },
        { "an attached file in the text",
            flatRTFD({ { "TXT.rtf",
                rtf("before {{\\NeXTGraphic image.png \\width640 \\height480 \\appleattachmentpadding0}\\'ac}"
                    " after") } }),
            std::nullopt },
        { "a picture in the text", flatRTFD({ { "TXT.rtf", rtf("{\\pict\\pngblip 89504e47}") } }),
            std::nullopt },
        { "the object replacement character", flatRTFD({ { "TXT.rtf", rtf("a\\uc0\\u-4 b") } }),
            std::nullopt },
        { "the text under another name", flatRTFD({ { "txt.rtf", rtf("lower case") } }), std::nullopt },
        { "two texts", flatRTFD({ { "TXT.rtf", rtf("one") }, { "TXT.rtf", rtf("two") } }), std::nullopt },
        { "the text as a folder", flatRTFD({ { "TXT.rtf", flatRTFD({ { "TXT.rtf", rtf("inner") } }) } }),
            std::nullopt },
        { "only records", flatRTFD({ { ".", "attributes" } }), std::nullopt },
        { "not a folder", flatRTFD({ { "TXT.rtf", rtf("a file") } }, 1), std::nullopt },
        { "not RTF", flatRTFD({ { "TXT.rtf", "plain words" } }), std::nullopt },
        { "plain RTF, not a folder", rtf("bare"), std::nullopt },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(inspector.text(stored(test.bytes)), test.text);
    }
}

// Every length in the serialization is checked against the bytes that are there.
TEST_F(RTFDTextInspectorTest, DamagedSerializationsReadAsNothing)
{
    const std::string whole = flatRTFD({ { "TXT.rtf", rtf("whole") }, { ".", "attributes" } });
    ASSERT_EQ(flatRTFDTextMember(whole), std::optional<std::string_view>(rtf("whole")));
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(flatRTFDTextMember(std::string_view(whole).substr(0, size))) << size << " bytes";
    }
    std::string huge = whole;
    huge[12] = '\xFF'; // a member count of millions
    huge[15] = '\x7F';
    EXPECT_FALSE(flatRTFDTextMember(huge));
    std::string overlong = whole;
    overlong[18] = '\x10'; // the first name's length a mebibyte past the end
    EXPECT_FALSE(flatRTFDTextMember(overlong));
    std::string framedLie = flatRTFD({ { "TXT.rtf", framedFile(rtf("lie")) } });
    framedLie[framedLie.size() - rtf("lie").size() - 4] = '\x01'; // a frame length that does not fit
    EXPECT_EQ(inspector.text(stored(framedLie)), std::nullopt);
}

TEST_F(RTFDTextInspectorTest, OnlyStoredFlatRTFDOfOneByteToOneMebibyteIsRead)
{
    const std::string bytes = flatRTFD({ { "TXT.rtf", rtf("sized") } });
    struct Case {
        const char* name;
        std::function<void(ClipboardRepresentation&)> change;
    };
    const std::vector<Case> cases {
        { "another type", [](ClipboardRepresentation& r) { r.uti = "public.rtf"; } },
        { "said to be empty", [](ClipboardRepresentation& r) { r.byteCount = 0; } },
        { "said to be one byte over",
            [](ClipboardRepresentation& r) { r.byteCount = RTFDTextInspector::maximumBytes + 1; } },
        { "no stored file", [](ClipboardRepresentation& r) { r.setStoragePath(std::nullopt); } },
        { "a stored file that is gone",
            [](ClipboardRepresentation& r) { std::filesystem::remove(*r.storagePath()); } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ClipboardRepresentation representation = stored(bytes);
        representation.sha256 = std::nullopt;
        test.change(representation);
        EXPECT_EQ(inspector.text(representation), std::nullopt);
    }

    // A file grown past the limit since it was recorded is refused by its own size.
    std::string padded = flatRTFD({ { "TXT.rtf", rtf("padded") },
        { ".", std::string(static_cast<std::size_t>(RTFDTextInspector::maximumBytes), ' ') } });
    ClipboardRepresentation grown = stored(padded);
    grown.byteCount = 1000;
    EXPECT_EQ(inspector.text(grown), std::nullopt);
    padded.resize(static_cast<std::size_t>(RTFDTextInspector::maximumBytes));
    EXPECT_FALSE(flatRTFDTextMember(padded)) << "cut short, the records no longer fit";
}

// A text is read once per content: later requests are answered from the cache, even with the
// file gone, until 256 other texts (or 4 MiB of them) have been asked for since it was last used.
TEST_F(RTFDTextInspectorTest, TextsAreCachedByContentWithinTheirCountAndSize)
{
    const auto document = [](const std::string& text) { return flatRTFD({ { "TXT.rtf", rtf(text) } }); };
    std::vector<ClipboardRepresentation> asked;
    for (std::size_t index = 0; index <= RTFDTextInspector::cacheCountLimit; ++index) {
        asked.push_back(stored(document("text " + std::to_string(index))));
        ASSERT_TRUE(inspector.text(asked.back()));
        if (index == 0) {
            std::filesystem::remove(*asked.front().storagePath());
            EXPECT_EQ(inspector.text(asked.front()), "text 0") << "from the cache";
        }
    }
    for (const ClipboardRepresentation& representation : asked) {
        std::filesystem::remove(*representation.storagePath());
    }
    EXPECT_EQ(inspector.text(asked.front()), std::nullopt) << "the least recently used went first";
    EXPECT_EQ(inspector.text(asked[1]), "text 1");
    EXPECT_EQ(inspector.text(asked.back()), "text " + std::to_string(RTFDTextInspector::cacheCountLimit));

    // Five texts of 900 KB: the first gives way to keep the cache within 4 MiB.
    RTFDTextInspector sized { textOnly };
    std::vector<ClipboardRepresentation> large;
    for (char letter : std::string("abcde")) {
        large.push_back(stored(document(std::string(900'000, letter))));
        ASSERT_TRUE(sized.text(large.back()));
    }
    for (const ClipboardRepresentation& representation : large) {
        std::filesystem::remove(*representation.storagePath());
    }
    EXPECT_EQ(sized.text(large.front()), std::nullopt);
    EXPECT_EQ(sized.text(large.back()), std::string(900'000, 'e'));
}

} // namespace
} // namespace quillarbor
