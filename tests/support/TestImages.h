#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::testing {

// Pixels in memory, row after row from the top, `channels` samples per pixel: 1 gray,
// 2 gray and alpha, 3 RGB, 4 RGBA. Samples run to 255 for 8-bit pixels and to 65535 for
// 16-bit ones.
struct TestPixels {
    int width = 0;
    int height = 0;
    int channels = 4;
    int bitsPerSample = 8;
    std::vector<std::uint16_t> samples;

    std::uint16_t at(int x, int y, int channel) const
    {
        return samples[(static_cast<std::size_t>(y) * width + x) * channels + channel];
    }
    bool operator==(const TestPixels&) const = default;
};

// Every pixel set to `pixel`, whose size gives the number of channels.
TestPixels solidPixels(int width, int height, const std::vector<std::uint16_t>& pixel, int bitsPerSample = 8);
// A different, deterministic value in every sample, so a misplaced pixel shows.
TestPixels patternPixels(int width, int height, int channels, int bitsPerSample = 8);

enum class TestImageFormat { png, jpeg, tiff, heic, gif, webp };

struct TestImageOptions {
    // EXIF orientation stored in the file (PNG, JPEG, TIFF).
    std::optional<int> orientation;
    // A libvips built-in ICC profile to embed: "srgb", "p3" or "cmyk".
    std::optional<std::string> iccProfile;
    // Raw ICC profile bytes to embed; wins over iccProfile.
    std::optional<std::string> iccProfileBytes;
    // PNG only: bits per sample in the file (1, 2 or 4 for gray); 0 keeps the pixels' depth.
    int pngBitDepth = 0;
    int jpegQuality = 90;
};

// Encodes with libvips: TIFF uncompressed, HEIC and WebP lossless, JPEG with the quality
// given.
std::string encodeImage(
    const TestPixels& pixels, TestImageFormat format, const TestImageOptions& options = {});

// A GIF or WebP animation of the frames, all of the same size.
std::string encodeAnimation(const std::vector<TestPixels>& frames, TestImageFormat format);

// An opaque black picture of any size as a 1-bit gray PNG, generated and compressed in
// strips: 60 megapixels stay a few kilobytes and are never whole in memory.
std::string encodeBlackPng(int width, int height);

// A photo-like picture of any size, written to a file in strips: red and green gradients,
// blue noise around mid-grey with the given standard deviation (more noise, larger files,
// slower entropy decoding). For benchmarks; the noise differs from call to call.
void writeSyntheticPhoto(const std::filesystem::path& path, int width, int height, TestImageFormat format,
    const TestImageOptions& options = {}, double noiseDeviation = 12.0);

// The first image as the file stores it: orientation not applied, no colour conversion.
// Fails the test when the bytes do not decode.
TestPixels decodeImage(std::string_view bytes);

// Decodes the first image of a file at full size in one pass from the top and discards the
// pixels: the cost the pixel hash and thumbnails are compared with. False when it fails.
bool decodeFileFully(const std::filesystem::path& path);

// Decodes a JPEG file at 1/shrink of its size (2, 4 or 8) through libjpeg's DCT scaling, in
// the same single pass as decodeFileFully and discards the pixels. Every coefficient is still
// entropy decoded, so this is the least any thumbnail of the file can cost. False when it
// fails.
bool decodeJpegFileShrunk(const std::filesystem::path& path, int shrink);

// A libvips built-in ICC profile ("srgb", "p3", "cmyk").
std::string builtInIccProfile(std::string_view name);

// A valid one-page PDF whose content stream inflates to about `operatorBytes` of line-drawing
// operators, compressed with Flate while it is made: 100 MB of operators take about 100 kB on
// disk and keep a renderer busy for more than a minute.
std::string pdfWithHugeContent(std::size_t operatorBytes);

} // namespace quillarbor::testing
