#include "app/screenshot/scroll/ScrollImageStrip.h"

#include "app/screenshot/document/ShotImageCache.h"
#include "base/FileDescriptor.h"
#include "base/Uuid.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <QTransform>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

namespace quillarbor {

namespace {

// Finishing decodes this many strip files at once at most: PNG decoding is the whole cost.
constexpr unsigned maximumDecodeThreads = 8;

double alongAxis(const QRectF& rect, bool horizontal)
{
    return horizontal ? rect.width() : rect.height();
}
double acrossAxis(const QRectF& rect, bool horizontal)
{
    return horizontal ? rect.height() : rect.width();
}

bool isOpaque(const QImage& image)
{
    const QImage argb = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        const auto* end = line + argb.width();
        if (std::any_of(line, end, [](QRgb pixel) { return qAlpha(pixel) != 255; })) {
            return false;
        }
    }
    return true;
}

// The strips are this run's own files, read back only by this process: Qt's codec writes and
// reads them, so a scrolling capture does not load the image library into the application,
// whose start keeps it out. Light compression: the strips are written while the page scrolls.
std::expected<QByteArray, ShotError> encodeStrip(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(70);
    // Frames of the screen are opaque: stored without alpha, a strip is a quarter smaller and
    // decodes that much faster when the result is put together.
    const bool opaque = !image.isNull() && (!image.hasAlphaChannel() || isOpaque(image));
    const QImage stored = opaque ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (image.isNull() || !writer.write(stored)) {
        return std::unexpected(ShotError::renderFailed);
    }
    return bytes;
}

// A strip at its stored size, into `buffer` when it has that size already (a thread that
// decodes one strip after another reuses its memory instead of faulting in fresh pages).
std::expected<QImage, ShotError> readStrip(const std::filesystem::path& path, QImage buffer = {})
{
    QImageReader reader(QString::fromStdString(path.string()), "png");
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || double(size.width()) * double(size.height()) > shotMaximumPixelCount) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    if (!reader.read(&buffer) || buffer.isNull()) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    return buffer;
}

struct ZeroedMapping {
    void* address = nullptr;
    std::size_t size = 0;
};

void releaseZeroedMapping(void* info)
{
    auto* mapping = static_cast<ZeroedMapping*>(info);
    munmap(mapping->address, mapping->size);
    delete mapping;
}

// A transparent picture of the composed strips, refused past the documents' own size limit.
std::expected<QImage, ShotError> makeCanvas(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0)) {
        return std::unexpected(ShotError::tooLarge);
    }
    // Up to whole pixels, but not past a size the scale reached only by rounding error: a
    // 1600-pixel preview must not grow a 1601st line.
    const double pixelWidth = std::ceil(width - 1e-6);
    const double pixelHeight = std::ceil(height - 1e-6);
    if (pixelWidth * pixelHeight > shotMaximumPixelCount || pixelWidth > 1e9 || pixelHeight > 1e9) {
        return std::unexpected(ShotError::tooLarge);
    }
    // Fresh anonymous memory is zeroed, that is transparent, and in huge pages a full-size
    // result faults in a few hundred times instead of once per 4 KB: on a virtual machine
    // those faults cost more than decoding the strips. No fill: the strips' threads touch it
    // first.
    const int w = static_cast<int>(pixelWidth);
    const int h = static_cast<int>(pixelHeight);
    const qsizetype bytesPerLine = qsizetype(w) * 4;
    auto* mapping = new ZeroedMapping { nullptr, std::size_t(bytesPerLine) * std::size_t(h) };
    mapping->address
        = mmap(nullptr, mapping->size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping->address == MAP_FAILED) {
        delete mapping;
        return std::unexpected(ShotError::renderFailed);
    }
    madvise(mapping->address, mapping->size, MADV_HUGEPAGE);
    QImage image(static_cast<uchar*>(mapping->address), w, h, bytesPerLine,
        QImage::Format_RGBA8888_Premultiplied, releaseZeroedMapping, mapping);
    if (image.isNull()) {
        releaseZeroedMapping(mapping);
        return std::unexpected(ShotError::renderFailed);
    }
    // 72 dots per inch, as every picture the application writes.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
}

} // namespace

