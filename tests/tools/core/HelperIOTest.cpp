#include "tools/core/HelperIO.h"

#include "base/ImageAnalysis.h"
#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using base::Json;

// What a writer sends to a descriptor, read back through a pipe.
std::string captured(const std::function<void(int fd)>& write)
{
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    write(ends[1]);
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(ends[0], buffer, sizeof(buffer))) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(ends[0]);
    return text;
}

TEST(HelperIO, WriteJsonCreatesFoldersEscapesSolidusAndKeepsDates)
{
    testing::TemporaryDirectory folder;
    fs::path file = folder / "a/b/c/record.json";
    base::Date date = base::decodeDate(787'654'321.123456, base::DateEncoding::secondsSince2001);
    Json record = base::JsonWriter(base::JsonCoding::helperRecords())
                      .text("path", "/tmp/a")
                      .date("at", date)
                      .integer("count", 3)
                      .take();
    ASSERT_TRUE(HelperIO::writeJSON(record, file).has_value());

    std::string text = testing::readFile(file);
    EXPECT_NE(text.find(R"("path":"\/tmp\/a")"), std::string::npos) << text;
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << text;
    EXPECT_EQ(testing::modeOf(file), 0600u);

    auto read = HelperIO::readJSON(file, [](const base::JsonReader& json) {
        return std::tuple(json.text("path"), json.date("at"), json.integer("count"));
    });
    ASSERT_TRUE(read.has_value()) << read.error().description();
    EXPECT_EQ(std::get<0>(*read), "/tmp/a");
    EXPECT_EQ(base::encodeDate(std::get<1>(*read), base::DateEncoding::secondsSince2001),
        base::encodeDate(date, base::DateEncoding::secondsSince2001));
    EXPECT_EQ(std::get<2>(*read), 3);
}

TEST(HelperIO, WriteJsonNarrowsAReplacedWideFile)
{
    testing::TemporaryDirectory folder;
    fs::path file = folder / "record.json";
    testing::writeFile(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_TRUE(HelperIO::writeJSON(Json { { "a", 1 } }, file).has_value());
    EXPECT_EQ(testing::readFile(file), R"({"a":1})");
    EXPECT_EQ(testing::modeOf(file), 0600u);
}

TEST(HelperIO, ReadJsonPassesFileAndDecodingErrorsOn)
{
    testing::TemporaryDirectory folder;
    auto decode = [](const base::JsonReader& json) { return json.text("name"); };
    testing::writeFile(folder / "bad.json", "{\"name\":");
    testing::writeFile(folder / "number.json", R"({"name":3})");
    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);

    auto missing = HelperIO::readJSON(folder / "missing.json", decode);
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(std::holds_alternative<base::Error>(missing.error().cause));

    auto fifo = HelperIO::readJSON(folder / "fifo.json", decode);
    ASSERT_FALSE(fifo.has_value());
    EXPECT_TRUE(std::holds_alternative<base::Error>(fifo.error().cause));

    auto malformed = HelperIO::readJSON(folder / "bad.json", decode);
    ASSERT_FALSE(malformed.has_value());
    EXPECT_TRUE(std::holds_alternative<base::JsonError>(malformed.error().cause));

    auto mistyped = HelperIO::readJSON(folder / "number.json", decode);
    ASSERT_FALSE(mistyped.has_value());
    EXPECT_EQ(mistyped.error().description(), "The field \"name\" should be text but is a number.");
}

