#include "app/screenshot/document/ScreenshotImageAnalysis.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace ScreenshotImageAnalysis;

QImage filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.fill(color);
    return image;
}

QImage withRect(QImage image, QRect rect, QColor color)
{
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, color);
    return image;
}

void expectColorNear(const ShotColor& actual, const ShotColor& expected, const char* name)
{
    EXPECT_NEAR(actual.r, expected.r, 0.005) << name;
    EXPECT_NEAR(actual.g, expected.g, 0.005) << name;
    EXPECT_NEAR(actual.b, expected.b, 0.005) << name;
    EXPECT_NEAR(actual.a, expected.a, 0.005) << name;
}

TEST(PixelAnalysis, ContentAndTint)
{
    const QColor faint(255, 0, 0, 20); // alpha 20: never content
    struct Case {
        const char* name;
        QImage image;
        QRectF content;
        double tolerance;
    };
    const Case cases[] = {
        { "black rectangle, bitmap at full size",
            withRect(filled(256, 200, Qt::white), QRect(20, 10, 181, 141), Qt::black),
            QRectF(20, 10, 181, 141), 0 },
        { "black rectangle, bitmap at half size",
            withRect(filled(512, 400, Qt::white), QRect(40, 20, 362, 282), Qt::black),
            QRectF(40, 20, 362, 282), 2 },
        { "uniform", filled(300, 100, Qt::white), QRectF(0, 0, 300, 100), 0 },
        { "one pixel wide run", withRect(filled(100, 100, Qt::white), QRect(50, 10, 1, 60), Qt::black),
            QRectF(0, 0, 100, 100), 0 },
        { "one pixel high run", withRect(filled(100, 100, Qt::white), QRect(10, 50, 60, 1), Qt::black),
            QRectF(0, 0, 100, 100), 0 },
        { "nearly transparent pixels",
            withRect(filled(100, 100, Qt::transparent), QRect(10, 10, 50, 50), faint), QRectF(0, 0, 100, 100),
            0 },
    };
    for (const Case& c : cases) {
        auto analysis = analyze(c.image);
        ASSERT_TRUE(analysis.has_value()) << c.name;
        EXPECT_NEAR(analysis->content.x(), c.content.x(), c.tolerance) << c.name;
        EXPECT_NEAR(analysis->content.y(), c.content.y(), c.tolerance) << c.name;
        EXPECT_NEAR(analysis->content.width(), c.content.width(), c.tolerance) << c.name;
        EXPECT_NEAR(analysis->content.height(), c.content.height(), c.tolerance) << c.name;
    }

    expectColorNear(analyze(filled(40, 40, Qt::white))->color, { 0.94, 0.94, 0.96, 1 }, "no vivid pixel");
    // The average vivid colour (200, 50, 50) gives the light tint of "Suggest Background Color".
    const QImage vivid = withRect(filled(100, 100, Qt::white), QRect(10, 10, 40, 40), QColor(200, 50, 50));
    auto tinted = analyze(vivid);
    expectColorNear(tinted->color, { 0.917, 0.799, 0.799, 1 }, "vivid red");
    // The tint ignores alpha: premultiplied bytes (80, 0, 0, 20) are vivid enough.
    const QImage faintVivid
        = withRect(filled(50, 50, Qt::transparent), QRect(0, 0, 50, 50), QColor(255, 0, 0, 80));
    EXPECT_GT(analyze(faintVivid)->color.r, 0.8);

    EXPECT_EQ(analyze(QImage()).error(), ShotError::renderFailed);
}

