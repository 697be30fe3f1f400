#include "app/imagehosting/S3Signing.h"

#include "base/Sha256.h"
#include "base/Text.h"
#include "base/Url.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace quillarbor::imagehosting {

namespace {

std::vector<std::string> pathPieces(std::string_view path)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            pieces.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

std::string amzDate(base::Date date)
{
    auto days = std::chrono::floor<std::chrono::days>(date);
    std::chrono::year_month_day day { days };
    std::chrono::hh_mm_ss time { std::chrono::floor<std::chrono::seconds>(date - days) };
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(day.year()),
        static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()));
    return text;
}

std::string digestText(const base::Sha256Digest& digest)
{
    return base::hexString(digest);
}

} // namespace

std::string percentEncodeUnreserved(std::string_view text)
{
    static constexpr std::string_view digits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0F];
        }
    }
    return encoded;
}

ImageHostingResult<std::string> s3ObjectURL(std::string_view endpoint,
    const std::optional<std::string>& bucket, std::string_view key, bool virtualHosted)
{
    auto invalid = std::unexpected(ImageHostingError { ImageHostingError::Kind::invalidConfiguration });
    std::optional<base::UrlComponents> components = base::UrlComponents::parse(endpoint);
    if (!components || !validatedHTTPSURL(endpoint)) {
        return invalid;
    }
    std::vector<std::string> segments = pathPieces(components->path);
    std::string host = *components->host;
    if (bucket) {
        if (virtualHosted) {
            host = *bucket + "." + host;
        } else {
            segments.push_back(percentEncodeUnreserved(*bucket));
        }
    }
    for (const std::string& piece : pathPieces(key)) {
        segments.push_back(percentEncodeUnreserved(piece));
    }
    std::string url = *components->scheme + "://" + host;
    if (components->port) {
        url += ":" + *components->port;
    }
    url += "/";
    for (std::size_t index = 0; index < segments.size(); ++index) {
        url += (index == 0 ? "" : "/") + segments[index];
    }
    // A bucket put in front of the host may hold what no host name can (a virtual-hosted bucket
    // is inserted as it is): such a URL would be sent somewhere else or not at all.
    std::optional<base::UrlComponents> built = base::UrlComponents::parse(url);
    if (!built || !built->host || built->host->empty() || built->user || built->port != components->port) {
        return invalid;
    }
    return url;
}

std::string s3ObjectKey(
    std::string_view prefix, base::Date now, std::chrono::seconds utcOffset, std::string_view objectName)
{
    std::size_t first = prefix.find_first_not_of('/');
    std::string_view trimmed = first == std::string_view::npos
        ? std::string_view {}
        : prefix.substr(first, prefix.find_last_not_of('/') - first + 1);
    std::chrono::year_month_day day { std::chrono::floor<std::chrono::days>(now + utcOffset) };
    char yearMonth[16];
    std::snprintf(yearMonth, sizeof yearMonth, "%04d/%02u", static_cast<int>(day.year()),
        static_cast<unsigned>(day.month()));
    std::string key = trimmed.empty() ? std::string {} : std::string(trimmed) + "/";
    return key + yearMonth + "/" + std::string(objectName);
}

std::optional<std::string> SignedRequest::header(std::string_view name) const
{
    for (const auto& [headerName, value] : headers) {
        if (base::asciiLowercase(headerName) == base::asciiLowercase(name)) {
            return value;
        }
    }
    return std::nullopt;
}

std::string hostHeaderValue(std::string_view url)
{
    std::optional<base::UrlComponents> components = base::UrlComponents::parse(url);
    if (!components || !components->host) {
        return {};
    }
    std::string host = base::asciiLowercase(*components->host);
    bool defaultPort = components->port
        && ((components->scheme == "https" && *components->port == "443")
            || (components->scheme == "http" && *components->port == "80"));
    if (components->port && !components->port->empty() && !defaultPort) {
        host += ":" + *components->port;
    }
    return host;
}

SignedRequest signS3Request(std::string_view url, std::string_view region,
    const ImageHostCredentials& credentials, std::string_view payloadHash, std::string_view contentType,
    base::Date date)
{
    const std::string timestamp = amzDate(date);
    const std::string dateStamp = timestamp.substr(0, 8);
    const std::string scope = dateStamp + "/" + std::string(region) + "/s3/aws4_request";

    // Already in code-point order.
    std::vector<std::pair<std::string, std::string>> signedHeaders {
        { "host", hostHeaderValue(url) },
        { "x-amz-content-sha256", std::string(payloadHash) },
        { "x-amz-date", timestamp },
    };
    if (!credentials.sessionToken.empty()) {
        signedHeaders.emplace_back("x-amz-security-token", credentials.sessionToken);
    }

    std::string signedHeaderList;
    std::string canonicalHeaders;
    for (const auto& [name, value] : signedHeaders) {
        signedHeaderList += (signedHeaderList.empty() ? "" : ";") + name;
        canonicalHeaders += name + ":" + value + "\n";
    }

    std::optional<base::UrlComponents> components = base::UrlComponents::parse(url);
    std::string canonicalURI = components && !components->path.empty() ? components->path : "/";
    std::string canonicalRequest = "PUT\n" + canonicalURI + "\n\n" + canonicalHeaders + "\n"
        + signedHeaderList + "\n" + std::string(payloadHash);
    std::string stringToSign = "AWS4-HMAC-SHA256\n" + timestamp + "\n" + scope + "\n"
        + base::sha256HexString(std::string_view(canonicalRequest));

    auto asText = [](const base::Sha256Digest& digest) {
        return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
    };
    std::string key = asText(base::hmacSha256("AWS4" + credentials.secret, dateStamp));
    key = asText(base::hmacSha256(key, region));
    key = asText(base::hmacSha256(key, "s3"));
    key = asText(base::hmacSha256(key, "aws4_request"));
    std::string signature = digestText(base::hmacSha256(key, stringToSign));

    SignedRequest request;
    request.method = "PUT";
    request.url = std::string(url);
    request.timeoutSeconds = 60;
    request.headers = std::move(signedHeaders);
    request.headers.emplace_back("Content-Type", std::string(contentType));
    request.headers.emplace_back("Authorization",
        "AWS4-HMAC-SHA256 Credential=" + credentials.accessKey + "/" + scope
            + ", SignedHeaders=" + signedHeaderList + ", Signature=" + signature);
    return request;
}

} // namespace quillarbor::imagehosting
