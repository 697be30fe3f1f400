#include "base/ImageAnalysis.h"

#include "base/Files.h"
#include "base/Log.h"
#include "base/Sha256.h"
#include "base/Text.h"

#include <vips/vips.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace quillarbor::base {
namespace {

struct GObjectUnref {
    void operator()(void* object) const
    {
        if (object != nullptr) {
            g_object_unref(object);
        }
    }
};
using ImagePtr = std::unique_ptr<VipsImage, GObjectUnref>;
using SourcePtr = std::unique_ptr<VipsSource, GObjectUnref>;

// The operation cache keeps recent pipelines alive, and with them their decoded strips and
// sources (an open descriptor for a file). Images we analyse are seen once, so a small
// cache bounds that memory without costing anything.
constexpr int vipsCacheOperations = 20;
constexpr std::size_t vipsCacheBytes = 32 * 1024 * 1024;
constexpr int vipsCacheFiles = 10;

// libvips reports decoder complaints (truncated data, odd markers) through GLib logging,
// whose default handler writes to the standard streams. The command-line programs' standard
// output is a protocol, so every message goes to our log instead, at debug level.
void routeVipsMessage(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer)
{
    log::debug(LogCategory::Capture, "{}: {}", domain != nullptr ? domain : "vips",
        message != nullptr ? message : "");
}

} // namespace

bool initializeImageLibrary()
{
    static std::once_flag once;
    static bool initialized = false;
    std::call_once(once, [] {
        constexpr auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING
            | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
        g_log_set_handler("VIPS", levels, routeVipsMessage, nullptr);
        if (VIPS_INIT("quillarbor") != 0) {
            log::error(LogCategory::Capture, "the image library could not start: {}", vips_error_buffer());
            vips_error_clear();
            return;
        }
        vips_cache_set_max(vipsCacheOperations);
        vips_cache_set_max_mem(vipsCacheBytes);
        vips_cache_set_max_files(vipsCacheFiles);
        initialized = true;
    });
    return initialized;
}

void releaseImageLibraryMemory()
{
    if (!initializeImageLibrary()) {
        return;
    }
    // Emptied by a limit of none and set back: dropping the whole cache would also end it.
    vips_cache_set_max(0);
    vips_cache_set_max(vipsCacheOperations);
    vips_thread_shutdown();
}

void releaseImageLibraryPages()
{ }

namespace {

// Forgets a libvips failure: its message would otherwise linger in the process-wide error
// buffer and prefix the next, unrelated one.
void clearVipsError()
{
    vips_error_clear();
}

std::string takeVipsError()
{
    char* text = vips_error_buffer_copy();
    std::string message = text != nullptr ? text : "";
    g_free(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? std::string("unknown decoder error") : message;
}

SourcePtr sourceFromBytes(std::string_view bytes)
{
    if (bytes.empty()) {
        return nullptr;
    }
    // Reads the caller's memory in place; the source and every image loaded from it must
    // be gone before the call that received the bytes returns.
    return SourcePtr(vips_source_new_from_memory(bytes.data(), bytes.size()));
}

// Opened here rather than by libvips: libvips would read "[...]" in a file name as loader
// options, and opening a FIFO without O_NONBLOCK would block the caller.
Result<SourcePtr> sourceFromFile(const std::filesystem::path& path)
{
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        int error = errno;
        if (error == ENOENT) {
            return failure(Error::Code::notFound, "no file at " + path.string());
        }
        return std::unexpected(systemError("cannot open " + path.string(), error));
    }
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return failure(Error::Code::notRegularFile, path.string() + " is not a regular file");
    }
    // libvips duplicates the descriptor, so ours is closed either way.
    SourcePtr source(vips_source_new_from_descriptor(descriptor));
    ::close(descriptor);
    if (!source) {
        clearVipsError();
        return failure(Error::Code::io, "cannot read " + path.string());
    }
    return source;
}

constexpr std::string_view jpegLoader = "VipsForeignLoadJpegSource";

// The formats the system accepts as images. libvips knows many more, some of which accept
// plain text (matrix, CSV, PPM) or run large outside libraries (ImageMagick, OpenSlide);
// none of those is an image a person copies. Gives the name of the libvips loader for the
// source when it is one of them.
std::optional<std::string_view> acceptedLoaderOf(VipsSource* source)
{
    static constexpr std::array acceptedLoaders = {
        std::string_view("VipsForeignLoadPngSource"),
        jpegLoader,
        std::string_view("VipsForeignLoadTiffSource"),
        std::string_view("VipsForeignLoadHeifSource"),
        std::string_view("VipsForeignLoadNsgifSource"),
        std::string_view("VipsForeignLoadGifSource"),
        std::string_view("VipsForeignLoadWebpSource"),
        std::string_view("VipsForeignLoadJxlSource"),
        std::string_view("VipsForeignLoadJp2kSource"),
        std::string_view("VipsForeignLoadPdfSource"),
    };
    const char* loader = vips_foreign_find_load_source(source);
    if (loader == nullptr) {
        clearVipsError();
        return std::nullopt;
    }
    for (std::string_view accepted : acceptedLoaders) {
        if (accepted == loader) {
            return accepted;
        }
    }
    return std::nullopt;
}

bool isAcceptedImageSource(VipsSource* source)
{
    return acceptedLoaderOf(source).has_value();
}

// Loads the first image lazily: only the header is read until pixels are asked for, and
// then in one pass from the top, so a decode holds a few strips rather than the picture.
ImagePtr loadFirstImage(VipsSource* source)
{
    ImagePtr image(vips_image_new_from_source(
        source, "", "access", VIPS_ACCESS_SEQUENTIAL, "fail_on", VIPS_FAIL_ON_ERROR, nullptr));
    if (!image) {
        clearVipsError();
    }
    return image;
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t offset)
{
    auto byte
        = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    return byte(offset) << 24 | byte(offset + 1) << 16 | byte(offset + 2) << 8 | byte(offset + 3);
}

