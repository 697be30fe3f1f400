#include "app/imagehosting/ImageHostRecords.h"

#include "app/localization/Localization.h"
#include "base/Log.h"
#include "base/Text.h"
#include "base/Url.h"

#include <cmath>

namespace quillarbor::imagehosting {

namespace {

// Code points of a UTF-8 text; an invalid byte counts as a character of its own that is
// neither white space nor a line break.
template<typename Visit> bool anyCodePoint(std::string_view text, Visit visit)
{
    std::size_t index = 0;
    while (index < text.size()) {
        auto lead = static_cast<unsigned char>(text[index]);
        std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6         ? 2
            : (lead >> 4) == 0xE         ? 3
            : (lead >> 3) == 0x1E        ? 4
                                         : 0;
        if (length == 0 || index + length > text.size()) {
            ++index;
            continue;
        }
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t offset = 1; offset < length; ++offset) {
            auto next = static_cast<unsigned char>(text[index + offset]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (!valid) {
            ++index;
            continue;
        }
        if (visit(codePoint)) {
            return true;
        }
        index += length;
    }
    return false;
}

bool containsWhitespaceOrNewline(std::string_view text)
{
    return anyCodePoint(text, [](char32_t c) { return base::isWhitespaceOrNewline(c); });
}

bool containsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool prefixClimbsOut(std::string_view prefix)
{
    std::size_t start = 0;
    while (start <= prefix.size()) {
        std::size_t end = prefix.find('/', start);
        if (end == std::string_view::npos) {
            end = prefix.size();
        }
        if (prefix.substr(start, end - start) == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        position += to.size();
    }
    return text;
}

// A decoding message may quote the value it refused, which a damaged list can make megabytes
// long.
std::string_view shortenedForLog(std::string_view message)
{
    constexpr std::size_t longest = 200;
    if (message.size() <= longest) {
        return message;
    }
    std::size_t end = longest;
    // Not inside a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) {
        --end;
    }
    return message.substr(0, end);
}

template<typename T, typename Decode>
StoredList<T> decodeList(const base::Json& array, Decode decode, std::string_view what)
{
    StoredList<T> list;
    if (!array.is_array()) {
        return list;
    }
    std::size_t position = 0;
    for (const base::Json& element : array) {
        base::JsonResult<T> value = base::decodeJson(element, imageHostingJsonCoding(), decode);
        if (value) {
            list.values.push_back(std::move(*value));
        } else {
            base::log::error(base::LogCategory::Lifecycle, "Stored {} {} set aside as unreadable: {}", what,
                position + 1, shortenedForLog(value.error().message));
            list.undecodable.push_back(element);
        }
        ++position;
    }
    return list;
}

template<typename T, typename Encode> base::Json encodeList(const StoredList<T>& list, Encode encode)
{
    base::Json array = base::Json::array();
    for (const T& value : list.values) {
        array.push_back(encode(value));
    }
    for (const base::Json& element : list.undecodable) {
        array.push_back(element);
    }
    return array;
}

} // namespace

std::string_view rawValue(ImageHostKind kind)
{
    switch (kind) {
    case ImageHostKind::s3:
        return "s3";
    case ImageHostKind::r2:
        return "r2";
    case ImageHostKind::nodeImage:
        return "nodeImage";
    case ImageHostKind::imgBB:
        return "imgBB";
    }
    return "r2";
}

std::string_view rawValue(ImageUploadEncoding encoding)
{
    switch (encoding) {
    case ImageUploadEncoding::lossless:
        return "lossless";
    case ImageUploadEncoding::original:
        return "original";
    case ImageUploadEncoding::webp:
        return "webp";
    }
    return "lossless";
}

std::string_view rawValue(ImageLinkFormat format)
{
    switch (format) {
    case ImageLinkFormat::markdown:
        return "markdown";
    case ImageLinkFormat::url:
        return "url";
    case ImageLinkFormat::html:
        return "html";
    case ImageLinkFormat::bbcode:
        return "bbcode";
    }
    return "markdown";
}

std::optional<ImageHostKind> imageHostKindFromRaw(std::string_view raw)
{
    for (ImageHostKind kind : allImageHostKinds) {
        if (rawValue(kind) == raw) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<ImageUploadEncoding> imageUploadEncodingFromRaw(std::string_view raw)
{
    for (ImageUploadEncoding encoding : allImageUploadEncodings) {
        if (rawValue(encoding) == raw) {
            return encoding;
        }
    }
    return std::nullopt;
}

std::optional<ImageLinkFormat> imageLinkFormatFromRaw(std::string_view raw)
{
    for (ImageLinkFormat format : allImageLinkFormats) {
        if (rawValue(format) == raw) {
            return format;
        }
    }
    return std::nullopt;
}

std::string_view displayName(ImageHostKind kind)
{
    switch (kind) {
    case ImageHostKind::s3:
        return "S3";
    case ImageHostKind::r2:
        return "Cloudflare R2";
    case ImageHostKind::nodeImage:
        return "NodeImage";
    case ImageHostKind::imgBB:
        return "ImgBB";
    }
    return "S3";
}

bool isS3Compatible(ImageHostKind kind)
{
    return kind == ImageHostKind::s3 || kind == ImageHostKind::r2;
}

std::string ImageHostProfile::displayName() const
{
    return name.empty() ? std::string(imagehosting::displayName(kind)) : name;
}

std::string ImageHostProfile::resolvedEndpoint() const
{
    if (kind == ImageHostKind::r2 && endpoint.empty()) {
        return "https://" + accountID + "." + std::string(r2StorageDomain);
    }
    return endpoint;
}

std::string ImageHostingError::localizedDescription() const
{
    switch (kind) {
    case Kind::http:
        if (status == 401 || status == 403) {
            return localized("Upload access denied. Check your credentials and bucket permissions.");
        }
        if (status == 413) {
            return localized(
                "The image exceeds the host's upload limit. Choose compression in Image Hosting settings.");
        }
        if (status == 429) {
            return localized("The image host's quota or rate limit was reached. Try again later.");
        }
        return localized("The image host rejected the request. Check your upload history before retrying.");
    case Kind::invalidConfiguration:
        return localized("Check the endpoint, bucket, region and public image URL. HTTPS is required.");
    case Kind::missingCredentials:
        return localized("Enter a valid API key or access key and secret.");
    case Kind::keychain:
        return localized("Image hosting credentials could not be accessed in the keyring.");
    case Kind::imageUnavailable:
        return localized("The full-resolution image is unavailable.");
    case Kind::unsupported:
        return localized("This image format cannot be uploaded without losing quality or animation. Choose "
                         "another host or format.");
    case Kind::tooLarge:
        return localized(
            "The image exceeds the host's upload limit. Choose compression in Image Hosting settings.");
    case Kind::invalidResponse:
        return localized(
            "The host did not return a valid image URL. Check your upload history before retrying.");
    case Kind::unavailableLink:
        return localized(
            "Uploaded, but the public image URL could not be verified. Check the public domain and "
            "access settings.");
    case Kind::interrupted:
        return localized("Upload interrupted. Check your upload history before retrying.");
    }
    return localized("The image host rejected the request. Check your upload history before retrying.");
}

std::optional<std::string> validatedHTTPSURL(std::string_view text)
{
    std::optional<base::UrlComponents> url = base::UrlComponents::parse(text);
    if (!url || url->scheme != "https" || !url->host || url->host->empty() || url->user || url->query
        || url->fragment) {
        return std::nullopt;
    }
    return std::string(text);
}

const ImageHostProfileTextLimit* overlongProfileText(const ImageHostProfile& profile)
{
    for (const ImageHostProfileTextLimit& limit : imageHostProfileTextLimits) {
        if ((profile.*limit.field).size() > limit.bytes) {
            return &limit;
        }
    }
    return nullptr;
}

ImageHostingResult<void> validateProfile(const ImageHostProfile& profile)
{
    auto invalid = std::unexpected(ImageHostingError { ImageHostingError::Kind::invalidConfiguration });
    if (overlongProfileText(profile)) {
        return invalid;
    }
    if (isS3Compatible(profile.kind)) {
        if (!validatedHTTPSURL(profile.resolvedEndpoint()) || !validatedHTTPSURL(profile.publicURL)) {
            return invalid;
        }
        if (profile.bucket.empty() || profile.bucket.find('/') != std::string::npos
            || containsWhitespaceOrNewline(profile.bucket)) {
            return invalid;
        }
        if (profile.region.empty() || prefixClimbsOut(profile.prefix)) {
            return invalid;
        }
    }
    if (!std::isfinite(profile.quality) || profile.quality < 0.1 || profile.quality > 1.0) {
        return invalid;
    }
    return {};
}

ImageHostingResult<void> validateCredentials(const ImageHostCredentials& credentials, ImageHostKind kind)
{
    auto missing = std::unexpected(ImageHostingError { ImageHostingError::Kind::missingCredentials });
    if (base::trimWhitespaceAndNewlines(credentials.accessKey).empty()) {
        return missing;
    }
    if (isS3Compatible(kind) && credentials.secret.empty()) {
        return missing;
    }
    if (containsLineBreak(credentials.accessKey) || containsLineBreak(credentials.secret)
        || containsLineBreak(credentials.sessionToken)) {
        return missing;
    }
    return {};
}

std::string formattedLink(std::string_view url, ImageLinkFormat format)
{
    std::string escaped = replaceAll(std::string(url), "(", "%28");
    escaped = replaceAll(std::move(escaped), ")", "%29");
    escaped = replaceAll(std::move(escaped), "[", "%5B");
    escaped = replaceAll(std::move(escaped), "]", "%5D");
    switch (format) {
    case ImageLinkFormat::markdown:
        return "![image](" + escaped + ")";
    case ImageLinkFormat::url:
        return std::string(url);
    case ImageLinkFormat::html:
        escaped = replaceAll(std::move(escaped), "&", "&amp;");
        escaped = replaceAll(std::move(escaped), "\"", "&quot;");
        return "<img src=\"" + escaped + "\" alt=\"image\">";
    case ImageLinkFormat::bbcode:
        return "[img]" + escaped + "[/img]";
    }
    return std::string(url);
}

base::JsonCoding imageHostingJsonCoding()
{
    return { base::DateEncoding::secondsSince2001, false, false };
}

base::Json encodeProfile(const ImageHostProfile& profile)
{
    base::JsonWriter writer(imageHostingJsonCoding());
    writer.uuid("id", profile.id)
        .text("name", profile.name)
        .text("kind", rawValue(profile.kind))
        .text("accountID", profile.accountID)
        .text("endpoint", profile.endpoint)
        .text("region", profile.region)
        .text("bucket", profile.bucket)
        .text("publicURL", profile.publicURL)
        .text("prefix", profile.prefix)
        .boolean("pathStyle", profile.pathStyle)
        .text("encoding", rawValue(profile.encoding))
        .real("quality", profile.quality)
        .text("linkFormat", rawValue(profile.linkFormat));
    return writer.take();
}

ImageHostProfile decodeProfile(const base::JsonReader& reader)
{
    ImageHostProfile profile;
    profile.id = reader.uuid("id");
    profile.name = reader.text("name");
    profile.kind = reader.enumeration<ImageHostKind>("kind", imageHostKindFromRaw);
    profile.accountID = reader.text("accountID");
    profile.endpoint = reader.text("endpoint");
    profile.region = reader.text("region");
    profile.bucket = reader.text("bucket");
    profile.publicURL = reader.text("publicURL");
    profile.prefix = reader.text("prefix");
    profile.pathStyle = reader.boolean("pathStyle");
    profile.encoding = reader.enumeration<ImageUploadEncoding>("encoding", imageUploadEncodingFromRaw);
    profile.quality = reader.real("quality");
    profile.linkFormat = reader.enumeration<ImageLinkFormat>("linkFormat", imageLinkFormatFromRaw);
    if (const ImageHostProfileTextLimit* overlong = overlongProfileText(profile)) {
        reader.fail(overlong->key, "is longer than " + std::to_string(overlong->bytes) + " bytes");
    }
    return profile;
}

base::Json encodeCredentials(const ImageHostCredentials& credentials)
{
    base::JsonWriter writer(imageHostingJsonCoding());
    writer.text("accessKey", credentials.accessKey)
        .text("secret", credentials.secret)
        .text("sessionToken", credentials.sessionToken);
    return writer.take();
}

ImageHostCredentials decodeCredentials(const base::JsonReader& reader)
{
    return { reader.text("accessKey"), reader.text("secret"), reader.text("sessionToken") };
}

base::Json encodeUploadResult(const ImageUploadResult& result)
{
    base::JsonWriter writer(imageHostingJsonCoding());
    writer.uuid("id", result.id)
        .date("date", result.date)
        .uuid("profileID", result.profileID)
        .text("hostName", result.hostName)
        .text("url", result.url)
        .optionalText("remoteID", result.remoteID)
        .integer("byteCount", result.byteCount)
        .text("linkFormat", rawValue(result.linkFormat))
        .optionalText("title", result.title);
    return writer.take();
}

ImageUploadResult decodeUploadResult(const base::JsonReader& reader)
{
    ImageUploadResult result;
    result.id = reader.uuid("id");
    result.date = reader.date("date");
    result.profileID = reader.uuid("profileID");
    result.hostName = reader.text("hostName");
    result.url = reader.text("url");
    if (!base::UrlComponents::parse(result.url) || result.url.empty()) {
        reader.fail("url", "is not a URL");
    }
    result.remoteID = reader.optionalText("remoteID");
    result.byteCount = reader.integer("byteCount");
    result.linkFormat = reader.enumeration<ImageLinkFormat>("linkFormat", imageLinkFormatFromRaw);
    result.title = reader.optionalText("title");
    return result;
}

StoredList<ImageHostProfile> decodeProfileList(const base::Json& array)
{
    return decodeList<ImageHostProfile>(array, decodeProfile, "image host profile");
}

StoredList<ImageUploadResult> decodeUploadResultList(const base::Json& array)
{
    return decodeList<ImageUploadResult>(array, decodeUploadResult, "upload record");
}

base::Json encodeProfileList(const StoredList<ImageHostProfile>& list)
{
    return encodeList(list, encodeProfile);
}

base::Json encodeUploadResultList(const StoredList<ImageUploadResult>& list)
{
    return encodeList(list, encodeUploadResult);
}

} // namespace quillarbor::imagehosting
