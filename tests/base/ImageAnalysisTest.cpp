#include "base/ImageAnalysis.h"

#include "base/Log.h"
#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <thread>

namespace quillarbor::base {
namespace {

using testing::decodeImage;
using testing::encodeImage;
using testing::patternPixels;
using testing::solidPixels;
using testing::TestImageFormat;
using testing::TestImageOptions;
using testing::TestPixels;

std::string bytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// The pixel hash worked out in floating point, independently of the implementation's
// integer arithmetic: round(colour × alpha × 255 / max²) per component.
std::string referencePixelHash(const TestPixels& upright)
{
    const double max = upright.bitsPerSample > 8 ? 65535.0 : 255.0;
    std::string bytes = fmt::format("{}x{}:rgba8-srgb:", upright.width, upright.height);
    const bool gray = upright.channels < 3;
    const bool hasAlpha = upright.channels == 2 || upright.channels == 4;
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            double alpha = hasAlpha ? upright.at(x, y, gray ? 1 : 3) : max;
            for (int c = 0; c < 3; ++c) {
                double colour = upright.at(x, y, gray ? 0 : c);
                bytes += static_cast<char>(std::lround(colour * alpha * 255.0 / (max * max)));
            }
            bytes += static_cast<char>(std::lround(alpha * 255.0 / max));
        }
    }
    return sha256HexString(bytes);
}

// A new row y is the old column y read from the bottom up.
TestPixels rotatedClockwise(const TestPixels& stored)
{
    TestPixels upright { stored.height, stored.width, stored.channels, stored.bitsPerSample, {} };
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            for (int c = 0; c < stored.channels; ++c) {
                upright.samples.push_back(stored.at(y, stored.height - 1 - x, c));
            }
        }
    }
    return upright;
}

std::optional<ImageProperties> readThroughFile(const std::string& bytes, const char* name = "image")
{
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / name, bytes);
    return readImagePropertiesOfFile(folder / name);
}

TEST(ImageAnalysis, OnePixelOpaqueRedPngHashesTheHeaderAndFourBytes)
{
    std::string png = encodeImage(solidPixels(1, 1, { 255, 0, 0 }), TestImageFormat::png);
    auto properties = readImageProperties(png);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->pixelHash, sha256HexString("1x1:rgba8-srgb:" + bytesOf({ 255, 0, 0, 255 })));
}