std::expected<ScrollImageStrip, ShotError> writeStrip(
    const QImage& image, const std::filesystem::path& folder, double reducedScale, QRect keep)
{
    std::expected<QByteArray, ShotError> png = encodeStrip(image);
    if (!png) {
        return std::unexpected(png.error());
    }
    const std::string name = base::Uuid::random().upperString();
    const std::filesystem::path destination = folder / (name + ".png");
    const std::filesystem::path temporary = folder / ("." + name + ".partial");
    // O_EXCL and O_NOFOLLOW: nothing already in the folder is ever written through.
    base::FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isOpen()) {
        return std::unexpected(ShotError::interrupted);
    }
    const bool written
        = base::writeAll(file.get(), std::string_view(png->constData(), std::size_t(png->size())))
        && file.close();
    if (!written || std::rename(temporary.c_str(), destination.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return std::unexpected(ShotError::interrupted);
    }
    ScrollImageStrip strip { destination, image.width(), image.height(),
        QRectF(0, 0, image.width(), image.height()), QImage(), QImage(), QRect() };
    strip.keptRect = keep.intersected(image.rect());
    if (!strip.keptRect.isEmpty()) {
        strip.kept = strip.keptRect == image.rect() ? image : image.copy(strip.keptRect);
    }
    if (reducedScale > 0 && reducedScale < 1) {
        const QSize size(std::max(1, static_cast<int>(std::ceil(image.width() * reducedScale))),
            std::max(1, static_cast<int>(std::ceil(image.height() * reducedScale))));
        strip.reduced = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return strip;
}

double scrollPreviewScale(double length, double cross)
{
    const double longer = std::max(length, cross);
    return longer > 0 ? std::min(1.0, scrollPreviewSize / longer) : 1.0;
}

namespace {

// Where one strip goes: the part of its stored image (in source units) and its start along the
// scroll axis of the result.
struct StripPlace {
    QRectF source;
    double position = 0;
};

std::vector<StripPlace> stripPlaces(const std::vector<ScrollImageStrip>& strips, bool horizontal,
    std::optional<ScrollCrossRange> contentCrossRange)
{
    std::vector<StripPlace> result;
    result.reserve(strips.size());
    double position = 0;
    for (const ScrollImageStrip& strip : strips) {
        QRectF source = strip.sourceRect;
        if (contentCrossRange) {
            const double lower = contentCrossRange->lower;
            const double extent = contentCrossRange->upper - contentCrossRange->lower;
            source = horizontal ? QRectF(source.x(), lower, source.width(), extent)
                                : QRectF(lower, source.y(), extent, source.height());
        }
        result.push_back({ source, position });
        position += std::trunc(alongAxis(strip.sourceRect, horizontal));
    }
    return result;
}

// `source` (in source units) of a picture of the stored image, which may be smaller than it.
QRect cropOf(const ScrollImageStrip& strip, const QImage& image, const QRectF& source)
{
    const double sx = strip.sourceWidth > 0 ? double(image.width()) / double(strip.sourceWidth) : 0;
    const double sy = strip.sourceHeight > 0 ? double(image.height()) / double(strip.sourceHeight) : 0;
    return QRectF(source.x() * sx, source.y() * sy, source.width() * sx, source.height() * sy)
        .toAlignedRect()
        .intersected(image.rect());
}

// At full size: each strip's pixels copied as they are into their rows (or columns) of the
// canvas. The strips are decoded on several threads at once, each into its own part of the
// canvas; the first failure in the strips' order is the answer.
std::expected<void, ShotError> composeFullSize(QImage& canvas, const std::vector<ScrollImageStrip>& strips,
    const std::vector<StripPlace>& places, bool horizontal, std::stop_token stop)
{
    uchar* const bits = canvas.bits();
    const qsizetype bytesPerLine = canvas.bytesPerLine();
    const QRect bounds = canvas.rect();
    const QImage::Format format = canvas.format();
    std::vector<std::optional<ShotError>> failures(strips.size());
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> failed { false };
    const auto work = [&] {
        QImage buffer;
        for (std::size_t i = next++; i < strips.size(); i = next++) {
            if (stop.stop_requested() || failed.load(std::memory_order_relaxed)) {
                return;
            }
            // From memory when the kept part covers it; decoded from the file otherwise.
            const QRect wanted = places[i].source.toAlignedRect().intersected(
                QRect(0, 0, int(strips[i].sourceWidth), int(strips[i].sourceHeight)));
            const bool fromMemory = !strips[i].kept.isNull() && strips[i].keptRect.contains(wanted);
            std::expected<QImage, ShotError> loaded = fromMemory
                ? std::expected<QImage, ShotError>(strips[i].kept)
                : readStrip(strips[i].url, std::move(buffer));
            const QRect crop = !loaded ? QRect()
                : fromMemory           ? wanted.translated(-strips[i].keptRect.topLeft())
                                       : cropOf(strips[i], *loaded, places[i].source);
            if (!loaded || crop.isEmpty()) {
                failures[i] = loaded ? ShotError::renderFailed : loaded.error();
                failed = true;
                return;
            }
            const int position = static_cast<int>(places[i].position);
            const QPoint origin = horizontal ? QPoint(position, 0) : QPoint(0, position);
            const QRect target = QRect(origin, crop.size()).intersected(bounds);
            if (target.isEmpty()) {
                continue;
            }
            // A picture over this strip's own rows of the canvas: painters on several threads
            // never share one.
            QImage part(bits + qsizetype(target.y()) * bytesPerLine + qsizetype(target.x()) * 4,
                target.width(), target.height(), bytesPerLine, format);
            QPainter painter(&part);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), *loaded, QRect(crop.topLeft(), target.size()));
            painter.end();
            if (!fromMemory) {
                buffer = std::move(*loaded);
            }
        }
    };
    const unsigned threads = std::min<std::size_t>(
        strips.size(), std::clamp(std::thread::hardware_concurrency(), 1U, maximumDecodeThreads));
    {
        std::vector<std::jthread> helpers;
        for (unsigned i = 1; i < threads; ++i) {
            helpers.emplace_back(work);
        }
        work();
    }
    for (const std::optional<ShotError>& failure : failures) {
        if (failure) {
            return std::unexpected(*failure);
        }
    }
    if (stop.stop_requested()) {
        return std::unexpected(ShotError::interrupted);
    }
    return {};
}

