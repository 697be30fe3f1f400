#include "app/screenshot/document/ScreenshotOutput.h"
#include "app/screenshot/document/ShotExportFolder.h"

#include "app/screenshot/document/ScreenshotRenderer.h"
#include "base/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPdfDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <webp/decode.h>
#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <thread>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const fs::path realEncoder = fs::path(QUILLARBOR_HELPERS_DIR) / "quillarbor-webp";

// Every temporary item of an export goes under a folder of this test's own, so "nothing left
// behind" is checked without other programs' temporary files in the way.
class ScreenshotOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("TMPDIR");
        previousTemporary_ = previous ? std::optional<std::string>(previous) : std::nullopt;
        fs::create_directories(temporaryRoot());
        ::setenv("TMPDIR", temporaryRoot().c_str(), 1);
    }
    void TearDown() override
    {
        if (previousTemporary_) {
            ::setenv("TMPDIR", previousTemporary_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    fs::path temporaryRoot() const { return folder_ / "tmp"; }
    std::vector<std::string> leftInTemporary() const { return testing::namesIn(temporaryRoot()); }

    // A shell script in place of the encoder: it records its arguments and its process id,
    // runs `body`, and exits as the body leaves it.
    fs::path standIn(const std::string& body)
    {
        fs::path script = folder_ / "stand-in-webp";
        testing::writeFile(script,
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (folder_ / "arguments").string() + "'\necho $$ > '"
                + (folder_ / "pid").string() + "'\n" + body + "\n");
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    std::vector<std::string> recordedArguments() const
    {
        std::ifstream file(folder_ / "arguments");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    pid_t recordedPid(const char* name = "pid") const
    {
        std::ifstream file(folder_ / name);
        pid_t pid = 0;
        file >> pid;
        return pid;
    }

    testing::TemporaryDirectory folder_;

private:
    std::optional<std::string> previousTemporary_;
};

// The helper itself must be gone without a trace: the export reaps what it started, so not
// even a zombie is left.
bool processExists(pid_t pid)
{
    return pid > 0 && fs::exists("/proc/" + std::to_string(pid));
}

// A member the helper started is ended with its group; whoever inherits it reaps it, so a
// zombie counts as ended. The signal is sent before the call returns; the exit itself may
// still be under way, hence the bounded wait.
bool memberEnded(pid_t pid)
{
    auto ended = [pid] {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) {
            return true;
        }
        std::size_t afterName = line.rfind(')');
        return afterName != std::string::npos && afterName + 2 < line.size()
            && (line[afterName + 2] == 'Z' || line[afterName + 2] == 'X');
    };
    auto giveUp = Clock::now() + 10s;
    while (!ended() && Clock::now() < giveUp) {
        std::this_thread::sleep_for(10ms);
    }
    return pid > 0 && ended();
}

// Opaque red on the left half, half-transparent blue on the right, fully transparent below.
QImage testImage(int width = 40, int height = 20)
{
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixelColor(x, y, x < width / 2 ? QColor(255, 0, 0) : QColor(0, 0, 255, 128));
        }
    }
    return image;
}

ScreenshotDocument solidDocument(QSizeF canvas, std::int64_t quarterTurns = 0, double padding = 0)
{
    ScreenshotDocument document;
    document.canvasSize = canvas;
    document.background.kind = ShotBackground::Kind::solid;
    document.background.padding = padding;
    document.background.outerRadius = 0;
    document.background.shadow = 0;
    document.quarterTurns = quarterTurns;
    return document;
}

TEST(ShotOutputFormat, RawValuesAreExactAndOrdered)
{
    std::vector<std::string> raw;
    for (ShotOutputFormat format : shotOutputFormats) {
        raw.emplace_back(rawValue(format));
        EXPECT_EQ(shotOutputFormat(rawValue(format)), format);
        EXPECT_EQ(displayName(format), QString::fromStdString(raw.back()).toUpper());
    }
    EXPECT_EQ(raw, (std::vector<std::string> { "png", "jpeg", "heic", "webp", "pdf" }));
    for (const char* other : { "PNG", "jpg", "", "tiff", "webp " }) {
        EXPECT_FALSE(shotOutputFormat(other).has_value()) << other;
    }
    EXPECT_FALSE(qualityApplies(ShotOutputFormat::png, false));
    EXPECT_TRUE(qualityApplies(ShotOutputFormat::jpeg, true));
    EXPECT_TRUE(qualityApplies(ShotOutputFormat::webp, false));
    EXPECT_FALSE(qualityApplies(ShotOutputFormat::webp, true));
    EXPECT_FALSE(qualityApplies(ShotOutputFormat::pdf, false));
}

TEST(ShotOutputOptions, StartsAtTheNaturalWidthAndNotifiesOnlyOnChange)
{
    struct Case {
        const char* name;
        std::int64_t quarterTurns;
        double nativeWidth;
    };
    // Output 300 × 100 (canvas 200 × 0 + padding 50 each side).
    for (const Case& c : std::vector<Case> { { "upright", 0, 300 }, { "a quarter turn", 1, 100 },
             { "half a turn", 2, 300 }, { "three quarter turns", 3, 100 } }) {
        SCOPED_TRACE(c.name);
        ShotOutputOptions options(solidDocument(QSizeF(200, 0.001), c.quarterTurns, 50));
        EXPECT_NEAR(options.nativeWidth(), c.nativeWidth, 0.01);
        EXPECT_EQ(options.width(), options.nativeWidth());
        EXPECT_EQ(options.format(), ShotOutputFormat::png);
        EXPECT_EQ(options.quality(), 0.9);
        EXPECT_TRUE(options.lossless());
        EXPECT_TRUE(options.estimatedSize().isEmpty());
    }

    ShotOutputOptions options(solidDocument(QSizeF(100, 50)));
    QSignalSpy keys(&options, &ShotOutputOptions::estimateKeyChanged);
    QSignalSpy formats(&options, &ShotOutputOptions::formatChanged);
    const QString initialKey = options.estimateKey();
    options.setFormat(ShotOutputFormat::png);
    options.setWidth(options.width());
    options.setQuality(0.9);
    options.setLossless(true);
    options.setEstimatedSize(QString());
    EXPECT_EQ(keys.count(), 0);
    EXPECT_EQ(formats.count(), 0);
    EXPECT_EQ(options.estimateKey(), initialKey);
    options.setFormat(ShotOutputFormat::webp);
    options.setWidth(50.5);
    options.setQuality(0.29);
    options.setLossless(false);
    EXPECT_EQ(keys.count(), 4);
    EXPECT_EQ(formats.count(), 1);
    EXPECT_EQ(options.estimateKey(), QStringLiteral("webp:0.29:50.5:false"));
    // The estimate text is no setting: it changes no key.
    options.setEstimatedSize(QStringLiteral("1 KB"));
    EXPECT_EQ(keys.count(), 4);
}

TEST(ShotOutputOptions, JpegWarningFollowsTransparencyOfTheFrame)
{
    struct Case {
        const char* name;
        ShotBackground::Kind kind;
        std::optional<double> outerRadius;
        bool warns;
    };
    for (const Case& c : std::vector<Case> {
             { "transparent backdrop", ShotBackground::Kind::transparent, 0.0, true },
             { "solid, square corners", ShotBackground::Kind::solid, 0.0, false },
             { "solid, default rounding", ShotBackground::Kind::solid, std::nullopt, true },
             { "solid, rounded", ShotBackground::Kind::solid, 12.0, true },
             { "gradient, square corners", ShotBackground::Kind::gradient, 0.0, false },
         }) {
        SCOPED_TRACE(c.name);
        ScreenshotDocument document = solidDocument(QSizeF(10, 10));
        document.background.kind = c.kind;
        document.background.outerRadius = c.outerRadius;
        EXPECT_EQ(ShotOutputOptions(document).jpegLosesTransparency(), c.warns);
    }
}

TEST(RenderOutputImage, WidthsAndPixelLimits)
{
    const ScreenshotDocument document = solidDocument(QSizeF(300, 200));
    struct Case {
        const char* name;
        double width;
        std::optional<QSize> size; // nothing: tooLarge
    };
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Case& c : std::vector<Case> {
             { "natural width", 300, QSize(300, 200) },
             { "twice, resampled up", 600, QSize(600, 400) },
             { "half", 150, QSize(150, 100) },
             // The reduced render is 150 wide, within a pixel of the request: kept as it is.
             { "fractional, within a pixel", 150.5, QSize(150, 100) },
             { "one pixel", 1, QSize(1, 1) },
             { "below one", 0.5, std::nullopt },
             { "zero", 0, std::nullopt },
             { "negative", -10, std::nullopt },
             { "above 100,000", 100'000.5, std::nullopt },
             { "infinite", infinity, std::nullopt },
             { "not a number", std::nan(""), std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        auto image = renderOutputImage(document, c.width);
        if (!c.size) {
            ASSERT_FALSE(image.has_value());
            EXPECT_EQ(image.error(), ShotError::tooLarge);
            continue;
        }
        ASSERT_TRUE(image.has_value()) << message(image.error());
        EXPECT_LE(std::abs(image->width() - c.width), 1.0);
        EXPECT_EQ(image->size(), *c.size);
    }

    // 5,000 × 10,000 after a quarter turn: twice the width is 200,000,000 pixels, refused
    // before anything is drawn; the natural width comes from the turned height.
    const ScreenshotDocument tall = solidDocument(QSizeF(10'000, 5'000), 1);
    EXPECT_EQ(nativeOutputWidth(tall), 5'000);
    auto refused = renderOutputImage(tall, 10'000);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), ShotError::tooLarge);
    auto small = renderOutputImage(tall, 100);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->size(), QSize(100, 200));
}

TEST_F(ScreenshotOutputTest, EachFormatDecodesBack)
{
    const QImage image = testImage();
    struct Case {
        ShotOutputFormat format;
        const char* magic;
    };
    for (const Case& c : std::vector<Case> { { ShotOutputFormat::png, "\x89PNG" },
             { ShotOutputFormat::jpeg, "\xff\xd8\xff" }, { ShotOutputFormat::heic, nullptr } }) {
        SCOPED_TRACE(std::string(rawValue(c.format)));
        fs::path destination = folder_ / ("out." + std::string(rawValue(c.format)));
        auto written = writeOutputFile(image, c.format, false, destination, 0.95, 60s);
        ASSERT_TRUE(written.has_value()) << written.error().localizedDescription();
        std::string bytes = testing::readFile(destination);
        if (c.magic) {
            EXPECT_EQ(bytes.rfind(c.magic, 0), 0u);
        } else {
            EXPECT_NE(bytes.find("ftypheic"), std::string::npos);
        }
        if (c.format == ShotOutputFormat::heic) {
            continue;
        }
        QImage decoded(QString::fromStdString(destination.string()));
        ASSERT_FALSE(decoded.isNull());
        ASSERT_EQ(decoded.size(), image.size());
        if (c.format == ShotOutputFormat::png) {
            EXPECT_EQ(decoded.pixelColor(5, 5), QColor(255, 0, 0));
            EXPECT_EQ(decoded.pixelColor(5, 15).alpha(), 0);
            EXPECT_NEAR(decoded.pixelColor(30, 5).alpha(), 128, 1);
        } else {
            // JPEG keeps no alpha: the transparent half is white, the half-transparent blue is
            // blended onto white.
            EXPECT_FALSE(decoded.hasAlphaChannel());
            QColor clear = decoded.pixelColor(5, 15);
            EXPECT_GE(clear.red(), 245);
            EXPECT_GE(clear.green(), 245);
            EXPECT_GE(clear.blue(), 245);
            QColor blended = decoded.pixelColor(30, 5);
            EXPECT_NEAR(blended.red(), 127, 12);
            EXPECT_GE(blended.blue(), 240);
        }
    }
    EXPECT_TRUE(leftInTemporary().empty());
}

// The export lays a JPEG's pixels over white inside the encoder, row by row: the file must be
// the one flattening the whole picture onto white first makes, for every coverage and in
// either of Qt's byte orders.
TEST_F(ScreenshotOutputTest, JpegLaidOverWhiteInTheEncoderIsTheFlattenedPicture)
{
    QImage ramp(256, 40, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < ramp.height(); ++y) {
        for (int x = 0; x < ramp.width(); ++x) {
            ramp.setPixelColor(x, y, QColor((x * 3) % 256, (y * 40) % 256, 255 - x, x));
        }
    }
    struct Case {
        const char* name;
        QImage image;
    };
    const Case cases[] = {
        { "transparent and half transparent halves", testImage(64, 48) },
        { "every coverage", ramp },
        { "every coverage, ARGB32", ramp.convertToFormat(QImage::Format_ARGB32_Premultiplied) },
        { "opaque", testImage(64, 48).convertToFormat(QImage::Format_RGB32) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path destination = folder_ / "flattened.jpeg";
        ASSERT_TRUE(
            writeOutputFile(c.image, ShotOutputFormat::jpeg, false, destination, 0.85, 60s).has_value());
        auto flattened = flattenOnWhite(c.image, ShotOutputFormat::jpeg);
        ASSERT_TRUE(flattened.has_value());
        auto expected = encodeScreenshotImage(*flattened, QStringLiteral("image/jpeg"), 0.85);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(testing::readFile(destination), expected->toStdString());
    }
}

// The numbers after `key` in the file's first dictionary that holds it (Qt writes the page and
// image dictionaries uncompressed), e.g. "/MediaBox" gives the page box.
std::vector<double> pdfNumbersAfter(const std::string& pdf, const std::string& key)
{
    std::vector<double> numbers;
    std::size_t at = pdf.find(key + " ");
    if (at == std::string::npos) {
        at = pdf.find(key + "[");
    }
    if (at == std::string::npos) {
        return numbers;
    }
    const char* cursor = pdf.c_str() + at + key.size();
    for (;;) {
        while (*cursor == ' ' || *cursor == '[') {
            ++cursor;
        }
        char* after = nullptr;
        const double value = std::strtod(cursor, &after);
        if (after == cursor) {
            return numbers;
        }
        numbers.push_back(value);
        cursor = after;
    }
}

// One page the picture's size, one point per pixel, the picture filling it edge to edge with
// its pixels kept; only a side past the readers' 14,400-point limit makes the page smaller.
TEST_F(ScreenshotOutputTest, PdfIsOnePageThePicturesSizeFilledByIt)
{
    struct Case {
        QSize image;
        QSizeF page;
    };
    const Case cases[] = {
        { QSize(500, 324), QSizeF(500, 324) },
        { QSize(1000, 5000), QSizeF(1000, 5000) },
        { QSize(2400, 100), QSizeF(2400, 100) },
        { QSize(600, 28800), QSizeF(300, 14400) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.image.width() << "x" << c.image.height());
        // Red with a blue top row and a green bottom row, so the page's top and bottom edges
        // show where the picture begins and ends.
        QImage image(c.image, QImage::Format_RGBA8888_Premultiplied);
        image.fill(Qt::red);
        const int band = std::max(1, c.image.height() / 4);
        for (int y = 0; y < band; ++y) {
            for (int x = 0; x < c.image.width(); ++x) {
                image.setPixelColor(x, y, Qt::blue);
                image.setPixelColor(x, c.image.height() - 1 - y, Qt::green);
            }
        }
        const fs::path destination = folder_ / "picture.pdf";
        auto written = writeOutputFile(image, ShotOutputFormat::pdf, false, destination, 0.9, 60s);
        ASSERT_TRUE(written.has_value()) << written.error().localizedDescription();

        const std::string bytes = testing::readFile(destination);
        EXPECT_EQ(pdfNumbersAfter(bytes, "/MediaBox"),
            (std::vector<double> { 0, 0, c.page.width(), c.page.height() }));
        EXPECT_EQ(pdfNumbersAfter(bytes, "/Width"), std::vector<double> { double(c.image.width()) });
        EXPECT_EQ(pdfNumbersAfter(bytes, "/Height"), std::vector<double> { double(c.image.height()) });

        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(QString::fromStdString(destination.string())), QPdfDocument::Error::None);
        ASSERT_EQ(pdf.pageCount(), 1);
        EXPECT_NEAR(pdf.pagePointSize(0).width(), c.page.width(), 0.5);
        EXPECT_NEAR(pdf.pagePointSize(0).height(), c.page.height(), 0.5);
        const QSize rendered = (c.page * (200.0 / std::max(c.page.width(), c.page.height()))).toSize();
        const QImage shown = pdf.render(0, rendered);
        ASSERT_FALSE(shown.isNull());
        const int midX = shown.width() / 2;
        EXPECT_GT(shown.pixelColor(midX, 0).blue(), 200);
        EXPECT_LT(shown.pixelColor(midX, 0).red(), 60);
        EXPECT_GT(shown.pixelColor(midX, shown.height() / 2).red(), 200);
        EXPECT_GT(shown.pixelColor(midX, shown.height() - 1).green(), 200);
        EXPECT_LT(shown.pixelColor(midX, shown.height() - 1).red(), 60);
        EXPECT_GT(shown.pixelColor(0, shown.height() / 2).red(), 200);
        EXPECT_GT(shown.pixelColor(shown.width() - 1, shown.height() / 2).red(), 200);
        EXPECT_TRUE(leftInTemporary().empty());
    }
}

TEST_F(ScreenshotOutputTest, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode)
{
    testing::ScopedUmask umask(027);
    fs::path fresh = folder_ / "fresh.png";
    ASSERT_TRUE(writeOutputFile(testImage(), ShotOutputFormat::png, false, fresh, 0.9, 60s).has_value());
    EXPECT_EQ(testing::modeOf(fresh), mode_t(0640));

    fs::path existing = folder_ / "existing.png";
    testing::writeFile(existing, "old");
    ::chmod(existing.c_str(), 0604);
    ASSERT_TRUE(writeOutputFile(testImage(), ShotOutputFormat::png, false, existing, 0.9, 60s).has_value());
    EXPECT_EQ(testing::modeOf(existing), mode_t(0604));
    EXPECT_EQ(testing::readFile(existing).rfind("\x89PNG", 0), 0u);
}

// The finished file takes the destination's place from a private export folder when both are on
// one file system, else from a hidden owner-only file beside it; either way nothing of the
// export is left anywhere once it is done, and the destination keeps its mode.
TEST_F(ScreenshotOutputTest, ExportsLeaveNothingBehindOnEitherFileSystem)
{
    struct stat here { };
    struct stat shm { };
    const bool otherFileSystem = ::stat(folder_.path().c_str(), &here) == 0 && ::stat("/dev/shm", &shm) == 0
        && here.st_dev != shm.st_dev && ::access("/dev/shm", W_OK) == 0;
    std::string elsewhere = "/dev/shm/quillarbor-output-test-XXXXXX";
    if (!otherFileSystem || !::mkdtemp(elsewhere.data())) {
        elsewhere.clear();
    }
    const std::shared_ptr<void> removeElsewhere(nullptr, [&](void*) {
        if (!elsewhere.empty()) {
            std::error_code ignored;
            fs::remove_all(elsewhere, ignored);
        }
    });
    struct Case {
        const char* name;
        fs::path temporary;
    };
    std::vector<Case> cases { { "one file system", temporaryRoot() } };
    if (!elsewhere.empty()) {
        cases.push_back({ "another file system", fs::path(elsewhere) });
    } else {
        std::cout << "[ skipped ] no second file system for the temporary folder\n";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("TMPDIR", c.temporary.c_str(), 1);
        const fs::path pictures = folder_ / "Pictures";
        const fs::path destination = pictures / "holiday.png";
        testing::writeFile(destination, "the user's earlier picture");
        ::chmod(destination.c_str(), 0640);
        for (ShotOutputFormat format : { ShotOutputFormat::png, ShotOutputFormat::pdf }) {
            ASSERT_TRUE(writeOutputFile(testImage(), format, false, destination, 0.9, 60s).has_value());
            EXPECT_EQ(testing::modeOf(destination), mode_t(0640));
            EXPECT_EQ(testing::namesIn(pictures), std::vector<std::string> { "holiday.png" });
            EXPECT_TRUE(testing::namesIn(c.temporary).empty());
        }
    }
}

// What exports that a crash cut short leave, as the next launch finds it: the folders no
// running export holds go, with the incomplete file one names beside its destination; a
// running export's folder, one that was just made, a link and any file that is not such an
// incomplete file stay.
TEST_F(ScreenshotOutputTest, TheNextLaunchSweepsWhatExportsCutShortLeft)
{
    const fs::path pictures = folder_ / "Pictures";
    const fs::path earlier = pictures / "holiday.png";
    testing::writeFile(earlier, "the user's earlier picture");
    const auto leftBy
        = [&](const std::string& name, const std::vector<std::string>& files, std::optional<fs::path> named) {
              const fs::path folder = temporaryRoot() / ("Quillarbor-Export-" + name);
              fs::create_directories(folder);
              ::chmod(folder.c_str(), 0700);
              for (const std::string& file : files) {
                  testing::writeFile(folder / file, "");
              }
              if (named) {
                  testing::writeFile(folder / ShotExportFolder::pendingFileName, named->string());
              }
              return folder;
          };
    // The lock file of a killed export is still there; the kernel let its lock go.
    const fs::path partial = pictures / ".holiday.png.tmp-0a1b2c3d4e5f";
    testing::writeFile(partial, std::string(4096, 'x'));
    const fs::path whileWriting = leftBy("WRITING", { ShotExportFolder::ownerFileName }, partial);
    const fs::path whileEncoding
        = leftBy("ENCODING", { ShotExportFolder::ownerFileName, "input.png" }, std::nullopt);
    const fs::path misnamed = leftBy("MISNAMED", { ShotExportFolder::ownerFileName }, earlier);
    const fs::path fresh = leftBy("FRESH", {}, std::nullopt);
    auto running = ShotExportFolder::create();
    ASSERT_TRUE(running);
    const fs::path runningPartial = pictures / ".other.png.tmp-ffeeddccbbaa";
    testing::writeFile(runningPartial, "being written");
    testing::writeFile(running->path() / ShotExportFolder::pendingFileName, runningPartial.string());
    const fs::path target = folder_ / "elsewhere";
    fs::create_directories(target);
    fs::create_directory_symlink(target, temporaryRoot() / "Quillarbor-Export-LINK");

    std::vector<fs::path> removed = ShotExportFolder::sweepLeftovers();
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<fs::path> { whileEncoding, misnamed, whileWriting }));
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_EQ(testing::readFile(earlier), "the user's earlier picture");
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(running->path() / ShotExportFolder::ownerFileName));
    EXPECT_TRUE(fs::exists(runningPartial));
    EXPECT_TRUE(fs::is_symlink(temporaryRoot() / "Quillarbor-Export-LINK"));
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(ScreenshotOutputTest, StandInEncoderGetsTheReferenceArguments)
{
    fs::path encoder = standIn("for last; do :; done; cp \"$(dirname \"$last\")/input.png\" \"$last\"");
    struct Case {
        const char* name;
        bool lossless;
        double quality;
        std::vector<std::string> leading;
    };
    for (const Case& c : std::vector<Case> {
             { "lossless ignores quality", true, 0.29, { "-lossless" } },
             { "quality 0.9", false, 0.9, { "-q", "90" } },
             { "quality 0.1", false, 0.1, { "-q", "10" } },
             { "quality 1.0", false, 1.0, { "-q", "100" } },
             // 0.29 × 100 is just below 29 in binary floating point; the fraction is cut off.
             { "quality 0.29", false, 0.29, { "-q", "28" } },
         }) {
        SCOPED_TRACE(c.name);
        fs::path destination = folder_ / "out.webp";
        auto written = writeOutputFile(
            testImage(), ShotOutputFormat::webp, c.lossless, destination, c.quality, 60s, {}, encoder);
        ASSERT_TRUE(written.has_value()) << written.error().localizedDescription();
        std::vector<std::string> arguments = recordedArguments();
        ASSERT_EQ(arguments.size(), c.leading.size() + 3);
        EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.begin() + long(c.leading.size())),
            c.leading);
        fs::path input = arguments[c.leading.size()];
        EXPECT_EQ(input.filename(), "input.png");
        EXPECT_EQ(input.parent_path().parent_path(), temporaryRoot());
        EXPECT_EQ(input.parent_path().filename().string().rfind("Quillarbor-Export-", 0), 0u);
        EXPECT_EQ(arguments[c.leading.size() + 1], "-o");
        EXPECT_EQ(fs::path(arguments[c.leading.size() + 2]), input.parent_path() / "output.webp");
        // The stand-in copied the input: the helper was given the image, alpha and all, as PNG.
        QImage given(QString::fromStdString(destination.string()));
        ASSERT_FALSE(given.isNull());
        EXPECT_EQ(given.pixelColor(5, 15).alpha(), 0);
        EXPECT_TRUE(leftInTemporary().empty());
    }
}