TEST(ImageAnalysis, PngPropertiesAndHashFromBytesAndFromFile)
{
    struct Case {
        const char* name;
        TestPixels pixels;
        int fileBitDepth;
        int bitsPerComponent;
        bool hasAlpha;
        const char* colorModel;
    };
    const std::vector<Case> cases = {
        { "8-bit RGB", patternPixels(7, 5, 3), 0, 8, false, "RGB" },
        { "8-bit RGBA", patternPixels(7, 5, 4), 0, 8, true, "RGB" },
        { "16-bit RGB", patternPixels(6, 4, 3, 16), 0, 16, false, "RGB" },
        { "16-bit RGBA", patternPixels(6, 4, 4, 16), 0, 16, true, "RGB" },
        { "8-bit gray", patternPixels(5, 3, 1), 0, 8, false, "Gray" },
        { "16-bit gray and alpha", patternPixels(5, 3, 2, 16), 0, 16, true, "Gray" },
        { "1-bit gray", solidPixels(9, 2, { 255 }), 1, 1, false, "Gray" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestImageOptions options;
        options.pngBitDepth = c.fileBitDepth;
        std::string png = encodeImage(c.pixels, TestImageFormat::png, options);

        auto properties = readImageProperties(png);
        ASSERT_TRUE(properties);
        EXPECT_EQ(properties->pixelWidth, c.pixels.width);
        EXPECT_EQ(properties->pixelHeight, c.pixels.height);
        EXPECT_EQ(properties->bitsPerComponent, c.bitsPerComponent);
        EXPECT_EQ(properties->hasAlpha, c.hasAlpha);
        EXPECT_EQ(properties->colorModel, c.colorModel);
        EXPECT_EQ(properties->profileName, std::nullopt);
        EXPECT_EQ(properties->orientation, std::nullopt);
        EXPECT_EQ(properties->frameCount, 1);
        EXPECT_EQ(properties->pixelHash, referencePixelHash(c.pixels));
        EXPECT_EQ(readThroughFile(png, "image[page=1].png"), properties);
    }
}

TEST(ImageAnalysis, SixteenBitSamplesRoundToNearestInsteadOfTruncating)
{
    // Dropping the low byte would give 0, 50 and 127 for the first three samples.
    TestPixels gray { 4, 1, 1, 16, { 129, 12979, 32768, 65535 } };
    EXPECT_EQ(readImageProperties(encodeImage(gray, TestImageFormat::png))->pixelHash,
        sha256HexString("4x1:rgba8-srgb:"
            + bytesOf({ 1, 1, 1, 255, 51, 51, 51, 255, 128, 128, 128, 255, 255, 255, 255, 255 })));

    // Premultiplied at full precision and rounded once.
    TestPixels translucent { 1, 1, 4, 16, { 65535, 32768, 12979, 32768 } };
    EXPECT_EQ(readImageProperties(encodeImage(translucent, TestImageFormat::png))->pixelHash,
        sha256HexString("1x1:rgba8-srgb:" + bytesOf({ 128, 64, 25, 128 })));
}

TEST(ImageAnalysis, AlphaPremultipliesColourAndTransparentPixelsHashAsZeros)
{
    TestPixels pixels { 3, 1, 4, 8, { 200, 100, 50, 128, /**/ 255, 1, 3, 128, /**/ 10, 20, 30, 0 } };
    auto properties = readImageProperties(encodeImage(pixels, TestImageFormat::png));
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->pixelHash,
        sha256HexString("3x1:rgba8-srgb:" + bytesOf({ 100, 50, 25, 128, 128, 1, 2, 128, 0, 0, 0, 0 })));

    // Whatever colour a transparent pixel stores, it hashes the same.
    TestPixels white { 1, 1, 4, 8, { 255, 255, 255, 0 } };
    TestPixels black { 1, 1, 4, 16, { 0, 0, 0, 0 } };
    EXPECT_EQ(readImageProperties(encodeImage(white, TestImageFormat::png))->pixelHash,
        sha256HexString("1x1:rgba8-srgb:" + bytesOf({ 0, 0, 0, 0 })));
    EXPECT_EQ(readImageProperties(encodeImage(black, TestImageFormat::png))->pixelHash,
        sha256HexString("1x1:rgba8-srgb:" + bytesOf({ 0, 0, 0, 0 })));
}

TEST(ImageAnalysis, EveryOrientationHashesTheUprightPicture)
{
    // Stored as   A B C
    //             D E F
    const std::map<char, std::vector<std::uint16_t>> colours = {
        { 'A', { 255, 0, 0 } },
        { 'B', { 0, 255, 0 } },
        { 'C', { 0, 0, 255 } },
        { 'D', { 255, 255, 0 } },
        { 'E', { 0, 255, 255 } },
        { 'F', { 255, 0, 255 } },
    };
    auto picture = [&](std::string_view rows) {
        TestPixels pixels { 0, 0, 3, 8, {} };
        for (char letter : rows) {
            if (letter == '/') {
                ++pixels.height;
                pixels.width = 0;
                continue;
            }
            ++pixels.width;
            auto colour = colours.at(letter);
            pixels.samples.insert(pixels.samples.end(), colour.begin(), colour.end());
        }
        ++pixels.height;
        return pixels;
    };
    const TestPixels stored = picture("ABC/DEF");
    const std::vector<std::pair<int, const char*>> cases = {
        { 1, "ABC/DEF" },
        { 2, "CBA/FED" },
        { 3, "FED/CBA" },
        { 4, "DEF/ABC" },
        { 5, "AD/BE/CF" },
        { 6, "DA/EB/FC" },
        { 7, "FC/EB/DA" },
        { 8, "CF/BE/AD" },
    };
    for (const auto& [orientation, uprightRows] : cases) {
        SCOPED_TRACE(orientation);
        TestImageOptions options;
        options.orientation = orientation;
        auto properties = readImageProperties(encodeImage(stored, TestImageFormat::png, options));
        ASSERT_TRUE(properties);
        EXPECT_EQ(properties->pixelWidth, 3);
        EXPECT_EQ(properties->pixelHeight, 2);
        EXPECT_EQ(properties->orientation, orientation);
        EXPECT_EQ(properties->pixelHash, referencePixelHash(picture(uprightRows)));
    }
}

