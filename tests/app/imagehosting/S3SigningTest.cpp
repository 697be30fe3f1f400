#include "app/imagehosting/S3Signing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace quillarbor::imagehosting {
namespace {

using namespace std::chrono_literals;

TEST(S3Signing, ObjectURLs)
{
    struct Case {
        const char* name;
        const char* endpoint;
        std::optional<std::string> bucket;
        const char* key;
        bool virtualHosted;
        const char* expected; // empty: invalidConfiguration
    };
    const Case cases[] = {
        { "path style under a base path", "https://s3.example.com/base", "b", "p/2025/01/n.png", false,
            "https://s3.example.com/base/b/p/2025/01/n.png" },
        { "virtual-hosted", "https://s3.example.com/base", "b", "p/2025/01/n.png", true,
            "https://b.s3.example.com/base/p/2025/01/n.png" },
        { "public link without bucket", "https://img.example.com", std::nullopt, "photos/2025/01/n.png",
            false, "https://img.example.com/photos/2025/01/n.png" },
        { "port kept", "https://127.0.0.1:9443", "bucket", "k.png", false,
            "https://127.0.0.1:9443/bucket/k.png" },
        { "key pieces encoded, empty pieces dropped", "https://s3.example.com/", "b",
            "//a b/50%/été/x-_.~y//", false, "https://s3.example.com/b/a%20b/50%25/%C3%A9t%C3%A9/x-_.~y" },
        { "endpoint path kept as spelled", "https://s3.example.com/a%20b//c/", "b", "k", false,
            "https://s3.example.com/a%20b/c/b/k" },
        { "bucket encoded in the path", "https://s3.example.com", "b+c", "k", false,
            "https://s3.example.com/b%2Bc/k" },
        { "bucket unencoded in the host", "https://s3.example.com", "b-c.d", "k", true,
            "https://b-c.d.s3.example.com/k" },
        { "bucket that makes no host", "https://s3.example.com", "b c", "k", true, "" },
        { "bucket that would change the port", "https://s3.example.com", "evil:99", "k", true, "" },
        { "bucket that would add a user", "https://s3.example.com", "evil.com@x", "k", true, "" },
        { "no key", "https://img.example.com", std::nullopt, "", false, "https://img.example.com/" },
        { "plain http", "http://s3.example.com", "b", "k", false, "" },
        { "endpoint with a query", "https://s3.example.com/?a=1", "b", "k", false, "" },
        { "endpoint with a user", "https://u@s3.example.com", "b", "k", false, "" },
        { "not a URL", "https://s3 example.com", "b", "k", false, "" },
    };
    for (const Case& c : cases) {
        ImageHostingResult<std::string> url = s3ObjectURL(c.endpoint, c.bucket, c.key, c.virtualHosted);
        if (std::string_view(c.expected).empty()) {
            ASSERT_FALSE(url.has_value()) << c.name << ": " << *url;
            EXPECT_EQ(url.error().kind, ImageHostingError::Kind::invalidConfiguration) << c.name;
        } else {
            ASSERT_TRUE(url.has_value()) << c.name;
            EXPECT_EQ(*url, c.expected) << c.name;
        }
    }
}

TEST(S3Signing, ObjectKeysFollowTheLocalMonth)
{
    // 2025-12-31 15:30 UTC is already January in Tokyo and still December in New York.
    const base::Date instant = std::chrono::sys_days(std::chrono::year(2025) / 12 / 31) + 15h + 30min;
    EXPECT_EQ(s3ObjectKey("/photos/", instant, 9h, "n.png"), "photos/2026/01/n.png");
    EXPECT_EQ(s3ObjectKey("photos", instant, -5h, "n.png"), "photos/2025/12/n.png");
    EXPECT_EQ(s3ObjectKey("", instant, 0s, "n.png"), "2025/12/n.png");
    EXPECT_EQ(s3ObjectKey("///", instant, 0s, "n.png"), "2025/12/n.png");
    EXPECT_EQ(s3ObjectKey("a/b", instant, 0s, "n.png"), "a/b/2025/12/n.png");
}

TEST(S3Signing, HostHeaders)
{
    EXPECT_EQ(hostHeaderValue("https://s3.example.com/b/k"), "s3.example.com");
    EXPECT_EQ(hostHeaderValue("https://S3.Example.com:9000/b/k"), "s3.example.com:9000");
    EXPECT_EQ(hostHeaderValue("https://s3.example.com:443/b/k"), "s3.example.com");
    EXPECT_EQ(hostHeaderValue("https://[::1]:9443/b/k"), "[::1]:9443");
}

// Every case of the vector file must give byte for byte the headers botocore's S3SigV4Auth set
// for the same inputs and instant.
TEST(S3Signing, SignaturesEqualTheReferenceSigner)
{
    std::ifstream file(QUILLARBOR_S3_SIGNATURE_VECTORS);
    ASSERT_TRUE(file) << QUILLARBOR_S3_SIGNATURE_VECTORS;
    std::stringstream text;
    text << file.rdbuf();
    base::Json vectors = base::Json::parse(text.str());
    ASSERT_GE(vectors.size(), 6u);
    for (const base::Json& vector : vectors) {
        const std::string name = vector["name"];
        ImageHostCredentials credentials { vector["accessKey"], vector["secret"], vector["sessionToken"] };
        base::Date date = std::chrono::system_clock::from_time_t(vector["unixTime"].get<std::time_t>());
        SignedRequest request
            = signS3Request(vector["url"].get<std::string>(), vector["region"].get<std::string>(),
                credentials, vector["payloadHash"].get<std::string>(), "image/png", date);
        const base::Json& expected = vector["expected"];
        EXPECT_EQ(request.method, "PUT") << name;
        EXPECT_EQ(request.url, vector["url"]) << name;
        EXPECT_EQ(request.timeoutSeconds, 60);
        EXPECT_EQ(request.header("Authorization"), expected["authorization"].get<std::string>()) << name;
        EXPECT_EQ(request.header("x-amz-date"), expected["x-amz-date"].get<std::string>()) << name;
        EXPECT_EQ(request.header("x-amz-content-sha256"), expected["x-amz-content-sha256"].get<std::string>())
            << name;
        EXPECT_EQ(request.header("Content-Type"), "image/png") << name;
        EXPECT_EQ(request.header("host"), hostHeaderValue(request.url)) << name;
        const std::string token = expected["x-amz-security-token"];
        if (token.empty()) {
            EXPECT_FALSE(request.header("x-amz-security-token").has_value()) << name;
            EXPECT_NE(
                expected["authorization"].get<std::string>().find("SignedHeaders=host;x-amz-content-sha256;"
                                                                  "x-amz-date, "),
                std::string::npos);
        } else {
            EXPECT_EQ(request.header("x-amz-security-token"), token) << name;
        }
    }
}

TEST(S3Signing, VectorURLsAreTheOnesTheClientBuilds)
{
    // The key with a space and non-ASCII letters, and the far-east month, as an upload forms them.
    EXPECT_EQ(s3ObjectURL("https://acc123.r2.cloudflarestorage.com", "my-bucket",
                  "Screen Shot/été/截图 #1.png", false),
        "https://acc123.r2.cloudflarestorage.com/my-bucket/Screen%20Shot/%C3%A9t%C3%A9/"
        "%E6%88%AA%E5%9B%BE%20%231.png");
    const base::Date tokyoNewYear = std::chrono::sys_days(std::chrono::year(2025) / 12 / 31) + 15h + 30min;
    EXPECT_EQ(s3ObjectURL("https://oss-ap-northeast-1.example.jp", "b",
                  s3ObjectKey("uploads", tokyoNewYear, 9h, "z.png"), false),
        "https://oss-ap-northeast-1.example.jp/b/uploads/2026/01/z.png");
}

TEST(S3Signing, SignatureUsesUTCWhateverTheZone)
{
    const base::Date instant = std::chrono::sys_days(std::chrono::year(2025) / 12 / 31) + 15h + 30min;
    SignedRequest request = signS3Request(
        "https://s3.example.com/b/k", "auto", { "AK", "SK", "" }, std::string(64, 'a'), "image/png", instant);
    EXPECT_EQ(request.header("x-amz-date"), "20251231T153000Z");
    EXPECT_NE(request.header("Authorization")->find("Credential=AK/20251231/auto/s3/aws4_request, "),
        std::string::npos);
}

} // namespace
} // namespace quillarbor::imagehosting