TEST_F(ScreenshotOutputTest, EncoderFailuresLeaveTheDestinationAndNoFolder)
{
    struct Case {
        const char* name;
        std::string body; // nothing: no encoder at all
        std::optional<ShotError> error; // nothing: the system's read error
    };
    for (const Case& c : std::vector<Case> {
             { "no helper", "", ShotError::unsupported },
             { "non-zero exit", "exit 3", ShotError::renderFailed },
             { "ended by a signal", "kill -KILL $$", ShotError::renderFailed },
             { "exit 0 without output", "exit 0", std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        fs::path destination = folder_ / "kept.webp";
        testing::writeFile(destination, "previous");
        fs::path encoder = c.body.empty() ? folder_ / "missing-webp" : standIn(c.body);
        auto written
            = writeOutputFile(testImage(), ShotOutputFormat::webp, true, destination, 0.9, 60s, {}, encoder);
        ASSERT_FALSE(written.has_value());
        if (c.error) {
            EXPECT_TRUE(written.error().is(*c.error)) << written.error().localizedDescription();
        } else {
            EXPECT_FALSE(written.error().shotError.has_value());
            EXPECT_FALSE(written.error().localizedDescription().empty());
        }
        EXPECT_EQ(testing::readFile(destination), "previous");
        EXPECT_TRUE(leftInTemporary().empty());
    }
}

TEST_F(ScreenshotOutputTest, SlowEncoderIsEndedByTheTimeLimitLeavingNothing)
{
    // The script starts its sleep as a member of its group: both must be gone afterwards.
    fs::path encoder = standIn("sleep 6 & echo $! > '" + (folder_ / "member").string()
        + "'; wait; for last; do :; done; cp \"$(dirname \"$last\")/input.png\" \"$last\"");
    fs::path destination = folder_ / "slow.webp";
    auto started = Clock::now();
    auto written
        = writeOutputFile(testImage(), ShotOutputFormat::webp, true, destination, 0.9, 5s, {}, encoder);
    auto elapsed = Clock::now() - started;
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().is(ShotError::interrupted));
    EXPECT_GE(elapsed, 5s);
    EXPECT_LT(elapsed, 5s + base::ChildProcess::defaultTerminationGrace + 2s);
    EXPECT_FALSE(processExists(recordedPid()));
    EXPECT_TRUE(memberEnded(recordedPid("member")));
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_TRUE(leftInTemporary().empty());

    // The same encoder within a 60-second limit finishes.
    auto patient
        = writeOutputFile(testImage(), ShotOutputFormat::webp, true, destination, 0.9, 60s, {}, encoder);
    ASSERT_TRUE(patient.has_value()) << patient.error().localizedDescription();
    EXPECT_TRUE(fs::exists(destination));
    EXPECT_TRUE(leftInTemporary().empty());
}

TEST_F(ScreenshotOutputTest, CancellationEndsTheEncoderAtOnce)
{
    fs::path encoder = standIn("sleep 30 & echo $! > '" + (folder_ / "member").string() + "'; : > '"
        + (folder_ / "ready").string() + "'; wait");
    fs::path destination = folder_ / "cancelled.webp";
    std::stop_source source;
    // Cancels once the encoder runs with its member started, however long a loaded machine takes.
    std::jthread canceller([&source, ready = folder_ / "ready"] {
        const auto giveUp = Clock::now() + 30s;
        while (!fs::exists(ready) && Clock::now() < giveUp) {
            std::this_thread::sleep_for(5ms);
        }
        source.request_stop();
    });
    auto started = Clock::now();
    auto written = writeOutputFile(
        testImage(), ShotOutputFormat::webp, false, destination, 0.8, 60s, source.get_token(), encoder);
    auto elapsed = Clock::now() - started;
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().is(ShotError::interrupted));
    EXPECT_LT(elapsed, 10s);
    EXPECT_FALSE(processExists(recordedPid()));
    EXPECT_TRUE(memberEnded(recordedPid("member")));
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_TRUE(leftInTemporary().empty());
}