TEST(ImageAnalysis, JpegWithOrientationSixStatesStoredSizeAndHashesUpright)
{
    TestImageOptions options;
    options.orientation = 6;
    std::string jpeg = encodeImage(patternPixels(40, 30, 3), TestImageFormat::jpeg, options);
    auto properties = readImageProperties(jpeg);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->pixelWidth, 40);
    EXPECT_EQ(properties->pixelHeight, 30);
    EXPECT_EQ(properties->orientation, 6);
    EXPECT_EQ(properties->bitsPerComponent, 8);
    EXPECT_EQ(properties->colorModel, "RGB");

    // The decoded pixels, turned upright here and stored losslessly without orientation.
    TestPixels upright = rotatedClockwise(decodeImage(jpeg));
    ASSERT_EQ(upright.width, 30);
    EXPECT_EQ(properties->pixelHash, referencePixelHash(upright));
    EXPECT_EQ(
        properties->pixelHash, readImageProperties(encodeImage(upright, TestImageFormat::png))->pixelHash);
}

TEST(ImageAnalysis, SamePixelsAsPngAndTiffHashAlikeWhileTheirBytesDiffer)
{
    struct Case {
        const char* name;
        TestPixels pixels;
        std::optional<std::string> profile;
    };
    const std::vector<Case> cases = {
        { "8-bit RGBA without profile", patternPixels(8, 6, 4), std::nullopt },
        { "16-bit RGB without profile", patternPixels(8, 6, 3, 16), std::nullopt },
        { "8-bit RGB in Display P3", patternPixels(8, 6, 3), "p3" },
        { "16-bit RGBA in Display P3", patternPixels(8, 6, 4, 16), "p3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestImageOptions options;
        options.iccProfile = c.profile;
        std::string png = encodeImage(c.pixels, TestImageFormat::png, options);
        std::string tiff = encodeImage(c.pixels, TestImageFormat::tiff, options);
        EXPECT_NE(sha256HexString(png), sha256HexString(tiff));

        auto fromPng = readImageProperties(png);
        auto fromTiff = readImageProperties(tiff);
        ASSERT_TRUE(fromPng && fromTiff);
        ASSERT_TRUE(fromPng->pixelHash);
        EXPECT_EQ(fromPng->pixelHash, fromTiff->pixelHash);
        EXPECT_EQ(fromPng->profileName, fromTiff->profileName);
        EXPECT_EQ(fromPng->bitsPerComponent, fromTiff->bitsPerComponent);
        EXPECT_EQ(fromPng->hasAlpha, fromTiff->hasAlpha);
        if (c.profile) {
            EXPECT_TRUE(fromPng->profileName);
            // Converted to sRGB, so the numbers differ from the stored ones.
            EXPECT_NE(fromPng->pixelHash, referencePixelHash(c.pixels));
        } else {
            EXPECT_EQ(fromPng->pixelHash, referencePixelHash(c.pixels));
        }
    }
}

TEST(ImageAnalysis, HeicAndTiffPropertiesAndHash)
{
    TestPixels pixels = patternPixels(64, 48, 3);
    std::string heic = encodeImage(pixels, TestImageFormat::heic);
    auto properties = readImageProperties(heic);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->pixelWidth, 64);
    EXPECT_EQ(properties->pixelHeight, 48);
    EXPECT_EQ(properties->bitsPerComponent, 8);
    EXPECT_EQ(properties->colorModel, "RGB");
    EXPECT_EQ(properties->frameCount, 1);
    EXPECT_EQ(properties->pixelHash, referencePixelHash(decodeImage(heic)));

    TestImageOptions rotated;
    rotated.orientation = 8;
    std::string tiff = encodeImage(pixels, TestImageFormat::tiff, rotated);
    auto tiffProperties = readImageProperties(tiff);
    ASSERT_TRUE(tiffProperties);
    EXPECT_EQ(tiffProperties->pixelWidth, 64);
    EXPECT_EQ(tiffProperties->orientation, 8);
    // Turning a picture clockwise three times is the same as once anticlockwise.
    EXPECT_EQ(tiffProperties->pixelHash,
        referencePixelHash(rotatedClockwise(rotatedClockwise(rotatedClockwise(pixels)))));
}

