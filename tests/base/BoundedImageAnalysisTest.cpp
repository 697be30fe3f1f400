#include "base/BoundedImageAnalysis.h"
#include "base/Files.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

namespace quillarbor::base {
namespace {

const std::filesystem::path workerProgram
    = std::filesystem::path(QUILLARBOR_HELPERS_DIR) / imageAnalysisWorkerName;

class BoundedImageAnalysisTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::path file = folder / name;
        EXPECT_TRUE(atomicWrite(file, bytes));
        return file;
    }
    quillarbor::testing::TemporaryDirectory folder;
};

// The worker reads exactly what this process reads, and its thumbnail is a real PNG.
TEST_F(BoundedImageAnalysisTest, AnImageReadsTheSameInTheWorkerAsInProcess)
{
    const auto pixels = quillarbor::testing::patternPixels(900, 300, 4);
    const std::filesystem::path png = write(
        "wide.png", quillarbor::testing::encodeImage(pixels, quillarbor::testing::TestImageFormat::png));
    const std::filesystem::path thumbnail = folder / "thumbnail.png";

    BoundedImageAnalysis analysis = ImageAnalysisWorker(workerProgram).analyze(png, thumbnail, 300);
    ASSERT_FALSE(analysis.failure) << *analysis.failure;
    ASSERT_TRUE(analysis.properties);
    EXPECT_EQ(analysis.properties, readImagePropertiesOfFile(png));
    EXPECT_TRUE(analysis.properties->pixelHash);
    EXPECT_TRUE(analysis.thumbnailWritten);
    std::optional<ImageProperties> small = readImagePropertiesOfFile(thumbnail);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelWidth, 300);
    EXPECT_EQ(small->pixelHeight, 100);

    // Not an image: no facts, no thumbnail, and nothing went wrong.
    const std::filesystem::path text = write("notes.png", "just words");
    BoundedImageAnalysis none = ImageAnalysisWorker(workerProgram).analyze(text, folder / "none.png");
    EXPECT_FALSE(none.failure);
    EXPECT_FALSE(none.properties);
    EXPECT_FALSE(none.thumbnailWritten);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
}

// A page that would take minutes to render ends at the processor limit, says so, and leaves
// no thumbnail; a worker that is not there is a failure too, never a hang.
TEST_F(BoundedImageAnalysisTest, ACraftedDocumentEndsAtTheProcessorLimitAndSaysWhy)
{
    const std::filesystem::path pdf
        = write("crafted.pdf", quillarbor::testing::pdfWithHugeContent(100u * 1024 * 1024));
    ImageAnalysisBounds bounds;
    bounds.processorTime = std::chrono::seconds(1);
    // Far above the processor limit: on a loaded machine a second of processor time can take
    // over ten of the clock, and this is about the processor limit.
    bounds.wallTime = std::chrono::seconds(120);
    const auto started = std::chrono::steady_clock::now();
    BoundedImageAnalysis analysis
        = ImageAnalysisWorker(workerProgram, bounds).analyze(pdf, folder / "page.png");
    std::cout << "[ figures ] crafted PDF of " << std::filesystem::file_size(pdf) << " bytes ended after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - started)
                     .count()
              << " ms: " << analysis.failure.value_or("no failure") << "\n";
    ASSERT_TRUE(analysis.failure);
    EXPECT_NE(analysis.failure->find("processor time"), std::string::npos) << *analysis.failure;
    EXPECT_FALSE(analysis.thumbnailWritten);
    EXPECT_FALSE(std::filesystem::exists(folder / "page.png"));

    BoundedImageAnalysis missing = ImageAnalysisWorker(folder / "no-such-worker").analyze(pdf);
    EXPECT_TRUE(missing.failure);
    EXPECT_FALSE(missing.properties);

    // Drawing the page for a window is held to the same limits.
    const auto drawStarted = std::chrono::steady_clock::now();
    BoundedImageAnalysis drawn
        = ImageAnalysisWorker(workerProgram, bounds).render(pdf, folder / "drawn.png", 4096);
    std::cout << "[ figures ] drawing it ended after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - drawStarted)
                     .count()
              << " ms: " << drawn.failure.value_or("no failure") << "\n";
    ASSERT_TRUE(drawn.failure);
    EXPECT_NE(drawn.failure->find("processor time"), std::string::npos) << *drawn.failure;
    EXPECT_FALSE(std::filesystem::exists(folder / "drawn.png"));
}

