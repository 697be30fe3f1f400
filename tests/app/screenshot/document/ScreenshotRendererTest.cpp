#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotBlur_p.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotJpeg_p.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/document/ShotObjectPainter.h"
#include "app/screenshot/document/ShotPixelLoops_p.h"
#include "app/screenshot/document/ShotPixelMemory_p.h"
#include "app/screenshot/document/ShotVips_p.h"
#include "base/Files.h"
#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <barrier>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using testing::TestImageFormat;

class ScreenshotRendererTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;

    fs::path materialsFolder() const { return folder.path() / "Materials"; }

    // Stores an image as a material and returns its reference.
    QString addMaterial(const std::string& bytes)
    {
        fs::create_directories(materialsFolder());
        const std::string name = base::sha256HexString(bytes);
        EXPECT_TRUE(base::atomicWrite(materialsFolder() / name, bytes));
        return QString::fromStdString((materialsFolder() / name).string());
    }

    ScreenshotDocument documentWithImage(const QString& reference, QSizeF size)
    {
        ScreenshotDocument document;
        document.canvasSize = size;
        ShotImage image;
        image.assetPath = reference;
        image.frame = QRectF(QPointF(0, 0), size);
        document.images.push_back(image);
        return document;
    }
};

TEST_F(ScreenshotRendererTest, RenderContextSizes)
{
    std::expected<QImage, ShotError> context = makeRenderContext(100.2, 50.7);
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ(context->size(), QSize(101, 51));
    EXPECT_EQ(context->pixel(0, 0), 0u);
    for (double bad : { 0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity() }) {
        EXPECT_EQ(makeRenderContext(bad, 10).error(), ShotError::tooLarge);
    }
    // ceil(w) × ceil(h) is what is allocated, so that is what is checked.
    EXPECT_EQ(makeRenderContext(16'000.5, 10'000).error(), ShotError::tooLarge);
}

TEST_F(ScreenshotRendererTest, ThumbnailsAreCachedUntilTheFileChanges)
{
    const fs::path file = folder.path() / "picture.png";
    ASSERT_TRUE(base::atomicWrite(
        file, testing::encodeImage(testing::patternPixels(40, 20, 4), TestImageFormat::png)));
    const QString path = QString::fromStdString(file.string());
    std::expected<QImage, ShotError> first = loadScreenshotThumbnail(path, 10);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), QSize(10, 5));
    EXPECT_EQ(loadScreenshotThumbnail(path, 10)->cacheKey(), first->cacheKey()) << "a cache hit";
    EXPECT_NE(loadScreenshotThumbnail(path, std::nullopt)->cacheKey(),
        loadScreenshotThumbnail(path, 40)->cacheKey());
    EXPECT_EQ(loadScreenshotThumbnail(path, std::nullopt)->size(), QSize(40, 20));
    EXPECT_EQ(loadScreenshotThumbnail(path, 4000)->size(), QSize(40, 20)) << "never enlarged";

    ASSERT_TRUE(base::atomicWrite(
        file, testing::encodeImage(testing::patternPixels(20, 20, 4), TestImageFormat::png)));
    timeval times[2] = { { 1'000'000, 0 }, { 1'000'000, 0 } };
    ASSERT_EQ(utimes(file.c_str(), times), 0);
    std::expected<QImage, ShotError> touched = loadScreenshotThumbnail(path, 10);
    ASSERT_TRUE(touched.has_value());
    EXPECT_EQ(touched->size(), QSize(10, 10)) << "a touched file is decoded again";
}

// A capture's pixels, kept as its file is written, stand for the file at full size until the
// file changes; a screen grab's unused fourth byte (0 from the X server) reads as opaque.
// A picture only shown on screen is scaled from the full-size picture in memory when there is
// one, and decoded from its file otherwise; the exact thumbnail is always decoded.
TEST_F(ScreenshotRendererTest, DisplayImagesComeFromTheFullPictureInMemory)
{
    const fs::path file = folder.path() / "shown.png";
    ASSERT_TRUE(base::atomicWrite(
        file, testing::encodeImage(testing::patternPixels(400, 200, 4), TestImageFormat::png)));
    const QString path = QString::fromStdString(file.string());
    std::expected<QImage, ShotError> decoded = loadScreenshotThumbnail(path, 100);
    ASSERT_TRUE(decoded.has_value());

    std::expected<QImage, ShotError> cold = loadScreenshotDisplayImage(path, 100);
    ASSERT_TRUE(cold.has_value());
    EXPECT_EQ(*cold, *decoded) << "nothing in memory: decoded from the file";

    QImage grab(400, 200, QImage::Format_RGB32);
    grab.fill(0x00c81e1eU);
    keepScreenshotImage(path, grab);
    std::expected<QImage, ShotError> shown = loadScreenshotDisplayImage(path, 100);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->size(), QSize(100, 50));
    EXPECT_EQ(shown->format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(shown->pixel(50, 25), qRgba(200, 30, 30, 255)) << "scaled from the picture in memory";
    EXPECT_EQ(loadScreenshotDisplayImage(path, 100)->cacheKey(), shown->cacheKey()) << "and kept";
    EXPECT_EQ(loadScreenshotThumbnail(path, 100)->pixel(50, 25), decoded->pixel(50, 25))
        << "the exact thumbnail stays the file's";
    EXPECT_EQ(loadScreenshotDisplayImage(path, 800)->size(), QSize(400, 200)) << "never enlarged";
}

TEST_F(ScreenshotRendererTest, AKeptPictureStandsForItsFileUntilTheFileChanges)
{
    const fs::path file = folder.path() / "capture.png";
    ASSERT_TRUE(base::atomicWrite(
        file, testing::encodeImage(testing::patternPixels(40, 20, 4), TestImageFormat::png)));
    const QString path = QString::fromStdString(file.string());
    QImage grab(40, 20, QImage::Format_RGB32);
    grab.fill(0x00c81e1eU);
    keepScreenshotImage(path, grab);

    std::expected<QImage, ShotError> kept = loadScreenshotThumbnail(path, std::nullopt);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(kept->pixel(3, 3), qRgba(200, 30, 30, 255));
    EXPECT_NE(loadScreenshotThumbnail(path, 10)->pixel(0, 0), qRgba(200, 30, 30, 255))
        << "a smaller size is decoded from the file";

    timeval times[2] = { { 1'000'000, 0 }, { 1'000'000, 0 } };
    ASSERT_EQ(utimes(file.c_str(), times), 0);
    EXPECT_NE(loadScreenshotThumbnail(path, std::nullopt)->pixel(3, 3), qRgba(200, 30, 30, 255))
        << "a changed file is decoded again";

    // Each channel lands in its own byte, premultiplied pixels as they are, any other format as
    // Qt converts it.
    for (const QImage::Format format :
        { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32 }) {
        QImage picture(40, 20, format);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                picture.setPixelColor(x, y, QColor(x * 6, y * 12, (x * y) & 0xff, 255 - x * 5));
            }
        }
        const timeval later[2] = { { 2'000'000 + format, 0 }, { 2'000'000 + format, 0 } };
        ASSERT_EQ(utimes(file.c_str(), later), 0);
        keepScreenshotImage(path, picture);
        kept = loadScreenshotThumbnail(path, std::nullopt);
        ASSERT_TRUE(kept.has_value()) << format;
        EXPECT_EQ(*kept, picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied)) << format;
    }

    keepScreenshotImage(QString::fromStdString((folder.path() / "missing.png").string()), grab);
    EXPECT_EQ(loadScreenshotThumbnail(
                  QString::fromStdString((folder.path() / "missing.png").string()), std::nullopt)
                  .error(),
        ShotError::imageUnavailable);
}