// libvips widens 1-, 2- and 4-bit PNGs to 8 bits without saying so; the header tells.
std::optional<int> pngBitDepth(VipsSource* source)
{
    constexpr std::size_t headerSize = 26;
    const unsigned char* header = vips_source_sniff(source, headerSize);
    if (header == nullptr) {
        clearVipsError();
        return std::nullopt;
    }
    if (std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return header[24];
}

int bitsOfFormat(VipsBandFormat format)
{
    switch (format) {
    case VIPS_FORMAT_UCHAR:
    case VIPS_FORMAT_CHAR:
        return 8;
    case VIPS_FORMAT_USHORT:
    case VIPS_FORMAT_SHORT:
        return 16;
    case VIPS_FORMAT_UINT:
    case VIPS_FORMAT_INT:
    case VIPS_FORMAT_FLOAT:
    case VIPS_FORMAT_COMPLEX:
        return 32;
    default:
        return 64;
    }
}

std::optional<int> intField(VipsImage* image, const char* name)
{
    if (vips_image_get_typeof(image, name) == 0) {
        return std::nullopt;
    }
    int value = 0;
    if (vips_image_get_int(image, name, &value) != 0) {
        clearVipsError();
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> colorModelOf(VipsInterpretation interpretation)
{
    switch (interpretation) {
    case VIPS_INTERPRETATION_sRGB:
    case VIPS_INTERPRETATION_RGB:
    case VIPS_INTERPRETATION_RGB16:
    case VIPS_INTERPRETATION_scRGB:
        return "RGB";
    case VIPS_INTERPRETATION_B_W:
    case VIPS_INTERPRETATION_GREY16:
        return "Gray";
    case VIPS_INTERPRETATION_CMYK:
        return "CMYK";
    case VIPS_INTERPRETATION_LAB:
    case VIPS_INTERPRETATION_LABQ:
    case VIPS_INTERPRETATION_LABS:
        return "Lab";
    default:
        return std::nullopt;
    }
}

std::optional<std::string_view> iccProfileOf(VipsImage* image)
{
    if (vips_image_get_typeof(image, VIPS_META_ICC_NAME) == 0) {
        return std::nullopt;
    }
    const void* data = nullptr;
    std::size_t length = 0;
    if (vips_image_get_blob(image, VIPS_META_ICC_NAME, &data, &length) != 0 || data == nullptr) {
        clearVipsError();
        return std::nullopt;
    }
    return std::string_view(static_cast<const char*>(data), length);
}

ImageProperties describe(VipsImage* image, std::optional<int> pngDepth)
{
    ImageProperties properties;
    properties.pixelWidth = vips_image_get_width(image);
    properties.pixelHeight = vips_image_get_height(image);
    if (auto bits = intField(image, "bits-per-sample")) {
        properties.bitsPerComponent = *bits;
    } else if (pngDepth) {
        properties.bitsPerComponent = *pngDepth;
    } else if (auto heifBits = intField(image, "heif-bitdepth")) {
        properties.bitsPerComponent = *heifBits;
    } else {
        properties.bitsPerComponent = bitsOfFormat(vips_image_get_format(image));
    }
    properties.hasAlpha = vips_image_hasalpha(image) != 0;
    properties.colorModel = colorModelOf(vips_image_get_interpretation(image));
    if (auto profile = iccProfileOf(image)) {
        properties.profileName = iccProfileDescription(*profile);
    }
    properties.orientation = intField(image, VIPS_META_ORIENTATION);
    properties.frameCount = std::max(1, intField(image, VIPS_META_N_PAGES).value_or(1));
    return properties;
}

// ---- Pixel hash ----------------------------------------------------------------------------

bool isEightOrSixteenBit(VipsImage* image)
{
    VipsBandFormat format = vips_image_get_format(image);
    return format == VIPS_FORMAT_UCHAR || format == VIPS_FORMAT_USHORT;
}

// One step of a pipeline built in place: the libvips call wrote its output to `result` and
// returned `status`. On success `image` becomes that output; on failure the error is cleared
// and `image` stays the step's input.
bool adoptStep(ImagePtr& image, VipsImage*& result, int status)
{
    if (status != 0) {
        clearVipsError();
        return false;
    }
    image.reset(std::exchange(result, nullptr));
    return true;
}

// Brings the image to sRGB (or gray, which is sRGB with equal components) in 8 or 16 bits
// per sample. Only per-pixel operations, so the pipeline stays sequential.
ImagePtr toSrgb(VipsImage* input)
{
    g_object_ref(input);
    ImagePtr image(input);
    // Each step writes its output to `result`; `replace` adopts it once the call returned.
    VipsImage* result = nullptr;
    auto replace = [&](int status) { return adoptStep(image, result, status); };

    if (image->Coding != VIPS_CODING_NONE && !replace(vips_image_decode(image.get(), &result))) {
        return nullptr;
    }
    bool deep = bitsOfFormat(vips_image_get_format(image.get())) > 8;
    if (iccProfileOf(image.get())) {
        // A profile that lcms rejects is ignored, as if the file had none.
        replace(vips_icc_transform(
            image.get(), &result, "srgb", "embedded", TRUE, "depth", deep ? 16 : 8, nullptr));
    }
    switch (vips_image_get_interpretation(image.get())) {
    case VIPS_INTERPRETATION_sRGB:
    case VIPS_INTERPRETATION_RGB:
    case VIPS_INTERPRETATION_B_W:
    case VIPS_INTERPRETATION_RGB16:
    case VIPS_INTERPRETATION_GREY16:
    case VIPS_INTERPRETATION_MULTIBAND:
        break;
    default:
        if (!replace(vips_colourspace(image.get(), &result, VIPS_INTERPRETATION_sRGB, nullptr))) {
            return nullptr;
        }
    }
    if (!isEightOrSixteenBit(image.get())
        && !replace(vips_cast(image.get(), &result, VIPS_FORMAT_UCHAR, nullptr))) {
        return nullptr;
    }
    return image;
}

// Each pixel as 8-bit RGBA with premultiplied colour: a colour component becomes
// round(colour × alpha × 255 / max²), alpha becomes round(alpha × 255 / max), max being the
// largest sample value. Gray fills all three components; no alpha means alpha = max. Exact
// halves cannot occur (twice the numerator is even, max² times an odd number is odd), so
// rounding needs no tie rule.
template<typename Sample> void convertRow(const Sample* in, int width, int bands, std::uint8_t* out)
{
    constexpr std::uint64_t max = std::numeric_limits<Sample>::max();
    constexpr std::uint64_t scale = max * max;
    if constexpr (max == 255) {
        // Photos: nothing to compute, and a loop this plain is one the compiler vectorises.
        if (bands == 3) {
            int x = 0;
            if constexpr (std::endian::native == std::endian::little) {
                // Four bytes read, the fourth (the next pixel's red, hence not for the last
                // pixel) replaced by an opaque alpha.
                for (; x + 1 < width; ++x, in += 3, out += 4) {
                    std::uint32_t pixel = 0;
                    std::memcpy(&pixel, in, 4);
                    pixel |= 0xff000000u;
                    std::memcpy(out, &pixel, 4);
                }
            }
            for (; x < width; ++x, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            }
            return;
        }
    }
    const bool gray = bands < 3;
    const bool hasAlpha = bands == 2 || bands >= 4;
    const int alphaIndex = gray ? 1 : 3;
    for (int x = 0; x < width; ++x, in += bands, out += 4) {
        const std::uint64_t alpha = hasAlpha ? in[alphaIndex] : max;
        const std::uint64_t red = in[0];
        const std::uint64_t green = gray ? red : in[1];
        const std::uint64_t blue = gray ? red : in[2];
        if constexpr (max == 255) {
            if (alpha == max) {
                out[0] = static_cast<std::uint8_t>(red);
                out[1] = static_cast<std::uint8_t>(green);
                out[2] = static_cast<std::uint8_t>(blue);
                out[3] = 255;
                continue;
            }
        }
        auto premultiplied = [&](std::uint64_t colour) {
            return static_cast<std::uint8_t>((colour * alpha * 255 + scale / 2) / scale);
        };
        out[0] = premultiplied(red);
        out[1] = premultiplied(green);
        out[2] = premultiplied(blue);
        out[3] = static_cast<std::uint8_t>((alpha * 255 + max / 2) / max);
    }
}

// The form a strip of decoded rows is converted to: 8-bit premultiplied RGBA, mirrored for
// orientation 2.
struct RowFormat {
    int width = 0;
    int bands = 0;
    bool sixteenBit = false;
    bool mirrored = false;

    std::size_t rowBytes() const { return static_cast<std::size_t>(width) * 4; }
};

void convertRows(const RowFormat& format, VipsRegion* region, const VipsRect& strip, std::uint8_t* out)
{
    const std::size_t rowBytes = format.rowBytes();
    for (int y = strip.top; y < strip.top + strip.height; ++y, out += rowBytes) {
        const VipsPel* in = VIPS_REGION_ADDR(region, 0, y);
        if (format.sixteenBit) {
            convertRow(reinterpret_cast<const std::uint16_t*>(in), format.width, format.bands, out);
        } else {
            convertRow(reinterpret_cast<const std::uint8_t*>(in), format.width, format.bands, out);
        }
        if (format.mirrored) {
            for (std::size_t left = 0, right = rowBytes - 4; left < right; left += 4, right -= 4) {
                std::swap_ranges(out + left, out + left + 4, out + right);
            }
        }
    }
}

// Pulls the image through the pipeline in strips from the top, on the calling thread.
// libvips' own sinks run a thread pool that, in 8.14, can report success after a strip
// failed to decode (a truncated file would then hash its padding); a region asked for
// directly returns every failure.
bool pullStrips(
    VipsImage* image, int rowsPerStrip, const std::function<void(VipsRegion*, const VipsRect&)>& consume)
{
    std::unique_ptr<VipsRegion, GObjectUnref> region(vips_region_new(image));
    if (!region) {
        clearVipsError();
        return false;
    }
    const int width = vips_image_get_width(image);
    const int height = vips_image_get_height(image);
    for (int top = 0; top < height; top += rowsPerStrip) {
        VipsRect strip { 0, top, width, std::min(rowsPerStrip, height - top) };
        if (vips_region_prepare(region.get(), &strip) != 0) {
            clearVipsError();
            return false;
        }
        consume(region.get(), strip);
    }
    return true;
}

// Converted strips travel from the decoding thread to the hashing one through a fixed set
// of buffers, so memory stays at a few strips whatever the size of the picture, and
// decoding the next strip overlaps hashing the last.
class StripHandOff {
public:
    using Strip = std::pair<std::vector<std::uint8_t>, std::size_t>;

    StripHandOff(std::size_t bufferBytes, int buffers)
    {
        for (int i = 0; i < buffers; ++i) {
            free_.emplace_back(bufferBytes);
        }
    }

    // Decoding side: waits until the hashing side has returned a buffer.
    std::vector<std::uint8_t> takeFree()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !free_.empty(); });
        std::vector<std::uint8_t> buffer = std::move(free_.back());
        free_.pop_back();
        return buffer;
    }

    void deliver(std::vector<std::uint8_t> buffer, std::size_t used)
    {
        std::lock_guard lock(mutex_);
        filled_.emplace_back(std::move(buffer), used);
        changed_.notify_all();
    }

    void finish(bool succeeded)
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
        succeeded_ = succeeded;
        changed_.notify_all();
    }

    // Hashing side: the next strip in order, or nothing once decoding has finished.
    std::optional<Strip> takeFilled()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !filled_.empty() || finished_; });
        if (filled_.empty()) {
            return std::nullopt;
        }
        Strip strip = std::move(filled_.front());
        filled_.pop_front();
        return strip;
    }

    void giveBack(std::vector<std::uint8_t> buffer)
    {
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(buffer));
        changed_.notify_all();
    }

    bool succeeded()
    {
        std::lock_guard lock(mutex_);
        return succeeded_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::vector<std::uint8_t>> free_;
    std::deque<Strip> filled_;
    bool finished_ = false;
    bool succeeded_ = false;
};

