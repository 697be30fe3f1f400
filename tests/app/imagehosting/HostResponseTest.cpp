#include "app/imagehosting/HostResponse.h"

#include <gtest/gtest.h>

namespace quillarbor::imagehosting {
namespace {

TEST(HostResponse, AnswerShapes)
{
    struct Case {
        const char* name;
        ImageHostKind kind;
        const char* body;
        const char* url; // empty: invalidResponse
        std::optional<std::string> remoteID = std::nullopt;
    };
    const Case cases[] = {
        { "imgBB data with id and image url", ImageHostKind::imgBB,
            R"({"success":true,"data":{"id":"2ndCYJK","url":"https://ibb.co/x","image":{"url":"https://i.ibb.co/2ndCYJK/c.png"}}})",
            "https://i.ibb.co/2ndCYJK/c.png", "2ndCYJK" },
        { "imgBB data with only url", ImageHostKind::imgBB, R"({"data":{"url":"https://i.ibb.co/a.png"}})",
            "https://i.ibb.co/a.png" },
        { "imgBB success false with a url", ImageHostKind::imgBB,
            R"({"success":false,"data":{"url":"https://i.ibb.co/a.png"}})", "" },
        { "imgBB without any url", ImageHostKind::imgBB, R"({"data":{"id":"x"}})", "" },
        { "imgBB ignores NodeImage links", ImageHostKind::imgBB,
            R"({"links":{"direct":"https://n.example/a.png"}})", "" },
        { "imgBB url at the top level", ImageHostKind::imgBB,
            R"({"url":"https://i.ibb.co/t.png","image_id":"t"})", "https://i.ibb.co/t.png", "t" },
        { "NodeImage direct before url", ImageHostKind::nodeImage,
            R"({"success":true,"image_id":"abc","links":{"url":"https://n.example/page","direct":"https://cdn.n.example/abc.webp"}})",
            "https://cdn.n.example/abc.webp", "abc" },
        { "NodeImage links url", ImageHostKind::nodeImage, R"({"links":{"url":"https://n.example/u.png"}})",
            "https://n.example/u.png" },
        { "NodeImage entry url", ImageHostKind::nodeImage,
            R"({"data":{"url":"https://n.example/d.png","id":42}})", "https://n.example/d.png", "42" },
        { "NodeImage image_url", ImageHostKind::nodeImage, R"({"image_url":"https://n.example/i.png"})",
            "https://n.example/i.png" },
        { "NodeImage image_url as a number", ImageHostKind::nodeImage, R"({"image_url":12})", "" },
        { "NodeImage direct not a string falls through", ImageHostKind::nodeImage,
            R"({"links":{"direct":5,"url":"https://n.example/f.png"}})", "https://n.example/f.png" },
        { "id before image_id", ImageHostKind::nodeImage,
            R"({"id":"first","image_id":"second","image_url":"https://n.example/i.png"})",
            "https://n.example/i.png", "first" },
        { "fractional id", ImageHostKind::nodeImage, R"({"id":1.5,"image_url":"https://n.example/i.png"})",
            "https://n.example/i.png", "1.5" },
        { "null id is no id", ImageHostKind::nodeImage,
            R"({"id":null,"image_id":"real","image_url":"https://n.example/i.png"})",
            "https://n.example/i.png", "real" },
        { "data not an object", ImageHostKind::imgBB, R"({"data":"x","url":"https://i.ibb.co/top.png"})",
            "https://i.ibb.co/top.png" },
        { "plain http link", ImageHostKind::imgBB, R"({"url":"http://i.ibb.co/a.png"})", "" },
        { "link with a query", ImageHostKind::imgBB, R"({"url":"https://i.ibb.co/a.png?v=2#x"})",
            "https://i.ibb.co/a.png?v=2#x" },
        { "link with a user", ImageHostKind::imgBB, R"({"url":"https://u:p@i.ibb.co/a.png"})", "" },
        { "link without host", ImageHostKind::imgBB, R"({"url":"https:///a.png"})", "" },
        { "link that is no URL", ImageHostKind::imgBB, R"({"url":"https://i.ibb.co/a b.png"})", "" },
        { "top level array", ImageHostKind::imgBB, R"([{"url":"https://i.ibb.co/a.png"}])", "" },
    };
    for (const Case& c : cases) {
        auto parsed = parseHostResponse(c.body, c.kind);
        if (std::string_view(c.url).empty()) {
            ASSERT_FALSE(parsed.has_value()) << c.name;
            ASSERT_TRUE(std::holds_alternative<ImageHostingError>(parsed.error())) << c.name;
            EXPECT_EQ(
                std::get<ImageHostingError>(parsed.error()).kind, ImageHostingError::Kind::invalidResponse)
                << c.name;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.name;
            EXPECT_EQ(parsed->url, c.url) << c.name;
            EXPECT_EQ(parsed->remoteID, c.remoteID) << c.name;
        }
    }
}

TEST(HostResponse, AnswersThatAreNoJSONAreToldApart)
{
    for (const char* body :
        { "<html>502 Bad Gateway</html>", "", "\"https://i.ibb.co/a.png\"", "{\"url\":" }) {
        auto parsed = parseHostResponse(body, ImageHostKind::imgBB);
        ASSERT_FALSE(parsed.has_value()) << body;
        EXPECT_TRUE(std::holds_alternative<base::JsonError>(parsed.error())) << body;
    }
}

TEST(HostResponse, SizeLimit)
{
    const std::string head = R"({"url":"https://i.ibb.co/a.png","pad":")";
    auto padded = [&](std::size_t size) { return head + std::string(size - head.size() - 2, 'x') + "\"}"; };
    ASSERT_EQ(padded(999'999).size(), 999'999u);
    EXPECT_TRUE(parseHostResponse(padded(999'999), ImageHostKind::imgBB).has_value());
    auto refused = parseHostResponse(padded(1'000'000), ImageHostKind::imgBB);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(std::get<ImageHostingError>(refused.error()).kind, ImageHostingError::Kind::invalidResponse);
}

// The words a refusal carries, as the status line shows them: one line of plain text.
TEST(HostResponse, RefusalsSayWhatTheHostSaid)
{
    const std::string longWords(300, 'w');
    struct Case {
        const char* name;
        std::string body;
        std::string said;
    };
    const Case cases[] = {
        { "an S3 error document", R"(<?xml version="1.0" encoding="UTF-8"?>
<Error><Code>AccessDenied</Code><Message>Access Denied</Message><RequestId>1</RequestId></Error>)",
            "Access Denied" },
        { "its code where it has no message", "<Error><Code>NoSuchBucket</Code></Error>", "NoSuchBucket" },
        { "its code where the message is blank", "<Error><Code>Slow</Code><Message> \n</Message></Error>",
            "Slow" },
        { "entities read, markup kept as text",
            "<Error><Message>&lt;b&gt;Tom &amp; Jerry&apos;s&lt;/b&gt;</Message></Error>",
            "<b>Tom & Jerry's</b>" },
        { "imgBB's error object",
            R"({"status_code":400,"error":{"message":"Invalid API v1 key.","code":100}})",
            "Invalid API v1 key." },
        { "an error as a string", R"({"error":"bad key"})", "bad key" },
        { "a message at the top", R"({"success":false,"message":"Quota exceeded"})", "Quota exceeded" },
        { "line breaks and tabs become spaces", "{\"message\":\"one\\n\\ttwo  three\"}", "one two three" },
        { "an error page says nothing we can show", "<html><body>502</body></html>", "" },
        { "nothing", "", "" },
        { "no JSON", "{\"message\":", "" },
        { "long words are cut", "{\"message\":\"" + longWords + "\"}", std::string(200, 'w') + "\u2026" },
        // Cut between characters: 199 ASCII letters, then a two-byte letter across the limit.
        { "never inside a character", "{\"message\":\"" + std::string(199, 'a') + "\u00e9\u00e9\"}",
            std::string(199, 'a') + "\u2026" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hostRefusalMessage(c.body), c.said);
    }
}

} // namespace
} // namespace quillarbor::imagehosting
