#include "tests/app/screenshot/document/GoldenDocuments.h"

#include "app/screenshot/document/ShotText.h"

#include <QPainter>

namespace quillarbor::testing {

namespace {

using Kind = ShotBackground::Kind;

// Fixed ids and date, so the JSON beside each PNG does not change between regenerations.
base::Uuid fixedId(int n)
{
    return *base::Uuid::parse(
        QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')).toStdString());
}

ScreenshotDocument baseDocument(const QString& material, int number)
{
    ScreenshotDocument document;
    document.id = fixedId(number);
    document.createdAt = base::decodeDate(800'000'000, base::DateEncoding::secondsSince2001);
    document.title = QStringLiteral("Golden");
    document.canvasSize = QSizeF(160, 100);
    ShotImage image;
    image.id = fixedId(1000 + number);
    image.assetPath = material;
    image.sha256 = material;
    image.frame = QRectF(0, 0, 160, 100);
    document.images.push_back(image);
    return document;
}

ShotObject object(int number, ShotTool tool, QRectF frame, ShotColor color = { 0.9, 0.15, 0.2, 1 })
{
    ShotObject result;
    result.id = fixedId(2000 + number);
    result.tool = tool;
    result.frame = frame;
    result.color = color;
    result.lineWidth = 3;
    result.fontSize = 14;
    return result;
}

ShotObject line(
    int number, ShotTool tool, QPointF start, QPointF end, std::optional<ShotArrowStyle> style = {})
{
    ShotObject result = object(number, tool, QRectF(start, end).normalized());
    result.points = { start, end };
    result.arrowStyle = style;
    return result;
}

ShotBackground framed(Kind kind, ShotColor color, ShotColor secondary)
{
    ShotBackground background;
    background.kind = kind;
    background.color = color;
    background.secondary = secondary;
    background.padding = 24;
    background.radius = 10;
    background.outerRadius = 14;
    return background;
}

const ShotColor blue { 0.25, 0.45, 0.95, 1 };
const ShotColor sand { 0.96, 0.93, 0.86, 1 };
const ShotColor violet { 0.55, 0.36, 0.96, 1 };
const ShotColor teal { 0.18, 0.83, 0.75, 1 };
const ShotColor pink { 0.96, 0.45, 0.71, 1 };

} // namespace

QImage goldenMaterialImage()
{
    QImage image(160, 100, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(248, 248, 250));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 160, 14), QColor(226, 228, 234));
    painter.fillRect(QRect(6, 4, 6, 6), QColor(255, 95, 87));
    painter.fillRect(QRect(16, 4, 6, 6), QColor(254, 188, 46));
    painter.fillRect(QRect(26, 4, 6, 6), QColor(40, 200, 64));
    for (int i = 0; i < 6; ++i) {
        painter.fillRect(QRect(10, 22 + i * 12, 60 + (i * 23) % 70, 5), QColor(60 + i * 20, 70, 90));
    }
    painter.fillRect(QRect(110, 24, 40, 60), QColor(70, 130, 220));
    painter.fillRect(QRect(118, 32, 24, 24), QColor(250, 210, 90));
    painter.end();
    return image;
}

