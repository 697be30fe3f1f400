#include "app/imagehosting/ImageHostRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

namespace quillarbor::imagehosting {
namespace {

using base::Json;

Json storedProfile()
{
    return Json::parse(R"({
        "id": "6F1A2B3C-4D5E-4F60-8172-93A4B5C6D7E8", "name": "Team R2", "kind": "r2",
        "accountID": "acc", "endpoint": "", "region": "auto", "bucket": "shots",
        "publicURL": "https://img.example.com", "prefix": "quillarbor", "pathStyle": true,
        "encoding": "webp", "quality": 0.8, "linkFormat": "html"
    })");
}

base::JsonResult<ImageHostProfile> decoded(const Json& json)
{
    return base::decodeJson(json, imageHostingJsonCoding(), decodeProfile);
}

TEST(ImageHostRecords, ProfileNeedsEveryKeyWithItsTypeAndKnownRawValues)
{
    ASSERT_TRUE(decoded(storedProfile()).has_value());
    const char* keys[] = { "id", "name", "kind", "accountID", "endpoint", "region", "bucket", "publicURL",
        "prefix", "pathStyle", "encoding", "quality", "linkFormat" };
    for (const char* key : keys) {
        Json missing = storedProfile();
        missing.erase(key);
        EXPECT_FALSE(decoded(missing).has_value()) << "without " << key;
        Json null = storedProfile();
        null[key] = nullptr;
        EXPECT_FALSE(decoded(null).has_value()) << key << " null";
    }
    struct Case {
        const char* name;
        const char* key;
        Json value;
    };
    const Case wrong[] = {
        { "kind not a raw value", "kind", "R2" },
        { "encoding not a raw value", "encoding", "jpeg" },
        { "link format not a raw value", "linkFormat", "Markdown" },
        { "kind as a number", "kind", 1 },
        { "path style as text", "pathStyle", "true" },
        { "quality as text", "quality", "0.9" },
        { "id not a UUID", "id", "6F1A2B3C-4D5E-4F60-8172" },
        { "name as a number", "name", 5 },
    };
    for (const Case& c : wrong) {
        Json json = storedProfile();
        json[c.key] = c.value;
        EXPECT_FALSE(decoded(json).has_value()) << c.name;
    }
}

TEST(ImageHostRecords, ProfileRoundTripsWithUpperCaseIdentifier)
{
    Json lower = storedProfile();
    lower["id"] = "6f1a2b3c-4d5e-4f60-8172-93a4b5c6d7e8";
    base::JsonResult<ImageHostProfile> profile = decoded(lower);
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->kind, ImageHostKind::r2);
    EXPECT_EQ(profile->encoding, ImageUploadEncoding::webp);
    EXPECT_EQ(profile->linkFormat, ImageLinkFormat::html);
    EXPECT_DOUBLE_EQ(profile->quality, 0.8);

    Json written = encodeProfile(*profile);
    EXPECT_EQ(written, storedProfile()) << "every key written, the identifier in upper case";
    EXPECT_EQ(written.size(), 13u);
    EXPECT_EQ(decoded(written), profile);
}

TEST(ImageHostRecords, UploadResultDatesAreSecondsSince2001AndOptionalsAreLeftOut)
{
    const base::Date reference = std::chrono::system_clock::from_time_t(978307200); // 2001-01-01 UTC
    ImageUploadResult result;
    result.id = *base::Uuid::parse("0A1B2C3D-0000-4000-8000-000000000001");
    result.date = reference + std::chrono::milliseconds(757382400500);
    result.profileID = *base::Uuid::parse("0A1B2C3D-0000-4000-8000-000000000002");
    result.hostName = "ImgBB";
    result.url = "https://i.ibb.co/abc/x.png";
    result.byteCount = 5'000'000'000;
    result.linkFormat = ImageLinkFormat::bbcode;

    Json written = encodeUploadResult(result);
    EXPECT_DOUBLE_EQ(written["date"].get<double>(), 757382400.5);
    EXPECT_FALSE(written.contains("remoteID"));
    EXPECT_FALSE(written.contains("title"));
    EXPECT_EQ(written["profileID"], "0A1B2C3D-0000-4000-8000-000000000002");

    auto read = [](const Json& json) {
        return base::decodeJson(json, imageHostingJsonCoding(), decodeUploadResult);
    };
    EXPECT_EQ(read(written), result);

    result.remoteID = "quillarbor/2025/01/a.png";
    result.title = "Screenshot";
    EXPECT_EQ(read(encodeUploadResult(result)), result);

    Json zero = written;
    zero["date"] = 0;
    ASSERT_TRUE(read(zero).has_value());
    EXPECT_EQ(read(zero)->date, reference);

    for (const char* key : { "id", "date", "profileID", "hostName", "url", "byteCount", "linkFormat" }) {
        Json missing = written;
        missing.erase(key);
        EXPECT_FALSE(read(missing).has_value()) << "without " << key;
    }
    Json badURL = written;
    badURL["url"] = "not a url";
    EXPECT_FALSE(read(badURL).has_value());
}