// Reduced: every pixel of the canvas is the average of the part of the result it covers,
// taken from the strips' reduced copies (or their files, when a copy holds too little detail):
// across the axis each piece is scaled to the canvas, along it each of its lines adds to the
// canvas lines it overlaps by the length of the overlap. Strip boundaries thus fall anywhere
// inside a canvas line, as in the full result scaled down as a whole.
std::expected<void, ShotError> composeReduced(QImage& canvas, const std::vector<ScrollImageStrip>& strips,
    const std::vector<StripPlace>& places, bool horizontal, double scale, std::stop_token stop)
{
    const int alongOut = horizontal ? canvas.width() : canvas.height();
    const int crossOut = horizontal ? canvas.height() : canvas.width();
    std::vector<float> sums(std::size_t(alongOut) * std::size_t(crossOut) * 4, 0.0F);
    std::vector<double> weights(std::size_t(alongOut), 0.0);
    const QTransform transpose(0, 1, 1, 0, 0, 0);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        if (stop.stop_requested()) {
            return std::unexpected(ShotError::interrupted);
        }
        const ScrollImageStrip& strip = strips[i];
        const QRectF& source = places[i].source;
        // The picture to read: the reduced copy when it has the detail, else the kept part when it
        // covers the strip, else the file; `crop` is the strip's part of it, `lineOrigin` the
        // stored position of its first line and `step` the stored pixels per line.
        QImage picture;
        QRect crop;
        double lineOrigin = 0;
        double step = 1;
        const QRect wanted = source.toAlignedRect().intersected(
            QRect(0, 0, int(strip.sourceWidth), int(strip.sourceHeight)));
        // A copy made a little smaller than asked (rounded) still serves.
        if (!strip.reduced.isNull() && strip.sourceWidth > 0
            && double(strip.reduced.width()) + 1 >= double(strip.sourceWidth) * scale) {
            picture = strip.reduced;
            crop = cropOf(strip, picture, source);
            step = horizontal ? double(strip.sourceWidth) / picture.width()
                              : double(strip.sourceHeight) / picture.height();
        } else if (!strip.kept.isNull() && strip.keptRect.contains(wanted)) {
            picture = strip.kept;
            crop = wanted.translated(-strip.keptRect.topLeft());
            lineOrigin = horizontal ? strip.keptRect.left() : strip.keptRect.top();
        } else {
            std::expected<QImage, ShotError> loaded = readStrip(strip.url);
            if (!loaded) {
                return std::unexpected(loaded.error());
            }
            picture = std::move(*loaded);
            crop = cropOf(strip, picture, source);
            step = horizontal ? double(strip.sourceWidth) / picture.width()
                              : double(strip.sourceHeight) / picture.height();
        }
        if (crop.isEmpty()) {
            return std::unexpected(ShotError::renderFailed);
        }
        const double first = horizontal ? source.left() : source.top();
        const double last = first + (horizontal ? source.width() : source.height());
        const int across = std::clamp(
            static_cast<int>(std::lround((horizontal ? source.height() : source.width()) * scale)), 1,
            crossOut);
        QImage piece = picture.copy(crop);
        if (horizontal) {
            piece = piece.transformed(transpose);
        }
        piece = piece.scaled(across, piece.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const int firstLine = horizontal ? crop.left() : crop.top();
        for (int r = 0; r < piece.height(); ++r) {
            const double lo = std::max(first, lineOrigin + (firstLine + r) * step);
            const double hi = std::min(last, lineOrigin + (firstLine + r + 1) * step);
            if (hi <= lo) {
                continue;
            }
            const double from = (places[i].position + lo - first) * scale;
            const double to = (places[i].position + hi - first) * scale;
            const auto* line = reinterpret_cast<const QRgb*>(piece.constScanLine(r));
            for (int y = static_cast<int>(std::floor(from)); y < alongOut && y < to; ++y) {
                const double weight = std::min(to, y + 1.0) - std::max(from, double(y));
                if (weight <= 0) {
                    continue;
                }
                weights[std::size_t(y)] += weight;
                const auto w = static_cast<float>(weight);
                float* sum = sums.data() + std::size_t(y) * std::size_t(crossOut) * 4;
                for (int x = 0; x < across; ++x) {
                    const QRgb pixel = line[x];
                    sum[4 * x] += w * float(qRed(pixel));
                    sum[4 * x + 1] += w * float(qGreen(pixel));
                    sum[4 * x + 2] += w * float(qBlue(pixel));
                    sum[4 * x + 3] += w * float(qAlpha(pixel));
                }
            }
        }
    }
    // Premultiplied RGBA bytes, the canvas's format.
    for (int y = 0; y < alongOut; ++y) {
        if (weights[std::size_t(y)] <= 0) {
            continue;
        }
        const auto scaleBack = static_cast<float>(1.0 / weights[std::size_t(y)]);
        const float* sum = sums.data() + std::size_t(y) * std::size_t(crossOut) * 4;
        for (int x = 0; x < crossOut; ++x) {
            uchar* pixel = horizontal ? canvas.scanLine(x) + 4 * y : canvas.scanLine(y) + 4 * x;
            for (int channel = 0; channel < 4; ++channel) {
                pixel[channel] = static_cast<uchar>(
                    std::clamp(std::lround(sum[4 * x + channel] * scaleBack), long(0), long(255)));
            }
        }
    }
    return {};
}

} // namespace