struct DecodedWebP {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

std::optional<DecodedWebP> decodeWebP(const std::string& bytes)
{
    DecodedWebP decoded;
    std::uint8_t* pixels = WebPDecodeRGBA(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &decoded.width, &decoded.height);
    if (pixels == nullptr) {
        return std::nullopt;
    }
    decoded.rgba.assign(pixels, pixels + std::size_t(decoded.width) * std::size_t(decoded.height) * 4);
    WebPFree(pixels);
    return decoded;
}

TEST_F(ScreenshotOutputTest, RealHelperKeepsAlphaExactly)
{
    ASSERT_TRUE(fs::exists(realEncoder)) << realEncoder;
    // Straight colours with every alpha level, so lossless output must match bit for bit.
    QImage image(64, 64, QImage::Format_RGBA8888);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            image.setPixelColor(x, y, QColor(x * 4, y * 4, 255 - x * 2, (x * 64 + y) % 256));
        }
    }
    fs::path lossless = folder_ / "lossless.webp";
    auto written = writeOutputFile(image, ShotOutputFormat::webp, true, lossless, 0.9, 60s, {}, realEncoder);
    ASSERT_TRUE(written.has_value()) << written.error().localizedDescription();
    auto decoded = decodeWebP(testing::readFile(lossless));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width, 64);
    ASSERT_EQ(decoded->height, 64);
    // What the helper was given: the PNG the export encodes.
    QImage given = QImage::fromData(*encodeScreenshotImage(image, QStringLiteral("image/png"), 0.9), "PNG")
                       .convertToFormat(QImage::Format_RGBA8888);
    int differing = 0;
    for (int y = 0; y < 64; ++y) {
        const uchar* expected = given.constScanLine(y);
        for (int x = 0; x < 64 * 4; ++x) {
            differing += expected[x] != decoded->rgba[std::size_t(y * 64 * 4 + x)] ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);

    // Lossy: colours approximate, alpha still exact (kept without loss by default).
    fs::path lossy = folder_ / "lossy.webp";
    ASSERT_TRUE(writeOutputFile(image, ShotOutputFormat::webp, false, lossy, 0.75, 60s, {}, realEncoder));
    auto approximate = decodeWebP(testing::readFile(lossy));
    ASSERT_TRUE(approximate.has_value());
    int alphaDiffering = 0;
    for (int y = 0; y < 64; ++y) {
        const uchar* expected = given.constScanLine(y);
        for (int x = 0; x < 64; ++x) {
            alphaDiffering
                += expected[x * 4 + 3] != approximate->rgba[std::size_t((y * 64 + x) * 4 + 3)] ? 1 : 0;
        }
    }
    EXPECT_EQ(alphaDiffering, 0);
    EXPECT_TRUE(leftInTemporary().empty());
}

