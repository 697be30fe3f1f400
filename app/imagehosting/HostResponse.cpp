#include "app/imagehosting/HostResponse.h"

#include "base/Url.h"

namespace quillarbor::imagehosting {

namespace {

const base::Json* memberOf(const base::Json& object, std::string_view key)
{
    if (!object.is_object()) {
        return nullptr;
    }
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const base::Json* stringMember(const base::Json& object, std::string_view key)
{
    const base::Json* value = memberOf(object, key);
    return value != nullptr && value->is_string() ? value : nullptr;
}

bool isUsableImageLink(const std::string& text)
{
    std::optional<base::UrlComponents> url = base::UrlComponents::parse(text);
    return url && url->scheme == "https" && url->host && !url->host->empty() && !url->user;
}

std::string identifierText(const base::Json& value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump(-1, ' ', false, base::Json::error_handler_t::replace);
}

} // namespace

std::expected<HostImageLink, HostResponseError> parseHostResponse(std::string_view body, ImageHostKind kind)
{
    auto invalid = std::unexpected(
        HostResponseError { ImageHostingError { ImageHostingError::Kind::invalidResponse } });
    if (body.size() >= hostResponseLimit) {
        return invalid;
    }
    base::JsonResult<base::Json> parsed = base::parseJson(body);
    if (!parsed) {
        return std::unexpected(HostResponseError { parsed.error() });
    }
    const base::Json& top = *parsed;
    // As strict readers do: a bare string or number is no JSON document.
    if (!top.is_object() && !top.is_array()) {
        return std::unexpected(
            HostResponseError { base::JsonError { "", "The document is not an object or array." } });
    }
    if (!top.is_object()) {
        return invalid;
    }
    if (const base::Json* success = memberOf(top, "success");
        success != nullptr && success->is_boolean() && !success->get<bool>()) {
        return invalid;
    }
    const base::Json* data = memberOf(top, "data");
    const base::Json& entry = data != nullptr && data->is_object() ? *data : top;
    static const base::Json emptyObject = base::Json::object();
    const base::Json* linksMember = memberOf(entry, "links");
    const base::Json& links = linksMember != nullptr && linksMember->is_object() ? *linksMember : emptyObject;
    const base::Json* imageMember = memberOf(entry, "image");
    const base::Json& image = imageMember != nullptr && imageMember->is_object() ? *imageMember : emptyObject;

    const base::Json* link = nullptr;
    if (kind == ImageHostKind::nodeImage) {
        link = stringMember(links, "direct");
        if (link == nullptr) {
            link = stringMember(links, "url");
        }
        if (link == nullptr) {
            link = stringMember(entry, "url");
        }
        if (link == nullptr) {
            link = stringMember(entry, "image_url");
        }
    } else {
        link = stringMember(image, "url");
        if (link == nullptr) {
            link = stringMember(entry, "url");
        }
    }
    if (link == nullptr || !isUsableImageLink(link->get<std::string>())) {
        return invalid;
    }

    HostImageLink result { link->get<std::string>(), std::nullopt };
    // A null identifier is no identifier: "null" would be kept as the image's id.
    for (std::string_view key : { "id", "image_id" }) {
        const base::Json* identifier = memberOf(entry, key);
        if (identifier != nullptr && !identifier->is_null()) {
            result.remoteID = identifierText(*identifier);
            break;
        }
    }
    return result;
}

} // namespace quillarbor::imagehosting