TEST(ImageHostRecords, CredentialsNeedAllThreeKeys)
{
    auto read = [](const Json& json) {
        return base::decodeJson(json, imageHostingJsonCoding(), decodeCredentials);
    };
    Json written = encodeCredentials({ "AK", "SK", "" });
    ASSERT_TRUE(read(written).has_value());
    EXPECT_EQ(read(written)->secret, "SK");
    for (const char* key : { "accessKey", "secret", "sessionToken" }) {
        Json missing = written;
        missing.erase(key);
        EXPECT_FALSE(read(missing).has_value()) << "without " << key;
    }
}

// A profile written by a newer version or damaged on disk is not shown, but saving the list
// after an edit must not delete it.
TEST(ImageHostRecords, UndecodableElementsSurviveASave)
{
    Json newer = storedProfile();
    newer["id"] = "11111111-2222-4333-8444-555555555555";
    newer["kind"] = "backblaze";
    Json second = storedProfile();
    second["id"] = "99999999-2222-4333-8444-555555555555";
    second["name"] = "Second";
    Json stored = Json::array({ storedProfile(), newer, "damaged", second });

    StoredList<ImageHostProfile> list = decodeProfileList(stored);
    ASSERT_EQ(list.values.size(), 2u);
    EXPECT_EQ(list.values[1].name, "Second");
    ASSERT_EQ(list.undecodable.size(), 2u);

    list.values.erase(list.values.begin());
    Json reread = encodeProfileList(list);
    ASSERT_EQ(reread.size(), 3u);
    EXPECT_EQ(reread[0]["name"], "Second");
    EXPECT_EQ(reread[1], newer) << "kept byte for byte";
    EXPECT_EQ(reread[2], "damaged");

    // The same for the upload history.
    ImageUploadResult result;
    result.hostName = "S3";
    result.url = "https://a.example/k.png";
    Json record = encodeUploadResult(result);
    Json future = record;
    future["linkFormat"] = "org";
    StoredList<ImageUploadResult> records = decodeUploadResultList(Json::array({ future, record }));
    EXPECT_EQ(records.values.size(), 1u);
    records.values.clear();
    EXPECT_EQ(encodeUploadResultList(records), Json::array({ future }));

    EXPECT_TRUE(decodeProfileList(Json::object()).values.empty());
}

// A profile's texts are held to their limits both ways in: a stored one over a limit is set
// aside like any unreadable element (and kept for the next save), a typed one is refused.
TEST(ImageHostRecords, ProfileTextsAreHeldToTheirLimits)
{
    ImageHostProfile formHost;
    formHost.kind = ImageHostKind::imgBB;
    for (const ImageHostProfileTextLimit& limit : imageHostProfileTextLimits) {
        SCOPED_TRACE(std::string(limit.key));
        for (std::size_t size : { limit.bytes, limit.bytes + 1 }) {
            const bool fits = size <= limit.bytes;
            // Multi-byte characters where they fit exactly: the limit counts bytes.
            std::string text(size % 2, 'x');
            text.reserve(size);
            while (text.size() < size) {
                text += "\u00e9";
            }
            Json json = storedProfile();
            json[std::string(limit.key)] = text;
            const base::JsonResult<ImageHostProfile> read = decoded(json);
            EXPECT_EQ(read.has_value(), fits) << size << " bytes";
            if (!read) {
                EXPECT_EQ(read.error().field, limit.key);
                EXPECT_NE(read.error().message.find(std::to_string(limit.bytes)), std::string::npos);
                const StoredList<ImageHostProfile> list
                    = decodeProfileList(Json::array({ json, storedProfile() }));
                EXPECT_EQ(list.values.size(), 1u);
                ASSERT_EQ(list.undecodable.size(), 1u);
                EXPECT_EQ(list.undecodable.front(), json) << "kept as it was, for the next save";
            }
            ImageHostProfile typed = formHost;
            typed.*limit.field = text;
            EXPECT_EQ(validateProfile(typed).has_value(), fits) << size << " bytes";
        }
    }
}

