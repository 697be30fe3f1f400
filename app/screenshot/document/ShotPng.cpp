#include "app/screenshot/document/ShotPng_p.h"

#include "app/screenshot/document/ShotBandThreads_p.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::shot {

namespace {

// About a megabyte of rows per band: enough that restarting the compressor's window at each
// band costs a fraction of a percent in size, small enough for eight threads on a 1080p frame.
constexpr std::size_t bandBytes = std::size_t(1) << 20;
// Rows converted to 8-bit samples at a time, so no second full-size copy is made.
constexpr int chunkRows = 16;
constexpr std::size_t outputChunkBytes = std::size_t(64) << 10;
// Level 3 is zlib's last level without lazy matching: on screenshots (text, flat areas, frames
// of gradients) it takes about half of level 4's time for files 9 to 15 % larger, and under a
// third of level 6's. A capture waits for this encoding before its tile can show.
constexpr int compressionLevel = 3;

struct Band {
    int top = 0;
    int rows = 0;
    std::string deflated;
    uLong adler = 1;
    std::size_t rawLength = 0;
    bool ok = false;
};

void appendBigEndian(std::string& out, std::uint32_t value)
{
    const char bytes[4] = { static_cast<char>(value >> 24), static_cast<char>(value >> 16),
        static_cast<char>(value >> 8), static_cast<char>(value) };
    out.append(bytes, 4);
}

// Writes into a buffer sized in advance: the file is assembled once, in place, as a fresh
// copy of a few megabytes costs its page faults again.
class ChunkWriter {
public:
    explicit ChunkWriter(char* out) : out_(out) { }

    void bytes(const char* data, std::size_t length)
    {
        if (length == 0) {
            return; // an empty segment may come without a buffer, which memcpy must never see
        }
        std::memcpy(out_ + written_, data, length);
        written_ += length;
    }
    void bigEndian(std::uint32_t value)
    {
        const char bytes[4] = { static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value) };
        this->bytes(bytes, 4);
    }
    // One chunk whose data is the segments in order.
    void chunk(const char type[4], std::initializer_list<std::string_view> segments)
    {
        std::size_t length = 0;
        for (std::string_view segment : segments) {
            length += segment.size();
        }
        bigEndian(static_cast<std::uint32_t>(length));
        const std::size_t start = written_;
        bytes(type, 4);
        for (std::string_view segment : segments) {
            bytes(segment.data(), segment.size());
        }
        bigEndian(static_cast<std::uint32_t>(
            crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(out_ + start), length + 4)));
    }
    std::size_t written() const { return written_; }

    static constexpr std::size_t overhead = 12; // length, type and CRC

private:
    char* out_;
    std::size_t written_ = 0;
};

// A PNG of an opaque picture carries no alpha channel: a quarter fewer bytes to deflate,
// which is most of the writer's time, and a smaller file.
enum class Samples { rgb, rgba };

int channels(Samples samples)
{
    return samples == Samples::rgb ? 3 : 4;
}

// The mask of the alpha byte in a pixel read as one native 32-bit word, for the formats
// whose opacity is checked pixel by pixel; none for the others.
std::optional<std::uint32_t> alphaWordMask(QImage::Format format)
{
    switch (format) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return 0xff000000U;
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0xff000000U : 0x000000ffU;
    default:
        return std::nullopt;
    }
}

bool rowsAreOpaque(const QImage& image, std::uint32_t mask, int top, int rows)
{
    for (int y = top; y < top + rows; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint32_t all = mask;
        for (int x = 0; x < image.width(); ++x) {
            all &= pixels[x];
        }
        if (all != mask) {
            return false;
        }
    }
    return true;
}

// Whether every pixel is opaque. A format with alpha that is not checked here keeps its
// alpha channel in the file, which is always faithful.
bool isOpaque(const QImage& image, const std::vector<Band>& bands)
{
    if (!image.hasAlphaChannel()) {
        return true;
    }
    const std::optional<std::uint32_t> mask = alphaWordMask(image.format());
    if (!mask) {
        return false;
    }
    std::atomic<bool> translucent { false };
    forEachBandOnThreads(
        bands.size(), [] { return 0; },
        [&](std::size_t index, int) {
            if (!translucent.load(std::memory_order_relaxed)
                && !rowsAreOpaque(image, *mask, bands[index].top, bands[index].rows)) {
                translucent = true;
            }
        });
    return !translucent;
}