// Rows per strip: about two megabytes of whichever is wider, the decoded or the converted
// row.
int rowsPerStrip(VipsImage* image)
{
    constexpr std::size_t stripBytes = 2 * 1024 * 1024;
    const std::size_t rowBytes = std::max<std::size_t>(
        VIPS_IMAGE_SIZEOF_LINE(image), static_cast<std::size_t>(vips_image_get_width(image)) * 4);
    return static_cast<int>(std::clamp<std::size_t>(stripBytes / rowBytes, 1, 4096));
}

// Hashes the picture as it is stored (orientation 1, or 2 by mirroring each row) without
// ever holding more than a few strips of it.
bool hashStreaming(VipsImage* image, const RowFormat& format, Sha256& hash)
{
    const int rows = rowsPerStrip(image);
    const std::size_t rowBytes = format.rowBytes();
    if (vips_image_get_height(image) <= rows) {
        // One strip: not worth a thread.
        std::vector<std::uint8_t> buffer(rowBytes * static_cast<std::size_t>(vips_image_get_height(image)));
        return pullStrips(image, rows, [&](VipsRegion* region, const VipsRect& strip) {
            convertRows(format, region, strip, buffer.data());
            hash.update(
                std::as_bytes(std::span(buffer.data(), rowBytes * static_cast<std::size_t>(strip.height))));
        });
    }
    StripHandOff handOff(rowBytes * static_cast<std::size_t>(rows), 3);
    std::jthread decoder([&] {
        bool succeeded = false;
        try {
            succeeded = pullStrips(image, rows, [&](VipsRegion* region, const VipsRect& strip) {
                std::vector<std::uint8_t> buffer = handOff.takeFree();
                convertRows(format, region, strip, buffer.data());
                handOff.deliver(std::move(buffer), rowBytes * static_cast<std::size_t>(strip.height));
            });
        } catch (...) {
            succeeded = false;
        }
        handOff.finish(succeeded);
        // Frees the buffers libvips keeps for each thread that used it.
        vips_thread_shutdown();
    });
    while (std::optional<StripHandOff::Strip> strip = handOff.takeFilled()) {
        hash.update(std::as_bytes(std::span(strip->first.data(), strip->second)));
        handOff.giveBack(std::move(strip->first));
    }
    return handOff.succeeded();
}