// A caller that exits while the worker reads takes the read with it, however long the
// worker's own limits would have let it run.
TEST_F(BoundedImageAnalysisTest, AWorkerEndsWithTheProcessThatStartedIt)
{
    const std::filesystem::path pdf
        = write("crafted.pdf", quillarbor::testing::pdfWithHugeContent(100u * 1024 * 1024));
    int pidPipe[2];
    ASSERT_EQ(::pipe(pidPipe), 0);
    const pid_t caller = ::fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
        ::close(pidPipe[0]);
        ::setenv(imageWorkerCallerVariable.data(), std::to_string(::getpid()).c_str(), 1);
        const pid_t worker = ::fork();
        if (worker == 0) {
            ::execl(workerProgram.c_str(), workerProgram.c_str(), "--processor-seconds", "60",
                "--address-space-bytes", "2147483648", pdf.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        [[maybe_unused]] ssize_t written = ::write(pidPipe[1], &worker, sizeof worker);
        // Long enough for the worker to be deep in the crafted file.
        ::usleep(300'000);
        ::_exit(0);
    }
    ::close(pidPipe[1]);
    pid_t worker = 0;
    ASSERT_EQ(::read(pidPipe[0], &worker, sizeof worker), static_cast<ssize_t>(sizeof worker));
    ::close(pidPipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(caller, &status, 0), caller);
    // Gone, or a zombie waiting for whoever adopted it: either way no longer reading.
    auto running = [&] {
        std::ifstream stat("/proc/" + std::to_string(worker) + "/stat");
        std::string pid, name, state;
        return stat >> pid >> name >> state && state != "Z" && state != "X";
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (running() && std::chrono::steady_clock::now() < deadline) {
        ::usleep(20'000);
    }
    EXPECT_FALSE(running()) << "the worker outlived its caller";
}

// A window's picture of a file: reduced to the size asked for, drawn without reading the
// facts; a file that holds no picture draws nothing and is no failure of the worker.
TEST_F(BoundedImageAnalysisTest, ADrawnPictureIsReducedAndCarriesNoFacts)
{
    struct Case {
        const char* name;
        std::string bytes;
        int side;
        std::optional<std::pair<std::int64_t, std::int64_t>> size;
    };
    const std::string png = quillarbor::testing::encodeImage(
        quillarbor::testing::patternPixels(900, 300, 4), quillarbor::testing::TestImageFormat::png);
    // A billion "lol"s once its entities are expanded.
    std::string entityBomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY e0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        entityBomb += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) {
            entityBomb += "&e" + std::to_string(level - 1) + ";";
        }
        entityBomb += "\">\n";
    }
    entityBomb += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                  "height=\"64\"><text>&e9;</text></svg>\n";
    const std::vector<Case> cases {
        { "wide.png", png, 300, std::pair<std::int64_t, std::int64_t>(300, 100) },
        { "kept.png", png, 4096, std::pair<std::int64_t, std::int64_t>(900, 300) },
        // Drawn by the worker's second reader, which the image library leaves out.
        { "badge.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
            "<rect width=\"200\" height=\"100\" fill=\"#2f7de1\"/></svg>",
            100, std::pair<std::int64_t, std::int64_t>(100, 50) },
        { "notes.pdf", "just words", 4096, std::nullopt },
        { "bomb.svg", entityBomb, 4096, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path picture = folder / (std::string(c.name) + ".drawn.png");
        BoundedImageAnalysis drawn
            = ImageAnalysisWorker(workerProgram).render(write(c.name, c.bytes), picture, c.side);
        ASSERT_FALSE(drawn.failure) << *drawn.failure;
        EXPECT_FALSE(drawn.properties);
        EXPECT_EQ(drawn.thumbnailWritten, c.size.has_value());
        std::optional<ImageProperties> read = readImagePropertiesOfFile(picture);
        ASSERT_EQ(read.has_value(), c.size.has_value());
        if (read) {
            EXPECT_EQ(std::pair(read->pixelWidth, read->pixelHeight), *c.size);
        }
    }
}

// Only picture formats whose decoders check the declared size are read outside the worker;
// a file that merely starts like one, or shares a picture's container, is not.
TEST(BoundedRasterImageTest, PictureFormatsAreToldFromDocumentsByTheirFirstBytes)
{
    using namespace std::string_view_literals;
    const std::vector<std::pair<std::string_view, bool>> cases {
        { "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv, true },
        { "\x89PNG\r\n"sv, false },
        { "\xff\xd8\xff\xe0\0\x10JFIF"sv, true },
        { "GIF89a\x01\0"sv, true },
        { "II*\0\x08\0\0\0"sv, true },
        { "MM\0*\0\0\0\x08"sv, true },
        { "RIFF\x10\0\0\0WEBPVP8 "sv, true },
        { "RIFF\x10\0\0\0AVI LIST"sv, false },
        { "\0\0\0\x18"
          "ftypheic\0\0\0\0"sv,
            true },
        { "\0\0\0\x1c"
          "ftypavif\0\0\0\0"sv,
            true },
        { "\0\0\0\x20"
          "ftypisom\0\0\x02\0"sv,
            false },
        { "%PDF-1.7\n%\xe2\xe3"sv, false },
        { "<?xml version=\"1.0\"?><svg"sv, false },
        { "%!PS-Adobe-3.0"sv, false },
        { ""sv, false },
    };
    for (const auto& [bytes, bounded] : cases) {
        EXPECT_EQ(isBoundedRasterImage(bytes), bounded) << ::testing::PrintToString(std::string(bytes));
    }
}

TEST(ImageAnalysisAnswerTest, AnswersRoundTripAndMalformedOnesAreRefused)
{
    ImageProperties properties;
    properties.pixelWidth = 4000;
    properties.pixelHeight = 3000;
    properties.frameCount = 2;
    properties.orientation = 6;
    properties.colorModel = "RGB";
    properties.pixelHash = std::string(64, 'a');
    std::optional<BoundedImageAnalysis> decoded
        = decodeImageAnalysisAnswer(encodeImageAnalysisAnswer(properties, true));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->properties, properties);
    EXPECT_TRUE(decoded->thumbnailWritten);

    for (std::string_view malformed :
        { "", "[]", "{\"thumbnail\": 1}", "{\"thumbnail\": true, \"properties\": 3}",
            "{\"thumbnail\": false, \"properties\": {\"pixelWidth\": 1}}",
            "{\"thumbnail\": false, \"properties\": {\"pixelWidth\": 1, \"pixelHeight\": 1, \"frameCount\": "
            "1, "
            "\"orientation\": \"six\"}}" }) {
        EXPECT_FALSE(decodeImageAnalysisAnswer(malformed)) << malformed;
    }
}

} // namespace
} // namespace quillarbor::base
