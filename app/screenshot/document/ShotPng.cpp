#include "app/screenshot/document/ShotPng_p.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::shot {

namespace {

// About a megabyte of rows per band: enough that restarting the compressor's window at each
// band costs a fraction of a percent in size, small enough for eight threads on a 1080p frame.
constexpr std::size_t bandBytes = std::size_t(1) << 20;
// Rows converted to straight RGBA at a time, so no second full-size copy is made.
constexpr int chunkRows = 16;
constexpr std::size_t outputChunkBytes = std::size_t(64) << 10;
// Level 4 is the last of zlib's greedy-then-lazy levels before the long chain searches: on a
// 5K screenshot it takes about two thirds of level 6's time for files about 7 % larger.
constexpr int compressionLevel = 4;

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

void appendChunk(std::string& out, const char type[4], const char* data, std::size_t length)
{
    appendBigEndian(out, static_cast<std::uint32_t>(length));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data, length);
    const uLong crc
        = crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(out.data() + start), length + 4);
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// One band as raw deflate data; every band but the last ends on a byte boundary with an
// empty stored block (a sync flush), so the bands can simply be concatenated.
void compressBand(const QImage& image, Band& band, bool last)
{
    z_stream stream {};
    if (deflateInit2(&stream, compressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4 + 1;
    band.rawLength = rowBytes * static_cast<std::size_t>(band.rows);
    // Compressed through a small buffer: a screenshot deflates to a few percent of its
    // pixels, so sizing the output for the worst case only faulted in memory never written.
    std::vector<Bytef> output(outputChunkBytes);
    std::vector<Bytef> raw;
    uLong adler = adler32(0, nullptr, 0);
    bool failed = false;
    for (int y = band.top; y < band.top + band.rows && !failed; y += chunkRows) {
        const int rows = std::min(chunkRows, band.top + band.rows - y);
        // A view of the rows, converted by Qt as a whole-image conversion would.
        const QImage view(image.constScanLine(y), image.width(), rows, image.bytesPerLine(), image.format());
        const QImage straight = view.convertToFormat(QImage::Format_RGBA8888);
        if (straight.isNull()) {
            failed = true;
            break;
        }
        raw.resize(rowBytes * static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            Bytef* row = raw.data() + rowBytes * static_cast<std::size_t>(r);
            row[0] = 0; // filter: none
            std::memcpy(row + 1, straight.constScanLine(r), rowBytes - 1);
        }
        adler = adler32_z(adler, raw.data(), raw.size());
        stream.next_in = raw.data();
        stream.avail_in = static_cast<uInt>(raw.size());
        const bool final = y + rows >= band.top + band.rows;
        const int flush = !final ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
        int status = Z_OK;
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            status = deflate(&stream, flush);
            band.deflated.append(
                reinterpret_cast<const char*>(output.data()), output.size() - stream.avail_out);
        } while (status != Z_STREAM_ERROR && stream.avail_out == 0);
        if (status == Z_STREAM_ERROR || stream.avail_in != 0
            || (flush == Z_FINISH && status != Z_STREAM_END)) {
            failed = true;
        }
    }
    deflateEnd(&stream);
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
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4 + 1;
    const int rowsPerBand = static_cast<int>(std::max<std::size_t>(1, bandBytes / rowBytes));
    std::vector<Band> bands;
    for (int top = 0; top < height; top += rowsPerBand) {
        bands.push_back(Band { top, std::min(rowsPerBand, height - top), {}, 1, 0, false });
    }
    const unsigned threadCount = std::min<unsigned>(
        std::max(1U, std::thread::hardware_concurrency()), static_cast<unsigned>(bands.size()));
    std::atomic<std::size_t> next { 0 };
    auto work = [&] {
        for (std::size_t index = next++; index < bands.size(); index = next++) {
            compressBand(image, bands[index], index + 1 == bands.size());
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < threadCount; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    uLong adler = adler32(0, nullptr, 0);
    std::size_t total = 0;
    for (const Band& band : bands) {
        if (!band.ok) {
            return std::nullopt;
        }
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawLength));
        total += band.deflated.size() + 12;
    }

    std::string out;
    out.reserve(total + 128);
    out.append("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.append({ 8, 6, 0, 0, 0 }); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    appendChunk(out, "IHDR", header.data(), header.size());
    const char perceptual = 0;
    appendChunk(out, "sRGB", &perceptual, 1);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        std::string resolution;
        appendBigEndian(resolution, static_cast<std::uint32_t>(image.dotsPerMeterX()));
        appendBigEndian(resolution, static_cast<std::uint32_t>(image.dotsPerMeterY()));
        resolution.push_back(1); // per metre
        appendChunk(out, "pHYs", resolution.data(), resolution.size());
    }
    for (std::size_t i = 0; i < bands.size(); ++i) {
        std::string data;
        if (i == 0) {
            data.append("\x78\x5e", 2); // zlib header: deflate, 32 KiB window, a fast level
        }
        data += bands[i].deflated;
        if (i + 1 == bands.size()) {
            appendBigEndian(data, static_cast<std::uint32_t>(adler));
        }
        appendChunk(out, "IDAT", data.data(), data.size());
    }
    appendChunk(out, "IEND", nullptr, 0);
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace quillarbor::shot