// A PNG that only states its size: the helper must refuse it from the header alone.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    auto bigEndian = [](std::uint32_t value) {
        return std::string { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
    };
    std::string chunk
        = "IHDR" + bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::uint32_t crc = std::uint32_t(
        ::crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size())));
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + chunk + bigEndian(crc);
}

TEST_F(ScreenshotOutputTest, RealHelperCommandLine)
{
    struct Case {
        const char* name;
        std::string png;
        std::vector<std::string> options;
        int status;
    };
    QByteArray small = *encodeScreenshotImage(testImage(), QStringLiteral("image/png"), 0.9);
    for (const Case& c : std::vector<Case> {
             { "defaults", small.toStdString(), {}, 0 },
             { "every option", small.toStdString(),
                 { "-q", "42.5", "-m", "6", "-alpha_q", "90", "-exact", "-mt", "-quiet" }, 0 },
             { "lossless preset", small.toStdString(), { "-lossless", "-z", "9" }, 0 },
             { "quality out of range", small.toStdString(), { "-q", "101" }, 2 },
             { "unknown option", small.toStdString(), { "-resize", "10", "10" }, 2 },
             { "16,001 x 10,000 refused unread", pngHeaderOnly(16'001, 10'000), {}, 1 },
             { "not a PNG", "GIF89a", {}, 1 },
         }) {
        SCOPED_TRACE(c.name);
        fs::path input = folder_ / "input.png";
        fs::path output = folder_ / "output.webp";
        fs::remove(output);
        testing::writeFile(input, c.png);
        base::ChildProcess helper;
        helper.program = realEncoder;
        helper.arguments = c.options;
        helper.arguments.insert(helper.arguments.end(), { input.string(), "-o", output.string() });
        auto outcome = helper.run();
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->exitStatus, c.status) << outcome->output;
        EXPECT_EQ(fs::exists(output), c.status == 0);
        if (c.status == 0) {
            auto decoded = decodeWebP(testing::readFile(output));
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->width, 40);
        }
    }
}

} // namespace
} // namespace quillarbor
