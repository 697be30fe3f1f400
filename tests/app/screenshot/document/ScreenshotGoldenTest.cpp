// Renders small documents and compares them with checked-in PNGs. To regenerate after an
// intended change, run the test with QUILLARBOR_UPDATE_GOLDENS=1 (see the README) and look
// at every PNG it writes.

#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ScreenshotRenderer_p.h"
#include "app/screenshot/document/ShotJson.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "base/Files.h"
#include "base/Sha256.h"
#include "tests/app/screenshot/document/GoldenDocuments.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

const fs::path goldenFolder = QUILLARBOR_GOLDEN_DIR;

bool updating()
{
    const char* value = std::getenv("QUILLARBOR_UPDATE_GOLDENS");
    return value != nullptr && std::string_view(value) == "1";
}

// The sample screenshot's material name; written to the Materials folder when updating.
QString materialReference()
{
    if (!updating()) {
        // Whatever the checked-in file is called: another zlib may compress it differently.
        for (const fs::directory_entry& entry : fs::directory_iterator(goldenFolder / "Materials")) {
            return QString::fromStdString(entry.path().filename().string());
        }
        return {};
    }
    QImage image = testing::goldenMaterialImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const std::string name
        = base::sha256HexString(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    fs::remove_all(goldenFolder / "Materials");
    fs::create_directories(goldenFolder / "Materials");
    EXPECT_TRUE(base::atomicWrite(
        goldenFolder / "Materials" / name, std::string_view(png.constData(), png.size()), 0644));
    return QString::fromStdString(name);
}

// Channel differences beyond 2, counted over straight RGBA.
struct Difference {
    bool sameSize = false;
    std::int64_t pixelsBeyond = 0;
    std::int64_t pixels = 0;
};

Difference compare(const QImage& actual, const QImage& expected)
{
    Difference difference;
    const QImage a = actual.convertToFormat(QImage::Format_RGBA8888);
    const QImage b = expected.convertToFormat(QImage::Format_RGBA8888);
    difference.sameSize = a.size() == b.size();
    if (!difference.sameSize) {
        return difference;
    }
    difference.pixels = static_cast<std::int64_t>(a.width()) * a.height();
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int x = 0; x < a.width() * 4; x += 4) {
            for (int c = 0; c < 4; ++c) {
                if (std::abs(p[x + c] - q[x + c]) > 2) {
                    ++difference.pixelsBeyond;
                    break;
                }
            }
        }
    }
    return difference;
}

TEST(ScreenshotGolden, EveryDocumentMatchesItsPicture)
{
    const QString material = materialReference();
    const ShotMaterials materials(goldenFolder / "Materials");
    for (const auto& [name, built] : testing::goldenDocuments(material)) {
        SCOPED_TRACE(name);
        const fs::path jsonPath = goldenFolder / (name + ".json");
        const fs::path pngPath = goldenFolder / (name + ".png");
        if (updating()) {
            ASSERT_TRUE(base::atomicWrite(jsonPath, *screenshotDocumentToJson(built, true) + "\n", 0644));
        }
        // The picture is rendered from the stored JSON, so the stored form is checked too.
        base::Result<std::string> text = base::readFileBounded(jsonPath, 1 << 20);
        ASSERT_TRUE(text.has_value()) << "missing " << jsonPath;
        base::JsonResult<ScreenshotDocument> document = screenshotDocumentFromJson(*text);
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(*document, built) << "the stored document differs from the one the test builds";
        std::expected<QImage, ShotRenderFailure> rendered
            = renderScreenshotDocument(*document, std::nullopt, true, { &materials, {} });
        ASSERT_TRUE(rendered.has_value()) << message(rendered.error().error);
        if (updating()) {
            ASSERT_TRUE(rendered->save(QString::fromStdString(pngPath.string()), "PNG"));
            continue;
        }
        QImage expected(QString::fromStdString(pngPath.string()));
        ASSERT_FALSE(expected.isNull()) << "missing " << pngPath;
        Difference difference = compare(*rendered, expected);
        ASSERT_TRUE(difference.sameSize) << rendered->width() << "x" << rendered->height() << " against "
                                         << expected.width() << "x" << expected.height();
        EXPECT_LE(difference.pixelsBeyond * 1000, difference.pixels)
            << difference.pixelsBeyond << " of " << difference.pixels << " pixels differ by more than 2";
    }
}

// Small renders run on one thread of the pool, large ones share the work (the background
// beside the content, Qt's fills on the pool): either way must give the same bytes, at every
// size and with or without the frame.
TEST(ScreenshotGolden, OneThreadAndSharedRendersGiveTheSameBytes)
{
    const ShotMaterials materials(goldenFolder / "Materials");
    for (const auto& [name, document] : testing::goldenDocuments(materialReference())) {
        for (const std::optional<int> size :
            { std::optional<int>(), std::optional(1600), std::optional(300) }) {
            for (const bool withBackground : { true, false }) {
                SCOPED_TRACE(
                    name + " at " + std::to_string(size.value_or(0)) + (withBackground ? " framed" : ""));
                const auto one = shot::renderDocument(
                    document, size, withBackground, { &materials, {} }, shot::RenderThreads::one);
                const auto shared = shot::renderDocument(
                    document, size, withBackground, { &materials, {} }, shot::RenderThreads::shared);
                ASSERT_TRUE(one.has_value() && shared.has_value());
                ASSERT_EQ(one->size(), shared->size());
                EXPECT_EQ(*one, *shared);
            }
        }
    }
}

TEST(ScreenshotGolden, TwoThreadsRenderIdenticalBytes)
{
    const QString material = materialReference();
    const ShotMaterials materials(goldenFolder / "Materials");
    std::vector<std::pair<std::string, ScreenshotDocument>> documents = testing::goldenDocuments(material);
    const ScreenshotDocument& document = documents[8].second; // a blur under an arrow
    QImage first;
    QImage second;
    std::thread a([&] {
        first = *renderScreenshotDocument(document, std::nullopt, true, { &materials, {} });
    });
    std::thread b([&] {
        second = *renderScreenshotDocument(document, std::nullopt, true, { &materials, {} });
    });
    a.join();
    b.join();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace quillarbor