std::vector<std::pair<std::string, ScreenshotDocument>> goldenDocuments(const QString& material)
{
    std::vector<std::pair<std::string, ScreenshotDocument>> documents;
    int number = 0;
    auto add = [&](std::string name, auto change) {
        ScreenshotDocument document = baseDocument(material, ++number);
        change(document);
        documents.emplace_back(std::move(name), std::move(document));
    };

    add("tool-arrows", [](ScreenshotDocument& d) {
        d.objects = { line(1, ShotTool::arrow, { 10, 20 }, { 70, 40 }),
            line(2, ShotTool::arrow, { 10, 50 }, { 70, 70 }, ShotArrowStyle::tapered),
            line(3, ShotTool::arrow, { 10, 80 }, { 70, 95 }, ShotArrowStyle::open) };
    });
    add("tool-curved-double-line", [](ScreenshotDocument& d) {
        ShotObject curved = line(1, ShotTool::curvedArrow, { 10, 80 }, { 80, 20 });
        ShotObject curvedTapered
            = line(2, ShotTool::curvedArrow, { 90, 90 }, { 150, 30 }, ShotArrowStyle::tapered);
        curvedTapered.points.insert(curvedTapered.points.begin() + 1, QPointF(150, 90));
        ShotObject both = line(3, ShotTool::doubleArrow, { 20, 10 }, { 140, 10 });
        ShotObject plain = line(4, ShotTool::line, { 20, 95 }, { 140, 60 });
        plain.lineWidth = 2;
        d.objects = { curved, curvedTapered, both, plain };
    });
    add("tool-shapes", [](ScreenshotDocument& d) {
        ShotObject filledRectangle = object(1, ShotTool::rectangle, { 8, 20, 60, 30 }, blue);
        filledRectangle.filled = true;
        filledRectangle.opacity = 0.6;
        ShotObject tall = object(2, ShotTool::rectangle, { 80, 10, 20, 80 });
        ShotObject ellipse = object(3, ShotTool::ellipse, { 105, 20, 50, 40 });
        ShotObject filledEllipse
            = object(4, ShotTool::ellipse, { 10, 60, 50, 30 }, ShotColor { 0.1, 0.7, 0.3, 0.5 });
        filledEllipse.filled = true;
        d.objects = { filledRectangle, tall, ellipse, filledEllipse };
    });
    add("tool-pencil-highlighter", [](ScreenshotDocument& d) {
        ShotObject pencil = object(1, ShotTool::pencil, { 10, 10, 0, 0 });
        pencil.points = { { 10, 10 }, { 30, 40 }, { 50, 20 }, { 70, 60 }, { 90, 30 } };
        ShotObject dot = object(2, ShotTool::pencil, { 120, 20, 0, 0 }, blue);
        dot.lineWidth = 8;
        dot.points = { { 120, 20 } };
        ShotObject highlighter
            = object(3, ShotTool::highlighter, { 10, 24, 0, 0 }, ShotColor { 1, 0.85, 0.1, 1 });
        highlighter.points = { { 10, 24 }, { 100, 24 } };
        d.objects = { pencil, dot, highlighter };
    });
    add("tool-text", [](ScreenshotDocument& d) {
        ShotObject plain = object(1, ShotTool::text, {}, ShotColor { 0.1, 0.1, 0.12, 1 });
        plain.text = QStringLiteral("Plain text\nsecond line");
        plain.frame = QRectF(QPointF(4, 16), measureShotText(plain.text, plain.fontSize));
        ShotObject boxed = object(2, ShotTool::text, {}, blue);
        boxed.text = QStringLiteral("Boxed");
        boxed.filled = true;
        boxed.fontSize = 16;
        boxed.frame = QRectF(QPointF(80, 60), measureShotText(boxed.text, boxed.fontSize));
        d.objects = { plain, boxed };
    });
    add("tool-counters", [](ScreenshotDocument& d) {
        ShotObject one = object(1, ShotTool::counter, { 10, 10, 24, 24 });
        one.text = QStringLiteral("1");
        ShotObject two = object(2, ShotTool::counter, { 50, 40, 24, 24 }, blue);
        two.text = QStringLiteral("2");
        ShotObject wide = object(3, ShotTool::counter, { 90, 60, 44, 24 });
        wide.text = QStringLiteral("12");
        d.objects = { one, two, wide };
    });
    add("tool-spotlight-twice", [](ScreenshotDocument& d) {
        d.objects = { object(1, ShotTool::spotlight, { 100, 20, 50, 60 }),
            object(2, ShotTool::spotlight, { 10, 20, 40, 30 }) };
    });
    add("tool-redact", [](ScreenshotDocument& d) {
        ShotObject redaction
            = object(1, ShotTool::redact, { 8, 20, 70, 20 }, ShotColor { 0.1, 0.1, 0.1, 0.3 });
        redaction.opacity = 0.3;
        d.objects = { redaction };
    });
    add("blur-under-annotation", [](ScreenshotDocument& d) {
        ShotObject blur = object(1, ShotTool::blur, { 0, 15, 90, 60 });
        blur.lineWidth = 2;
        d.objects = { blur, line(2, ShotTool::arrow, { 20, 30 }, { 80, 60 }) };
    });
    add("pixelate-over-annotation", [](ScreenshotDocument& d) {
        ShotObject pixelate = object(2, ShotTool::pixelate, { 100, 20, 60, 70 });
        pixelate.lineWidth = 2;
        d.objects = { object(1, ShotTool::rectangle, { 105, 30, 40, 40 }), pixelate };
    });
    add("blur-partly-outside", [](ScreenshotDocument& d) {
        ShotObject blur = object(1, ShotTool::blur, { 120, -20, 80, 60 });
        ShotObject outside = object(2, ShotTool::pixelate, { 300, 300, 20, 20 });
        d.objects = { blur, outside };
    });
    add("bg-solid-default-shadow",
        [](ScreenshotDocument& d) { d.background = framed(Kind::solid, sand, sand); });
    add("bg-gradient-angle", [](ScreenshotDocument& d) {
        d.background = framed(Kind::gradient, ShotColor::fromHex(0xFFCE70), ShotColor::fromHex(0xEB548E));
        d.background.angle = 135;
        d.background.palette = std::vector<ShotColor> { violet };
    });
    add("bg-gradient-corner-to-corner", [](ScreenshotDocument& d) {
        d.background = framed(Kind::gradient, ShotColor::fromHex(0x73E9CF), ShotColor::fromHex(0x7278E8));
    });
    add("bg-gradient-radial", [](ScreenshotDocument& d) {
        d.background = framed(Kind::gradient, ShotColor::fromHex(0xFAFAFC), ShotColor::fromHex(0x7F9DBE));
        d.background.gradientStyle = ShotBackground::GradientStyle::radial;
        d.background.angle = 45;
    });
    add("bg-glow", [](ScreenshotDocument& d) {
        d.background = framed(Kind::glow, ShotColor::fromHex(0x140F2E), ShotColor::fromHex(0x818CF8));
        d.background.palette = std::vector<ShotColor> { ShotColor::fromHex(0xF0ABFC), teal, pink, blue };
    });
    add("bg-grid", [](ScreenshotDocument& d) {
        d.background = framed(Kind::grid, ShotColor::fromHex(0x254D83), ShotColor::fromHex(0xADD6FF));
        d.background.pattern = ShotBackground::Pattern::dots; // never a second pattern on a grid
    });
    add("bg-dots", [](ScreenshotDocument& d) {
        d.background = framed(Kind::dots, ShotColor::fromHex(0xF8EBDD), ShotColor::fromHex(0xCD947E));
    });
    add("bg-mesh-noise", [](ScreenshotDocument& d) {
        d.background = framed(Kind::mesh, ShotColor::fromHex(0xF8F4FF), ShotColor::fromHex(0xFFD6E8));
        d.background.palette
            = std::vector<ShotColor> { ShotColor::fromHex(0xC9E4FF), ShotColor::fromHex(0xD8F5E3) };
        d.background.meshSeed = 11;
        d.background.noise = 0.18;
    });
    add("bg-mesh-negative-seed", [](ScreenshotDocument& d) {
        d.background = framed(Kind::mesh, ShotColor::fromHex(0x0B1020), ShotColor::fromHex(0x1FD1A5));
        d.background.palette
            = std::vector<ShotColor> { ShotColor::fromHex(0x5B5BF6), ShotColor::fromHex(0x0EA5E9) };
        d.background.meshSeed = -71;
    });
    const std::pair<const char*, std::vector<unsigned>> families[] = {
        { "waves", { 0xBFE3FF, 0xF4F1FF, 0x7FB4FF, 0xB79CFF } },
        { "ribbons", { 0xFFE8D6, 0xFFD1E3, 0xFF8FAB, 0xFFB703 } },
        { "dunes", { 0xFCE7C8, 0xF5D0A9, 0xE8B98A, 0xC9895F } },
        { "aurora", { 0x050816, 0x0B1A33, 0x22D3EE, 0xA3E635 } },
    };
    for (const auto& [family, colours] : families) {
        add(std::string("wallpaper-") + family, [&](ScreenshotDocument& d) {
            d.background
                = framed(Kind::wallpaper, ShotColor::fromHex(colours[0]), ShotColor::fromHex(colours[1]));
            d.background.palette
                = std::vector<ShotColor> { ShotColor::fromHex(colours[2]), ShotColor::fromHex(colours[3]) };
            d.background.wallpaper = QString::fromUtf8(family);
        });
    }
    const std::pair<const char*, ShotBackground::Pattern> patterns[] = {
        { "grid", ShotBackground::Pattern::grid },
        { "dots", ShotBackground::Pattern::dots },
        { "lines", ShotBackground::Pattern::lines },
        { "waves", ShotBackground::Pattern::waves },
    };
    for (const auto& [name, pattern] : patterns) {
        add(std::string("pattern-") + name, [&](ScreenshotDocument& d) {
            d.background = framed(Kind::solid,
                pattern == ShotBackground::Pattern::grid ? sand : ShotColor::fromHex(0x252C38), sand);
            d.background.pattern = pattern;
            d.background.patternOpacity = 0.4;
        });
    }
    add("shadow-spread-inset-border", [](ScreenshotDocument& d) {
        d.background = framed(Kind::solid, ShotColor::fromHex(0xDFEAF5), sand);
        d.background.shadowStyle = ShotBackground::ShadowStyle::spread;
        d.background.shadow = 0.5;
        d.background.inset = 8;
        d.background.border = 3;
        d.background.insetAutoColor = ShotColor { 0.2, 0.2, 0.25, 1 };
    });
    add("shadow-hug-border", [](ScreenshotDocument& d) {
        d.background = framed(Kind::solid, ShotColor::fromHex(0xF4DBDF), sand);
        d.background.shadowStyle = ShotBackground::ShadowStyle::hug;
        d.background.shadow = 0.8;
        d.background.border = 4;
    });
    add("shadow-none-inset-white", [](ScreenshotDocument& d) {
        d.background = framed(Kind::solid, ShotColor::fromHex(0x252C38), sand);
        d.background.shadowStyle = ShotBackground::ShadowStyle::none;
        d.background.inset = 6;
    });
    add("crop-ratio-alignment", [](ScreenshotDocument& d) {
        d.crop = QRectF(20, 10, 110, 70);
        d.objects = { line(1, ShotTool::arrow, { 0, 0 }, { 150, 95 }) };
        d.background = framed(Kind::solid, ShotColor::fromHex(0xEDF1EB), sand);
        d.background.aspect = 1;
        d.background.alignmentY = 0.2;
    });
    add("rotation-flip-framed", [](ScreenshotDocument& d) {
        d.objects = { line(1, ShotTool::arrow, { 10, 10 }, { 100, 60 }) };
        d.background = framed(Kind::gradient, ShotColor::fromHex(0x63CFFF), ShotColor::fromHex(0x7652DC));
        d.quarterTurns = 1;
        d.flipHorizontal = true;
    });
    add("rotation-transparent", [](ScreenshotDocument& d) {
        d.objects = { line(1, ShotTool::arrow, { 10, 10 }, { 100, 60 }) };
        d.quarterTurns = -1;
        d.flipVertical = true;
    });
    add("bg-image-blur-brightness", [&](ScreenshotDocument& d) {
        d.background = framed(Kind::image, sand, sand);
        d.background.imagePath = material;
        d.background.imageBlur = 30;
        d.background.imageBrightness = -0.3;
    });
    return documents;
}

} // namespace quillarbor::testing
