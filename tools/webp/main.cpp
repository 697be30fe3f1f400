// quillarbor-webp: encodes one PNG file as WebP for the screenshot export, with the command
// line of libwebp's reference encoder, so the export can hand it the same arguments:
//
//   quillarbor-webp [-lossless] [-q <float>] [-m <0..6>] [-z <0..9>] [-alpha_q <0..100>]
//                   [-exact] [-mt] [-quiet] [-v] <input.png> -o <output.webp>
//
// Defaults are the reference encoder's: lossy at quality 75, method 4, alpha at quality 100
// (that is, kept without loss). The colours under fully transparent pixels are always kept
// (as with -exact), so a decoded file matches the input exactly in lossless mode. Images
// over 160,000,000 pixels are refused before any pixel is read. Exit status 0 on success, 1
// on any failure (with one line on standard error), 2 for a wrong command line.

#include <png.h>
#include <webp/encode.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint64_t maximumPixelCount = 160'000'000;

struct Arguments {
    std::string input;
    std::string output;
    bool lossless = false;
    float quality = 75.0F;
    int method = 4;
    std::optional<int> losslessLevel;
    int alphaQuality = 100;
    bool multithreaded = false;
    bool quiet = false;
};

void complain(const std::string& text)
{
    std::fprintf(stderr, "quillarbor-webp: %s\n", text.c_str());
}

template<typename Number> std::optional<Number> parse(std::string_view text, Number lowest, Number highest)
{
    Number value {};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= lowest && value <= highest)) {
        return std::nullopt;
    }
    return value;
}

std::optional<Arguments> readArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int index = 1; index < argc; ++index) {
        std::string_view argument = argv[index];
        auto next = [&]() -> std::optional<std::string_view> {
            if (index + 1 >= argc) {
                complain("missing value after " + std::string(argument));
                return std::nullopt;
            }
            return std::string_view(argv[++index]);
        };
        auto badValue = [&](std::string_view value) {
            complain("invalid value \"" + std::string(value) + "\" for " + std::string(argument));
            return std::nullopt;
        };
        if (argument == "-lossless") {
            arguments.lossless = true;
        } else if (argument == "-exact") {
            // Always on; accepted for the reference encoder's command line.
        } else if (argument == "-mt") {
            arguments.multithreaded = true;
        } else if (argument == "-quiet") {
            arguments.quiet = true;
        } else if (argument == "-v") {
            arguments.quiet = false;
        } else if (argument == "-q" || argument == "-m" || argument == "-z" || argument == "-alpha_q"
            || argument == "-o") {
            auto value = next();
            if (!value) {
                return std::nullopt;
            }
            if (argument == "-o") {
                arguments.output = std::string(*value);
            } else if (argument == "-q") {
                auto quality = parse<float>(*value, 0.0F, 100.0F);
                if (!quality) {
                    return badValue(*value);
                }
                arguments.quality = *quality;
            } else if (argument == "-m") {
                auto method = parse<int>(*value, 0, 6);
                if (!method) {
                    return badValue(*value);
                }
                arguments.method = *method;
            } else if (argument == "-z") {
                auto level = parse<int>(*value, 0, 9);
                if (!level) {
                    return badValue(*value);
                }
                arguments.losslessLevel = *level;
            } else {
                auto alpha = parse<int>(*value, 0, 100);
                if (!alpha) {
                    return badValue(*value);
                }
                arguments.alphaQuality = *alpha;
            }
        } else if (argument.size() > 1 && argument.front() == '-') {
            complain("unknown option " + std::string(argument));
            return std::nullopt;
        } else if (arguments.input.empty()) {
            arguments.input = std::string(argument);
        } else {
            complain("more than one input file");
            return std::nullopt;
        }
    }
    if (arguments.input.empty() || arguments.output.empty()) {
        complain("usage: quillarbor-webp [-lossless] [-q quality] <input.png> -o <output.webp>");
        return std::nullopt;
    }
    return arguments;
}

struct ImageReader {
    png_image image {};
    ImageReader() { image.version = PNG_IMAGE_VERSION; }
    ~ImageReader() { png_image_free(&image); }
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;
};

struct Pixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