TEST(ImageAnalysis, AnimationsCountFramesAndHashTheFirst)
{
    const std::vector<TestPixels> frames = {
        solidPixels(5, 4, { 255, 0, 0, 255 }),
        solidPixels(5, 4, { 0, 255, 0, 255 }),
        solidPixels(5, 4, { 0, 0, 255, 255 }),
    };
    for (TestImageFormat format : { TestImageFormat::gif, TestImageFormat::webp }) {
        SCOPED_TRACE(format == TestImageFormat::gif ? "GIF" : "WebP");
        auto properties = readImageProperties(testing::encodeAnimation(frames, format));
        ASSERT_TRUE(properties);
        EXPECT_EQ(properties->pixelWidth, 5);
        EXPECT_EQ(properties->pixelHeight, 4);
        EXPECT_EQ(properties->frameCount, 3);
        EXPECT_EQ(properties->pixelHash, referencePixelHash(frames[0]));
    }
}

TEST(ImageAnalysis, PixelHashLimitTestsTheDivisionBeforeTheProduct)
{
    constexpr auto huge = std::numeric_limits<std::int64_t>::max();
    const std::vector<std::tuple<std::int64_t, std::int64_t, bool>> cases = {
        { 1, 1, true }, { 0, 5, false }, { 5, 0, false }, { -1, -1, false }, { 60'000'000, 1, true },
        { 1, 60'000'000, true }, { 60'000'001, 1, false }, { 10'000, 6'000, true }, { 10'001, 6'000, false },
        { 151, 397'351, false }, // 60,000,001 pixels
        { huge, 1, false }, { huge, huge, false },
        { 4'294'967'296, 4'294'967'296, false }, // the product wraps to 0 in 64 bits
    };
    for (const auto& [width, height, within] : cases) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        EXPECT_EQ(isWithinPixelHashLimit(width, height), within);
    }
}

