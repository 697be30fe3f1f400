#include "app/update/UpdateFeed.h"

#include "base/Base64.h"
#include "tests/app/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace quillarbor::update {
namespace {

using testing::feedPayload;
using testing::FeedSigningKey;

UpdateItem item(std::string version)
{
    return { .version = version,
        .displayVersion = version,
        .notes = "Fixes.\n<b>not markup</b>",
        .archive = { .url = "https://updates.example/Quillarbor-" + version + ".tar.xz",
            .size = 10,
            .sha256 = std::string(64, 'a') } };
}

TEST(UpdateFeedTest, SignedFeedIsReadWithItsNewestRelease)
{
    FeedSigningKey key;
    const auto feed = verifyUpdateFeed(
        key.signedFeed(
            feedPayload(1'700'000'000'000, { item("0.2.0"), item("0.10.0"), item("0.9.1") }).dump()),
        key.publicKey());
    ASSERT_TRUE(feed) << feed.error().message;
    EXPECT_EQ(feed->generatedAt.time_since_epoch(), std::chrono::milliseconds(1'700'000'000'000));
    ASSERT_EQ(feed->releases.size(), 3u);
    EXPECT_EQ(feed->newest()->version, "0.10.0");
    EXPECT_EQ(feed->newest()->notes, "Fixes.\n<b>not markup</b>");
}

TEST(UpdateFeedTest, SignatureIsCheckedBeforeAnythingIsRead)
{
    FeedSigningKey key;
    FeedSigningKey otherKey;
    const std::string payload = feedPayload(1, { item("0.2.0") }).dump();
    const std::string good = key.signedFeed(payload);
    std::string tampered = good;
    tampered[tampered.find("0.2.0")] = '9';
    // The same key signing the bare payload, without the feed's context, is another message.
    const std::string withoutContext = base::base64Encode(key.sign(payload)) + "\n" + payload;
    const std::string signedGarbage = key.signedFeed("{not json");

    struct Case {
        const char* name;
        std::string document;
        const Ed25519PublicKey& key;
        UpdateError::Code expected;
    };
    const Case cases[] = {
        { "other key", good, otherKey.publicKey(), UpdateError::Code::badSignature },
        { "payload changed", tampered, key.publicKey(), UpdateError::Code::badSignature },
        { "no context", withoutContext, key.publicKey(), UpdateError::Code::badSignature },
        { "no signature line", payload, key.publicKey(), UpdateError::Code::badSignature },
        { "empty", "", key.publicKey(), UpdateError::Code::badSignature },
        { "signed but not JSON", signedGarbage, key.publicKey(), UpdateError::Code::invalidFeed },
        { "over 1 MiB", std::string(maximumFeedBytes + 1, ' '), key.publicKey(),
            UpdateError::Code::tooLarge },
    };
    for (const Case& c : cases) {
        const auto feed = verifyUpdateFeed(c.document, c.key);
        ASSERT_FALSE(feed) << c.name;
        EXPECT_EQ(feed.error().code, c.expected) << c.name;
    }
}

TEST(UpdateFeedTest, SignedButMalformedReleasesAreRefused)
{
    FeedSigningKey key;
    auto withArchive = [](nlohmann::json archive) {
        return nlohmann::json { { "generatedAt", 5 },
            { "releases", { { { "version", "1" }, { "displayVersion", "1" }, { "archive", archive } } } } };
    };
    const std::string hash(64, 'b');
    struct Case {
        const char* name;
        nlohmann::json payload;
    };
    const Case cases[] = {
        { "plain http", withArchive({ { "url", "http://x.example/a" }, { "size", 1 }, { "sha256", hash } }) },
        { "file url", withArchive({ { "url", "file:///etc/passwd" }, { "size", 1 }, { "sha256", hash } }) },
        { "credentials in url",
            withArchive({ { "url", "https://u:p@x.example/a" }, { "size", 1 }, { "sha256", hash } }) },
        { "short hash",
            withArchive({ { "url", "https://x.example/a" }, { "size", 1 }, { "sha256", "abc" } }) },
        { "negative size",
            withArchive({ { "url", "https://x.example/a" }, { "size", -1 }, { "sha256", hash } }) },
        { "zero size", withArchive({ { "url", "https://x.example/a" }, { "size", 0 }, { "sha256", hash } }) },
        { "missing generatedAt", { { "releases", nlohmann::json::array() } } },
        { "release not an object", { { "generatedAt", 1 }, { "releases", { 1 } } } },
    };
    for (const Case& c : cases) {
        const auto feed = verifyUpdateFeed(key.signedFeed(c.payload.dump()), key.publicKey());
        ASSERT_FALSE(feed) << c.name;
        EXPECT_EQ(feed.error().code, UpdateError::Code::invalidFeed) << c.name;
    }
}

TEST(UpdateFeedTest, ReleasesForOtherArchitecturesAreLeftOut)
{
    FeedSigningKey key;
    nlohmann::json payload = feedPayload(1, { item("0.3.0"), item("0.2.0") });
    payload["releases"][0]["architecture"] = "sparc64";
    payload["releases"][1]["architecture"] = std::string(currentArchitecture());
    const auto feed = verifyUpdateFeed(key.signedFeed(payload.dump()), key.publicKey());
    ASSERT_TRUE(feed) << feed.error().message;
    EXPECT_EQ(feed->newest()->version, "0.2.0");
}

TEST(UpdateFeedTest, PublicKeyMustBe32BytesOfBase64)
{
    FeedSigningKey key;
    EXPECT_EQ(decodeEd25519PublicKey(key.publicKeyBase64()), key.publicKey());
    EXPECT_FALSE(decodeEd25519PublicKey(""));
    EXPECT_FALSE(decodeEd25519PublicKey("AAAA"));
    EXPECT_FALSE(decodeEd25519PublicKey(key.publicKeyBase64() + "AAAA"));
}

TEST(UpdateFeedTest, VersionsOrderAsReleaseNumbersRead)
{
    struct Case {
        const char* older;
        const char* newer;
    };
    const Case cases[] = {
        { "0.9", "0.10" },
        { "1.0", "1.0.1" },
        { "1.0b1", "1.0" },
        { "1.0a2", "1.0b1" },
        { "1.0b2", "1.0b10" },
        { "2", "10" },
        { "1.9.9", "2.0" },
        { "99999999999999999999998", "99999999999999999999999" },
    };
    for (const Case& c : cases) {
        EXPECT_LT(compareVersions(c.older, c.newer), 0) << c.older << " < " << c.newer;
        EXPECT_GT(compareVersions(c.newer, c.older), 0) << c.newer << " > " << c.older;
    }
    EXPECT_EQ(compareVersions("1.0", "1.0"), 0);
    EXPECT_EQ(compareVersions("1.01", "1.1"), 0);
}

} // namespace
} // namespace quillarbor::update
