#include "tests/support/TestImages.h"

#include "base/ImageAnalysis.h"

#include <gtest/gtest.h>
#include <vips/vips.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <memory>

namespace quillarbor::testing {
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

std::string vipsError()
{
    std::string message = vips_error_buffer();
    vips_error_clear();
    return message;
}

void startLibrary()
{
    if (!base::initializeImageLibrary()) {
        ADD_FAILURE() << "libvips did not start";
    }
}

// A TIFF-form EXIF block holding only an orientation of 1. libvips writes EXIF into a PNG
// only when the image already has some; the orientation itself is set through the
// "orientation" field, which libvips copies into the block when it saves.
std::string minimalExif()
{
    static const unsigned char bytes[] = {
        'E', 'x', 'i', 'f', 0, 0, // APP1 identifier, as libvips keeps it
        'I', 'I', 0x2A, 0, 8, 0, 0, 0, // little-endian TIFF header, IFD0 at 8
        1, 0, // one entry
        0x12, 0x01, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0, // Orientation, SHORT, 1 value: 1
        0, 0, 0, 0, // no next IFD
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

ImagePtr imageFromPixels(const TestPixels& pixels)
{
    const bool deep = pixels.bitsPerSample > 8;
    VipsImage* image = nullptr;
    if (deep) {
        image = vips_image_new_from_memory_copy(pixels.samples.data(), pixels.samples.size() * 2,
            pixels.width, pixels.height, pixels.channels, VIPS_FORMAT_USHORT);
    } else {
        std::vector<std::uint8_t> bytes(pixels.samples.begin(), pixels.samples.end());
        image = vips_image_new_from_memory_copy(
            bytes.data(), bytes.size(), pixels.width, pixels.height, pixels.channels, VIPS_FORMAT_UCHAR);
    }
    if (image == nullptr) {
        ADD_FAILURE() << "cannot make an image: " << vipsError();
        return nullptr;
    }
    const bool gray = pixels.channels < 3;
    image->Type = gray ? (deep ? VIPS_INTERPRETATION_GREY16 : VIPS_INTERPRETATION_B_W)
                       : (deep ? VIPS_INTERPRETATION_RGB16 : VIPS_INTERPRETATION_sRGB);
    return ImagePtr(image);
}

// Takes the buffer a finished libvips save call filled.
std::string takeBuffer(int status, void* buffer, std::size_t length, const char* what)
{
    if (status != 0) {
        ADD_FAILURE() << "cannot encode " << what << ": " << vipsError();
        return {};
    }
    std::string bytes(static_cast<const char*>(buffer), length);
    g_free(buffer);
    return bytes;
}

std::string save(VipsImage* image, TestImageFormat format, const TestImageOptions& options)
{
    void* buffer = nullptr;
    std::size_t length = 0;
    int status = -1;
    const char* name = "";
    switch (format) {
    case TestImageFormat::png:
        name = "PNG";
        status = options.pngBitDepth != 0
            ? vips_pngsave_buffer(image, &buffer, &length, "bitdepth", options.pngBitDepth, nullptr)
            : vips_pngsave_buffer(image, &buffer, &length, nullptr);
        break;
    case TestImageFormat::jpeg:
        name = "JPEG";
        status = vips_jpegsave_buffer(image, &buffer, &length, "Q", options.jpegQuality, nullptr);
        break;
    case TestImageFormat::tiff:
        name = "TIFF";
        status = vips_tiffsave_buffer(
            image, &buffer, &length, "compression", VIPS_FOREIGN_TIFF_COMPRESSION_NONE, nullptr);
        break;
    case TestImageFormat::heic:
        name = "HEIC";
        status = vips_heifsave_buffer(image, &buffer, &length, "compression",
            VIPS_FOREIGN_HEIF_COMPRESSION_HEVC, "lossless", TRUE, nullptr);
        break;
    case TestImageFormat::gif:
        name = "GIF";
        status = vips_gifsave_buffer(image, &buffer, &length, nullptr);
        break;
    case TestImageFormat::webp:
        name = "WebP";
        status = vips_webpsave_buffer(image, &buffer, &length, "lossless", TRUE, nullptr);
        break;
    }
    return takeBuffer(status, buffer, length, name);
}

void applyOptions(VipsImage* image, TestImageFormat format, const TestImageOptions& options)
{
    std::optional<std::string> profile = options.iccProfileBytes;
    if (!profile && options.iccProfile) {
        profile = builtInIccProfile(*options.iccProfile);
    }
    if (profile) {
        vips_image_set_blob_copy(image, VIPS_META_ICC_NAME, profile->data(), profile->size());
    }
    if (options.orientation) {
        if (format == TestImageFormat::png) {
            std::string exif = minimalExif();
            vips_image_set_blob_copy(image, VIPS_META_EXIF_NAME, exif.data(), exif.size());
        }
        vips_image_set_int(image, VIPS_META_ORIENTATION, *options.orientation);
    }
}

} // namespace

TestPixels solidPixels(int width, int height, const std::vector<std::uint16_t>& pixel, int bitsPerSample)
{
    TestPixels pixels { width, height, static_cast<int>(pixel.size()), bitsPerSample, {} };
    pixels.samples.reserve(static_cast<std::size_t>(width) * height * pixel.size());
    for (int i = 0; i < width * height; ++i) {
        pixels.samples.insert(pixels.samples.end(), pixel.begin(), pixel.end());
    }
    return pixels;
}

TestPixels patternPixels(int width, int height, int channels, int bitsPerSample)
{
    TestPixels pixels { width, height, channels, bitsPerSample, {} };
    const std::uint32_t modulus = bitsPerSample > 8 ? 65536 : 256;
    std::uint32_t value = 17;
    for (int i = 0; i < width * height * channels; ++i) {
        // A full-period linear congruential walk: neighbouring samples differ widely.
        value = (value * 1103515245u + 12345u) % modulus;
        pixels.samples.push_back(static_cast<std::uint16_t>(value));
    }
    return pixels;
}

std::string encodeImage(const TestPixels& pixels, TestImageFormat format, const TestImageOptions& options)
{
    startLibrary();
    ImagePtr image = imageFromPixels(pixels);
    if (!image) {
        return {};
    }
    applyOptions(image.get(), format, options);
    return save(image.get(), format, options);
}

std::string encodeAnimation(const std::vector<TestPixels>& frames, TestImageFormat format)
{
    startLibrary();
    std::vector<ImagePtr> owned;
    std::vector<VipsImage*> images;
    for (const TestPixels& frame : frames) {
        owned.push_back(imageFromPixels(frame));
        if (!owned.back()) {
            return {};
        }
        images.push_back(owned.back().get());
    }
    VipsImage* joined = nullptr;
    if (vips_arrayjoin(images.data(), &joined, static_cast<int>(images.size()), "across", 1, nullptr) != 0) {
        ADD_FAILURE() << "cannot join frames: " << vipsError();
        return {};
    }
    ImagePtr strip(joined);
    vips_image_set_int(strip.get(), VIPS_META_PAGE_HEIGHT, frames.front().height);
    vips_image_set_int(strip.get(), VIPS_META_N_PAGES, static_cast<int>(frames.size()));
    return save(strip.get(), format, {});
}

std::string encodeBlackPng(int width, int height)
{
    startLibrary();
    VipsImage* black = nullptr;
    if (vips_black(&black, width, height, nullptr) != 0) {
        ADD_FAILURE() << "cannot make a black image: " << vipsError();
        return {};
    }
    ImagePtr image(black);
    image->Type = VIPS_INTERPRETATION_B_W;
    void* buffer = nullptr;
    std::size_t length = 0;
    int status = vips_pngsave_buffer(image.get(), &buffer, &length, "bitdepth", 1, "compression", 1, nullptr);
    return takeBuffer(status, buffer, length, "PNG");
}

void writeSyntheticPhoto(const std::filesystem::path& path, int width, int height, TestImageFormat format,
    const TestImageOptions& options, double noiseDeviation)
{
    startLibrary();
    VipsImage* coordinates = nullptr;
    VipsImage* noise = nullptr;
    if (vips_xyz(&coordinates, width, height, nullptr) != 0
        || vips_gaussnoise(&noise, width, height, "mean", 128.0, "sigma", noiseDeviation, nullptr) != 0) {
        ADD_FAILURE() << "cannot make a synthetic photo: " << vipsError();
        return;
    }
    ImagePtr xy(coordinates);
    ImagePtr blue(noise);
    double scale[] = { 255.0 / width, 255.0 / height };
    double offset[] = { 0.0, 0.0 };
    VipsImage* gradient = nullptr;
    VipsImage* joined = nullptr;
    VipsImage* pixels = nullptr;
    if (vips_linear(xy.get(), &gradient, scale, offset, 2, nullptr) != 0) {
        ADD_FAILURE() << vipsError();
        return;
    }
    ImagePtr gradientImage(gradient);
    if (vips_bandjoin2(gradientImage.get(), blue.get(), &joined, nullptr) != 0) {
        ADD_FAILURE() << vipsError();
        return;
    }
    ImagePtr joinedImage(joined);
    if (vips_cast(joinedImage.get(), &pixels, VIPS_FORMAT_UCHAR, nullptr) != 0) {
        ADD_FAILURE() << vipsError();
        return;
    }
    ImagePtr photo(pixels);
    photo->Type = VIPS_INTERPRETATION_sRGB;
    applyOptions(photo.get(), format, options);
    const std::string file = path.string();
    int status = 0;
    switch (format) {
    case TestImageFormat::png:
        status = vips_pngsave(photo.get(), file.c_str(), nullptr);
        break;
    case TestImageFormat::jpeg:
        status = vips_jpegsave(photo.get(), file.c_str(), "Q", options.jpegQuality, nullptr);
        break;
    case TestImageFormat::tiff:
        status = vips_tiffsave(photo.get(), file.c_str(), nullptr);
        break;
    default:
        ADD_FAILURE() << "synthetic photos are written as PNG, JPEG or TIFF";
        return;
    }
    if (status != 0) {
        ADD_FAILURE() << "cannot write " << file << ": " << vipsError();
    }
}

TestPixels decodeImage(std::string_view bytes)
{
    startLibrary();
    ImagePtr loaded(vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr));
    if (!loaded) {
        ADD_FAILURE() << "cannot decode: " << vipsError();
        return {};
    }
    VipsImage* cast = nullptr;
    VipsBandFormat format = vips_image_get_format(loaded.get());
    if (format != VIPS_FORMAT_UCHAR && format != VIPS_FORMAT_USHORT) {
        if (vips_cast(loaded.get(), &cast, VIPS_FORMAT_UCHAR, nullptr) != 0) {
            ADD_FAILURE() << vipsError();
            return {};
        }
        loaded.reset(cast);
    }
    ImagePtr memory(vips_image_copy_memory(loaded.get()));
    if (!memory) {
        ADD_FAILURE() << "cannot decode: " << vipsError();
        return {};
    }
    const bool deep = vips_image_get_format(memory.get()) == VIPS_FORMAT_USHORT;
    TestPixels pixels { memory->Xsize, memory->Ysize, memory->Bands, deep ? 16 : 8, {} };
    const std::size_t count = static_cast<std::size_t>(pixels.width) * pixels.height * pixels.channels;
    pixels.samples.resize(count);
    const VipsPel* data = VIPS_IMAGE_ADDR(memory.get(), 0, 0);
    for (std::size_t i = 0; i < count; ++i) {
        pixels.samples[i] = deep ? reinterpret_cast<const std::uint16_t*>(data)[i] : data[i];
    }
    return pixels;
}

namespace {

// Pulls every pixel through the pipeline and drops it.
bool drain(ImagePtr image)
{
    if (!image) {
        vips_error_clear();
        return false;
    }
    auto discard = [](VipsRegion*, VipsRect*, void*) -> int { return 0; };
    if (vips_sink_disc(image.get(), discard, nullptr) != 0) {
        vips_error_clear();
        return false;
    }
    return true;
}

} // namespace

bool decodeFileFully(const std::filesystem::path& path)
{
    startLibrary();
    VipsSource* source = vips_source_new_from_file(path.c_str());
    if (source == nullptr) {
        vips_error_clear();
        return false;
    }
    ImagePtr image(vips_image_new_from_source(source, "", "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
    g_object_unref(source);
    return drain(std::move(image));
}

bool decodeJpegFileShrunk(const std::filesystem::path& path, int shrink)
{
    startLibrary();
    VipsSource* source = vips_source_new_from_file(path.c_str());
    if (source == nullptr) {
        vips_error_clear();
        return false;
    }
    VipsImage* loaded = nullptr;
    int status
        = vips_jpegload_source(source, &loaded, "shrink", shrink, "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
    g_object_unref(source);
    return drain(ImagePtr(status == 0 ? loaded : nullptr));
}

std::string builtInIccProfile(std::string_view name)
{
    startLibrary();
    VipsBlob* blob = nullptr;
    if (vips_profile_load(std::string(name).c_str(), &blob, nullptr) != 0 || blob == nullptr) {
        ADD_FAILURE() << "no built-in profile " << name << ": " << vipsError();
        return {};
    }
    std::size_t length = 0;
    const void* data = vips_blob_get(blob, &length);
    std::string bytes(static_cast<const char*>(data), length);
    vips_area_unref(VIPS_AREA(blob));
    return bytes;
}

std::string pdfWithHugeContent(std::size_t operatorBytes)
{
    std::string chunk;
    const std::string_view line = "0 0 m 612 792 l S\n";
    while (chunk.size() < 64 * 1024) {
        chunk += line;
    }
    std::string compressed;
    z_stream stream {};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::array<unsigned char, 64 * 1024> out {};
    std::size_t fed = 0;
    int flush = Z_NO_FLUSH;
    do {
        flush = fed + chunk.size() >= operatorBytes ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_in = static_cast<uInt>(chunk.size());
        fed += chunk.size();
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);

    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>");
    object("<< /Length " + std::to_string(compressed.size()) + " /Filter /FlateDecode >>\nstream\n"
        + compressed + "\nendstream");
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::array<char, 32> row {};
        std::snprintf(row.data(), row.size(), "%010zu 00000 n \n", offset);
        pdf += row.data();
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace quillarbor::testing