TEST(ImageAnalysis, SixtyMegapixelsGetAHashOneMorePixelDoesNot)
{
    auto exact = readImageProperties(testing::encodeBlackPng(10'000, 6'000));
    ASSERT_TRUE(exact);
    Sha256 expected;
    expected.update("10000x6000:rgba8-srgb:");
    std::string row;
    for (int x = 0; x < 10'000; ++x) {
        row += bytesOf({ 0, 0, 0, 255 });
    }
    for (int y = 0; y < 6'000; ++y) {
        expected.update(row);
    }
    EXPECT_EQ(exact->pixelHash, expected.finishHex());

    // 151 × 397,351 = 60,000,001: the header is read, the pixels are not.
    auto over = readImageProperties(testing::encodeBlackPng(151, 397'351));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->pixelWidth, 151);
    EXPECT_EQ(over->pixelHeight, 397'351);
    EXPECT_EQ(over->bitsPerComponent, 1);
    EXPECT_EQ(over->pixelHash, std::nullopt);
}

TEST(ImageAnalysis, DataThatIsNoImageGivesNothing)
{
    std::string png = encodeImage(patternPixels(16, 16, 3), TestImageFormat::png);
    const std::vector<std::pair<const char*, std::string>> cases = {
        { "empty", "" },
        { "text", "Meeting notes: bring the slides.\n" },
        { "numbers that libvips would read as a matrix", "3 2\n1 2 3\n4 5 6\n" },
        { "comma-separated values", "1,2,3\n4,5,6\n" },
        { "random bytes",
            bytesOf({ 0x13, 0x99, 0xfe, 0x00, 0x42, 0x7f, 0x80, 0xc3, 0x11, 0x2a, 0xd0, 0x05 }) },
        { "PNG cut inside its header", png.substr(0, 20) },
        { "PNG signature only", png.substr(0, 8) },
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readImageProperties(bytes), std::nullopt);
        EXPECT_EQ(readThroughFile(bytes), std::nullopt);
    }

    testing::TemporaryDirectory folder;
    EXPECT_EQ(readImagePropertiesOfFile(folder / "absent.png"), std::nullopt);
    EXPECT_EQ(readImagePropertiesOfFile(folder.path()), std::nullopt);
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(readImagePropertiesOfFile(folder / "fifo"), std::nullopt); // returns instead of blocking
}

TEST(ImageAnalysis, TruncatedPixelDataKeepsThePropertiesButNotTheHash)
{
    testing::TemporaryDirectory folder;
    TestImageOptions rotated;
    rotated.orientation = 6;
    testing::writeSyntheticPhoto(folder / "photo.jpg", 2000, 1500, TestImageFormat::jpeg, rotated);
    const std::string uprightJpeg = testing::readFile(folder / "photo.jpg");

    struct Case {
        const char* name;
        std::string bytes;
        int width;
        int height;
    };
    const std::vector<Case> cases = {
        { "PNG", encodeImage(patternPixels(64, 64, 3), TestImageFormat::png), 64, 64 },
        { "JPEG", encodeImage(patternPixels(64, 64, 3), TestImageFormat::jpeg), 64, 64 },
        // Decoded in many strips, the last ones failing.
        { "large PNG", testing::encodeBlackPng(4000, 3000), 4000, 3000 },
        { "large JPEG turned upright", uprightJpeg, 2000, 1500 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto properties = readImageProperties(std::string_view(c.bytes).substr(0, c.bytes.size() / 2));
        ASSERT_TRUE(properties);
        EXPECT_EQ(properties->pixelWidth, c.width);
        EXPECT_EQ(properties->pixelHeight, c.height);
        EXPECT_EQ(properties->pixelHash, std::nullopt);
    }
}

// Writes a profile with only a header and the tags given, each (signature, contents).
std::string iccProfile(const std::vector<std::pair<std::string, std::string>>& tags)
{
    auto be32 = [](std::uint32_t value) {
        return bytesOf({ static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xff),
            static_cast<int>((value >> 8) & 0xff), static_cast<int>(value & 0xff) });
    };
    std::string header(128, '\0');
    header.replace(12, 4, "mntr");
    header.replace(16, 4, "RGB ");
    header.replace(20, 4, "XYZ ");
    header.replace(36, 4, "acsp");
    std::string table = be32(static_cast<std::uint32_t>(tags.size()));
    std::string data;
    std::size_t offset = 128 + 4 + 12 * tags.size();
    for (const auto& [signature, contents] : tags) {
        table += signature + be32(static_cast<std::uint32_t>(offset + data.size()))
            + be32(static_cast<std::uint32_t>(contents.size()));
        data += contents;
        while (data.size() % 4 != 0) {
            data += '\0';
        }
    }
    std::string profile = header + table + data;
    profile.replace(0, 4, be32(static_cast<std::uint32_t>(profile.size())));
    return profile;
}

std::string textDescriptionTag(std::string_view text)
{
    std::string tag = "desc" + std::string(4, '\0') + bytesOf({ 0, 0, 0, static_cast<int>(text.size() + 1) });
    return tag + std::string(text) + '\0' + std::string(12, '\0');
}

std::string utf16(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes += bytesOf({ unit >> 8, unit & 0xff });
    }
    return bytes;
}

std::string multiLocalizedTag(const std::vector<std::pair<std::string, std::u16string>>& entries)
{
    std::string tag = "mluc" + std::string(4, '\0') + bytesOf({ 0, 0, 0, static_cast<int>(entries.size()) })
        + bytesOf({ 0, 0, 0, 12 });
    std::string strings;
    const std::size_t first = 16 + 12 * entries.size();
    for (const auto& [locale, text] : entries) {
        std::string encoded = utf16(text);
        std::size_t offset = first + strings.size();
        tag += locale + bytesOf({ 0, 0, 0, static_cast<int>(encoded.size()) })
            + bytesOf({ 0, 0, static_cast<int>(offset >> 8), static_cast<int>(offset & 0xff) });
        strings += encoded;
    }
    return tag + strings;
}

TEST(ImageAnalysis, IccProfileDescriptions)
{
    std::string wellFormed = iccProfile({ { "desc", textDescriptionTag("Studio Monitor") } });
    std::string cutShort = wellFormed.substr(0, wellFormed.size() - 20);
    const std::vector<std::tuple<const char*, std::string, std::optional<std::string>>> cases = {
        { "version 2 ASCII", wellFormed, "Studio Monitor" },
        { "version 4 prefers US English",
            iccProfile({ { "cprt", "text" + std::string(8, '\0') },
                { "desc", multiLocalizedTag({ { "deDE", u"Bildschirm" }, { "enUS", u"Display" } }) } }),
            "Display" },
        { "version 4 takes the first without English",
            iccProfile(
                { { "desc", multiLocalizedTag({ { "frFR", u"Écran" }, { "deDE", u"Bildschirm" } }) } }),
            "Écran" },
        { "surrogate pair", iccProfile({ { "desc", multiLocalizedTag({ { "enUS", u"P3 \U0001F5A5" } }) } }),
            "P3 \U0001F5A5" },
        { "no description tag", iccProfile({ { "cprt", "text" + std::string(8, '\0') } }), std::nullopt },
        { "tag beyond the end", cutShort, std::nullopt },
        { "not a profile", std::string(200, 'x'), std::nullopt },
        { "empty", "", std::nullopt },
    };
    for (const auto& [name, profile, description] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(iccProfileDescription(profile), description);
    }
    EXPECT_TRUE(iccProfileDescription(testing::builtInIccProfile("srgb")));
}

TEST(ImageAnalysis, ProfileNameComesFromTheEmbeddedProfile)
{
    TestPixels pixels = patternPixels(4, 4, 3);
    TestImageOptions builtIn;
    builtIn.iccProfile = "p3";
    EXPECT_EQ(readImageProperties(encodeImage(pixels, TestImageFormat::png, builtIn))->profileName,
        iccProfileDescription(testing::builtInIccProfile("p3")));

    // The sRGB profile a screenshot carries changes no pixel, so the same picture saved
    // with or without it keeps its hash.
    TestImageOptions srgb;
    srgb.iccProfile = "srgb";
    for (const TestPixels& picture : { patternPixels(64, 16, 4), patternPixels(64, 16, 3, 16) }) {
        auto tagged = readImageProperties(encodeImage(picture, TestImageFormat::png, srgb));
        ASSERT_TRUE(tagged);
        EXPECT_EQ(tagged->profileName, "sRGB");
        EXPECT_EQ(tagged->pixelHash, referencePixelHash(picture));
    }

    // A profile the colour engine cannot use still names itself; its pixels are taken as sRGB.
    // (Saved as TIFF: libvips keeps such a profile there but leaves it out of a PNG.)
    TestImageOptions unusable;
    unusable.iccProfileBytes = iccProfile({ { "desc", multiLocalizedTag({ { "enUS", u"Broken" } }) } });
    auto properties = readImageProperties(encodeImage(pixels, TestImageFormat::tiff, unusable));
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->profileName, "Broken");
    EXPECT_EQ(properties->pixelHash, referencePixelHash(pixels));
}

