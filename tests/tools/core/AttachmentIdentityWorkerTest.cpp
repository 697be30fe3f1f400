// An agent's attachment identified through the bounded image worker, as the helpers beside
// it do: the same identity as in process for a picture, and a crafted document answered
// with its SHA-256 alone once the worker's processor limit ends it.
#include "tools/core/HelperIO.h"

#include "base/BoundedImageAnalysis.h"
#include "base/Files.h"
#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

namespace quillarbor::tools {
namespace {

TEST(AttachmentIdentityWorker, APictureReadsAsInProcessAndACraftedDocumentKeepsOnlyItsHash)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path png = folder / "shot.png";
    const std::filesystem::path pdf = folder / "crafted.pdf";
    ASSERT_TRUE(base::atomicWrite(
        png, testing::encodeImage(testing::patternPixels(50, 30, 4), testing::TestImageFormat::png)));
    ASSERT_TRUE(base::atomicWrite(pdf, testing::pdfWithHugeContent(100u * 1024 * 1024)));
    // Read in this process first: no worker is installed yet and none lies beside the test.
    auto inProcess = HelperIO::attachmentIdentity(png);
    ASSERT_TRUE(inProcess.has_value());
    ASSERT_TRUE(inProcess->pixelHash.has_value());

    base::ImageAnalysisWorker::install(base::ImageAnalysisWorker(
        std::filesystem::path(QUILLARBOR_HELPERS_DIR) / base::imageAnalysisWorkerName));
    auto bounded = HelperIO::attachmentIdentity(png);
    ASSERT_TRUE(bounded.has_value()) << bounded.error().description();
    EXPECT_EQ(bounded->toJson(), inProcess->toJson());

    const auto started = std::chrono::steady_clock::now();
    auto crafted = HelperIO::attachmentIdentity(pdf);
    std::cout << "[ figures ] crafted attachment identified after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - started)
                     .count()
              << " ms\n";
    ASSERT_TRUE(crafted.has_value()) << crafted.error().description();
    EXPECT_EQ(crafted->sha256, base::sha256HexString(testing::readFile(pdf)));
    EXPECT_FALSE(crafted->pixelHash.has_value());
}

} // namespace
} // namespace quillarbor::tools
