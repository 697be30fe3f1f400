#include "app/originlink/OriginWireProtocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using base::Json;

constexpr std::string_view identity
    = R"("version":1,"requestID":"r-1","operation":"resolve","agent":"codex","clientID":"c","credential":"s")";

std::string request(std::string_view extra = {})
{
    std::string text = "{" + std::string(identity);
    if (!extra.empty()) {
        text += ",";
        text += extra;
    }
    return text + "}\n";
}

TEST(OriginWireProtocolTest, DecodesOnlyWellFormedRequests)
{
    struct Case {
        std::string name;
        std::string bytes;
        bool valid;
    };
    const std::vector<Case> cases {
        { "identity only", request(), true },
        { "without line feed (client closed its side)", request().substr(0, request().size() - 1), true },
        { "white space around tokens",
            "  {\"version\" : 1 ,\"requestID\":\"r\", \"operation\":\"status\","
            "\"agent\":\"codex\",\"clientID\":\"c\",\"credential\":\"s\"}  \r\n",
            true },
        { "optional fields as null",
            request(R"("sessionID":null,"hashes":null,"attachments":null,"limit":null)"), true },
        { "unknown key", request(R"("extra":{"deep":[1,2,3]})"), true },
        { "empty attachment", request(R"("attachments":[{}])"), true },
        { "escaped characters", request(R"("query":"a\"b\\c\u00e9\/d")"), true },
        { "version 2 still decodes (authentication refuses it)",
            R"({"version":2,"requestID":"r","operation":"status","agent":"codex","clientID":"c","credential":"s"})",
            true },
        { "empty", "", false },
        { "only a line feed", "\n", false },
        { "not JSON", "status please\n", false },
        { "array", "[1,2]\n", false },
        { "two objects", request() + request(), false },
        { "trailing garbage", request().substr(0, request().size() - 1) + "x\n", false },
        { "cut short", request().substr(0, 40), false },
        { "missing credential",
            R"({"version":1,"requestID":"r","operation":"status","agent":"codex","clientID":"c"})", false },
        { "null required field",
            R"({"version":1,"requestID":null,"operation":"status","agent":"codex","clientID":"c","credential":"s"})",
            false },
        { "version as text",
            R"({"version":"1","requestID":"r","operation":"status","agent":"codex","clientID":"c","credential":"s"})",
            false },
        { "version with fraction",
            R"({"version":1.0,"requestID":"r","operation":"status","agent":"codex","clientID":"c","credential":"s"})",
            false },
        { "version with exponent",
            R"({"version":1e0,"requestID":"r","operation":"status","agent":"codex","clientID":"c","credential":"s"})",
            false },
        { "limit as text", request(R"("limit":"5")"), false },
        { "limit beyond 64 bits", request(R"("limit":99999999999999999999)"), false },
        { "numeric sha256 inside an attachment", request(R"("attachments":[{"sha256":12}])"), false },
        { "attachment that is no object", request(R"("attachments":["abc"])"), false },
        { "pixel width with fraction", request(R"("attachments":[{"pixelWidth":3.5}])"), false },
        { "hashes holding a number", request(R"("hashes":["a",1])"), false },
        { "hashes as a text", request(R"("hashes":"abc")"), false },
        { "invalid UTF-8 in a string", request("\"query\":\"\xC3\x28\""), false },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(decodeOriginWireRequest(testCase.bytes).has_value(), testCase.valid);
    }
}

TEST(OriginWireProtocolTest, ReadsEveryField)
{
    auto decoded = decodeOriginWireRequest(request(
        R"("sessionID":"s1","turnID":"t1","workspaceRoot":"/w","hashes":["h1","h2"],)"
        R"("attachments":[{"assetID":"a","sha256":"b","pixelHash":"p","pixelWidth":3,"pixelHeight":4},{}],)"
        R"("assetID":"x","query":"q","entryID":"e","limit":-7)"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->requestID, "r-1");
    EXPECT_EQ(decoded->operation, "resolve");
    EXPECT_EQ(decoded->agent, "codex");
    EXPECT_EQ(decoded->clientID, "c");
    EXPECT_EQ(decoded->credential, "s");
    EXPECT_EQ(decoded->sessionID, "s1");
    EXPECT_EQ(decoded->turnID, "t1");
    EXPECT_EQ(decoded->workspaceRoot, "/w");
    EXPECT_EQ(decoded->hashes, (std::vector<std::string> { "h1", "h2" }));
    ASSERT_TRUE(decoded->attachments);
    ASSERT_EQ(decoded->attachments->size(), 2u);
    EXPECT_EQ((*decoded->attachments)[0], (OriginWireAttachment { "a", "b", "p", 3, 4 }));
    EXPECT_EQ((*decoded->attachments)[1], OriginWireAttachment {});
    EXPECT_EQ(decoded->assetID, "x");
    EXPECT_EQ(decoded->query, "q");
    EXPECT_EQ(decoded->entryID, "e");
    EXPECT_EQ(decoded->limit, -7);
}

TEST(OriginWireProtocolTest, WritesOnlyTheFieldsThatHaveValues)
{
    OriginWireResponse failure = OriginWireResponse::failure("ABC-def", "No.");
    EXPECT_EQ(Json::parse(encodeOriginWireResponse(failure)),
        Json::parse(R"({"version":1,"requestID":"ABC-def","ok":false,"matched":false,"error":"No."})"));

    OriginWireResponse match;
    match.requestID = "r";
    match.ok = true;
    match.matched = true;
    match.confidence = 0.99;
    match.images = std::vector { OriginWireAsset { "aa", "E1", "public.png", 12, 3, 4, std::nullopt, true,
        "/w/.quillarbor/assets/x.png", ".quillarbor/assets/x.png" } };
    std::string line = encodeOriginWireResponse(match);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find("null"), std::string::npos);
    EXPECT_EQ(Json::parse(line),
        Json::parse(
            R"({"version":1,"requestID":"r","ok":true,"matched":true,"confidence":0.99,"images":[)"
            R"({"assetID":"aa","entryID":"E1","uti":"public.png","byteCount":12,"width":3,"height":4,)"
            R"("bitExact":true,"workspacePath":"/w/.quillarbor/assets/x.png",)"
            R"("relativePath":".quillarbor/assets/x.png"}]})"));
}

TEST(OriginWireProtocolTest, BytesThatAreNotUtf8StillMakeAReply)
{
    OriginWireResponse response;
    response.requestID = "r";
    response.ok = true;
    OriginWireHistoryEntry entry;
    entry.text = std::string("ok \xFF bad");
    response.entries = std::vector { entry };
    Json parsed = Json::parse(encodeOriginWireResponse(response));
    EXPECT_EQ(parsed["entries"][0]["text"], "ok \xEF\xBF\xBD bad");
}

} // namespace
} // namespace quillarbor