// Captures what is written to a standard stream's descriptor while it lives.
class DescriptorCapture {
public:
    explicit DescriptorCapture(int descriptor) : descriptor_(descriptor)
    {
        std::fflush(nullptr);
        saved_ = ::dup(descriptor);
        std::string path = (folder_ / "captured").string();
        int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, descriptor);
        ::close(file);
    }
    ~DescriptorCapture() { restore(); }

    std::string finish()
    {
        restore();
        return testing::readFile(folder_ / "captured");
    }

private:
    void restore()
    {
        if (saved_ >= 0) {
            std::fflush(nullptr);
            ::dup2(saved_, descriptor_);
            ::close(saved_);
            saved_ = -1;
        }
    }

    testing::TemporaryDirectory folder_;
    int descriptor_;
    int saved_ = -1;
};

TEST(ImageAnalysis, DecoderComplaintsGoToTheLogNotToStandardStreams)
{
    std::string png = encodeImage(patternPixels(64, 64, 3), TestImageFormat::png);
    std::string jpeg = encodeImage(patternPixels(64, 64, 3), TestImageFormat::jpeg);
    std::string damaged = jpeg;
    for (std::size_t i = damaged.size() / 2; i < damaged.size() / 2 + 40; ++i) {
        damaged[i] = static_cast<char>(0xff);
    }
    testing::TemporaryDirectory folder;
    ScopedLogCapture log;
    DescriptorCapture out(STDOUT_FILENO);
    DescriptorCapture error(STDERR_FILENO);
    for (const std::string& bytes :
        { png.substr(0, png.size() / 2), jpeg.substr(0, jpeg.size() / 3), damaged, std::string("GIF89a") }) {
        readImageProperties(bytes);
        (void)writePngThumbnail(bytes, folder / "thumbnail.png");
    }
    EXPECT_EQ(error.finish(), "");
    EXPECT_EQ(out.finish(), "");
    auto records = log.records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& record) {
        return record.level == LogLevel::debug && record.message.starts_with("VIPS: ");
    }));
}