std::expected<QImage, ShotError> renderStrips(const std::vector<ScrollImageStrip>& strips, bool horizontal,
    std::optional<int> maxPixelSize, std::optional<ScrollCrossRange> contentCrossRange, std::stop_token stop)
{
    if (strips.empty()) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    double length = 0;
    for (const ScrollImageStrip& strip : strips) {
        length += std::trunc(alongAxis(strip.sourceRect, horizontal));
    }
    const double cross = contentCrossRange ? double(contentCrossRange->upper - contentCrossRange->lower)
                                           : std::trunc(acrossAxis(strips.front().sourceRect, horizontal));
    const double width = horizontal ? length : cross;
    const double height = horizontal ? cross : length;
    double scale = 1;
    if (maxPixelSize && std::max(width, height) > 0) {
        scale = std::min(1.0, *maxPixelSize / std::max(width, height));
    }
    std::expected<QImage, ShotError> canvas = makeCanvas(width * scale, height * scale);
    if (!canvas) {
        return std::unexpected(canvas.error());
    }
    const std::vector<StripPlace> places = stripPlaces(strips, horizontal, contentCrossRange);
    const std::expected<void, ShotError> drawn = scale < 1
        ? composeReduced(*canvas, strips, places, horizontal, scale, stop)
        : composeFullSize(*canvas, strips, places, horizontal, stop);
    if (!drawn) {
        return std::unexpected(drawn.error());
    }
    return std::move(*canvas);
}

} // namespace quillarbor