// What one compressing thread reuses from band to band.
struct BandScratch {
    z_stream stream {};
    bool streamReady = false;
    std::vector<Bytef> output = std::vector<Bytef>(outputChunkBytes);
    std::vector<Bytef> raw;
    // Rows copied here are converted in place, into the same memory every time.
    QImage converted;

    BandScratch() = default;
    BandScratch(const BandScratch&) = delete;
    BandScratch& operator=(const BandScratch&) = delete;
    ~BandScratch()
    {
        if (streamReady) {
            deflateEnd(&stream);
        }
    }

    bool resetStream()
    {
        if (streamReady) {
            return deflateReset(&stream) == Z_OK;
        }
        streamReady = deflateInit2(&stream, compressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        return streamReady;
    }
};

// The 8-bit samples of `rows` rows from `y` when Qt converts them: in place in the
// scratch image where the source has 32-bit pixels, else through a new image, as a
// whole-image conversion would.
const QImage* convertedRows(const QImage& image, Samples samples, int y, int rows, BandScratch& scratch)
{
    const QImage::Format target = samples == Samples::rgba ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    const QImage view(image.constScanLine(y), image.width(), rows, image.bytesPerLine(), image.format());
    if (image.depth() != 32 || samples != Samples::rgba) {
        scratch.converted = view.convertToFormat(target);
        return scratch.converted.isNull() ? nullptr : &scratch.converted;
    }
    if (scratch.converted.width() != image.width() || scratch.converted.height() < rows
        || scratch.converted.depth() != 32) {
        scratch.converted = QImage(image.width(), chunkRows, image.format());
        if (scratch.converted.isNull()) {
            return nullptr;
        }
    }
    scratch.converted.reinterpretAsFormat(image.format());
    for (int r = 0; r < rows; ++r) {
        std::memcpy(scratch.converted.scanLine(r), image.constScanLine(y + r),
            static_cast<std::size_t>(image.width()) * 4);
    }
    scratch.converted.convertTo(target);
    return &scratch.converted;
}

// Writes `rows` rows from `y` as 8-bit samples into the scratch's raw buffer, each after
// its filter byte (none). Opaque premultiplied pixels equal their straight values, so the
// RGB rows of the usual 32-bit formats are read directly.
bool fillRows(const QImage& image, Samples samples, int y, int rows, BandScratch& scratch)
{
    const int width = image.width();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels(samples) + 1;
    scratch.raw.resize(rowBytes * static_cast<std::size_t>(rows));
    const QImage::Format format = image.format();
    const bool wordPixels = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
    const bool bytePixels = format == QImage::Format_RGBX8888 || format == QImage::Format_RGBA8888
        || format == QImage::Format_RGBA8888_Premultiplied;
    if (samples == Samples::rgb && (wordPixels || bytePixels)) {
        for (int r = 0; r < rows; ++r) {
            Bytef* row = scratch.raw.data() + rowBytes * static_cast<std::size_t>(r);
            row[0] = 0; // filter: none
            Bytef* out = row + 1;
            if (bytePixels) {
                const uchar* pixels = image.constScanLine(y + r);
                for (int x = 0; x < width; ++x) {
                    out[3 * x] = pixels[4 * x];
                    out[3 * x + 1] = pixels[4 * x + 1];
                    out[3 * x + 2] = pixels[4 * x + 2];
                }
                continue;
            }
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y + r));
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = pixels[x];
                out[3 * x] = static_cast<Bytef>(pixel >> 16);
                out[3 * x + 1] = static_cast<Bytef>(pixel >> 8);
                out[3 * x + 2] = static_cast<Bytef>(pixel);
            }
        }
        return true;
    }
    const QImage* converted = convertedRows(image, samples, y, rows, scratch);
    if (!converted) {
        return false;
    }
    for (int r = 0; r < rows; ++r) {
        Bytef* row = scratch.raw.data() + rowBytes * static_cast<std::size_t>(r);
        row[0] = 0; // filter: none
        std::memcpy(row + 1, converted->constScanLine(r), rowBytes - 1);
    }
    return true;
}