// The one full-size buffer a reoriented picture needs, mapped directly and backed by huge
// pages where the system allows: faulting in up to 240 MB four kilobytes at a time costs
// more than decoding the picture on some virtual machines.
class PictureBuffer {
public:
    explicit PictureBuffer(std::size_t size) : size_(size)
    {
        void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            return;
        }
        ::madvise(mapped, size, MADV_HUGEPAGE);
        data_ = static_cast<std::uint8_t*>(mapped);
    }
    ~PictureBuffer()
    {
        if (data_ != nullptr) {
            ::munmap(data_, size_);
        }
    }
    PictureBuffer(const PictureBuffer&) = delete;
    PictureBuffer& operator=(const PictureBuffer&) = delete;

    std::uint8_t* get() const { return data_; }

private:
    std::size_t size_;
    std::uint8_t* data_ = nullptr;
};

// Converts the whole picture as stored (orientations 1 and 2; the latter mirrored) into
// memory laid out row after row.
bool convertStored(VipsImage* image, const RowFormat& format, std::uint8_t* picture)
{
    const std::size_t rowBytes = format.rowBytes();
    return pullStrips(image, rowsPerStrip(image), [&](VipsRegion* region, const VipsRect& strip) {
        convertRows(format, region, strip, picture + rowBytes * static_cast<std::size_t>(strip.top));
    });
}

// Hands the picture held whole in stored order (orientation 3 to 8, already converted) to
// `consume` as upright rows, a band of them at a time from the top. When the sides swap, an
// upright row is a stored column, and walking it pixel by pixel would touch a new cache line
// for every pixel; so a band of upright rows is filled at once, each stored row read along a
// contiguous stretch.
void forEachUprightBand(const std::uint8_t* pixels, std::int64_t storedWidth, std::int64_t storedHeight,
    int orientation, const std::function<void(std::span<const std::uint8_t>)>& consume)
{
    const std::size_t storedRowBytes = static_cast<std::size_t>(storedWidth) * 4;
    auto storedPixel = [&](std::int64_t x, std::int64_t y) {
        return pixels + (static_cast<std::size_t>(y) * storedWidth + x) * 4;
    };
    switch (orientation) {
    case 4: // upside down mirrored: the stored rows, last first
        for (std::int64_t y = storedHeight - 1; y >= 0; --y) {
            consume(std::span(storedPixel(0, y), storedRowBytes));
        }
        return;
    case 3: { // upside down: the stored rows, last first, each read from its end
        std::vector<std::uint8_t> row(storedRowBytes);
        for (std::int64_t y = storedHeight - 1; y >= 0; --y) {
            for (std::int64_t x = 0; x < storedWidth; ++x) {
                std::memcpy(row.data() + x * 4, storedPixel(storedWidth - 1 - x, y), 4);
            }
            consume(std::span<const std::uint8_t>(row));
        }
        return;
    }
    default:
        break;
    }
    // 5 to 8: upright row y is stored column y (5, 6) or storedWidth - 1 - y (7, 8); upright
    // column x is stored row x (5, 8) or storedHeight - 1 - x (6, 7).
    const std::int64_t width = storedHeight;
    const std::int64_t height = storedWidth;
    const bool columnsFromTheRight = orientation == 7 || orientation == 8;
    const bool rowsFromTheBottom = orientation == 6 || orientation == 7;
    constexpr std::int64_t bandRows = 16;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> band(rowBytes * bandRows);
    for (std::int64_t top = 0; top < height; top += bandRows) {
        const std::int64_t rows = std::min(bandRows, height - top);
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t storedY = rowsFromTheBottom ? storedHeight - 1 - x : x;
            const std::uint8_t* in = storedPixel(columnsFromTheRight ? storedWidth - 1 - top : top, storedY);
            const std::ptrdiff_t step = columnsFromTheRight ? -4 : 4;
            std::uint8_t* out = band.data() + x * 4;
            for (std::int64_t row = 0; row < rows; ++row, in += step, out += rowBytes) {
                std::memcpy(out, in, 4);
            }
        }
        consume(std::span<const std::uint8_t>(band.data(), static_cast<std::size_t>(rows) * rowBytes));
    }
}