TEST(HelperIO, WriteLineWritesOnlyObjectsAndArrays)
{
    struct Case {
        const char* name;
        Json value;
        std::string output;
    };
    const std::vector<Case> cases {
        { "empty object", Json::object(), "{}\n" },
        { "array", Json::array({ 1, "a" }), "[1,\"a\"]\n" },
        { "solidus escaped as in record files", Json { { "path", "/tmp" } }, "{\"path\":\"\\/tmp\"}\n" },
        { "line feed inside a string stays escaped", Json { { "t", "a\nb" } }, "{\"t\":\"a\\nb\"}\n" },
        { "top-level string", Json("text"), "" },
        { "top-level number", Json(3), "" },
        { "top-level null", Json(nullptr), "" },
        { "NaN inside", Json { { "n", std::numeric_limits<double>::quiet_NaN() } }, "" },
        { "invalid UTF-8 inside", Json { { "t", std::string("\xff") } }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(captured([&](int fd) { HelperIO::writeLine(c.value, fd); }), c.output);
    }
}

TEST(HelperIO, ErrorWritesTheMessageAndALineFeed)
{
    EXPECT_EQ(captured([](int fd) { HelperIO::error("", fd); }), "\n");
    EXPECT_EQ(captured([](int fd) { HelperIO::error("Quillarbor: failed", fd); }), "Quillarbor: failed\n");
}

TEST(HelperIO, ShellQuotedIsOneWordForAnyText)
{
    struct Case {
        std::string text;
        std::string quoted;
    };
    const std::vector<Case> cases {
        { "", "''" },
        { "it's", R"('it'\''s')" },
        { "/Applications/Quillarbor app/quillarborctl", "'/Applications/Quillarbor app/quillarborctl'" },
        { "$HOME `x` \"y\" \\", "'$HOME `x` \"y\" \\'" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelperIO::shellQuoted(c.text), c.quoted) << c.text;
    }
}

TEST(HelperIO, ValidUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    const std::vector<Case> cases {
        { "ASCII", "abc", true },
        { "two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", true },
        { "stray continuation", "\x80", false },
        { "truncated sequence", "\xe2\x82", false },
        { "overlong slash", "\xc0\xaf", false },
        { "surrogate", "\xed\xa0\x80", false },
        { "past U+10FFFF", "\xf4\x90\x80\x80", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HelperIO::isValidUtf8(c.bytes), c.valid);
    }
}

TEST(HelperIO, AttachmentIdentityOfFilesThatAreNoImage)
{
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "empty", "");
    testing::writeFile(folder / "notes.txt", "not an image\n");
    for (const char* name : { "empty", "notes.txt" }) {
        SCOPED_TRACE(name);
        auto identity = HelperIO::attachmentIdentity(folder / name);
        ASSERT_TRUE(identity.has_value()) << identity.error().description();
        EXPECT_EQ(identity->sha256, base::sha256HexString(testing::readFile(folder / name)));
        EXPECT_EQ(identity->toJson(), (Json { { "sha256", identity->sha256 } }));
    }
}

TEST(HelperIO, AttachmentIdentityFailsOnlyWhenTheFileCannotBeRead)
{
    testing::TemporaryDirectory folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(HelperIO::attachmentIdentity(folder / "missing.png").has_value());
    EXPECT_FALSE(HelperIO::attachmentIdentity(folder / "pipe").has_value());
    EXPECT_FALSE(HelperIO::attachmentIdentity(folder.path()).has_value());
}

TEST(HelperIO, SamePixelsInPngAndTiffShareThePixelHash)
{
    testing::TemporaryDirectory folder;
    testing::TestPixels pixels = testing::patternPixels(5, 3, 4);
    testing::writeFile(folder / "shot.png", testing::encodeImage(pixels, testing::TestImageFormat::png));
    testing::writeFile(folder / "shot.tiff", testing::encodeImage(pixels, testing::TestImageFormat::tiff));
    // Stored a quarter turn away: the size is the stored one, the hash covers the upright
    // pixels (header "3x5").
    testing::TestImageOptions turnedOptions;
    turnedOptions.orientation = 6;
    testing::writeFile(
        folder / "turned.png", testing::encodeImage(pixels, testing::TestImageFormat::png, turnedOptions));
    // The same picture stored upright: orientation 6 turns the stored image clockwise.
    testing::TestPixels upright { pixels.height, pixels.width, 4, 8, {} };
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                upright.samples.push_back(pixels.at(y, pixels.height - 1 - x, channel));
            }
        }
    }
    testing::writeFile(folder / "upright.png", testing::encodeImage(upright, testing::TestImageFormat::png));

    auto png = HelperIO::attachmentIdentity(folder / "shot.png");
    auto tiff = HelperIO::attachmentIdentity(folder / "shot.tiff");
    auto turned = HelperIO::attachmentIdentity(folder / "turned.png");
    ASSERT_TRUE(png.has_value() && tiff.has_value() && turned.has_value());

    EXPECT_NE(png->sha256, tiff->sha256);
    ASSERT_TRUE(png->pixelHash.has_value());
    EXPECT_EQ(png->pixelHash, tiff->pixelHash);
    EXPECT_EQ(png->pixelWidth, 5);
    EXPECT_EQ(png->pixelHeight, 3);
    // The history computes its originals' pixel hash with the same function.
    EXPECT_EQ(png->pixelHash, base::readImagePropertiesOfFile(folder / "shot.png")->pixelHash);
    EXPECT_EQ(png->toJson(),
        (Json { { "sha256", png->sha256 }, { "pixelHash", *png->pixelHash }, { "pixelWidth", 5 },
            { "pixelHeight", 3 } }));

    EXPECT_EQ(turned->pixelWidth, 5);
    EXPECT_EQ(turned->pixelHeight, 3);
    ASSERT_TRUE(turned->pixelHash.has_value());
    EXPECT_EQ(turned->pixelHash, HelperIO::attachmentIdentity(folder / "upright.png")->pixelHash);
}

} // namespace
} // namespace quillarbor::tools