// An opened picture is rendered for its editor and for its drag file at once: each asks for the
// full-size decode while the other's is under way, and gets that one instead of decoding the
// file beside it (two 59 MB bitmaps for a 5K picture). A decode that fails fails for all, and
// once done, a later call decodes anew.
TEST_F(ScreenshotRendererTest, ThumbnailsAskedForAtOnceAreDecodedOnce)
{
    const fs::path picture = folder.path() / "large.png";
    ASSERT_TRUE(base::atomicWrite(
        picture, testing::encodeImage(testing::patternPixels(3000, 2000, 4), TestImageFormat::png)));
    const fs::path notAPicture = folder.path() / "notes.png";
    ASSERT_TRUE(base::atomicWrite(notAPicture, std::string(4096, 'x')));
    const auto askTogether = [](const fs::path& file) {
        constexpr int askers = 4;
        std::barrier together(askers);
        std::vector<std::expected<QImage, ShotError>> decoded(askers);
        {
            std::vector<std::jthread> threads;
            for (int index = 0; index < askers; ++index) {
                threads.emplace_back([&, index] {
                    together.arrive_and_wait();
                    decoded[index]
                        = loadScreenshotThumbnail(QString::fromStdString(file.string()), std::nullopt);
                });
            }
        }
        return decoded;
    };

    const std::vector<std::expected<QImage, ShotError>> decoded = askTogether(picture);
    for (const std::expected<QImage, ShotError>& each : decoded) {
        ASSERT_TRUE(each.has_value());
        EXPECT_EQ(each->cacheKey(), decoded.front()->cacheKey()) << "one decode";
    }
    EXPECT_EQ(decoded.front()->size(), QSize(3000, 2000));

    for (const std::expected<QImage, ShotError>& each : askTogether(notAPicture)) {
        EXPECT_FALSE(each.has_value());
    }

    ShotImageCache::shared().removeLargerThan(0);
    EXPECT_EQ(loadScreenshotThumbnail(QString::fromStdString(picture.string()), std::nullopt)->size(),
        QSize(3000, 2000));
}

TEST_F(ScreenshotRendererTest, ThumbnailsAreUprightAndBounded)
{
    const fs::path rotated = folder.path() / "rotated.jpg";
    testing::TestImageOptions options;
    options.orientation = 6; // stored landscape, shown portrait
    ASSERT_TRUE(base::atomicWrite(rotated,
        testing::encodeImage(testing::solidPixels(60, 30, { 200, 10, 10 }), TestImageFormat::jpeg, options)));
    std::expected<QImage, ShotError> upright
        = loadScreenshotThumbnail(QString::fromStdString(rotated.string()), std::nullopt);
    ASSERT_TRUE(upright.has_value());
    EXPECT_EQ(upright->size(), QSize(30, 60));

    const fs::path huge = folder.path() / "huge.png";
    ASSERT_TRUE(base::atomicWrite(huge, testing::encodeBlackPng(13'000, 13'000)));
    EXPECT_EQ(
        loadScreenshotThumbnail(QString::fromStdString(huge.string()), 100).error(), ShotError::tooLarge);

    const fs::path fifo = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(loadScreenshotThumbnail(QString::fromStdString(fifo.string()), 100).error(),
        ShotError::imageUnavailable);
    EXPECT_EQ(
        loadScreenshotThumbnail(QString::fromStdString((folder.path() / "none.png").string()), 100).error(),
        ShotError::imageUnavailable);
    const fs::path text = folder.path() / "text.png";
    ASSERT_TRUE(base::atomicWrite(text, "not an image"));
    EXPECT_EQ(loadScreenshotThumbnail(QString::fromStdString(text.string()), 100).error(),
        ShotError::imageUnavailable);
}

// A picture is placed at its size without being decoded: the size comes from its header,
// upright, and fails as a decode would.
TEST_F(ScreenshotRendererTest, ImageSizesAreReadWithoutDecoding)
{
    const fs::path rotated = folder.path() / "rotated.jpg";
    testing::TestImageOptions options;
    options.orientation = 6;
    ASSERT_TRUE(base::atomicWrite(rotated,
        testing::encodeImage(testing::solidPixels(60, 30, { 200, 10, 10 }), TestImageFormat::jpeg, options)));
    EXPECT_EQ(readScreenshotImageSize(QString::fromStdString(rotated.string())), QSize(30, 60));

    // 150 megapixels: a decode would hold 600 MB.
    const fs::path large = folder.path() / "large.png";
    ASSERT_TRUE(base::atomicWrite(large, testing::encodeBlackPng(15'000, 10'000)));
    const std::size_t cached = ShotImageCache::shared().count();
    EXPECT_EQ(readScreenshotImageSize(QString::fromStdString(large.string())), QSize(15'000, 10'000));
    EXPECT_EQ(ShotImageCache::shared().count(), cached) << "nothing was decoded into the cache";

    const fs::path huge = folder.path() / "huge.png";
    ASSERT_TRUE(base::atomicWrite(huge, testing::encodeBlackPng(13'000, 13'000)));
    EXPECT_EQ(readScreenshotImageSize(QString::fromStdString(huge.string())).error(), ShotError::tooLarge);
    const fs::path text = folder.path() / "text.png";
    ASSERT_TRUE(base::atomicWrite(text, "not an image"));
    EXPECT_EQ(
        readScreenshotImageSize(QString::fromStdString(text.string())).error(), ShotError::imageUnavailable);
}