TEST(ImageAnalysis, ConcurrentReadsAgreeWithSequentialOnes)
{
    std::vector<std::string> images;
    for (int i = 0; i < 8; ++i) {
        TestImageOptions options;
        options.orientation = 1 + i % 8;
        images.push_back(encodeImage(patternPixels(30 + i, 20, 4), TestImageFormat::png, options));
    }
    std::vector<std::optional<ImageProperties>> sequential;
    for (const auto& image : images) {
        sequential.push_back(readImageProperties(image));
    }
    std::vector<std::optional<ImageProperties>> concurrent(images.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < images.size(); ++i) {
        threads.emplace_back([&, i] { concurrent[i] = readImageProperties(images[i]); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(concurrent, sequential);
}

// The capture path gives the library's memory back after every image, while other threads
// may be reading images: nothing read afterwards, on any thread, may differ or complain.
TEST(ImageAnalysis, GivingTheLibraryMemoryBackChangesNothingReadAfterwards)
{
    std::vector<std::string> images;
    for (int i = 0; i < 4; ++i) {
        images.push_back(encodeImage(patternPixels(700 + i, 500, 4), TestImageFormat::png));
    }
    testing::TemporaryDirectory folder;
    auto readAll = [&](const std::string& name) {
        std::vector<std::optional<ImageProperties>> read;
        for (std::size_t i = 0; i < images.size(); ++i) {
            read.push_back(readImageProperties(images[i]));
            const auto thumbnail = folder / (name + std::to_string(i) + ".png");
            EXPECT_TRUE(writePngThumbnail(images[i], thumbnail));
            read.push_back(readImagePropertiesOfFile(thumbnail));
        }
        return read;
    };
    DescriptorCapture error(STDERR_FILENO);
    const auto before = readAll("before");
    releaseImageLibraryMemory();
    std::vector<std::optional<ImageProperties>> elsewhere;
    std::thread reader([&] {
        elsewhere = readAll("elsewhere");
        releaseImageLibraryMemory();
    });
    for (int i = 0; i < 20; ++i) {
        releaseImageLibraryMemory();
    }
    reader.join();
    const auto after = readAll("after");
    EXPECT_EQ(error.finish(), "");
    ASSERT_TRUE(std::ranges::all_of(before, [](const auto& each) { return each.has_value(); }));
    EXPECT_EQ(after, before);
    EXPECT_EQ(elsewhere, before);
}

// ---- Thumbnails ----------------------------------------------------------------------------

TEST(ImageAnalysis, ThumbnailsFitTheLongerSideAndNeverGrow)
{
    struct Case {
        const char* name;
        TestPixels pixels;
        TestImageFormat format;
        std::optional<int> orientation;
        int expectedWidth;
        int expectedHeight;
    };
    const std::vector<Case> cases = {
        { "landscape turned upright", solidPixels(1000, 750, { 90, 120, 200 }), TestImageFormat::jpeg, 6, 384,
            512 },
        { "small image keeps its size", patternPixels(300, 200, 4), TestImageFormat::png, std::nullopt, 300,
            200 },
        { "wide strip", solidPixels(1000, 10, { 0, 0, 0 }), TestImageFormat::png, std::nullopt, 512, 5 },
        { "tall 16-bit gray", solidPixels(200, 900, { 30000 }, 16), TestImageFormat::png, std::nullopt, 114,
            512 },
        { "exactly the limit", solidPixels(512, 100, { 1, 2, 3 }), TestImageFormat::tiff, std::nullopt, 512,
            100 },
    };
    testing::TemporaryDirectory folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestImageOptions options;
        options.orientation = c.orientation;
        std::string bytes = encodeImage(c.pixels, c.format, options);
        auto destination = folder / "Thumbnails" / "thumbnail.png";
        ASSERT_TRUE(writePngThumbnail(bytes, destination));

        auto properties = readImagePropertiesOfFile(destination);
        ASSERT_TRUE(properties);
        EXPECT_EQ(properties->pixelWidth, c.expectedWidth);
        EXPECT_EQ(properties->pixelHeight, c.expectedHeight);
        EXPECT_EQ(properties->orientation, std::nullopt);
        struct stat status { };
        ASSERT_EQ(::stat(destination.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
}

TEST(ImageAnalysis, ThumbnailAppliesTheOrientation)
{
    // Stored with the left half red and the right half blue; orientation 6 turns the
    // picture clockwise, so upright the top half is red.
    TestPixels stored = solidPixels(64, 32, { 0, 0, 255 });
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * 64 + x) * 3;
            stored.samples[i] = 255;
            stored.samples[i + 2] = 0;
        }
    }
    TestImageOptions options;
    options.orientation = 6;
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "photo.png", encodeImage(stored, TestImageFormat::png, options));
    ASSERT_TRUE(writePngThumbnailOfFile(folder / "photo.png", folder / "thumbnail.png", 16));

    TestPixels thumbnail = decodeImage(testing::readFile(folder / "thumbnail.png"));
    ASSERT_EQ(thumbnail.width, 8);
    ASSERT_EQ(thumbnail.height, 16);
    EXPECT_GT(thumbnail.at(4, 2, 0), 200);
    EXPECT_LT(thumbnail.at(4, 2, 2), 50);
    EXPECT_LT(thumbnail.at(4, 13, 0), 50);
    EXPECT_GT(thumbnail.at(4, 13, 2), 200);
}

TEST(ImageAnalysis, ThumbnailFailuresLeaveTheDestinationAlone)
{
    testing::TemporaryDirectory folder;
    auto destination = folder / "thumbnail.png";
    testing::writeFile(destination, "previous");
    std::string png = encodeImage(patternPixels(32, 32, 3), TestImageFormat::png);
    // A rotated picture cut just before its end: the rotation once hid the decode error and
    // produced a padded thumbnail that would then be trusted forever.
    testing::TestImageOptions rotated;
    rotated.orientation = 6;
    std::string jpeg = encodeImage(patternPixels(2000, 1500, 3), TestImageFormat::jpeg, rotated);

    const std::vector<std::tuple<const char*, std::string, Error::Code>> cases = {
        { "text", "not an image", Error::Code::invalidData },
        { "empty", "", Error::Code::invalidData },
        { "truncated pixels", png.substr(0, png.size() / 2), Error::Code::invalidData },
        { "rotated JPEG cut near its end", jpeg.substr(0, jpeg.size() * 999 / 1000),
            Error::Code::invalidData },
    };
    for (const auto& [name, bytes, code] : cases) {
        SCOPED_TRACE(name);
        auto result = writePngThumbnail(bytes, destination);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, code);
        EXPECT_FALSE(result.error().message.empty());
    }
    auto zeroSize = writePngThumbnail(png, destination, 0);
    ASSERT_FALSE(zeroSize);
    EXPECT_EQ(zeroSize.error().code, Error::Code::invalidData);

    auto missing = writePngThumbnailOfFile(folder / "absent.png", destination);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, Error::Code::notFound);
    EXPECT_EQ(testing::readFile(destination), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // Success replaces it.
    ASSERT_TRUE(writePngThumbnail(png, destination));
    EXPECT_EQ(readImagePropertiesOfFile(destination)->pixelWidth, 32);
}

} // namespace
} // namespace quillarbor::base
