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
// on any failure (with one line on standard error), 2 for a wrong command line, 3 when its
// limits could not be set.
//
// Like the image worker, it holds limits on itself before it reads the file: 2 GiB of address
// space, a bounded processor time, no core file, and it ends with the process that started it.
// A picture whose encoding would need more fails instead of pressing the whole machine.

#include <png.h>
#include <webp/encode.h>

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>

#include <bit>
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
// The image worker's address-space limit: the largest picture's pixels, once, and the
// encoder's working memory fit in it.
constexpr rlim_t addressSpaceBytes = rlim_t { 2 } * 1024 * 1024 * 1024;
// Far above what the largest picture takes at the slowest method, so only a runaway meets it;
// the export's own time limit usually ends the encoder first.
constexpr rlim_t processorSeconds = 600;

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves terabytes of address space for its shadow memory.
constexpr bool limitsAddressSpace = false;
#else
constexpr bool limitsAddressSpace = true;
#endif

bool limit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit bound { soft, hard };
    return ::setrlimit(resource, &bound) == 0;
}

bool limitSelf()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // One heap arena: each thread's own would otherwise eat into the address-space limit.
    ::mallopt(M_ARENA_MAX, 1);
    return limit(RLIMIT_CPU, processorSeconds, processorSeconds + 1)
        && (!limitsAddressSpace || limit(RLIMIT_AS, addressSpaceBytes, addressSpaceBytes))
        && limit(RLIMIT_CORE, 0, 0);
}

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

// Decodes the PNG into the picture, so that the pixels are held once while they are encoded:
// for lossless straight into its ARGB words, for lossy into a passing RGBA copy that becomes
// its YUV planes (a quarter of the size) and is given back before the encoder starts.
bool readPng(const std::string& path, WebPPicture& picture, bool lossless)
{
    ImageReader reader;
    if (png_image_begin_read_from_file(&reader.image, path.c_str()) == 0) {
        complain("could not read " + path + ": " + reader.image.message);
        return false;
    }
    const std::uint64_t pixelCount = std::uint64_t(reader.image.width) * reader.image.height;
    if (reader.image.width == 0 || reader.image.height == 0 || pixelCount > maximumPixelCount
        || reader.image.width > WEBP_MAX_DIMENSION || reader.image.height > WEBP_MAX_DIMENSION) {
        complain("the image is too large: " + std::to_string(reader.image.width) + " x "
            + std::to_string(reader.image.height));
        return false;
    }
    picture.use_argb = lossless ? 1 : 0;
    picture.width = static_cast<int>(reader.image.width);
    picture.height = static_cast<int>(reader.image.height);
    if (lossless) {
        if (WebPPictureAlloc(&picture) == 0) {
            complain("out of memory for the picture");
            return false;
        }
        // An ARGB word is 0xAARRGGBB: bytes B, G, R, A in memory on a little-endian machine.
        reader.image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
        // The row stride counts samples, four to a pixel here.
        const auto stride = static_cast<png_int_32>(picture.argb_stride) * 4;
        if (png_image_finish_read(&reader.image, nullptr, picture.argb, stride, nullptr) == 0) {
            complain("could not decode " + path + ": " + reader.image.message);
            return false;
        }
        return true;
    }
    // Straight (not premultiplied) sRGB with alpha, as WebP stores it.
    reader.image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(reader.image));
    if (png_image_finish_read(&reader.image, nullptr, rgba.data(), 0, nullptr) == 0) {
        complain("could not decode " + path + ": " + reader.image.message);
        return false;
    }
    if (WebPPictureImportRGBA(&picture, rgba.data(), picture.width * 4) == 0) {
        complain("out of memory for the picture");
        return false;
    }
    return true;
}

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
    if (!readPng(arguments.input, picture.picture, config.lossless != 0)) {
        return 1;
    }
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
        std::fprintf(stderr, "quillarbor-webp: %s: %d x %d, %zu bytes\n", arguments.output.c_str(),
            picture.picture.width, picture.picture.height, output.writer.size);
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
    if (!limitSelf()) {
        complain("limits could not be set");
        return 3;
    }
    return encode(*arguments);
}
