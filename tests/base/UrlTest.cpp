#include "base/Url.h"

#include <gtest/gtest.h>

namespace quillarbor::base {
namespace {

TEST(Url, SplitsComponents)
{
    auto url = UrlComponents::parse("https://user:pw@example.com:8443/a/b%20c?x=1&y=/#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->user, "user:pw");
    EXPECT_EQ(url->host, "example.com");
    EXPECT_EQ(url->port, "8443");
    EXPECT_EQ(url->path, "/a/b%20c");
    EXPECT_EQ(url->decodedPath(), "/a/b c");
    EXPECT_EQ(url->query, "x=1&y=/");
    EXPECT_EQ(url->fragment, "frag");

    auto file = UrlComponents::parse("file:///home/ada/My%20Report.pdf");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->host, "");
    EXPECT_EQ(file->decodedPath(), "/home/ada/My Report.pdf");

    auto ipv6 = UrlComponents::parse("http://[::1]:80/");
    ASSERT_TRUE(ipv6);
    EXPECT_EQ(ipv6->host, "[::1]");
    EXPECT_EQ(ipv6->port, "80");

    auto relative = UrlComponents::parse("/tmp/a.png");
    ASSERT_TRUE(relative);
    EXPECT_FALSE(relative->scheme);
    EXPECT_FALSE(relative->host);
}

TEST(Url, RejectsCharactersOutsideTheirComponent)
{
    for (const char* text : { "https://exa mple.com", "https://example.com/a b", "https://example.com/%zz",
             "https://example.com/%2", "1http://x", "https://example.com:80a/", "https://ex<ample.com",
             "https://example.com/\"q\"", "a:b/c:d e", "https://exämple.com" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(UrlComponents::parse(text));
    }
}

TEST(Url, PercentCodingRoundTripsFilePaths)
{
    std::string path = "/home/ada/Bilder/Grüße & 100%.png";
    std::string url = fileUrlFromPath(path);
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(UrlComponents::parse(url)->decodedPath(), path);

    EXPECT_FALSE(percentDecode("%00"));
    EXPECT_FALSE(percentDecode("%ff%fe"));
    EXPECT_FALSE(percentDecode("%4"));
}

} // namespace
} // namespace quillarbor::base
