#include "app/update/UpdateFeed.h"
#include "app/update/UpdateSignature.h"
#include "tests/app/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace quillarbor {
namespace {

using namespace update;
using testing::FeedSigningKey;

bool moduleMapped()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with(signature_module::fileName)) {
            return true;
        }
    }
    return false;
}

// The first feed opens the module beside the program; its check holds for the feed as signed
// and for nothing else, as the code linked in does.
TEST(UpdateSignatureModuleTest, TheFirstFeedOpensTheModuleWhichChecksTheSignature)
{
    FeedSigningKey key;
    FeedSigningKey otherKey;
    const std::string good = key.signedFeed(testing::feedPayload(1, {}).dump());
    EXPECT_FALSE(moduleMapped()) << "no feed was checked yet";

    const auto feed = verifyUpdateFeed(good, key.publicKey());
    EXPECT_TRUE(feed) << feed.error().message;
    EXPECT_TRUE(moduleMapped());
    const signature_module::Table* table = signature_module::signatureTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size, sizeof(signature_module::Table));
    EXPECT_EQ(table->version, signature_module::version);

    const auto otherSigner = verifyUpdateFeed(good, otherKey.publicKey());
    ASSERT_FALSE(otherSigner);
    EXPECT_EQ(otherSigner.error().code, UpdateError::Code::badSignature);
    std::string tampered = good;
    tampered.back() = tampered.back() == '}' ? ']' : '}';
    const auto changed = verifyUpdateFeed(tampered, key.publicKey());
    ASSERT_FALSE(changed);
    EXPECT_EQ(changed.error().code, UpdateError::Code::badSignature);
}

} // namespace
} // namespace quillarbor
