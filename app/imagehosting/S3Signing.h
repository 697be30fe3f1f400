#pragma once

#include "app/imagehosting/ImageHostRecords.h"

#include "base/JsonCoding.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillarbor::imagehosting {

// RFC 3986 percent-encoding: unreserved characters stay, every other byte becomes "%XX" with
// upper-case digits.
std::string percentEncodeUnreserved(std::string_view text);

// The URL (absolute text) of an object under an https endpoint. The endpoint's own path stays
// as it is spelled; the bucket goes into the path, or in front of the host when virtual-hosted;
// each piece of the key is encoded, empty pieces dropped. `invalidConfiguration` when the
// endpoint is not a usable https URL or the result is not a URL.
ImageHostingResult<std::string> s3ObjectURL(std::string_view endpoint,
    const std::optional<std::string>& bucket, std::string_view key, bool virtualHosted);

// The object key: the prefix without its outer slashes, the year and month of `now` on the
// machine's clock (`utcOffset` east of UTC, so an upload just after midnight on the first
// already files under the new month), then the object's name: "prefix/2025/01/name.png".
std::string s3ObjectKey(
    std::string_view prefix, base::Date now, std::chrono::seconds utcOffset, std::string_view objectName);

struct SignedRequest {
    std::string method;
    std::string url;
    // Timeout of the request, in seconds.
    int timeoutSeconds = 60;
    // In the order they are set; "Content-Type" is sent but not signed.
    std::vector<std::pair<std::string, std::string>> headers;

    std::optional<std::string> header(std::string_view name) const;
};

// The "host" header a client sends for the URL: the host in lower case, with the port only
// when it is not the scheme's default. Signing anything else makes servers refuse the request.
std::string hostHeaderValue(std::string_view url);

// A PUT of the object at `url` (from s3ObjectURL) signed with AWS Signature Version 4 over the
// payload's real SHA-256 (64 lower-case hexadecimal digits). The service is always "s3"; the
// amz-date is `date` in UTC.
SignedRequest signS3Request(std::string_view url, std::string_view region,
    const ImageHostCredentials& credentials, std::string_view payloadHash, std::string_view contentType,
    base::Date date);

} // namespace quillarbor::imagehosting