TEST(PixelAnalysis, BitmapScale)
{
    struct Case {
        QSize source;
        int limit;
        QSize bitmapSize;
    };
    const Case cases[] = {
        { { 5120, 2880 }, 256, { 256, 144 } }, { { 100, 50 }, 256, { 100, 50 } }, // never enlarged
        { { 10'000, 3 }, 96, { 96, 1 } }, // at least one pixel
        { { 1000, 999 }, 64, { 64, 63 } }, // truncated
    };
    for (const Case& c : cases) {
        auto pixels = bitmap(filled(c.source.width(), c.source.height(), Qt::white), c.limit);
        ASSERT_TRUE(pixels.has_value());
        EXPECT_EQ(pixels->size(), c.bitmapSize) << c.source.width() << "x" << c.source.height();
        EXPECT_EQ(pixels->format(), QImage::Format_RGBA8888_Premultiplied);
    }
}

TEST(PixelAnalysis, EdgeColor)
{
    struct Case {
        const char* name;
        QImage image;
        ShotColor color;
    };
    const QImage framedBlue
        = withRect(filled(200, 200, QColor(0, 0, 255)), QRect(10, 10, 180, 180), Qt::white);
    // The border is half opaque red: premultiplied bytes (128, 0, 0, 128) count as pure red.
    const QImage halfRed = withRect(filled(96, 96, QColor(255, 0, 0, 128)), QRect(2, 2, 92, 92), Qt::black);
    // Most of the border is green; one side is white.
    const QImage mostlyGreen = withRect(filled(96, 96, QColor(0, 200, 0)), QRect(0, 0, 96, 2), Qt::white);
    const Case cases[] = {
        { "transparent border", withRect(filled(96, 96, Qt::transparent), QRect(2, 2, 92, 92), Qt::black),
            { 1, 1, 1, 1 } },
        { "blue frame, white inside", framedBlue, { 0, 0, 1, 1 } },
        { "half opaque red", halfRed, { 1, 0, 0, 1 } },
        { "three sides green", mostlyGreen, { 0, 200 / 255.0, 0, 1 } },
        { "tiny image", filled(3, 2, QColor(255, 255, 0)), { 1, 1, 0, 1 } },
    };
    for (const Case& c : cases) {
        auto color = edgeColor(c.image);
        ASSERT_TRUE(color.has_value()) << c.name;
        expectColorNear(*color, c.color, c.name);
    }
}

TEST(PixelAnalysis, Palette)
{
    QImage stripes = filled(64, 64, Qt::white);
    stripes = withRect(stripes, QRect(0, 0, 64, 30), QColor(220, 30, 30));
    stripes = withRect(stripes, QRect(0, 30, 64, 20), QColor(30, 60, 220));
    stripes = withRect(stripes, QRect(0, 50, 64, 14), QColor(40, 200, 60));

    QImage twoReds = withRect(filled(64, 64, QColor(220, 30, 30)), QRect(0, 0, 20, 64), QColor(240, 40, 40));
    QImage translucent = filled(64, 64, QColor(255, 0, 0, 150));

    struct Case {
        const char* name;
        QImage image;
        int count;
        std::vector<ShotColor> colors;
    };
    const Case cases[] = {
        { "grey only", filled(64, 64, QColor(128, 128, 128)), 4, {} },
        { "count zero", stripes, 0, {} },
        { "count negative", stripes, -3, {} },
        { "three stripes, largest first", stripes, 4,
            { { 220 / 255.0, 30 / 255.0, 30 / 255.0, 1 }, { 30 / 255.0, 60 / 255.0, 220 / 255.0, 1 },
                { 40 / 255.0, 200 / 255.0, 60 / 255.0, 1 } } },
        { "stops at count", stripes, 2,
            { { 220 / 255.0, 30 / 255.0, 30 / 255.0, 1 }, { 30 / 255.0, 60 / 255.0, 220 / 255.0, 1 } } },
        { "two close reds give one", twoReds, 4, { { 220 / 255.0, 30 / 255.0, 30 / 255.0, 1 } } },
        { "alpha 200 or less is skipped", translucent, 4, {} },
    };
    for (const Case& c : cases) {
        auto colors = palette(c.image, c.count);
        ASSERT_TRUE(colors.has_value()) << c.name;
        ASSERT_EQ(colors->size(), c.colors.size()) << c.name;
        for (std::size_t i = 0; i < c.colors.size(); ++i) {
            expectColorNear((*colors)[i], c.colors[i], c.name);
        }
    }
}

TEST(PixelAnalysis, BalancedCrop)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(1000, 800);
    struct Case {
        const char* name;
        std::optional<QRectF> crop;
        QRectF content;
        QRectF expected;
    };
    const Case cases[] = {
        { "inside", std::nullopt, { 100, 100, 400, 300 }, { 76, 76, 448, 348 } },
        { "clipped at the top left", std::nullopt, { 10, 10, 400, 300 }, { 0, 0, 434, 334 } },
        { "no content gives the whole area", std::nullopt, { 0, 0, 1000, 800 }, { 0, 0, 1000, 800 } },
        { "fractions made integral", std::nullopt, { 100.4, 100.6, 10.2, 10.2 }, { 76, 76, 59, 59 } },
        { "crop offsets", QRectF(200, 100, 400, 300), { 60, 60, 100, 100 }, { 236, 136, 148, 148 } },
        { "clipped to the crop", QRectF(200, 100, 400, 300), { 20, 20, 100, 100 }, { 200, 100, 144, 144 } },
    };
    for (const Case& c : cases) {
        document.crop = c.crop;
        EXPECT_EQ(balancedCrop(document, Analysis { c.content, {} }), c.expected) << c.name;
    }

    // A 3200-point canvas analysed at 1600 pixels maps back by a factor of 2.
    document.canvasSize = QSizeF(3200, 1600);
    document.crop.reset();
    EXPECT_EQ(balancedCrop(document, Analysis { { 100, 100, 200, 100 }, {} }), QRectF(176, 176, 448, 248));

    document.background.alignmentX = 0;
    document.background.alignmentY = 1;
    applyBalancedSpacing(document, QRectF(76, 76, 448, 348));
    EXPECT_EQ(document.crop, QRectF(76, 76, 448, 348));
    EXPECT_EQ(document.background.alignmentX, 0.5);
    EXPECT_EQ(document.background.alignmentY, 0.5);
}

TEST(PixelAnalysis, SuggestedBackgroundColor)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(100, 100);
    applySuggestedBackgroundColor(document, Analysis { {}, { 0.917, 0.799, 0.799, 1 } });
    EXPECT_EQ(document.background.kind, ShotBackground::Kind::gradient);
    EXPECT_EQ(document.background.color, (ShotColor { 0.917, 0.799, 0.799, 1 }));
    expectColorNear(document.background.secondary, { 0.807, 0.703, 0.703, 1 }, "secondary");
}

} // namespace
} // namespace quillarbor
