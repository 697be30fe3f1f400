#include "base/BoundedImageAnalysis.h"
#include "base/Files.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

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
    bounds.wallTime = std::chrono::seconds(10);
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