TEST(ImageHostRecords, HTTPSURLValidation)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        { "https://s3.example.com", true },
        { "https://s3.example.com:8443/a/b/c", true },
        { "http://s3.example.com", false },
        { "HTTPS://s3.example.com", false },
        { "https://user@s3.example.com", false },
        { "https://user:pw@s3.example.com", false },
        { "https://s3.example.com/?x=1", false },
        { "https://s3.example.com/?", false },
        { "https://s3.example.com/#top", false },
        { "https:///path", false },
        { " https://s3.example.com", false },
        { "", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validatedHTTPSURL(c.text).has_value(), c.accepted) << c.text;
    }
}

TEST(ImageHostRecords, ProfileValidation)
{
    ImageHostProfile s3;
    s3.kind = ImageHostKind::s3;
    s3.endpoint = "https://s3.example.com";
    s3.publicURL = "https://img.example.com";
    s3.bucket = "shots";
    struct Case {
        const char* name;
        std::function<void(ImageHostProfile&)> change;
        bool valid;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { "as set up", [](ImageHostProfile&) {}, true },
        { "plain http endpoint", [](ImageHostProfile& p) { p.endpoint = "http://s3.example.com"; }, false },
        { "public URL with a query", [](ImageHostProfile& p) { p.publicURL = "https://img.example.com/?a"; },
            false },
        { "empty bucket", [](ImageHostProfile& p) { p.bucket = ""; }, false },
        { "bucket with a space", [](ImageHostProfile& p) { p.bucket = "my shots"; }, false },
        { "bucket with a no-break space", [](ImageHostProfile& p) { p.bucket = "my\u00a0shots"; }, false },
        { "bucket with an ideographic space", [](ImageHostProfile& p) { p.bucket = "a\u3000b"; }, false },
        { "bucket with a slash", [](ImageHostProfile& p) { p.bucket = "a/b"; }, false },
        { "empty region", [](ImageHostProfile& p) { p.region = ""; }, false },
        { "region of one space", [](ImageHostProfile& p) { p.region = " "; }, true },
        { "prefix climbing out", [](ImageHostProfile& p) { p.prefix = "a/../b"; }, false },
        { "prefix of only dots", [](ImageHostProfile& p) { p.prefix = "/../"; }, false },
        { "prefix with outer slashes", [](ImageHostProfile& p) { p.prefix = "/photos/"; }, true },
        { "piece beginning with two dots", [](ImageHostProfile& p) { p.prefix = "..photos/x.."; }, true },
        { "quality 0.1", [](ImageHostProfile& p) { p.quality = 0.1; }, true },
        { "quality 1.0", [](ImageHostProfile& p) { p.quality = 1.0; }, true },
        { "quality below 0.1", [](ImageHostProfile& p) { p.quality = std::nextafter(0.1, 0.0); }, false },
        { "quality above 1.0", [](ImageHostProfile& p) { p.quality = std::nextafter(1.0, 2.0); }, false },
        { "quality NaN", [nan](ImageHostProfile& p) { p.quality = nan; }, false },
        { "quality infinite", [infinity](ImageHostProfile& p) { p.quality = infinity; }, false },
        { "r2 by account",
            [](ImageHostProfile& p) { p.kind = ImageHostKind::r2, p.endpoint = "", p.accountID = "acc"; },
            true },
        { "r2 account making no host",
            [](ImageHostProfile& p) { p.kind = ImageHostKind::r2, p.endpoint = "", p.accountID = "a b"; },
            false },
        { "imgBB needs no storage fields",
            [](ImageHostProfile& p) {
                p = ImageHostProfile {};
                p.kind = ImageHostKind::imgBB, p.region = "", p.publicURL = "";
            },
            true },
        { "NodeImage still checks quality",
            [](ImageHostProfile& p) {
                p = ImageHostProfile {};
                p.kind = ImageHostKind::nodeImage, p.quality = 0.0;
            },
            false },
    };
    for (const Case& c : cases) {
        ImageHostProfile profile = s3;
        c.change(profile);
        ImageHostingResult<void> result = validateProfile(profile);
        EXPECT_EQ(result.has_value(), c.valid) << c.name;
        if (!result) {
            EXPECT_EQ(result.error().kind, ImageHostingError::Kind::invalidConfiguration) << c.name;
        }
    }
}