// One band as raw deflate data; every band but the last ends on a byte boundary with an
// empty stored block (a sync flush), so the bands can simply be concatenated.
void compressBand(const QImage& image, Samples samples, Band& band, bool last, BandScratch& scratch)
{
    if (!scratch.resetStream()) {
        return;
    }
    z_stream& stream = scratch.stream;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * channels(samples) + 1;
    band.rawLength = rowBytes * static_cast<std::size_t>(band.rows);
    uLong adler = adler32(0, nullptr, 0);
    bool failed = false;
    for (int y = band.top; y < band.top + band.rows && !failed; y += chunkRows) {
        const int rows = std::min(chunkRows, band.top + band.rows - y);
        if (!fillRows(image, samples, y, rows, scratch)) {
            failed = true;
            break;
        }
        adler = adler32_z(adler, scratch.raw.data(), scratch.raw.size());
        stream.next_in = scratch.raw.data();
        stream.avail_in = static_cast<uInt>(scratch.raw.size());
        const bool final = y + rows >= band.top + band.rows;
        const int flush = !final ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
        int status = Z_OK;
        // Compressed through a small buffer: a screenshot deflates to a few percent of its
        // pixels, so sizing the output for the worst case only faulted in memory never written.
        do {
            stream.next_out = scratch.output.data();
            stream.avail_out = static_cast<uInt>(scratch.output.size());
            status = deflate(&stream, flush);
            band.deflated.append(reinterpret_cast<const char*>(scratch.output.data()),
                scratch.output.size() - stream.avail_out);
        } while (status != Z_STREAM_ERROR && stream.avail_out == 0);
        if (status == Z_STREAM_ERROR || stream.avail_in != 0
            || (flush == Z_FINISH && status != Z_STREAM_END)) {
            failed = true;
        }
    }
    band.adler = adler;
    band.ok = !failed;
}

} // namespace

std::optional<QByteArray> encodePng(const QImage& image)
{
    if (image.isNull()) {
        return std::nullopt;
    }
    const int width = image.width();
    const int height = image.height();
    // Bands are cut at the RGBA row size: the opacity check that decides the samples runs
    // over the same bands.
    const std::size_t widestRowBytes = static_cast<std::size_t>(width) * 4 + 1;
    const int rowsPerBand = static_cast<int>(std::max<std::size_t>(1, bandBytes / widestRowBytes));
    std::vector<Band> bands;
    for (int top = 0; top < height; top += rowsPerBand) {
        bands.push_back(Band { top, std::min(rowsPerBand, height - top), {}, 1, 0, false });
    }
    const Samples samples = isOpaque(image, bands) ? Samples::rgb : Samples::rgba;
    forEachBandOnThreads(
        bands.size(), [] { return BandScratch(); },
        [&](std::size_t index, BandScratch& scratch) {
            compressBand(image, samples, bands[index], index + 1 == bands.size(), scratch);
        });
    uLong adler = adler32(0, nullptr, 0);
    std::size_t total = 0;
    for (const Band& band : bands) {
        if (!band.ok) {
            return std::nullopt;
        }
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawLength));
        total += band.deflated.size() + 12;
    }

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits, RGB or RGBA, deflate, adaptive filters, no interlace
    header.append({ 8, static_cast<char>(samples == Samples::rgb ? 2 : 6), 0, 0, 0 });
    std::string resolution;
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        appendBigEndian(resolution, static_cast<std::uint32_t>(image.dotsPerMeterX()));
        appendBigEndian(resolution, static_cast<std::uint32_t>(image.dotsPerMeterY()));
        resolution.push_back(1); // per metre
    }
    const std::string_view zlibHeader("\x78\x5e", 2); // deflate, 32 KiB window, a fast level
    std::string checksum;
    appendBigEndian(checksum, static_cast<std::uint32_t>(adler));
    const char perceptual = 0;
    const std::size_t size = 8 + (header.size() + ChunkWriter::overhead) + (1 + ChunkWriter::overhead)
        + (resolution.empty() ? 0 : resolution.size() + ChunkWriter::overhead) + zlibHeader.size()
        + checksum.size() + total + ChunkWriter::overhead;
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    ChunkWriter writer(out.data());
    writer.bytes("\x89PNG\r\n\x1a\n", 8);
    writer.chunk("IHDR", { header });
    writer.chunk("sRGB", { std::string_view(&perceptual, 1) });
    if (!resolution.empty()) {
        writer.chunk("pHYs", { resolution });
    }
    for (std::size_t i = 0; i < bands.size(); ++i) {
        writer.chunk("IDAT",
            { i == 0 ? zlibHeader : std::string_view(), bands[i].deflated,
                i + 1 == bands.size() ? std::string_view(checksum) : std::string_view() });
    }
    writer.chunk("IEND", {});
    return writer.written() == size ? std::optional(out) : std::nullopt;
}

} // namespace quillarbor::shot
