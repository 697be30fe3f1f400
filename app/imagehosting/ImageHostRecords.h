#pragma once

#include "base/JsonCoding.h"
#include "base/Uuid.h"

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::imagehosting {

// Stored by raw value in the profiles the user keeps: new cases go at the end, raw values never
// change.
enum class ImageHostKind { s3, r2, nodeImage, imgBB };
enum class ImageUploadEncoding { lossless, original, webp };
enum class ImageLinkFormat { markdown, url, html, bbcode };

inline constexpr std::array allImageHostKinds { ImageHostKind::s3, ImageHostKind::r2,
    ImageHostKind::nodeImage, ImageHostKind::imgBB };
inline constexpr std::array allImageUploadEncodings { ImageUploadEncoding::lossless,
    ImageUploadEncoding::original, ImageUploadEncoding::webp };
inline constexpr std::array allImageLinkFormats { ImageLinkFormat::markdown, ImageLinkFormat::url,
    ImageLinkFormat::html, ImageLinkFormat::bbcode };

std::string_view rawValue(ImageHostKind kind);
std::string_view rawValue(ImageUploadEncoding encoding);
std::string_view rawValue(ImageLinkFormat format);
std::optional<ImageHostKind> imageHostKindFromRaw(std::string_view raw);
std::optional<ImageUploadEncoding> imageUploadEncodingFromRaw(std::string_view raw);
std::optional<ImageLinkFormat> imageLinkFormatFromRaw(std::string_view raw);

// Product names, shown as they are in every language.
std::string_view displayName(ImageHostKind kind);
bool isS3Compatible(ImageHostKind kind);

// Cloudflare's S3 API host for an account is "<account id>.<this domain>".
inline constexpr std::string_view r2StorageDomain = "r2.cloudflarestorage.com";

// One image host the user has set up. The initial values are those of a new host in the
// settings page; the JSON form never falls back to them.
struct ImageHostProfile {
    base::Uuid id = base::Uuid::random();
    std::string name;
    ImageHostKind kind = ImageHostKind::r2;
    // The fields from here to `pathStyle` count for `s3` and `r2` only; the other kinds keep
    // them unchanged.
    std::string accountID;
    std::string endpoint;
    std::string region = "auto";
    std::string bucket;
    std::string publicURL;
    std::string prefix = "quillarbor";
    // `s3` only: an `r2` profile always puts the bucket into the path.
    bool pathStyle = true;
    ImageUploadEncoding encoding = ImageUploadEncoding::lossless;
    double quality = 0.9;
    ImageLinkFormat linkFormat = ImageLinkFormat::markdown;

    bool operator==(const ImageHostProfile&) const = default;

    // `name` when it is not empty (spaces count as a name), else the kind's name.
    std::string displayName() const;
    // For `r2` with no endpoint of its own, the account's endpoint; otherwise `endpoint`.
    std::string resolvedEndpoint() const;
};

// The longest text each of a profile's text fields may hold, in bytes of UTF-8: room to spare
// for any real name, account, address, region, bucket or prefix (a bucket name has at most 63
// characters, an address rarely a few hundred), and small enough that a damaged or crafted
// profile never reaches a menu, a label or a request as megabytes of text. A stored profile
// over a limit does not decode; one typed over a limit is refused by validateProfile.
struct ImageHostProfileTextLimit {
    std::string_view key;
    std::string ImageHostProfile::*field;
    std::size_t bytes;
};
inline constexpr ImageHostProfileTextLimit imageHostProfileTextLimits[] = {
    { "name", &ImageHostProfile::name, 512 },
    { "accountID", &ImageHostProfile::accountID, 256 },
    { "endpoint", &ImageHostProfile::endpoint, 2048 },
    { "region", &ImageHostProfile::region, 256 },
    { "bucket", &ImageHostProfile::bucket, 256 },
    { "publicURL", &ImageHostProfile::publicURL, 2048 },
    { "prefix", &ImageHostProfile::prefix, 1024 },
};
// The first field over its limit, or none.
const ImageHostProfileTextLimit* overlongProfileText(const ImageHostProfile& profile);

// A profile's secrets. For `nodeImage` and `imgBB` only `accessKey` (the API key) is used. Three
// empty texts stand for no credentials.
struct ImageHostCredentials {
    std::string accessKey;
    std::string secret;
    std::string sessionToken;
};

// One finished upload, as the upload history keeps it.
struct ImageUploadResult {
    base::Uuid id = base::Uuid::random();
    base::Date date;
    base::Uuid profileID;
    std::string hostName;
    // The absolute text of a public https URL.
    std::string url;
    // The object key on S3-compatible hosts, the host's image id on the others when it gave one.
    std::optional<std::string> remoteID;
    std::int64_t byteCount = 0;
    ImageLinkFormat linkFormat = ImageLinkFormat::markdown;
    std::optional<std::string> title;

    bool operator==(const ImageUploadResult&) const = default;
};

struct ImageHostingError {
    enum class Kind {
        http,
        invalidConfiguration,
        missingCredentials,
        keychain,
        imageUnavailable,
        unsupported,
        tooLarge,
        invalidResponse,
        unavailableLink,
        interrupted,
    };
    Kind kind = Kind::invalidConfiguration;
    // Only for `http`.
    std::int64_t status = 0;

    static ImageHostingError httpStatus(std::int64_t status) { return { Kind::http, status }; }

    bool operator==(const ImageHostingError&) const = default;

    // In the interface language; never names the status or anything the user typed.
    std::string localizedDescription() const;
};

template<typename T> using ImageHostingResult = std::expected<T, ImageHostingError>;

// The text as a URL when it is https with a host and carries no user, password, query or
// fragment; a port and a path are allowed. Not trimmed.
std::optional<std::string> validatedHTTPSURL(std::string_view text);

// Whether an upload can go to this host with these settings: `invalidConfiguration` when not.
ImageHostingResult<void> validateProfile(const ImageHostProfile& profile);
// `missingCredentials` when the kind's keys are missing or any field holds a line break, which
// would otherwise end up inside a request header.
ImageHostingResult<void> validateCredentials(const ImageHostCredentials& credentials, ImageHostKind kind);

// The text copied after an upload. Brackets and parentheses are escaped in the forms that embed
// the link, since they would end a Markdown or BBCode link early.
std::string formattedLink(std::string_view url, ImageLinkFormat format);

// The stored JSON forms. Every profile key is required; dates are seconds since 2001 and
// identifiers upper-case text.
base::JsonCoding imageHostingJsonCoding();

base::Json encodeProfile(const ImageHostProfile& profile);
ImageHostProfile decodeProfile(const base::JsonReader& reader);
base::Json encodeCredentials(const ImageHostCredentials& credentials);
ImageHostCredentials decodeCredentials(const base::JsonReader& reader);
base::Json encodeUploadResult(const ImageUploadResult& result);
ImageUploadResult decodeUploadResult(const base::JsonReader& reader);

// A stored list read element by element. An element that does not decode (written by a newer
// version, or damaged) is not shown but is kept as it was and written back after the others,
// so saving the list never deletes it.
template<typename T> struct StoredList {
    std::vector<T> values;
    std::vector<base::Json> undecodable;
};

// A value that is no array reads as an empty list.
StoredList<ImageHostProfile> decodeProfileList(const base::Json& array);
StoredList<ImageUploadResult> decodeUploadResultList(const base::Json& array);
base::Json encodeProfileList(const StoredList<ImageHostProfile>& list);
base::Json encodeUploadResultList(const StoredList<ImageUploadResult>& list);

} // namespace quillarbor::imagehosting