TEST(ImageHostRecords, CredentialValidation)
{
    struct Case {
        const char* name;
        ImageHostCredentials credentials;
        ImageHostKind kind;
        bool valid;
    };
    const Case cases[] = {
        { "s3 with key and secret", { "AK", "SK", "" }, ImageHostKind::s3, true },
        { "key of spaces", { "   ", "SK", "" }, ImageHostKind::s3, false },
        { "key of spaces for imgBB", { " \t", "", "" }, ImageHostKind::imgBB, false },
        { "s3 without secret", { "AK", "", "" }, ImageHostKind::s3, false },
        { "r2 without secret", { "AK", "", "" }, ImageHostKind::r2, false },
        { "imgBB without secret", { "key", "", "" }, ImageHostKind::imgBB, true },
        { "key ending in a line break", { "AK\r\n", "SK", "" }, ImageHostKind::s3, false },
        { "secret with a line feed", { "AK", "S\nK", "" }, ImageHostKind::r2, false },
        { "token with a carriage return", { "AK", "SK", "t\r" }, ImageHostKind::s3, false },
        { "unused field with a line break", { "key", "x\n", "" }, ImageHostKind::nodeImage, false },
        { "key with inner space", { "a b", "SK", "" }, ImageHostKind::s3, true },
    };
    for (const Case& c : cases) {
        ImageHostingResult<void> result = validateCredentials(c.credentials, c.kind);
        EXPECT_EQ(result.has_value(), c.valid) << c.name;
        if (!result) {
            EXPECT_EQ(result.error().kind, ImageHostingError::Kind::missingCredentials) << c.name;
        }
    }
}

TEST(ImageHostRecords, FormattedLinks)
{
    const std::string url = "https://img.example.com/a(1)[2].png?x=1&y=\"2\"";
    struct Case {
        ImageLinkFormat format;
        const char* expected;
    };
    const Case cases[] = {
        { ImageLinkFormat::markdown, "![image](https://img.example.com/a%281%29%5B2%5D.png?x=1&y=\"2\")" },
        { ImageLinkFormat::url, "https://img.example.com/a(1)[2].png?x=1&y=\"2\"" },
        { ImageLinkFormat::html,
            "<img src=\"https://img.example.com/a%281%29%5B2%5D.png?x=1&amp;y=&quot;2&quot;\" "
            "alt=\"image\">" },
        { ImageLinkFormat::bbcode, "[img]https://img.example.com/a%281%29%5B2%5D.png?x=1&y=\"2\"[/img]" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formattedLink(url, c.format), c.expected) << rawValue(c.format);
    }
}

TEST(ImageHostRecords, NamesEndpointsAndErrorTexts)
{
    ImageHostProfile profile;
    profile.kind = ImageHostKind::imgBB;
    EXPECT_EQ(profile.displayName(), "ImgBB");
    profile.name = "  ";
    EXPECT_EQ(profile.displayName(), "  ");

    ImageHostProfile r2;
    r2.accountID = "0123abc";
    EXPECT_EQ(r2.resolvedEndpoint(), "https://0123abc.r2.cloudflarestorage.com");
    r2.endpoint = "https://custom.example.com";
    EXPECT_EQ(r2.resolvedEndpoint(), "https://custom.example.com");
    ImageHostProfile s3;
    s3.kind = ImageHostKind::s3;
    s3.accountID = "ignored";
    EXPECT_EQ(s3.resolvedEndpoint(), "");

    const std::string denied = "Upload access denied. Check your credentials and bucket permissions.";
    const std::string tooLarge
        = "The image exceeds the host's upload limit. Choose compression in Image Hosting settings.";
    const std::string rejected
        = "The image host rejected the request. Check your upload history before retrying.";
    EXPECT_EQ(ImageHostingError::httpStatus(401).localizedDescription(), denied);
    EXPECT_EQ(ImageHostingError::httpStatus(403).localizedDescription(), denied);
    EXPECT_EQ(ImageHostingError::httpStatus(413).localizedDescription(), tooLarge);
    EXPECT_EQ(ImageHostingError::httpStatus(429).localizedDescription(),
        "The image host's quota or rate limit was reached. Try again later.");
    EXPECT_EQ(ImageHostingError::httpStatus(301).localizedDescription(), rejected);
    EXPECT_EQ(ImageHostingError::httpStatus(500).localizedDescription(), rejected);
    EXPECT_EQ(ImageHostingError { ImageHostingError::Kind::tooLarge }.localizedDescription(), tooLarge);
    EXPECT_EQ(ImageHostingError { ImageHostingError::Kind::keychain }.localizedDescription(),
        "Image hosting credentials could not be accessed in the keyring.");
}

} // namespace
} // namespace quillarbor::imagehosting