std::optional<Pixels> readPng(const std::string& path)
{
    ImageReader reader;
    if (png_image_begin_read_from_file(&reader.image, path.c_str()) == 0) {
        complain("could not read " + path + ": " + reader.image.message);
        return std::nullopt;
    }
    const std::uint64_t pixelCount = std::uint64_t(reader.image.width) * reader.image.height;
    if (reader.image.width == 0 || reader.image.height == 0 || pixelCount > maximumPixelCount
        || reader.image.width > WEBP_MAX_DIMENSION || reader.image.height > WEBP_MAX_DIMENSION) {
        complain("the image is too large: " + std::to_string(reader.image.width) + " x "
            + std::to_string(reader.image.height));
        return std::nullopt;
    }
    // Straight (not premultiplied) sRGB with alpha, as WebP stores it.
    reader.image.format = PNG_FORMAT_RGBA;
    Pixels pixels;
    pixels.width = reader.image.width;
    pixels.height = reader.image.height;
    pixels.rgba.resize(PNG_IMAGE_SIZE(reader.image));
    if (png_image_finish_read(&reader.image, nullptr, pixels.rgba.data(), 0, nullptr) == 0) {
        complain("could not decode " + path + ": " + reader.image.message);
        return std::nullopt;
    }
    return pixels;
}

struct Picture {
    WebPPicture picture {};
    bool ready = false;
    Picture() { ready = WebPPictureInit(&picture) != 0; }
    ~Picture() { WebPPictureFree(&picture); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
};

struct MemoryWriter {
    WebPMemoryWriter writer {};
    MemoryWriter() { WebPMemoryWriterInit(&writer); }
    ~MemoryWriter() { WebPMemoryWriterClear(&writer); }
    MemoryWriter(const MemoryWriter&) = delete;
    MemoryWriter& operator=(const MemoryWriter&) = delete;
};

bool writeFile(const std::string& path, const std::uint8_t* bytes, std::size_t size)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        complain("could not create " + path + ": " + std::strerror(errno));
        return false;
    }
    if (std::fwrite(bytes, 1, size, file.get()) != size || std::fflush(file.get()) != 0) {
        complain("could not write " + path + ": " + std::strerror(errno));
        return false;
    }
    if (std::fclose(file.release()) != 0) {
        complain("could not write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

int encode(const Arguments& arguments)
{
    auto pixels = readPng(arguments.input);
    if (!pixels) {
        return 1;
    }
    WebPConfig config;
    if (WebPConfigInit(&config) == 0) {
        complain("this libwebp does not match its headers");
        return 1;
    }
    config.quality = arguments.quality;
    config.method = arguments.method;
    config.alpha_quality = arguments.alphaQuality;
    config.thread_level = arguments.multithreaded ? 1 : 0;
    config.exact = 1;
    if (arguments.lossless) {
        config.lossless = 1;
    }
    if (arguments.losslessLevel && WebPConfigLosslessPreset(&config, *arguments.losslessLevel) == 0) {
        complain("invalid -z level");
        return 2;
    }
    if (WebPValidateConfig(&config) == 0) {
        complain("invalid encoder settings");
        return 2;
    }

    Picture picture;
    MemoryWriter output;
    if (!picture.ready) {
        complain("this libwebp does not match its headers");
        return 1;
    }
    picture.picture.use_argb = config.lossless != 0 ? 1 : 0;
    picture.picture.width = static_cast<int>(pixels->width);
    picture.picture.height = static_cast<int>(pixels->height);
    if (WebPPictureImportRGBA(&picture.picture, pixels->rgba.data(), static_cast<int>(pixels->width) * 4)
        == 0) {
        complain("out of memory for the picture");
        return 1;
    }
    pixels->rgba = {};
    picture.picture.writer = WebPMemoryWrite;
    picture.picture.custom_ptr = &output.writer;
    if (WebPEncode(&config, &picture.picture) == 0) {
        complain("encoding failed (libwebp error " + std::to_string(picture.picture.error_code) + ")");
        return 1;
    }
    if (!writeFile(arguments.output, output.writer.mem, output.writer.size)) {
        return 1;
    }
    if (!arguments.quiet) {
        std::fprintf(stderr, "quillarbor-webp: %s: %u x %u, %zu bytes\n", arguments.output.c_str(),
            pixels->width, pixels->height, output.writer.size);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    auto arguments = readArguments(argc, argv);
    if (!arguments) {
        return 2;
    }
    return encode(*arguments);
}
