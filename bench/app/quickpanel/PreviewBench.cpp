// The preview's costs: a 24-megapixel JPEG original decoded and shown, a 2 MB RTF document
// built, zoom and pan frames of a 50-megapixel original, and a presentation with its
// thumbnail, on Qt's offscreen platform.
#include "app/imagepreview/PreviewImageScrollView.h"
#include "app/quickpanel/preview/PreviewBubbleController.h"
#include "app/quickpanel/preview/PreviewImageDecoding.h"
#include "app/quickpanel/preview/QuickPanelPreviewImageCache.h"
#include "app/quickpanel/preview/QuickPanelPreviewModel.h"
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "app/quickpanel/preview/TextPreviewWebView.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <unistd.h>

namespace quillarbor {
namespace {

testing::TemporaryDirectory& folder()
{
    static testing::TemporaryDirectory directory;
    return directory;
}

const std::filesystem::path& photo24()
{
    static const std::filesystem::path path = [] {
        std::filesystem::path file = folder() / "photo-24mp.jpg";
        testing::writeSyntheticPhoto(file, 6000, 4000, testing::TestImageFormat::jpeg);
        return file;
    }();
    return path;
}

// Decode of the original and its first frame in the image view.
void BM_OriginalDecodedAndShown24MP(benchmark::State& state)
{
    PreviewImageScrollView view;
    view.resize(620, 392);
    view.show();
    QImage frame(620, 392, QImage::Format_ARGB32_Premultiplied);
    const std::filesystem::path& file = photo24();
    for (auto _ : state) {
        std::optional<QImage> image = decodePreviewImage(file);
        if (!image) {
            state.SkipWithError("decode failed");
            return;
        }
        view.updateImage(*image);
        view.viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_OriginalDecodedAndShown24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The decode alone, to tell it from the first frame.
void BM_OriginalDecoded24MP(benchmark::State& state)
{
    const std::filesystem::path& file = photo24();
    for (auto _ : state) {
        std::optional<QImage> image = decodePreviewImage(file);
        if (!image) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(image->constBits());
    }
}
BENCHMARK(BM_OriginalDecoded24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string rtfOfSize(std::size_t bytes)
{
    std::string rtf
        = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fmodern Courier;}\\f0\\fs24 ";
    int paragraph = 0;
    while (rtf.size() < bytes) {
        rtf += fmt::format(
            "{{\\b Heading {}}}\\par Some {{\\i styled}} text with \\u8364 ? and {{\\f1 code}} "
            "{{\\field{{\\*\\fldinst{{HYPERLINK \"https://example.com/{}\"}}}}{{\\fldrslt a link}}}}.\\par ",
            paragraph, paragraph);
        ++paragraph;
    }
    return rtf + "}";
}

// A 2 MB RTF entry with plain text, as the pasteboard records one. The text limit keeps
// such documents at most 200,000 characters long for conversion, so this measures the read
// and the refusal of the conversion as well as a convertible one of 600 KB.
void BM_RtfDocumentBuilt(benchmark::State& state)
{
    ClipboardEntry entry;
    entry.primaryKind = ClipboardKind::richText;
    ClipboardRepresentation rtf;
    rtf.uti = "public.rtf";
    rtf.inlineText = rtfOfSize(static_cast<std::size_t>(state.range(0)) - 400);
    rtf.byteCount = static_cast<std::int64_t>(rtf.inlineText.size());
    ClipboardItem item;
    item.representations = { rtf };
    entry.items.push_back(item);
    for (auto _ : state) {
        QuickPanelTextDocument document(entry);
        benchmark::DoNotOptimize(document.text.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RtfDocumentBuilt)->Arg(600'000)->Arg(1'999'000)->Unit(benchmark::kMillisecond);

// One frame of a 50-megapixel original while zooming and panning: at actual pixels, and
// below 1 from the reduced copy (the first frame of a new zoom step builds it).
void BM_ZoomAndPanFrame50MP(benchmark::State& state)
{
    static const QImage image = [] {
        QImage picture(8660, 5774, QImage::Format_RGBA8888_Premultiplied);
        picture.fill(QColor(90, 140, 200));
        return picture;
    }();
    PreviewImageScrollView view;
    view.resize(620, 392);
    view.show();
    view.updateImage(image);
    const double magnification = state.range(0) / 100.0;
    view.setMagnification(magnification, QPointF(4330, 2887));
    QImage frame(620, 392, QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&frame);
    double step = 1;
    for (auto _ : state) {
        view.scrollClipTo(view.clipBounds().topLeft() + QPointF(step, step));
        step = -step;
        view.viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ZoomAndPanFrame50MP)->Arg(100)->Arg(300)->Arg(25)->Unit(benchmark::kMillisecond);

// A presentation of an image entry up to the thumbnail in the model.
void BM_PreviewWithThumbnail(benchmark::State& state)
{
    testing::ManualScheduler scheduler;
    QImage thumbnail(512, 341, QImage::Format_RGBA8888_Premultiplied);
    thumbnail.fill(Qt::darkGreen);
    PreviewBubbleController::Environment environment;
    environment.scheduler = &scheduler;
    environment.reduceMotion = [] { return true; };
    environment.rendersDocuments = false;
    environment.isDark = [] { return false; };
    environment.visibleFrame = [](QWidget*) { return std::optional<QRectF>(QRectF(0, 0, 1440, 900)); };
    environment.parentFrame = [](QWidget*) { return QRectF(0, 0, 1440, 300); };
    environment.toTopLeft
        = [](const QRectF& r) { return QRectF(r.x(), 900 - r.bottom(), r.width(), r.height()); };
    environment.thumbnail = [&](const ClipboardEntry&) { return thumbnail; };
    PreviewBubbleController controller(std::move(environment));
    QWidget parent;
    ClipboardEntry entry;
    entry.primaryKind = ClipboardKind::image;
    ClipboardRepresentation png;
    png.uti = "public.png";
    png.setStoragePath(photo24().string());
    ImageMetadata metadata;
    metadata.pixelWidth = 6000;
    metadata.pixelHeight = 4000;
    png.setImageMetadata(metadata);
    ClipboardItem item;
    item.representations = { png };
    entry.items.push_back(item);
    // The first presentation of the run also starts the web engine; that is measured apart.
    controller.toggle(entry, QRectF(670, 40, 100, 200), &parent);
    controller.close(false, true);
    for (auto _ : state) {
        entry.id = base::Uuid::random();
        controller.toggle(entry, QRectF(670, 40, 100, 200), &parent);
        QApplication::processEvents();
        benchmark::DoNotOptimize(controller.model().image().constBits());
        state.PauseTiming();
        controller.close(false, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewWithThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
