#include "app/screenshot/document/ShotJpeg_p.h"

#include "app/screenshot/document/ShotBandThreads_p.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include <jerror.h> // after jpeglib.h, which it needs

namespace quillarbor::shot {

namespace {

constexpr int jpegMaximumSide = 65'535;
// Restart markers count 0 to 7; a band of a multiple of eight rows of blocks begins at
// marker 0, as its own encoder numbers it.
constexpr int restartCycle = 8;
// About this many pixels per band: several bands per thread even on a 1080p frame.
constexpr long long bandPixels = 1'000'000;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void leaveEncoder(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void dropMessage(j_common_ptr)
{ }

// Compressed bytes collect in a string owned outside the encoder's frames.
struct JpegSink {
    jpeg_destination_mgr manager;
    std::string* bytes;
};

bool growSink(j_compress_ptr info, std::size_t size)
{
    auto* sink = reinterpret_cast<JpegSink*>(info->dest);
    const std::size_t used = sink->bytes->size() - sink->manager.free_in_buffer;
    try {
        sink->bytes->resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    sink->manager.next_output_byte = reinterpret_cast<JOCTET*>(sink->bytes->data()) + used;
    sink->manager.free_in_buffer = sink->bytes->size() - used;
    return true;
}

void startSink(j_compress_ptr info)
{
    auto* sink = reinterpret_cast<JpegSink*>(info->dest);
    sink->bytes->clear();
    sink->manager.free_in_buffer = 0;
    if (!growSink(info, std::size_t(256) << 10)) {
        info->err->msg_code = JERR_OUT_OF_MEMORY;
        info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    }
}

boolean emptySink(j_compress_ptr info)
{
    // Called with the whole buffer full.
    auto* sink = reinterpret_cast<JpegSink*>(info->dest);
    sink->manager.free_in_buffer = 0;
    if (!growSink(info, sink->bytes->size() * 2)) {
        info->err->msg_code = JERR_OUT_OF_MEMORY;
        info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    }
    return TRUE;
}

void finishSink(j_compress_ptr info)
{
    auto* sink = reinterpret_cast<JpegSink*>(info->dest);
    sink->bytes->resize(sink->bytes->size() - sink->manager.free_in_buffer);
}

struct JpegSettings {
    int quality = 90;
    bool onWhite = false;
    J_COLOR_SPACE layout = JCS_EXT_RGBX;
    int dotsPerInchX = 0;
    int dotsPerInchY = 0;
};

struct JpegBand {
    int top = 0;
    int rows = 0;
    std::string bytes; // a whole JPEG of the band's rows
    bool ok = false;
};

// Pixels over opaque white: premultiplied colour plus what the coverage leaves of white.
// The colour bytes come first in both layouts the encoder takes, alpha last.
void layOverWhite(const uchar* row, uchar* out, int width)
{
    for (int x = 0; x < width * 4; x += 4) {
        const uchar uncovered = static_cast<uchar>(255 - row[x + 3]);
        out[x] = static_cast<uchar>(row[x] + uncovered);
        out[x + 1] = static_cast<uchar>(row[x + 1] + uncovered);
        out[x + 2] = static_cast<uchar>(row[x + 2] + uncovered);
        out[x + 3] = 255;
    }
}

bool rowIsOpaque(const uchar* row, int width)
{
    uchar all = 255;
    for (int x = 3; x < width * 4; x += 4) {
        all &= row[x];
    }
    return all == 255;
}

// One band as a standalone JPEG. Nothing that needs destroying lives in this frame, since a
// failure inside the library returns here by longjmp; `scratch` holds one row.
bool encodeBand(const QImage& image, const JpegSettings& settings, JpegBand& band, uchar* scratch)
{
    jpeg_compress_struct info;
    JpegErrors errors;
    JpegSink sink;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveEncoder;
    errors.manager.output_message = dropMessage;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    sink.bytes = &band.bytes;
    sink.manager.init_destination = startSink;
    sink.manager.empty_output_buffer = emptySink;
    sink.manager.term_destination = finishSink;
    info.dest = &sink.manager;
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(band.rows);
    info.input_components = 4;
    info.in_color_space = settings.layout;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, settings.quality, TRUE);
    if (settings.quality >= 90) {
        // Colour kept at full resolution from 90 on, as the rest of the system's encoders do.
        for (int component = 0; component < info.num_components; ++component) {
            info.comp_info[component].h_samp_factor = 1;
            info.comp_info[component].v_samp_factor = 1;
        }
    }
    info.restart_in_rows = 1;
    if (settings.dotsPerInchX > 0 && settings.dotsPerInchY > 0) {
        info.density_unit = 1;
        info.X_density = static_cast<UINT16>(settings.dotsPerInchX);
        info.Y_density = static_cast<UINT16>(settings.dotsPerInchY);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const uchar* line = image.constScanLine(band.top + static_cast<int>(info.next_scanline));
        JSAMPROW row = const_cast<JSAMPROW>(line);
        if (settings.onWhite && !rowIsOpaque(line, image.width())) {
            layOverWhite(line, scratch, image.width());
            row = scratch;
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

int bigEndian16(const std::string& bytes, std::size_t at)
{
    return (static_cast<uchar>(bytes[at]) << 8) | static_cast<uchar>(bytes[at + 1]);
}

struct JpegLayout {
    std::size_t frameHeight = 0; // offset of the frame header's height field
    std::size_t scanData = 0; // first byte after the start-of-scan header
};

// Finds the frame height and the start of the entropy-coded data of a JPEG this writer made.
std::optional<JpegLayout> layoutOf(const std::string& bytes)
{
    JpegLayout layout;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uchar>(bytes[at]) != 0xFF) {
            return std::nullopt;
        }
        const uchar marker = static_cast<uchar>(bytes[at + 1]);
        const std::size_t length = static_cast<std::size_t>(bigEndian16(bytes, at + 2));
        if (marker == 0xC0) {
            layout.frameHeight = at + 5;
        } else if (marker == 0xDA) {
            layout.scanData = at + 2 + length;
            if (layout.frameHeight == 0 || layout.scanData + 2 > bytes.size()) {
                return std::nullopt;
            }
            return layout;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> encodeJpeg(
    const QImage& input, int quality, JpegBackground background, std::optional<int> bandRows)
{
    if (input.isNull() || input.width() > jpegMaximumSide || input.height() > jpegMaximumSide) {
        return std::nullopt;
    }
    JpegSettings settings;
    settings.quality = std::clamp(quality, 1, 100);
    QImage image = input;
    switch (image.format()) {
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX8888:
        settings.layout = JCS_EXT_RGBX;
        break;
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB32:
        settings.layout = JCS_EXT_BGRX; // little-endian words: blue first in memory
        break;
    default:
        image = input.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        if (image.isNull()) {
            return std::nullopt;
        }
        settings.layout = JCS_EXT_RGBX;
        break;
    }
    settings.onWhite = background == JpegBackground::white && image.hasAlphaChannel();
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        settings.dotsPerInchX = std::clamp(static_cast<int>(image.dotsPerMeterX() * 0.0254 + 0.5), 1, 65'535);
        settings.dotsPerInchY = std::clamp(static_cast<int>(image.dotsPerMeterY() * 0.0254 + 0.5), 1, 65'535);
    }

    // Bands of whole groups of eight rows of blocks, so each begins at restart marker 0.
    const int blockRows = settings.quality >= 90 ? 8 : 16;
    const int groupRows = blockRows * restartCycle;
    int wanted = bandRows.value_or(static_cast<int>(bandPixels / std::max(1, image.width())));
    wanted = std::max(groupRows, (wanted + groupRows - 1) / groupRows * groupRows);
    std::vector<JpegBand> bands;
    for (int top = 0; top < image.height(); top += wanted) {
        JpegBand& band = bands.emplace_back();
        band.top = top;
        band.rows = std::min(wanted, image.height() - top);
    }

    forEachBandOnThreads(
        bands.size(),
        [&]() -> std::optional<std::vector<uchar>> {
            try {
                return std::vector<uchar>(static_cast<std::size_t>(image.width()) * 4);
            } catch (const std::bad_alloc&) {
                return std::nullopt;
            }
        },
        [&](std::size_t index, std::optional<std::vector<uchar>>& scratch) {
            // Without its row buffer a thread fails the bands it takes, and the encoding with them.
            if (scratch) {
                bands[index].ok = encodeBand(image, settings, bands[index], scratch->data());
            }
        });
    if (!std::ranges::all_of(bands, &JpegBand::ok)) {
        return std::nullopt;
    }

    // The first band's headers with the whole height, then each band's coded rows with the
    // restart marker that the one encoder would have put between them, then the end marker.
    std::vector<JpegLayout> layouts;
    std::size_t total = 0;
    for (const JpegBand& band : bands) {
        std::optional<JpegLayout> layout = layoutOf(band.bytes);
        if (!layout) {
            return std::nullopt;
        }
        layouts.push_back(*layout);
        total += band.bytes.size() - layout->scanData;
    }
    QByteArray out;
    out.reserve(static_cast<qsizetype>(layouts.front().scanData + total + 2 * bands.size()));
    out.append(bands.front().bytes.data(), static_cast<qsizetype>(layouts.front().scanData));
    out[static_cast<qsizetype>(layouts.front().frameHeight)] = static_cast<char>(image.height() >> 8);
    out[static_cast<qsizetype>(layouts.front().frameHeight + 1)] = static_cast<char>(image.height() & 0xFF);
    int blockRowsDone = 0;
    for (std::size_t index = 0; index < bands.size(); ++index) {
        const JpegBand& band = bands[index];
        // Each band ends with the end-of-image marker, which only the last one keeps.
        const std::size_t end = band.bytes.size() - 2;
        out.append(band.bytes.data() + layouts[index].scanData,
            static_cast<qsizetype>(end - layouts[index].scanData));
        blockRowsDone += (band.rows + blockRows - 1) / blockRows;
        if (index + 1 < bands.size()) {
            out.append(static_cast<char>(0xFF));
            out.append(static_cast<char>(0xD0 + (blockRowsDone - 1) % restartCycle));
        }
    }
    out.append(static_cast<char>(0xFF));
    out.append(static_cast<char>(0xD9));
    return out;
}

} // namespace quillarbor::shot