// Orientations 3 to 8 need rows that come last in the file (or columns) first, so the
// converted picture is held whole, once, and hashed row by row as it stands upright.
bool hashReoriented(VipsImage* image, const RowFormat& format, int orientation, Sha256& hash)
{
    const std::int64_t storedWidth = vips_image_get_width(image);
    const std::int64_t storedHeight = vips_image_get_height(image);
    PictureBuffer picture(format.rowBytes() * static_cast<std::size_t>(storedHeight));
    if (!picture.get() || !convertStored(image, format, picture.get())) {
        return false;
    }
    forEachUprightBand(picture.get(), storedWidth, storedHeight, orientation,
        [&](std::span<const std::uint8_t> rows) { hash.update(std::as_bytes(rows)); });
    return true;
}

std::optional<std::string> computePixelHash(VipsImage* loaded)
{
    if (!isWithinPixelHashLimit(vips_image_get_width(loaded), vips_image_get_height(loaded))) {
        return std::nullopt;
    }
    int orientation = intField(loaded, VIPS_META_ORIENTATION).value_or(1);
    if (orientation < 1 || orientation > 8) {
        orientation = 1;
    }
    ImagePtr image = toSrgb(loaded);
    if (!image) {
        return std::nullopt;
    }
    // The limit applies to the decoded, upright size as well.
    const bool swapsSides = orientation >= 5;
    const std::int64_t decodedWidth = vips_image_get_width(image.get());
    const std::int64_t decodedHeight = vips_image_get_height(image.get());
    const std::int64_t width = swapsSides ? decodedHeight : decodedWidth;
    const std::int64_t height = swapsSides ? decodedWidth : decodedHeight;
    if (!isWithinPixelHashLimit(width, height)) {
        return std::nullopt;
    }

    RowFormat format;
    format.width = static_cast<int>(decodedWidth);
    format.bands = vips_image_get_bands(image.get());
    format.sixteenBit = vips_image_get_format(image.get()) == VIPS_FORMAT_USHORT;
    format.mirrored = orientation == 2;
    Sha256 hash;
    hash.update(fmt::format("{}x{}:rgba8-srgb:", width, height));
    try {
        bool hashed = orientation <= 2 ? hashStreaming(image.get(), format, hash)
                                       : hashReoriented(image.get(), format, orientation, hash);
        if (!hashed) {
            return std::nullopt;
        }
    } catch (const std::exception&) {
        // Out of memory for a strip or a thread: no hash, as for an undecodable image.
        return std::nullopt;
    }
    return hash.finishHex();
}

std::optional<ImageProperties> analyse(VipsSource* source)
{
    if (source == nullptr || !isAcceptedImageSource(source)) {
        return std::nullopt;
    }
    std::optional<int> pngDepth = pngBitDepth(source);
    ImagePtr image = loadFirstImage(source);
    if (!image) {
        return std::nullopt;
    }
    ImageProperties properties = describe(image.get(), pngDepth);
    if (properties.pixelWidth < 1 || properties.pixelHeight < 1) {
        return std::nullopt;
    }
    properties.pixelHash = computePixelHash(image.get());
    return properties;
}

// ---- Thumbnails ----------------------------------------------------------------------------

// Computes a small image whole on the calling thread, for the reason given at pullStrips,
// and keeps only its pixels: no metadata reaches the thumbnail file.
ImagePtr renderToMemory(VipsImage* image)
{
    std::unique_ptr<VipsRegion, GObjectUnref> region(vips_region_new(image));
    VipsRect all { 0, 0, vips_image_get_width(image), vips_image_get_height(image) };
    if (!region || vips_region_prepare(region.get(), &all) != 0) {
        return nullptr;
    }
    const std::size_t rowBytes = VIPS_IMAGE_SIZEOF_LINE(image);
    std::vector<VipsPel> pixels(rowBytes * static_cast<std::size_t>(all.height));
    for (int y = 0; y < all.height; ++y) {
        std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(y),
            VIPS_REGION_ADDR(region.get(), 0, y), rowBytes);
    }
    ImagePtr memory(vips_image_new_from_memory_copy(pixels.data(), pixels.size(), all.width, all.height,
        vips_image_get_bands(image), vips_image_get_format(image)));
    if (memory) {
        memory->Type = vips_image_get_interpretation(image);
    }
    return memory;
}

using SourceFactory = std::function<Result<SourcePtr>()>;

constexpr int thumbnailPngCompression = 1;

// The size a thumbnail gets: the longer side brought down to the limit and the other
// rounded to the nearest pixel, as libvips' thumbnail sizes it; never enlarged.
struct ThumbnailSize {
    int width = 0;
    int height = 0;
};

ThumbnailSize thumbnailSizeFor(std::int64_t width, std::int64_t height, int maxPixelSize)
{
    const std::int64_t longerSide = std::max(width, height);
    if (longerSide <= maxPixelSize) {
        return { static_cast<int>(width), static_cast<int>(height) };
    }
    auto scaled = [&](std::int64_t side) {
        return static_cast<int>(
            std::max<std::int64_t>(1, (side * maxPixelSize * 2 + longerSide) / (2 * longerSide)));
    };
    return width >= height ? ThumbnailSize { maxPixelSize, scaled(height) }
                           : ThumbnailSize { scaled(width), maxPixelSize };
}