// Documents within every limit of the format can still ask for more than a render may take:
// they are refused with `tooLarge` at once, before a bitmap is allocated or a pixel filtered.
TEST_F(ScreenshotRendererTest, RendersPastTheBudgetAreRefusedBeforeDrawing)
{
    const auto blurs = [](QSizeF canvas, int count, double lineWidth) {
        ScreenshotDocument document;
        document.canvasSize = canvas;
        for (int i = 0; i < count; ++i) {
            ShotObject blur;
            blur.tool = ShotTool::blur;
            blur.frame = QRectF(QPointF(), canvas);
            blur.lineWidth = lineWidth;
            document.objects.push_back(blur);
        }
        return document;
    };
    ScreenshotDocument framedAndTurned;
    framedAndTurned.canvasSize = QSizeF(12'000, 12'000);
    framedAndTurned.background.kind = ShotBackground::Kind::solid;
    framedAndTurned.quarterTurns = 1;
    struct Case {
        const char* name;
        ScreenshotDocument document;
        std::optional<int> maxPixelSize;
        bool refused;
    };
    const std::vector<Case> cases {
        { "10,000 blurs over 12,600 x 12,600", blurs(QSizeF(12'600, 12'600), 10'000, 6), std::nullopt, true },
        { "the same, reduced to 1,600 pixels", blurs(QSizeF(12'600, 12'600), 10'000, 6), 1'600, true },
        { "one strong blur over 12,600 x 12,600", blurs(QSizeF(12'600, 12'600), 1, 400), std::nullopt, true },
        { "a framed 12,000 x 12,000 turned", framedAndTurned, std::nullopt, true },
        { "a framed 12,000 x 12,000 turned, reduced", framedAndTurned, 2'000, false },
        { "ten blurs over a 5K capture", blurs(QSizeF(5'120, 2'880), 10, 6), 1'600, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ShotRenderBudget cost = estimateRenderCost(test.document, test.maxPixelSize, true);
        EXPECT_EQ(cost.bytes > shotRenderBudget.bytes || cost.filterWork > shotRenderBudget.filterWork,
            test.refused);
        if (!test.refused) {
            continue;
        }
        std::expected<QImage, ShotRenderFailure> rendered
            = renderScreenshotDocument(test.document, test.maxPixelSize, true);
        ASSERT_FALSE(rendered.has_value());
        EXPECT_FALSE(rendered.error().cancelled);
        EXPECT_EQ(rendered.error().error, ShotError::tooLarge);
    }
    // A single full-size 12,600 x 12,600 picture with a light blur over it still renders in
    // the budget: the limits are for what no person's picture needs.
    const ShotRenderBudget one = estimateRenderCost(blurs(QSizeF(12'600, 12'600), 1, 6), std::nullopt, false);
    EXPECT_LE(one.bytes, shotRenderBudget.bytes);
    EXPECT_LE(one.filterWork, shotRenderBudget.filterWork);
}

TEST_F(ScreenshotRendererTest, MaterialsResolveByNameInsideTheirFolder)
{
    const std::string png
        = testing::encodeImage(testing::solidPixels(8, 8, { 0, 0, 255, 255 }), TestImageFormat::png);
    const QString reference = addMaterial(png);
    const std::string name = base::sha256HexString(png);
    ShotMaterials materials(materialsFolder());
    EXPECT_EQ(materials.resolve(reference), fs::canonical(materialsFolder() / name));
    // Another folder's path text still names the material here: a moved base folder works.
    EXPECT_TRUE(materials.resolve(QStringLiteral("/elsewhere/Materials/") + QString::fromStdString(name)));

    const fs::path outside = folder.path() / "secret.png";
    ASSERT_TRUE(base::atomicWrite(outside, png));
    const std::string linked(64, 'a');
    fs::create_symlink(outside, materialsFolder() / linked);
    const std::string piped(64, 'b');
    ASSERT_EQ(mkfifo((materialsFolder() / piped).c_str(), 0600), 0);
    for (const QString& bad : { QString::fromStdString(outside.string()), QStringLiteral("../secret.png"),
             QString::fromStdString(std::string(64, 'A')), QString::fromStdString(linked),
             QString::fromStdString(piped), QString::fromStdString(std::string(63, 'c')), QString() }) {
        EXPECT_FALSE(materials.resolve(bad).has_value()) << bad.toStdString();
    }

    ScreenshotDocument document = documentWithImage(QString::fromStdString(outside.string()), QSizeF(8, 8));
    EXPECT_EQ(renderScreenshotDocument(document, std::nullopt, false, { &materials, {} }).error().error,
        ShotError::imageUnavailable);
    document = documentWithImage(reference, QSizeF(8, 8));
    std::expected<QImage, ShotRenderFailure> image
        = renderScreenshotDocument(document, std::nullopt, false, { &materials, {} });
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixelColor(4, 4), QColor(0, 0, 255));
}

TEST_F(ScreenshotRendererTest, ScaleRotationAndFrames)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(272, 172);
    ShotObject box;
    box.tool = ShotTool::redact;
    box.frame = QRectF(0, 0, 100, 172);
    box.color = ShotColor { 0, 0, 0, 1 };
    document.objects = { box };
    document.background.kind = ShotBackground::Kind::solid;
    document.background.padding = 64; // output 400 × 300
    document.quarterTurns = 1;
    std::expected<QImage, ShotRenderFailure> turned = renderScreenshotDocument(document, std::nullopt, true);
    ASSERT_TRUE(turned.has_value());
    EXPECT_EQ(turned->size(), QSize(300, 400));
    // Clockwise: the content's left edge (the black bar) is now at the top.
    EXPECT_EQ(turned->pixelColor(150, 100), QColor(0, 0, 0));
    EXPECT_NE(turned->pixelColor(150, 300), QColor(0, 0, 0));
    document.quarterTurns = 4;
    EXPECT_EQ(renderScreenshotDocument(document, std::nullopt, true)->size(), QSize(400, 300));
    // Without the frame, turns and flips are ignored.
    document.quarterTurns = 1;
    document.flipHorizontal = true;
    EXPECT_EQ(renderScreenshotDocument(document, std::nullopt, false)->size(), QSize(272, 172));
    // A maximum below the longest side scales everything; above it renders at full size.
    document.quarterTurns = 0;
    document.flipHorizontal = false;
    EXPECT_EQ(renderScreenshotDocument(document, 200, true)->size(), QSize(200, 150));
    EXPECT_EQ(renderScreenshotDocument(document, 5000, true)->size(), QSize(400, 300));
    // Outer corners are rounded by 24 and clear.
    QImage framed = *renderScreenshotDocument(document, std::nullopt, true);
    EXPECT_EQ(framed.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(framed.pixelColor(30, 30).alpha(), 255);
    document.schemaVersion = 2;
    EXPECT_EQ(
        renderScreenshotDocument(document, std::nullopt, true).error().error, ShotError::invalidDocument);
}

TEST_F(ScreenshotRendererTest, CancelledRenderStopsBeforeDrawing)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(50, 50);
    document.objects.resize(3);
    std::stop_source source;
    source.request_stop();
    std::expected<QImage, ShotRenderFailure> result
        = renderScreenshotDocument(document, std::nullopt, false, { nullptr, source.get_token() });
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().cancelled);
}

TEST_F(ScreenshotRendererTest, Encoders)
{
    QImage image(20, 10, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(10, 120, 240, 128));
    std::expected<QByteArray, ShotError> png = encodeScreenshotImage(image, QStringLiteral("image/png"), 1);
    ASSERT_TRUE(png.has_value());
    QImage decoded = QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(decoded.size(), QSize(20, 10));
    EXPECT_EQ(decoded.pixelColor(5, 5).alpha(), 128);
    for (const char* type : { "image/jpeg", "image/webp", "image/tiff", "image/heic" }) {
        std::expected<QByteArray, ShotError> bytes
            = encodeScreenshotImage(image, QString::fromLatin1(type), 0.8);
        ASSERT_TRUE(bytes.has_value()) << type;
        EXPECT_GT(bytes->size(), 10) << type;
    }
    EXPECT_EQ(encodeScreenshotImage(image, QStringLiteral("image/bmp"), 1).error(), ShotError::unsupported);
}

// A smooth picture with hard edges and a band of every coverage, premultiplied as the
// renderer makes it.
QImage jpegSample(QSize size, bool transparent)
{
    QImage image(size, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            QColor colour((x * 255) / std::max(1, size.width() - 1),
                (y * 255) / std::max(1, size.height() - 1), (x / 16 + y / 16) % 2 == 0 ? 40 : 220);
            if (transparent) {
                colour.setAlpha((x * 7 + y * 3) % 256);
            }
            image.setPixelColor(x, y, colour);
        }
    }
    image.setDotsPerMeterX(5669); // 144 dpi
    image.setDotsPerMeterY(5669);
    return image;
}

// The export's JPEG is encoded in bands of rows on several threads and joined at restart
// markers: the joined stream must be the one a single encoder writes, whatever the bands,
// and decode back to the picture.
TEST_F(ScreenshotRendererTest, JpegBandsJoinIntoTheStreamOneEncoderWrites)
{
    struct Case {
        QSize size;
        int quality;
        int bandRows;
    };
    const Case cases[] = {
        { { 37, 23 }, 90, 1 }, // smaller than one band
        { { 300, 130 }, 95, 64 }, // colour at full resolution: bands of 64 rows, the last short
        { { 301, 333 }, 80, 128 }, // halved colour: bands of 128 rows
        { { 64, 1000 }, 90, 100 }, // rounded up to whole groups of restart intervals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
        const QImage image = jpegSample(c.size, false);
        const std::optional<QByteArray> whole
            = shot::encodeJpeg(image, c.quality, shot::JpegBackground::black, 1 << 20);
        const std::optional<QByteArray> banded
            = shot::encodeJpeg(image, c.quality, shot::JpegBackground::black, c.bandRows);
        ASSERT_TRUE(whole && banded);
        EXPECT_EQ(*banded, *whole);
        EXPECT_EQ(shot::encodeJpeg(image, c.quality, shot::JpegBackground::black), whole);
        const QImage decoded = QImage::fromData(*banded, "JPEG");
        ASSERT_EQ(decoded.size(), c.size);
        EXPECT_EQ(decoded.dotsPerMeterX(), 5669);
        // Inside the checker's cells, away from the edges that halved colour softens.
        const auto inCell = [](int at, int side) { return std::min(at / 16 * 16 + 8, side - 1); };
        for (QPoint at : { QPoint(8, 8),
                 QPoint(inCell(c.size.width() / 2, c.size.width()),
                     inCell(c.size.height() - 1, c.size.height())),
                 QPoint(inCell(c.size.width() - 1, c.size.width()),
                     inCell(c.size.height() / 3, c.size.height())) }) {
            const QColor expected = image.pixelColor(at);
            const QColor got = decoded.pixelColor(at);
            EXPECT_NEAR(got.red(), expected.red(), 24) << at.x() << "," << at.y();
            EXPECT_NEAR(got.green(), expected.green(), 24) << at.x() << "," << at.y();
            EXPECT_NEAR(got.blue(), expected.blue(), 24) << at.x() << "," << at.y();
        }
    }
}

// A JPEG keeps no alpha: the plain encoder shows premultiplied colour as it stands (as over
// black), the export's lays it over white; Qt's byte orders go in unconverted.
TEST_F(ScreenshotRendererTest, JpegShowsTransparencyOverItsBackground)
{
    QImage image(32, 32, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            image.setPixelColor(x, y, QColor(0, 0, 255, 128));
        }
    }
    struct Case {
        const char* name;
        QImage::Format format;
        bool onWhite;
        QColor top;
        QColor bottom;
    };
    const Case cases[] = {
        { "over black", QImage::Format_RGBA8888_Premultiplied, false, QColor(0, 0, 128), QColor(0, 0, 0) },
        { "over white", QImage::Format_RGBA8888_Premultiplied, true, QColor(127, 127, 255),
            QColor(255, 255, 255) },
        { "over white, ARGB32", QImage::Format_ARGB32_Premultiplied, true, QColor(127, 127, 255),
            QColor(255, 255, 255) },
        { "over white, straight alpha", QImage::Format_ARGB32, true, QColor(127, 127, 255),
            QColor(255, 255, 255) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = image.convertToFormat(c.format);
        const auto bytes = c.onWhite ? encodeScreenshotJpegOnWhite(source, 0.95)
                                     : encodeScreenshotImage(source, QStringLiteral("image/jpeg"), 0.95);
        ASSERT_TRUE(bytes.has_value());
        const QImage decoded = QImage::fromData(*bytes, "JPEG");
        ASSERT_EQ(decoded.size(), image.size());
        for (auto [at, expected] : { std::pair(QPoint(16, 6), c.top), std::pair(QPoint(16, 26), c.bottom) }) {
            const QColor got = decoded.pixelColor(at);
            EXPECT_NEAR(got.red(), expected.red(), 3) << at.y();
            EXPECT_NEAR(got.green(), expected.green(), 3) << at.y();
            EXPECT_NEAR(got.blue(), expected.blue(), 3) << at.y();
        }
    }
    // Past what a JPEG header can hold.
    const QImage wide(65'536, 1, QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(encodeScreenshotJpegOnWhite(wide, 0.9).error(), ShotError::renderFailed);
}

// Full-size contexts come from a small pool: a released one serves the next render of that
// size, cleared, even when the last copy went away on another thread.
TEST_F(ScreenshotRendererTest, LargeRenderContextsReuseTheirMemory)
{
    const uchar* first = nullptr;
    {
        std::expected<QImage, ShotError> context = makeRenderContext(3000, 2000);
        ASSERT_TRUE(context.has_value());
        first = context->constBits();
        context->fill(Qt::red);
        QImage copy = *context;
        context = makeRenderContext(1, 1);
        std::thread([held = std::move(copy)]() mutable { held = QImage(); }).join();
    }
    EXPECT_GE(shot::idlePixelMemory(), std::size_t(3000 * 2000 * 4));
    std::expected<QImage, ShotError> again = makeRenderContext(3000, 2000);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->constBits(), first);
    EXPECT_EQ(again->size(), QSize(3000, 2000));
    EXPECT_EQ(again->format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(again->pixel(2999, 1999), 0u);
    EXPECT_EQ(again->pixel(0, 0), 0u);

    // Writing to a copy leaves the pooled original alone.
    QImage copy = *again;
    copy.setPixel(0, 0, qRgba(1, 2, 3, 255));
    EXPECT_EQ(again->pixel(0, 0), 0u);
    EXPECT_NE(copy.constBits(), again->constBits());
}

// Whether `address` lies in one of the process's mappings.
bool isMapped(const void* address)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no /proc/self/maps";
        return true;
    }
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
        if (range.size() == 2 && at >= range[0].toULongLong(nullptr, 16)
            && at < range[1].toULongLong(nullptr, 16)) {
            return true;
        }
    }
    return false;
}

