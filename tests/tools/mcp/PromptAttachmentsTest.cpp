#include "tools/mcp/PromptAttachments.h"

#include "tools/core/HelperIO.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

using base::Json;
using BarePaths = PromptAttachments::BarePaths;

const std::string hashA(64, 'a');
const std::string hashB(64, 'b');
const std::string upperA(64, 'A');

class PromptAttachmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::writeFile(
            png, testing::encodeImage(testing::patternPixels(6, 4, 4), testing::TestImageFormat::png));
        auto identity = HelperIO::attachmentIdentity(png);
        ASSERT_TRUE(identity.has_value());
        ASSERT_TRUE(identity->pixelHash.has_value()) << "a PNG must give a pixel hash";
        pngIdentity = identity->toJson();
    }

    testing::TemporaryDirectory folder;
    std::filesystem::path png = folder / "shot.png";
    Json pngIdentity;
};

TEST_F(PromptAttachmentsTest, EachElementGivesAtMostOneIdentity)
{
    struct Case {
        const char* name;
        Json element;
        Json expected; // null: no identity
    };
    const std::string missing = (folder / "missing.png").string();
    const std::vector<Case> cases {
        { "file path of a PNG", Json { { "file_path", png.string() } }, pngIdentity },
        { "missing file beside a valid hash: no fallback",
            Json { { "file_path", missing }, { "sha256", hashA } }, Json() },
        { "asset in upper case", Json { { "asset_id", upperA } }, Json { { "assetID", hashA } } },
        { "asset wins over hashes", Json { { "asset_id", hashA }, { "sha256", hashB } },
            Json { { "assetID", hashA } } },
        { "63-character asset falls through to the hash",
            Json { { "asset_id", std::string(63, 'a') }, { "sha256", hashB } },
            Json { { "sha256", hashB } } },
        { "hash in upper case with a full pixel identity",
            Json { { "sha256", std::string(64, 'B') }, { "pixel_hash", upperA }, { "pixel_width", 800 },
                { "pixel_height", 600 } },
            Json { { "sha256", hashB }, { "pixelHash", hashA }, { "pixelWidth", 800 },
                { "pixelHeight", 600 } } },
        { "camel-case pixel keys",
            Json { { "sha256", hashB }, { "pixelHash", hashA }, { "pixelWidth", 8 }, { "pixelHeight", 6 } },
            Json { { "sha256", hashB }, { "pixelHash", hashA }, { "pixelWidth", 8 }, { "pixelHeight", 6 } } },
        { "width without height keeps the hash alone",
            Json { { "sha256", hashB }, { "pixelHash", hashA }, { "pixel_width", 800 } },
            Json { { "sha256", hashB } } },
        { "a width given as text gives way to the other spelling",
            Json { { "sha256", hashB }, { "pixel_hash", hashA }, { "pixel_width", "800" },
                { "pixelWidth", 800 }, { "pixel_height", 600 } },
            Json { { "sha256", hashB }, { "pixelHash", hashA }, { "pixelWidth", 800 },
                { "pixelHeight", 600 } } },
        { "40-character pixel hash",
            Json { { "sha256", hashB }, { "pixel_hash", std::string(40, 'c') }, { "pixel_width", 8 },
                { "pixel_height", 6 } },
            Json { { "sha256", hashB } } },
        { "hash of the wrong length", Json { { "sha256", std::string(65, 'b') } }, Json() },
        { "nothing usable", Json { { "name", "shot.png" } }, Json() },
        { "a number", Json(42), Json() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PromptAttachments::identity(c.element, BarePaths::ignored), c.expected);
        EXPECT_EQ(PromptAttachments::identity(c.element, BarePaths::accepted), c.expected);
    }
}

TEST_F(PromptAttachmentsTest, BarePathsCountOnlyWhereAccepted)
{
    Json elements = Json::array({ png.string(), Json { { "asset_id", hashA } }, png.string() });
    EXPECT_EQ(PromptAttachments::identities(elements, BarePaths::ignored),
        Json::array({ { { "assetID", hashA } } }));
    // Order and duplicates are kept.
    Json expected = Json::array({ pngIdentity, { { "assetID", hashA } }, pngIdentity });
    EXPECT_EQ(PromptAttachments::identities(elements, BarePaths::accepted), expected);
    EXPECT_EQ(
        PromptAttachments::identities(Json { { "0", png.string() } }, BarePaths::accepted), Json::array());
}

TEST_F(PromptAttachmentsTest, WorkersGiveTheSameListInTheSameOrder)
{
    Json elements = Json::array();
    for (int i = 0; i < 12; ++i) {
        elements.push_back(
            i % 3 == 0 ? Json(png.string()) : Json { { "asset_id", std::string(64, 'a' + i % 6) } });
    }
    elements.push_back("/nonexistent/shot.png");
    auto parallel = PromptAttachments::identities(
        elements, BarePaths::accepted, std::chrono::steady_clock::now() + std::chrono::seconds(30));
    ASSERT_TRUE(parallel.has_value());
    EXPECT_EQ(*parallel, PromptAttachments::identities(elements, BarePaths::accepted));
    EXPECT_EQ(
        PromptAttachments::identities(Json::array(), BarePaths::accepted, std::chrono::steady_clock::now()),
        Json::array());
}

} // namespace
} // namespace quillarbor::tools
