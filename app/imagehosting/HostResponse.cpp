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

// The text between <name> and </name>, with XML's five entities read; none when absent.
std::optional<std::string> xmlElementText(std::string_view body, std::string_view name)
{
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const std::size_t start = body.find(open);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t from = start + open.size();
    const std::size_t end = body.find(close, from);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    static constexpr std::pair<std::string_view, char> entities[]
        = { { "&lt;", '<' }, { "&gt;", '>' }, { "&amp;", '&' }, { "&quot;", '"' }, { "&apos;", '\'' } };
    std::string text;
    for (std::size_t at = from; at < end;) {
        bool replaced = false;
        for (const auto& [entity, character] : entities) {
            if (body.substr(at, entity.size()) == entity) {
                text += character;
                at += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            text += body[at++];
        }
    }
    return text;
}

std::optional<std::string> jsonRefusalText(std::string_view body)
{
    base::JsonResult<base::Json> parsed = base::parseJson(body);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    if (const base::Json* error = memberOf(*parsed, "error")) {
        if (error->is_string()) {
            return error->get<std::string>();
        }
        if (const base::Json* message = stringMember(*error, "message")) {
            return message->get<std::string>();
        }
    }
    if (const base::Json* message = stringMember(*parsed, "message")) {
        return message->get<std::string>();
    }
    return std::nullopt;
}

// One line, without control characters, short enough for a status line; cut between
// characters, never inside one.
std::string statusLineText(std::string_view text)
{
    constexpr std::size_t longest = 200;
    std::string line;
    bool space = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == ' ') {
            space = !line.empty();
            continue;
        }
        if (space) {
            line += ' ';
            space = false;
        }
        line += c;
    }
    if (line.size() > longest) {
        std::size_t cut = longest;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        line.resize(cut);
        line += "\u2026";
    }
    return line;
}

} // namespace

std::string hostRefusalMessage(std::string_view body)
{
    std::optional<std::string> said;
    if (body.find_first_not_of(" \t\r\n") != std::string_view::npos
        && body[body.find_first_not_of(" \t\r\n")] == '<') {
        said = xmlElementText(body, "Message");
        if (!said || statusLineText(*said).empty()) {
            said = xmlElementText(body, "Code");
        }
    } else {
        said = jsonRefusalText(body);
    }
    return said ? statusLineText(*said) : std::string();
}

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