// The pool keeps a few released blocks for the next renders; the rest go back to the system,
// whichever thread drops them, and no block is left mapped past that.
TEST_F(ScreenshotRendererTest, BlocksThePoolDropsAreUnmapped)
{
    constexpr int held = 12;
    std::vector<QImage> images;
    std::vector<const uchar*> addresses;
    for (int index = 0; index < held; ++index) {
        images.push_back(shot::allocateImage(1024, 1024, QImage::Format_ARGB32_Premultiplied));
        ASSERT_FALSE(images.back().isNull());
        images.back().fill(Qt::blue);
        addresses.push_back(images.back().constBits());
    }
    const std::size_t inUse = shot::pooledPixelMappings(std::chrono::seconds(5));
    EXPECT_GE(inUse, std::size_t(held));
    // Half dropped here, half on other threads.
    images.resize(held / 2);
    std::thread([rest = std::move(images)]() mutable { rest.clear(); }).join();

    const std::size_t left = shot::pooledPixelMappings(std::chrono::seconds(5));
    EXPECT_LT(left, inUse);
    const auto stillMapped
        = std::ranges::count_if(addresses, [](const uchar* bits) { return isMapped(bits); });
    // At most the pool's eight idle blocks stay; every other block is gone from the process.
    EXPECT_LE(stillMapped, 8);
    EXPECT_GE(stillMapped, 1);
    // Older idle blocks make room first.
    EXPECT_GE(inUse - left, static_cast<std::size_t>(held - stillMapped));
    // A kept block serves the next image of that size.
    QImage again = shot::allocateImage(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    EXPECT_NE(std::ranges::find(addresses, again.constBits()), addresses.end());
}

// Once the last editor has closed no render is near: a large image let go from then on (a
// closed editor's pictures often go after the close) is unmapped at once instead of kept,
// until an editor opens again.
TEST_F(ScreenshotRendererTest, WithoutARenderNearLargeImagesLetGoAreUnmapped)
{
    releaseIdleRenderMemory();
    QImage closed = shot::allocateImage(2048, 2048, QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(closed.isNull());
    closed.fill(Qt::red);
    const uchar* bits = closed.constBits();
    closed = QImage();
    EXPECT_EQ(shot::idlePixelMemory(), 0u);
    shot::pooledPixelMappings(std::chrono::seconds(5));
    EXPECT_FALSE(isMapped(bits)) << "the block went back to the system";

    keepRenderMemory();
    QImage edited = shot::allocateImage(2048, 2048, QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(edited.isNull());
    const uchar* kept = edited.constBits();
    edited = QImage();
    EXPECT_GT(shot::idlePixelMemory(), 0u) << "kept for the next render";
    QImage next = shot::allocateImage(2048, 2048, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(next.constBits(), kept);
}

// A decode into the pool's memory is premultiplied where it lies, rounding every colour and
// alpha as Qt's conversion does: Qt's own conversion of memory it did not allocate is a copy.
TEST_F(ScreenshotRendererTest, DecodesArePremultipliedInPlaceAsQtDoes)
{
    QImage straight = shot::allocateImage(1024, 1024, QImage::Format_RGBA8888);
    ASSERT_FALSE(straight.isNull());
    for (int y = 0; y < straight.height(); ++y) {
        uchar* row = straight.scanLine(y);
        for (int x = 0; x < straight.width(); ++x) {
            // Every colour value at every alpha, 16 times over.
            const int value = (y * straight.width() + x) & 0xffff;
            const auto colour = static_cast<uchar>(value & 0xff);
            row[4 * x] = colour;
            row[4 * x + 1] = static_cast<uchar>(255 - colour);
            row[4 * x + 2] = static_cast<uchar>(colour ^ 0x5a);
            row[4 * x + 3] = static_cast<uchar>(value >> 8);
        }
    }
    const QImage expected = straight.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const uchar* pixels = straight.constBits();
    shot::premultiplyRgba(straight);
    EXPECT_EQ(straight.constBits(), pixels) << "in place";
    EXPECT_EQ(straight.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_TRUE(straight == expected);
}

// A picture that is the whole content at its own size (an opened picture before any crop)
// becomes the content itself, pixel for pixel what drawing it gave, instead of being drawn
// into a second bitmap of its size beside its decode: at 150 megapixels each is 600 MB.
// Annotations and a frame are drawn over and around it as ever; a cropped one is drawn.
TEST_F(ScreenshotRendererTest, APictureAloneIsItsOwnContent)
{
    // 102 MB decoded: more than the image cache keeps, so nothing else holds the decode.
    constexpr int width = 5100;
    constexpr int height = 5000;
    QImage picture(width, height, QImage::Format_RGBA8888);
    picture.fill(QColor(30, 120, 200));
    for (int y = 0; y < 256; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = static_cast<uchar>(x);
            row[4 * x + 2] = static_cast<uchar>(255 - x % 256);
            row[4 * x + 3] = static_cast<uchar>(y);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG", 90));
    const QString reference = addMaterial(png.toStdString());
    ShotMaterials materials(materialsFolder());
    ScreenshotDocument document = documentWithImage(reference, QSizeF(width, height));

    shot::releaseIdlePixelMemory();
    std::expected<QImage, ShotRenderFailure> content
        = renderScreenshotDocument(document, std::nullopt, false, { &materials, {} });
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(shot::idlePixelMemory(), 0u) << "no bitmap was made beside the decode and let go";
    EXPECT_EQ(content->format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_TRUE(*content == picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
    content = QImage();

    ShotObject box;
    box.tool = ShotTool::redact;
    box.frame = QRectF(1000, 1000, 200, 100);
    box.color = ShotColor { 0, 0, 0, 1 };
    document.objects = { box };
    document.background.kind = ShotBackground::Kind::solid;
    document.background.padding = 64;
    std::expected<QImage, ShotRenderFailure> framed
        = renderScreenshotDocument(document, std::nullopt, true, { &materials, {} });
    ASSERT_TRUE(framed.has_value());
    EXPECT_EQ(framed->size(), QSize(width + 128, height + 128));
    EXPECT_EQ(framed->pixelColor(64 + 1100, 64 + 1050), QColor(0, 0, 0)) << "the annotation";
    EXPECT_EQ(framed->pixelColor(64 + 3000, 64 + 3000), QColor(30, 120, 200)) << "the picture";
    EXPECT_EQ(framed->pixelColor(64 + 200, 64 + 100).alpha(), 255) << "laid over the frame";
    framed = QImage();

    document.objects.clear();
    document.background = ShotBackground();
    document.crop = QRectF(100, 300, 400, 200);
    std::expected<QImage, ShotRenderFailure> cropped
        = renderScreenshotDocument(document, std::nullopt, false, { &materials, {} });
    ASSERT_TRUE(cropped.has_value());
    EXPECT_EQ(cropped->size(), QSize(400, 200));
    EXPECT_EQ(cropped->pixelColor(10, 10), QColor(30, 120, 200));
}

// Without a frame, turn or flip, the finished image is the content itself: no second bitmap
// is made to blit it into, and it is what that blit onto transparency gave, pixel for pixel.
TEST_F(ScreenshotRendererTest, AnUnframedFinishedImageIsItsContent)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(1200, 900);
    ShotObject ellipse;
    ellipse.tool = ShotTool::ellipse;
    ellipse.frame = QRectF(10.5, 20.25, 700, 500);
    ellipse.color = ShotColor { 0.8, 0.2, 0.1, 0.6 };
    ellipse.filled = true;
    ShotObject arrow;
    arrow.tool = ShotTool::arrow;
    arrow.points = { QPointF(50, 800), QPointF(1150.5, 30.5) };
    arrow.color = ShotColor { 0.1, 0.3, 0.9, 0.8 };
    arrow.lineWidth = 9;
    document.objects = { ellipse, arrow };
    ASSERT_TRUE(contentIsFinishedImage(document));

    shot::releaseIdlePixelMemory();
    std::expected<QImage, ShotRenderFailure> finished
        = renderScreenshotDocument(document, std::nullopt, true);
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(shot::idlePixelMemory(), 0u) << "no bitmap was made beside the content and let go";
    std::expected<QImage, ShotRenderFailure> content
        = renderScreenshotDocument(document, std::nullopt, false);
    ASSERT_TRUE(content.has_value());
    QImage blitted(content->size(), QImage::Format_RGBA8888_Premultiplied);
    blitted.fill(Qt::transparent);
    {
        QPainter painter(&blitted);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(QRectF(QPointF(0, 0), document.canvasSize));
        painter.drawImage(QRectF(QPointF(0, 0), document.canvasSize), *content);
    }
    EXPECT_TRUE(*finished == blitted);
    EXPECT_TRUE(*finished == *content);

    // A part pixel, a turn or a frame makes a finished image of its own.
    struct Case {
        const char* name;
        std::function<void(ScreenshotDocument&)> change;
        QSize size;
    };
    const std::vector<Case> cases {
        { "a crop of part pixels", [](ScreenshotDocument& d) { d.crop = QRectF(0, 0, 600.5, 400); },
            QSize(601, 400) },
        { "a quarter turn", [](ScreenshotDocument& d) { d.quarterTurns = 1; }, QSize(900, 1200) },
        { "a flip", [](ScreenshotDocument& d) { d.flipVertical = true; }, QSize(1200, 900) },
        { "a frame", [](ScreenshotDocument& d) { d.background.kind = ShotBackground::Kind::solid; },
            QSize(1200 + 2 * 64, 900 + 2 * 64) },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ScreenshotDocument changed = document;
        changed.background.padding = 64;
        each.change(changed);
        EXPECT_FALSE(contentIsFinishedImage(changed));
        std::expected<QImage, ShotRenderFailure> own = renderScreenshotDocument(changed, std::nullopt, true);
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(own->size(), each.size);
    }
}

// The PNG writer compresses bands of rows in parallel: a picture of many bands, with every
// alpha level, reads back exactly (straight alpha, as Qt converts it) with its resolution.
TEST_F(ScreenshotRendererTest, PngOfManyBandsReadsBackExactly)
{
    for (const QSize size : { QSize(300, 2000), QSize(1, 1), QSize(9000, 3), QSize(3, 9000) }) {
        QImage image(size, QImage::Format_RGBA8888_Premultiplied);
        std::uint32_t state = 12345;
        for (int y = 0; y < size.height(); ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < size.width(); ++x) {
                state = state * 1664525U + 1013904223U;
                const int alpha = static_cast<int>((state >> 24) % 256);
                // Long runs of one colour in the top half, noise below, as in a screenshot.
                const int value
                    = y < size.height() / 2 ? (x / 40) * 7 % 256 : static_cast<int>(state >> 8) % 256;
                for (int c = 0; c < 3; ++c) {
                    row[x * 4 + c] = static_cast<uchar>(value * alpha / 255);
                }
                row[x * 4 + 3] = static_cast<uchar>(y < size.height() / 2 ? 255 : alpha);
            }
        }
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(3780);
        std::expected<QByteArray, ShotError> png
            = encodeScreenshotImage(image, QStringLiteral("image/png"), 1);
        ASSERT_TRUE(png.has_value());
        QImage decoded = QImage::fromData(*png, "PNG");
        ASSERT_FALSE(decoded.isNull()) << size.width() << "x" << size.height();
        const QImage expected = image.convertToFormat(QImage::Format_RGBA8888);
        decoded = decoded.convertToFormat(QImage::Format_RGBA8888);
        int differing = 0;
        for (int y = 0; y < size.height(); ++y) {
            differing += std::memcmp(decoded.constScanLine(y), expected.constScanLine(y),
                             static_cast<std::size_t>(size.width()) * 4)
                != 0;
        }
        EXPECT_EQ(differing, 0) << size.width() << "x" << size.height();
        EXPECT_EQ(decoded.dotsPerMeterX(), 2835);
        EXPECT_EQ(decoded.dotsPerMeterY(), 3780);
        EXPECT_EQ(encodeScreenshotImage(image, QStringLiteral("image/png"), 1), png)
            << "same bytes every time";
    }
}

// An opaque picture is written without its alpha channel, whatever its pixel format says;
// one translucent pixel anywhere, even in the last band, keeps the channel. Either way the
// file reads back as the picture.
TEST_F(ScreenshotRendererTest, PngLeavesOutTheAlphaOfOpaquePictures)
{
    struct Case {
        const char* name;
        QImage::Format format;
        bool translucentCorner;
        int colourType;
    };
    const Case cases[] = {
        { "renderer's RGBA, opaque", QImage::Format_RGBA8888_Premultiplied, false, 2 },
        { "renderer's RGBA, one translucent pixel", QImage::Format_RGBA8888_Premultiplied, true, 6 },
        { "straight RGBA, opaque", QImage::Format_RGBA8888, false, 2 },
        { "ARGB32 premultiplied, opaque", QImage::Format_ARGB32_Premultiplied, false, 2 },
        { "ARGB32 premultiplied, one translucent pixel", QImage::Format_ARGB32_Premultiplied, true, 6 },
        { "straight ARGB32, one translucent pixel", QImage::Format_ARGB32, true, 6 },
        { "RGB32", QImage::Format_RGB32, false, 2 },
        { "RGBX8888", QImage::Format_RGBX8888, false, 2 },
        { "RGB888", QImage::Format_RGB888, false, 2 },
        { "16-bit RGBA, opaque, not checked pixel by pixel", QImage::Format_RGBA64_Premultiplied, false, 6 },
    };
    // Several bands of rows, so the bottom-right pixel lies in the last one.
    const QSize size(1024, 600);
    QImage source(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            row[x] = qRgb((x * 7) % 256, (y * 3) % 256, (x ^ y) % 256);
        }
    }
    for (const Case& c : cases) {
        QImage picture = source;
        if (c.translucentCorner) {
            picture.setPixel(size.width() - 1, size.height() - 1, qRgba(200, 100, 50, 254));
        }
        picture = picture.convertToFormat(c.format);
        std::expected<QByteArray, ShotError> png
            = encodeScreenshotImage(picture, QStringLiteral("image/png"), 0.9);
        ASSERT_TRUE(png.has_value()) << c.name;
        ASSERT_GT(png->size(), 26) << c.name;
        // IHDR's colour type: the byte after the width, height and bit depth.
        EXPECT_EQ(static_cast<int>(png->at(25)), c.colourType) << c.name;
        const QImage decoded = QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGBA8888);
        const QImage expected = picture.convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(decoded.size(), size) << c.name;
        int differing = 0;
        for (int y = 0; y < size.height(); ++y) {
            differing += std::memcmp(decoded.constScanLine(y), expected.constScanLine(y),
                             static_cast<std::size_t>(size.width()) * 4)
                != 0;
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// A filter over a region larger than one band is worked band by band: the bytes are those
// of the whole region filtered at once, for blurs of every reach and for pixelate cells.
TEST_F(ScreenshotRendererTest, BandedFiltersGiveTheWholeRegionsBytes)
{
    // Just over two bands high at this width, so band edges fall inside the region.
    const int width = 2'000;
    const int height = static_cast<int>(shotFilterBandPixels / width) * 2 + 300;
    QImage content(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(content.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] = qPremultiply(qRgba((x * 7) % 256, (y * 13) % 256, (x ^ y) % 256, 128 + (x + y) % 128));
        }
    }
    struct Case {
        ShotTool tool;
        double lineWidth;
    };
    for (const Case& test :
        { Case { ShotTool::blur, 1 }, Case { ShotTool::blur, 12 }, Case { ShotTool::pixelate, 7 } }) {
        SCOPED_TRACE(::testing::Message() << rawValue(test.tool) << " at " << test.lineWidth);
        ShotObject filter;
        filter.tool = test.tool;
        filter.lineWidth = test.lineWidth;
        // From a few rows below the top, past the bottom: the region is clipped there.
        filter.frame = QRectF(10, 3, width - 20, height + 50);
        QImage banded = content.copy();
        applyShotFilter(filter, banded, 1, QRectF(0, 0, width, height));

        const QRect region(10, 3, width - 20, height - 3);
        QImage expected = content.copy();
        QImage whole = content.copy(region);
        if (test.tool == ShotTool::blur) {
            std::optional<QImage> blurred
                = shot::gaussianBlur(whole, 2 * test.lineWidth < 4 ? 4 : 2 * test.lineWidth);
            ASSERT_TRUE(blurred);
            whole = *blurred;
        } else {
            const int cell = static_cast<int>(3 * test.lineWidth);
            ShotObject small = filter;
            small.frame = QRectF(0, 0, whole.width(), whole.height());
            // One band: the region fits below the band size when filtered in pieces of cells.
            for (int top = 0; top < whole.height(); top += cell * 100) {
                QImage strip = whole.copy(0, top, whole.width(), std::min(cell * 100, whole.height() - top));
                applyShotFilter(small, strip, 1, QRectF(0, 0, strip.width(), strip.height()));
                for (int y = 0; y < strip.height(); ++y) {
                    std::memcpy(whole.scanLine(top + y), strip.constScanLine(y),
                        static_cast<std::size_t>(whole.width()) * 4);
                }
            }
        }
        for (int y = 0; y < whole.height(); ++y) {
            std::memcpy(expected.scanLine(region.top() + y) + region.left() * 4, whole.constScanLine(y),
                static_cast<std::size_t>(whole.width()) * 4);
        }
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            differing += std::memcmp(banded.constScanLine(y), expected.constScanLine(y),
                             static_cast<std::size_t>(width) * 4)
                != 0;
        }
        EXPECT_EQ(differing, 0) << "rows differ";
    }
}

// Blurs of annotations and shadows run on our own loops; they must give libvips's bytes,
// which the golden pictures hold: colour and mask images, both edge rules, narrow and wide
// kernels, images narrower than the kernel, and one large enough for several threads.
TEST_F(ScreenshotRendererTest, OwnBlurGivesLibvipsBytes)
{
    struct Case {
        QSize size;
        QImage::Format format;
        double sigma;
        bool extendEdges;
    };
    const Case cases[] = {
        { QSize(160, 100), QImage::Format_RGBA8888_Premultiplied, 1.92, true },
        { QSize(90, 60), QImage::Format_ARGB32_Premultiplied, 4, true },
        { QSize(301, 77), QImage::Format_Alpha8, 4.97773, false },
        { QSize(64, 200), QImage::Format_RGBA8888_Premultiplied, 8, false },
        { QSize(5, 7), QImage::Format_RGBA8888_Premultiplied, 15, true },
        { QSize(123, 45), QImage::Format_Alpha8, 40, true },
        // Large enough to be shared among threads.
        { QSize(1000, 700), QImage::Format_RGBA8888_Premultiplied, 8, false },
    };
    for (const Case& c : cases) {
        QImage image(c.size, c.format);
        std::uint32_t state = 99;
        const int bytes = image.depth() / 8;
        for (int y = 0; y < c.size.height(); ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < c.size.width(); ++x) {
                state = state * 1664525U + 1013904223U;
                // Hard edges and noise: a block pattern with a noisy quarter.
                const bool noisy = x < c.size.width() / 4;
                const int alpha = noisy ? static_cast<int>(state >> 24) : ((x / 9 + y / 7) % 2) * 255;
                for (int b = 0; b < bytes; ++b) {
                    const int value = bytes == 1
                        ? alpha
                        : (b == 3 ? alpha : static_cast<int>((state >> (b * 8)) % 256) * alpha / 255);
                    row[x * bytes + b] = static_cast<uchar>(value);
                }
            }
        }
        const std::optional<QImage> ours = shot::separableGaussianBlur(image, c.sigma, c.extendEdges);
        const std::optional<QImage> theirs = shot::libvipsGaussianBlur(image, c.sigma, c.extendEdges);
        ASSERT_TRUE(ours && theirs);
        ASSERT_EQ(ours->format(), c.format);
        ASSERT_EQ(ours->size(), c.size);
        int differing = 0;
        for (int y = 0; y < c.size.height(); ++y) {
            differing += std::memcmp(ours->constScanLine(y), theirs->constScanLine(y),
                             static_cast<std::size_t>(c.size.width() * bytes))
                != 0;
        }
        EXPECT_EQ(differing, 0) << c.size.width() << "x" << c.size.height() << " sigma " << c.sigma;
    }
}

// A blur told which outputs nobody sees (a shadow under opaque content) gives the full blur's
// bytes everywhere else and zero there: rectangles inside, at the edges, narrower than the
// kernel and covering everything, on mask and colour images, both edge rules.
TEST_F(ScreenshotRendererTest, BlurWithUnneededPixelsKeepsTheOthers)
{
    struct Case {
        QSize size;
        QImage::Format format;
        double sigma;
        bool extendEdges;
        QRect unneeded;
    };
    const Case cases[] = {
        { QSize(200, 120), QImage::Format_Alpha8, 4.57, false, QRect(20, 15, 160, 90) },
        { QSize(200, 120), QImage::Format_ARGB32_Premultiplied, 4, true, QRect(0, 0, 100, 120) },
        { QSize(200, 120), QImage::Format_Alpha8, 8, false, QRect(150, 40, 80, 200) },
        { QSize(90, 60), QImage::Format_Alpha8, 6, true, QRect(40, 20, 5, 8) },
        { QSize(90, 60), QImage::Format_Alpha8, 3, false, QRect(0, 0, 90, 60) },
        // Large enough to be shared among threads.
        { QSize(1400, 900), QImage::Format_Alpha8, 5, false, QRect(30, 30, 1200, 800) },
    };
    for (const Case& c : cases) {
        QImage image(c.size, c.format);
        std::uint32_t state = 7;
        const int bytes = image.depth() / 8;
        for (int y = 0; y < c.size.height(); ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < c.size.width() * bytes; ++x) {
                state = state * 1664525U + 1013904223U;
                row[x] = static_cast<uchar>((x / 11 + y / 5) % 3 == 0 ? state >> 24 : 255);
            }
        }
        const std::optional<QImage> full = shot::separableGaussianBlur(image, c.sigma, c.extendEdges);
        const std::optional<QImage> partial
            = shot::separableGaussianBlur(image, c.sigma, c.extendEdges, c.unneeded);
        ASSERT_TRUE(full && partial);
        int differing = 0;
        int nonZeroSkipped = 0;
        for (int y = 0; y < c.size.height(); ++y) {
            for (int x = 0; x < c.size.width(); ++x) {
                const uchar* a = full->constScanLine(y) + x * bytes;
                const uchar* b = partial->constScanLine(y) + x * bytes;
                if (c.unneeded.contains(x, y)) {
                    nonZeroSkipped += std::any_of(b, b + bytes, [](uchar v) { return v != 0; });
                } else {
                    differing += std::memcmp(a, b, static_cast<std::size_t>(bytes)) != 0;
                }
            }
        }
        EXPECT_EQ(differing, 0) << c.size.width() << "x" << c.size.height() << " sigma " << c.sigma;
        EXPECT_EQ(nonZeroSkipped, 0) << c.size.width() << "x" << c.size.height() << " sigma " << c.sigma;
    }
}

TEST_F(ScreenshotRendererTest, ImageCacheEvictsLeastRecentlyUsed)
{
    ShotImageCache cache(2, 1000);
    QImage small(10, 10, QImage::Format_Alpha8); // 120 bytes (rows padded to 12)
    cache.insert("a", small);
    cache.insert("b", small);
    EXPECT_TRUE(cache.value("a").has_value());
    cache.insert("c", small);
    EXPECT_FALSE(cache.value("b").has_value());
    EXPECT_TRUE(cache.value("a").has_value());
    cache.insert("huge", QImage(100, 100, QImage::Format_Alpha8));
    EXPECT_FALSE(cache.value("huge").has_value()) << "larger than the whole limit";
    EXPECT_EQ(cache.count(), 2u);
}

} // namespace
} // namespace quillarbor