// libjpeg reduces by 2, 4 or 8 while it decodes, skipping most of the inverse DCT; an
// eighth is the plain average of each 8x8 block. libvips' own thumbnail keeps a further
// factor of two for its resize, so a 24-megapixel photo is decoded at a quarter and then
// has four times the pixels of an eighth to reduce. The block averages are as good a start
// for a small cache, and the resize that follows still filters. The reduced picture is at
// least the thumbnail's size on both sides, so the resize never enlarges.
int jpegShrinkFor(std::int64_t width, std::int64_t height, int maxPixelSize)
{
    const std::int64_t longerSide = std::max(width, height);
    for (int shrink : { 8, 4, 2 }) {
        if (longerSide >= static_cast<std::int64_t>(maxPixelSize) * shrink) {
            return shrink;
        }
    }
    return 1;
}

// Reduces the image to the thumbnail's size as stored, not yet turned upright. JPEG is
// decoded at the scale chosen above and resized to the size worked out from the full
// picture, so the reduction while loading does not change it; the other formats go through
// libvips' thumbnail, which reduces WebP, HEIF and PDF while loading. The box is square, so
// its size is the same either way up.
int makeStoredThumbnail(VipsSource* source, bool isJpeg, std::int64_t width, std::int64_t height,
    int maxPixelSize, VipsImage** out)
{
    // Failures to decode must reach us: libvips 8.14 does not hand the thumbnail's own
    // "fail_on" to the loader, so it goes in the option string, and a truncated file would
    // otherwise come out padded.
    if (!isJpeg) {
        return vips_thumbnail_source(source, out, maxPixelSize, "height", maxPixelSize, "size",
            VIPS_SIZE_DOWN, "no_rotate", TRUE, "option_string", "fail_on=error", nullptr);
    }
    VipsImage* loaded = nullptr;
    if (vips_jpegload_source(source, &loaded, "shrink", jpegShrinkFor(width, height, maxPixelSize), "access",
            VIPS_ACCESS_SEQUENTIAL, "fail_on", VIPS_FAIL_ON_ERROR, nullptr)
        != 0) {
        return -1;
    }
    ImagePtr reduced(loaded);
    const ThumbnailSize size = thumbnailSizeFor(width, height, maxPixelSize);
    return vips_thumbnail_image(reduced.get(), out, size.width, "height", size.height, "size",
        VIPS_SIZE_FORCE, "no_rotate", TRUE, nullptr);
}

// Turns the rendered thumbnail upright. libvips' thumbnail would rotate the picture while
// it decodes, through a threaded copy that, in 8.14, can report success after a strip failed
// to decode, so a truncated rotated file would come out padded; the small copy in memory
// has nothing left to fail.
ImagePtr turnedUpright(ImagePtr rendered, int orientation)
{
    if (orientation == 1) {
        return rendered;
    }
    vips_image_set_int(rendered.get(), VIPS_META_ORIENTATION, orientation);
    VipsImage* upright = nullptr;
    if (vips_autorot(rendered.get(), &upright, nullptr) != 0) {
        return nullptr;
    }
    return ImagePtr(upright);
}

Result<void> writeThumbnail(
    const SourceFactory& makeSource, const std::filesystem::path& destination, int maxPixelSize)
{
    if (maxPixelSize < 1) {
        return failure(Error::Code::invalidData, "the thumbnail size must be at least one pixel");
    }
    if (!initializeImageLibrary()) {
        return failure(Error::Code::io, "the image library could not start");
    }
    Result<SourcePtr> probe = makeSource();
    if (!probe) {
        return std::unexpected(probe.error());
    }
    std::optional<std::string_view> loader = acceptedLoaderOf(probe->get());
    if (!loader) {
        return failure(Error::Code::invalidData, "the data is not an image in a supported format");
    }
    ImagePtr header = loadFirstImage(probe->get());
    if (!header) {
        return failure(Error::Code::invalidData, "the image header cannot be read");
    }
    const std::int64_t width = vips_image_get_width(header.get());
    const std::int64_t height = vips_image_get_height(header.get());
    if (width < 1 || height < 1 || width > thumbnailMaximumSourcePixelCount / height) {
        return failure(Error::Code::tooLarge,
            fmt::format("the image is too large for a thumbnail ({}x{})", width, height));
    }
    // Read as libvips' rotation reads it: out-of-range values clamped to 1 to 8.
    const int orientation = vips_image_get_orientation(header.get());
    header.reset();
    probe->reset();

    // A fresh source: the thumbnail loads the file again at a reduced scale.
    Result<SourcePtr> source = makeSource();
    if (!source) {
        return std::unexpected(source.error());
    }
    VipsImage* thumbnail = nullptr;
    if (makeStoredThumbnail(source->get(), *loader == jpegLoader, width, height, maxPixelSize, &thumbnail)
        != 0) {
        return failure(Error::Code::invalidData, "the image cannot be decoded: " + takeVipsError());
    }
    ImagePtr owned(thumbnail);
    if (owned->Coding != VIPS_CODING_NONE) {
        VipsImage* decoded = nullptr;
        if (vips_image_decode(owned.get(), &decoded) != 0) {
            return failure(Error::Code::invalidData, "the image cannot be decoded: " + takeVipsError());
        }
        owned.reset(decoded);
    }
    // Brought to sRGB and saved without metadata, so the small PNG needs no colour
    // management and carries no orientation that a viewer would apply a second time. A
    // profile the colour engine rejects is dropped, as the pixel hash does.
    if (iccProfileOf(owned.get())) {
        VipsImage* converted = nullptr;
        if (vips_icc_transform(owned.get(), &converted, "srgb", "embedded", TRUE, nullptr) == 0) {
            owned.reset(converted);
        } else {
            clearVipsError();
        }
    }
    ImagePtr rendered = renderToMemory(owned.get());
    if (!rendered) {
        return failure(Error::Code::invalidData, "the image cannot be decoded: " + takeVipsError());
    }
    ImagePtr upright = turnedUpright(std::move(rendered), orientation);
    if (!upright) {
        return failure(
            Error::Code::invalidData, "the thumbnail cannot be turned upright: " + takeVipsError());
    }
    // A thumbnail is a cache of a few hundred kilobytes at most: the fastest deflate level
    // with the one "sub" filter takes a few milliseconds, where the defaults (level 6, every
    // filter tried on every row) take several times as long for files only about a fifth
    // smaller.
    void* buffer = nullptr;
    std::size_t length = 0;
    if (vips_pngsave_buffer(upright.get(), &buffer, &length, "compression", thumbnailPngCompression, "filter",
            VIPS_FOREIGN_PNG_FILTER_SUB, nullptr)
        != 0) {
        return failure(Error::Code::invalidData, "the thumbnail cannot be encoded: " + takeVipsError());
    }
    std::unique_ptr<void, decltype(&g_free)> ownedBuffer(buffer, g_free);
    return atomicWrite(destination, std::string_view(static_cast<const char*>(buffer), length));
}

// ---- ICC profile text ----------------------------------------------------------------------

std::string utf16BigEndianToUtf8(std::string_view bytes)
{
    constexpr char32_t replacement = 0xFFFD;
    std::string out;
    auto unit = [&](std::size_t i) {
        return static_cast<char16_t>(
            static_cast<unsigned char>(bytes[i]) << 8 | static_cast<unsigned char>(bytes[i + 1]));
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char16_t first = unit(i);
        if (first >= 0xD800 && first < 0xDC00) {
            if (i + 3 < bytes.size()) {
                char16_t second = unit(i + 2);
                if (second >= 0xDC00 && second < 0xE000) {
                    appendUtf8(out,
                        0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10)
                            + (static_cast<char32_t>(second) - 0xDC00));
                    i += 2;
                    continue;
                }
            }
            appendUtf8(out, replacement);
        } else if (first >= 0xDC00 && first < 0xE000) {
            appendUtf8(out, replacement);
        } else {
            appendUtf8(out, first);
        }
    }
    return out;
}

// The 7-bit text of a version 2 description; stray high bytes are read as Latin-1 so the
// result is always valid UTF-8.
std::string asciiToUtf8(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) {
        appendUtf8(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::optional<std::string> withoutTrailingNuls(std::string text)
{
    while (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

constexpr std::uint32_t signature(const char (&text)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24
        | static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16
        | static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8
        | static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

std::optional<std::string> textDescription(std::string_view tag)
{
    // 'desc', reserved, ASCII count (with its NUL), ASCII text, then Unicode and
    // ScriptCode parts we do not need.
    if (tag.size() < 12) {
        return std::nullopt;
    }
    std::uint32_t count = bigEndian32(tag, 8);
    std::string_view text = tag.substr(12);
    text = text.substr(0, std::min<std::size_t>(count, text.size()));
    text = text.substr(0, text.find('\0'));
    return withoutTrailingNuls(asciiToUtf8(text));
}

std::optional<std::string> multiLocalizedDescription(std::string_view tag)
{
    // 'mluc', reserved, record count, record size, then records of language (2 bytes),
    // country (2), length (4) and offset from the tag's start (4) of UTF-16BE text.
    if (tag.size() < 16) {
        return std::nullopt;
    }
    std::uint32_t records = bigEndian32(tag, 8);
    std::uint32_t recordSize = bigEndian32(tag, 12);
    if (records == 0 || recordSize < 12 || (tag.size() - 16) / recordSize < records) {
        return std::nullopt;
    }
    std::size_t chosen = 0;
    int chosenRank = 0;
    for (std::size_t i = 0; i < records; ++i) {
        std::string_view locale = tag.substr(16 + i * recordSize, 4);
        int rank = locale == "enUS" ? 3 : locale.substr(0, 2) == "en" ? 2 : 1;
        if (rank > chosenRank) {
            chosen = i;
            chosenRank = rank;
        }
    }
    std::size_t record = 16 + chosen * recordSize;
    std::uint32_t length = bigEndian32(tag, record + 4);
    std::uint32_t offset = bigEndian32(tag, record + 8);
    if (offset > tag.size() || length > tag.size() - offset) {
        return std::nullopt;
    }
    return withoutTrailingNuls(utf16BigEndianToUtf8(tag.substr(offset, length)));
}

// ---- Full-size decoding --------------------------------------------------------------------

// The decoded picture's buffer, aligned for huge pages where the system backs memory with
// them: faulting in a hundred megabytes four kilobytes at a time costs more than decoding
// the picture on some virtual machines. Nothing when the memory is not there.
std::unique_ptr<std::uint8_t, DecodedPixelsDeleter> allocateDecodedPixels(std::size_t size)
{
    constexpr std::size_t hugePage = 2 * 1024 * 1024;
    if (size < hugePage) {
        return { static_cast<std::uint8_t*>(std::malloc(size)), DecodedPixelsDeleter { std::free } };
    }
    const std::size_t rounded = (size + hugePage - 1) / hugePage * hugePage;
    void* memory = std::aligned_alloc(hugePage, rounded);
    if (memory != nullptr) {
        ::madvise(memory, rounded, MADV_HUGEPAGE);
    }
    return { static_cast<std::uint8_t*>(memory), DecodedPixelsDeleter { std::free } };
}

// Faults a fresh buffer's pages in from the top on a thread of its own while the picture is
// decoded into it: the kernel zeroes every page on first touch, and for a hundred megabytes
// that costs about as much as decoding a JPEG, so done alongside the decoder it costs no
// time. The conversion simply faults in what this has not reached yet. Joined before the
// buffer can go.
class PageFaulter {
public:
    PageFaulter(std::uint8_t* memory, std::size_t size)
    {
        constexpr std::size_t worthAThread = 8 * 1024 * 1024;
        if (size < worthAThread) {
            return;
        }
        try {
            thread_ = std::jthread([memory, size](std::stop_token stop) {
                constexpr std::size_t chunk = 4 * 1024 * 1024;
                for (std::size_t offset = 0; offset < size && !stop.stop_requested(); offset += chunk) {
                    // Kernels before 5.14 refuse the advice; the conversion then faults alone.
                    if (::madvise(memory + offset, std::min(chunk, size - offset), MADV_POPULATE_WRITE)
                        != 0) {
                        return;
                    }
                }
            });
        } catch (const std::system_error&) {
            // No thread to spare: the conversion faults the pages in itself.
        }
    }

private:
    std::jthread thread_;
};

// Converted straight from the decoder's strips into the one buffer the caller keeps, on the
// calling thread (pullStrips: libvips' threaded sink would pad a truncated file with grey
// and call it a success). A picture stored turned is converted whole first and then copied
// upright, band by band.
std::optional<DecodedImage> decodeFullSize(VipsSource* source, std::int64_t maxPixelCount)
{
    if (source == nullptr || !isAcceptedImageSource(source)) {
        return std::nullopt;
    }
    ImagePtr loaded = loadFirstImage(source);
    if (!loaded) {
        return std::nullopt;
    }
    const std::int64_t storedWidth = vips_image_get_width(loaded.get());
    const std::int64_t storedHeight = vips_image_get_height(loaded.get());
    if (storedWidth < 1 || storedHeight < 1 || storedWidth > maxPixelCount / storedHeight
        || storedWidth * storedHeight > maxPixelCount) {
        return std::nullopt;
    }
    int orientation = vips_image_get_orientation(loaded.get());
    if (orientation < 1 || orientation > 8) {
        orientation = 1;
    }
    ImagePtr image = toSrgb(loaded.get());
    if (!image || vips_image_get_width(image.get()) != storedWidth
        || vips_image_get_height(image.get()) != storedHeight) {
        return std::nullopt;
    }
    RowFormat format;
    format.width = static_cast<int>(storedWidth);
    format.bands = vips_image_get_bands(image.get());
    format.sixteenBit = vips_image_get_format(image.get()) == VIPS_FORMAT_USHORT;
    format.mirrored = orientation == 2;
    const std::size_t size = format.rowBytes() * static_cast<std::size_t>(storedHeight);

    DecodedImage decoded;
    const bool swapsSides = orientation >= 5;
    decoded.width = static_cast<int>(swapsSides ? storedHeight : storedWidth);
    decoded.height = static_cast<int>(swapsSides ? storedWidth : storedHeight);
    decoded.bytesPerLine = static_cast<std::size_t>(decoded.width) * 4;
    if (orientation <= 2) {
        decoded.pixels = allocateDecodedPixels(size);
        if (!decoded.pixels) {
            return std::nullopt;
        }
        PageFaulter faulter(decoded.pixels.get(), size);
        if (!convertStored(image.get(), format, decoded.pixels.get())) {
            return std::nullopt;
        }
        return decoded;
    }
    PictureBuffer stored(size);
    if (!stored.get()) {
        return std::nullopt;
    }
    {
        PageFaulter faulter(stored.get(), size);
        if (!convertStored(image.get(), format, stored.get())) {
            return std::nullopt;
        }
    }
    image.reset();
    loaded.reset();
    decoded.pixels = allocateDecodedPixels(size);
    if (!decoded.pixels) {
        return std::nullopt;
    }
    PageFaulter faulter(decoded.pixels.get(), size);
    std::uint8_t* out = decoded.pixels.get();
    forEachUprightBand(
        stored.get(), storedWidth, storedHeight, orientation, [&](std::span<const std::uint8_t> rows) {
            std::memcpy(out, rows.data(), rows.size());
            out += rows.size();
        });
    return decoded;
}

} // namespace

std::optional<ImageProperties> readImageProperties(std::string_view bytes)
{
    if (!initializeImageLibrary()) {
        return std::nullopt;
    }
    SourcePtr source = sourceFromBytes(bytes);
    return analyse(source.get());
}

std::optional<ImageProperties> readImagePropertiesOfFile(const std::filesystem::path& path)
{
    if (!initializeImageLibrary()) {
        return std::nullopt;
    }
    Result<SourcePtr> source = sourceFromFile(path);
    if (!source) {
        return std::nullopt;
    }
    return analyse(source->get());
}

std::optional<std::string> iccProfileDescription(std::string_view profile)
{
    constexpr std::size_t headerSize = 128;
    if (profile.size() < headerSize + 4 || profile.substr(36, 4) != "acsp") {
        return std::nullopt;
    }
    std::uint32_t tagCount = bigEndian32(profile, headerSize);
    if ((profile.size() - headerSize - 4) / 12 < tagCount) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < tagCount; ++i) {
        std::size_t entry = headerSize + 4 + static_cast<std::size_t>(i) * 12;
        if (bigEndian32(profile, entry) != signature("desc")) {
            continue;
        }
        std::uint32_t offset = bigEndian32(profile, entry + 4);
        std::uint32_t size = bigEndian32(profile, entry + 8);
        if (offset > profile.size() || size > profile.size() - offset || size < 8) {
            return std::nullopt;
        }
        std::string_view tag = profile.substr(offset, size);
        switch (bigEndian32(tag, 0)) {
        case signature("desc"):
            return textDescription(tag);
        case signature("mluc"):
            return multiLocalizedDescription(tag);
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

Result<void> writePngThumbnail(
    std::string_view bytes, const std::filesystem::path& destination, int maxPixelSize)
{
    return writeThumbnail(
        [bytes]() -> Result<SourcePtr> {
            SourcePtr source = sourceFromBytes(bytes);
            if (!source) {
                return failure(Error::Code::invalidData, "the data is not an image in a supported format");
            }
            return source;
        },
        destination, maxPixelSize);
}

Result<void> writePngThumbnailOfFile(
    const std::filesystem::path& source, const std::filesystem::path& destination, int maxPixelSize)
{
    return writeThumbnail([&source] { return sourceFromFile(source); }, destination, maxPixelSize);
}

std::optional<DecodedImage> decodeFullSizeImageOfFile(
    const std::filesystem::path& path, std::int64_t maxPixelCount)
{
    if (!initializeImageLibrary()) {
        return std::nullopt;
    }
    Result<SourcePtr> source = sourceFromFile(path);
    if (!source) {
        return std::nullopt;
    }
    try {
        return decodeFullSize(source->get(), maxPixelCount);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace quillarbor::base
