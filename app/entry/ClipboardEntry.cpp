#include "app/entry/ClipboardEntry.h"

#include "base/RawValues.h"
#include "base/Text.h"

#include <array>
#include <utility>

namespace quillarbor {

using base::Json;
using base::JsonCoding;
using base::JsonReader;
using base::JsonWriter;

namespace {

constexpr base::RawValueTable<ClipboardKind, 6> kindNames { {
    { ClipboardKind::text, "text" },
    { ClipboardKind::richText, "richText" },
    { ClipboardKind::link, "link" },
    { ClipboardKind::image, "image" },
    { ClipboardKind::file, "file" },
    { ClipboardKind::other, "other" },
} };

constexpr base::RawValueTable<SourceApplication::Attribution, 4> attributionNames { {
    { SourceApplication::Attribution::declared, "declared" },
    { SourceApplication::Attribution::synchronization, "synchronization" },
    { SourceApplication::Attribution::foreground, "foreground" },
    { SourceApplication::Attribution::screenshotWindow, "screenshotWindow" },
} };

Json toJson(const SourceApplication& source, JsonCoding coding)
{
    JsonWriter json(coding);
    json.text("name", source.name)
        .optionalText("bundleIdentifier", source.bundleIdentifier)
        .optionalInteger("processIdentifier", source.processIdentifier);
    if (source.attribution) {
        json.text("attribution", rawValue(*source.attribution));
    }
    return json.take();
}

SourceApplication decodeSourceApplication(const JsonReader& json)
{
    return SourceApplication {
        json.text("name"),
        json.optionalText("bundleIdentifier"),
        json.optionalInteger32("processIdentifier"),
        json.optionalEnumeration<SourceApplication::Attribution>("attribution", attributionFromRaw),
    };
}

Json toJson(const ImageMetadata& metadata, JsonCoding coding)
{
    JsonWriter json(coding);
    json.integer("pixelWidth", metadata.pixelWidth)
        .integer("pixelHeight", metadata.pixelHeight)
        .optionalText("pixelHash", metadata.pixelHash.optional())
        .optionalInteger("bitsPerComponent", metadata.bitsPerComponent)
        .optionalBoolean("hasAlpha", metadata.hasAlpha)
        .optionalText("colorModel", metadata.colorModel)
        .optionalText("profileName", metadata.profileName)
        .optionalInteger("orientation", metadata.orientation)
        .optionalInteger("frameCount", metadata.frameCount)
        .text("originalUTI", metadata.originalUTI)
        .boolean("isOriginalFile", metadata.isOriginalFile)
        .boolean("isBitExact", metadata.isBitExact)
        .optionalText("conversion", metadata.conversion);
    return json.take();
}

ImageMetadata decodeImageMetadata(const JsonReader& json)
{
    return ImageMetadata {
        json.integer("pixelWidth"),
        json.integer("pixelHeight"),
        json.optionalText("pixelHash"),
        json.optionalInteger("bitsPerComponent"),
        json.optionalBoolean("hasAlpha"),
        json.optionalText("colorModel"),
        json.optionalText("profileName"),
        json.optionalInteger("orientation"),
        json.optionalInteger("frameCount"),
        json.text("originalUTI"),
        json.boolean("isOriginalFile"),
        json.boolean("isBitExact"),
        json.optionalText("conversion"),
    };
}

Json toJson(const ClipboardItem& item, JsonCoding coding)
{
    Json representations = Json::array();
    for (const ClipboardRepresentation& representation : item.representations) {
        representations.push_back(toJson(representation, coding));
    }
    JsonWriter json(coding);
    json.uuid("id", item.id)
        .integer("index", item.index)
        .value("representations", std::move(representations));
    return json.take();
}

ClipboardItem decodeClipboardItem(const JsonReader& json)
{
    return ClipboardItem {
        json.uuid("id"),
        json.integer("index"),
        json.list<ClipboardRepresentation>("representations", decodeClipboardRepresentation),
    };
}

Json toJson(const ScreenshotRecord& record, JsonCoding coding)
{
    JsonWriter json(coding);
    json.uuid("documentID", record.documentID)
        .boolean("isCapture", record.isCapture)
        .text("title", record.title);
    if (record.currentImage) {
        json.value("currentImage", toJson(*record.currentImage, coding));
    }
    json.text("ocrText", record.ocrText)
        .integer("documentRevision", record.documentRevision)
        .integer("currentRevision", record.currentRevision);
    return json.take();
}

ScreenshotRecord decodeScreenshotRecord(const JsonReader& json)
{
    std::optional<ClipboardRepresentation> currentImage;
    if (auto image = json.optionalObject("currentImage")) {
        currentImage = decodeClipboardRepresentation(*image);
    }
    return ScreenshotRecord {
        json.uuid("documentID"),
        json.boolean("isCapture"),
        json.text("title"),
        std::move(currentImage),
        json.text("ocrText"),
        json.integer("documentRevision"),
        json.integer("currentRevision"),
    };
}

} // namespace

std::string_view rawValue(ClipboardKind kind)
{
    return base::rawValueIn(kindNames, kind);
}

std::optional<ClipboardKind> clipboardKindFromRaw(std::string_view raw)
{
    return base::valueForRaw(kindNames, raw);
}

std::string_view rawValue(SourceApplication::Attribution attribution)
{
    return base::rawValueIn(attributionNames, attribution);
}

std::optional<SourceApplication::Attribution> attributionFromRaw(std::string_view raw)
{
    return base::valueForRaw(attributionNames, raw);
}

// A captured text's representation with its 8-byte heap header fills a 112-byte block: the
// flag beside the digest must stay in the digest's padding, and a new member go to the box.
static_assert(sizeof(ClipboardRepresentation) <= 104, "a text's representation no longer fits 112 bytes");

const ClipboardRepresentation::RareFields& ClipboardRepresentation::rare() const
{
    static const RareFields none;
    return rare_ ? *rare_ : none;
}

ClipboardRepresentation::RareFields& ClipboardRepresentation::editRare()
{
    return rare_ ? *rare_ : rare_.emplace();
}

void ClipboardRepresentation::dropRareIfEmpty()
{
    if (rare_ && rare_->empty()) {
        rare_.reset();
    }
}

void ClipboardRepresentation::setStoragePath(std::optional<std::string> path)
{
    if (path || rare_) {
        editRare().storagePath = std::move(path);
        dropRareIfEmpty();
    }
}

void ClipboardRepresentation::setOriginalFilename(std::optional<std::string> name)
{
    if (name || rare_) {
        editRare().originalFilename = std::move(name);
        dropRareIfEmpty();
    }
}

void ClipboardRepresentation::setImageMetadata(std::optional<ImageMetadata> metadata)
{
    if (metadata || rare_) {
        editRare().imageMetadata = std::move(metadata);
        dropRareIfEmpty();
    }
}

void ClipboardRepresentation::setThumbnailPath(std::optional<std::string> path)
{
    if (path || rare_) {
        editRare().thumbnailPath = std::move(path);
        dropRareIfEmpty();
    }
}

ImageMetadata& ClipboardRepresentation::editImageMetadata()
{
    RareFields& rare = editRare();
    return rare.imageMetadata ? *rare.imageMetadata : rare.imageMetadata.emplace();
}

std::vector<const ClipboardRepresentation*> ClipboardEntry::representations() const
{
    std::vector<const ClipboardRepresentation*> all;
    for (const ClipboardItem& item : items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            all.push_back(&representation);
        }
    }
    return all;
}

namespace {

const std::string* boxedText(const std::optional<std::string>& text)
{
    return text ? &*text : nullptr;
}

} // namespace

Json toJson(const ClipboardRepresentation& representation, JsonCoding coding)
{
    JsonWriter json(coding);
    json.uuid("id", representation.id)
        .text("uti", representation.uti)
        .integer("byteCount", representation.byteCount)
        .optionalText("sha256", representation.sha256.optional())
        .optionalText("storagePath", boxedText(representation.storagePath()))
        .optionalText("inlineText", representation.inlineText.optional())
        .optionalText("originalFilename", boxedText(representation.originalFilename()))
        .boolean("isOriginalRepresentation", representation.isOriginalRepresentation);
    if (representation.imageMetadata()) {
        json.value("imageMetadata", toJson(*representation.imageMetadata(), coding));
    }
    json.optionalText("thumbnailPath", boxedText(representation.thumbnailPath()));
    return json.take();
}

ClipboardRepresentation decodeClipboardRepresentation(const JsonReader& json)
{
    std::optional<ImageMetadata> metadata;
    if (auto object = json.optionalObject("imageMetadata")) {
        metadata = decodeImageMetadata(*object);
    }
    ClipboardRepresentation representation;
    representation.id = json.uuid("id");
    representation.uti = json.text("uti");
    representation.byteCount = json.integer("byteCount");
    representation.sha256 = json.optionalText("sha256");
    representation.setStoragePath(json.optionalText("storagePath"));
    representation.inlineText = json.optionalText("inlineText");
    representation.setOriginalFilename(json.optionalText("originalFilename"));
    representation.isOriginalRepresentation = json.boolean("isOriginalRepresentation");
    representation.setImageMetadata(std::move(metadata));
    representation.setThumbnailPath(json.optionalText("thumbnailPath"));
    return representation;
}

namespace {

Json entryJson(const ClipboardEntry& entry, JsonCoding coding, Json items)
{
    JsonWriter json(coding);
    json.uuid("id", entry.id).date("createdAt", entry.createdAt);
    if (entry.sourceApplication) {
        json.value("sourceApplication", toJson(*entry.sourceApplication, coding));
    }
    json.text("primaryKind", rawValue(entry.primaryKind))
        .text("fingerprint", entry.fingerprint.str())
        .boolean("isPinned", entry.isPinned)
        .optionalDate("deletedAt", entry.deletedAt)
        .optionalDate("lastUsedAt", entry.lastUsedAt)
        .integer("useCount", entry.useCount)
        .value("items", std::move(items));
    if (entry.screenshot) {
        json.value("screenshot", toJson(*entry.screenshot, coding));
    }
    return json.take();
}

} // namespace

Json toJson(const ClipboardEntry& entry, JsonCoding coding)
{
    Json items = Json::array();
    for (const ClipboardItem& item : entry.items) {
        items.push_back(toJson(item, coding));
    }
    return entryJson(entry, coding, std::move(items));
}

base::JsonResult<ClipboardEntryTextFrame> clipboardEntryTextFrame(
    const ClipboardEntry& entry, JsonCoding coding)
{
    base::JsonResult<std::string> shell
        = base::serializeJson(entryJson(entry, coding, Json::array()), coding);
    if (!shell) {
        return std::unexpected(shell.error());
    }
    // Members are written in key order, so the first "items" is the entry's own: one inside a
    // string would have its quotes escaped.
    constexpr std::string_view noItems = "\"items\":[]";
    const std::size_t at = shell->find(noItems);
    if (at == std::string::npos) {
        return std::unexpected(base::JsonError { "items", "The entry's items could not be placed." });
    }
    const std::size_t inside = at + noItems.size() - 1;
    return ClipboardEntryTextFrame { shell->substr(0, inside), shell->substr(inside) };
}

namespace {

// Texts up to this size are written straight into an item's text; longer ones, which may be
// held compressed or in the history's file, go through the JSON tree.
constexpr std::size_t directTextBytes = 64 * 1024;

// The body of a JSON string as the JSON coder writes it: quotes, backslashes and control
// characters escaped, everything else (UTF-8 included) as it stands.
void appendJsonString(std::string& out, std::string_view text)
{
    constexpr char digits[] = "0123456789abcdef";
    out += '"';
    std::size_t plainFrom = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            continue;
        }
        out.append(text.substr(plainFrom, at - plainFrom));
        plainFrom = at + 1;
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 0x0f];
        }
    }
    out.append(text.substr(plainFrom));
    out += '"';
}

// An item's text written directly, byte for byte what the JSON tree's text would be: its
// members in key order, as the tree keeps them. A list of 100,000 files writes every item
// twice on its way into the history (measured, then written a piece at a time), and building
// a tree for each took most of that. Nothing when the item holds what only the tree writes
// (image details, a long text, text that is not UTF-8, escaped solidi); the tree then does.
std::optional<std::string> directItemText(const ClipboardItem& item, JsonCoding coding)
{
    if (coding.escapeSolidus) {
        return std::nullopt;
    }
    auto uuid = [&](const Uuid& id) { return coding.lowerCaseUuids ? id.lowerString() : id.upperString(); };
    std::string out;
    out.reserve(160 * item.representations.size() + 64);
    out += "{\"id\":\"";
    out += uuid(item.id);
    out += "\",\"index\":";
    out += std::to_string(item.index);
    out += ",\"representations\":[";
    std::string buffer;
    bool first = true;
    for (const ClipboardRepresentation& representation : item.representations) {
        if (representation.imageMetadata() || representation.inlineText.size() > directTextBytes) {
            return std::nullopt;
        }
        const std::string_view uti = representation.uti;
        const std::optional<std::string> sha256 = representation.sha256.optional();
        const std::optional<std::string_view> inlineText = representation.inlineText
            ? std::optional(representation.inlineText.view(buffer))
            : std::nullopt;
        const std::optional<std::string>& storagePath = representation.storagePath();
        const std::optional<std::string>& originalFilename = representation.originalFilename();
        const std::optional<std::string>& thumbnailPath = representation.thumbnailPath();
        auto valid = [](const auto& text) { return !text || base::isValidUtf8(*text); };
        if (!base::isValidUtf8(uti) || !valid(sha256) || !valid(inlineText) || !valid(storagePath)
            || !valid(originalFilename) || !valid(thumbnailPath)) {
            return std::nullopt;
        }
        if (!first) {
            out += ',';
        }
        first = false;
        auto member = [&](std::string_view key, const auto& text) {
            if (text) {
                out += ",\"";
                out += key;
                out += "\":";
                appendJsonString(out, *text);
            }
        };
        out += "{\"byteCount\":";
        out += std::to_string(representation.byteCount);
        out += ",\"id\":\"";
        out += uuid(representation.id);
        out += '"';
        member("inlineText", inlineText);
        out += ",\"isOriginalRepresentation\":";
        out += representation.isOriginalRepresentation ? "true" : "false";
        member("originalFilename", originalFilename);
        member("sha256", sha256);
        member("storagePath", storagePath);
        member("thumbnailPath", thumbnailPath);
        out += ",\"uti\":";
        appendJsonString(out, uti);
        out += '}';
    }
    out += "]}";
    return out;
}

} // namespace

base::JsonResult<std::string> clipboardItemText(const ClipboardItem& item, JsonCoding coding)
{
    if (std::optional<std::string> direct = directItemText(item, coding)) {
        return std::move(*direct);
    }
    return base::serializeJson(toJson(item, coding), coding);
}

base::JsonResult<std::string> clipboardEntryText(const ClipboardEntry& entry, JsonCoding coding)
{
    base::JsonResult<ClipboardEntryTextFrame> frame = clipboardEntryTextFrame(entry, coding);
    if (!frame) {
        return std::unexpected(frame.error());
    }
    std::string text = std::move(frame->head);
    for (std::size_t index = 0; index < entry.items.size(); ++index) {
        base::JsonResult<std::string> item = clipboardItemText(entry.items[index], coding);
        if (!item) {
            return item;
        }
        if (index > 0) {
            text += ',';
        }
        text += *item;
    }
    text += frame->tail;
    return text;
}

ClipboardEntry decodeClipboardEntry(const JsonReader& json)
{
    std::optional<SourceApplication> source;
    if (auto object = json.optionalObject("sourceApplication")) {
        source = decodeSourceApplication(*object);
    }
    std::optional<ScreenshotRecord> screenshot;
    if (auto object = json.optionalObject("screenshot")) {
        screenshot = decodeScreenshotRecord(*object);
    }
    ClipboardEntry entry;
    entry.id = json.uuid("id");
    entry.createdAt = json.date("createdAt");
    entry.sourceApplication = std::move(source);
    entry.primaryKind = json.enumeration<ClipboardKind>("primaryKind", clipboardKindFromRaw);
    entry.isPinned = json.boolean("isPinned");
    entry.fingerprint = json.text("fingerprint");
    entry.deletedAt = json.optionalDate("deletedAt");
    entry.lastUsedAt = json.optionalDate("lastUsedAt");
    entry.useCount = json.integer("useCount");
    entry.items = json.list<ClipboardItem>("items", decodeClipboardItem);
    entry.screenshot = std::move(screenshot);
    return entry;
}

base::JsonResult<ClipboardEntry> clipboardEntryFromJson(std::string_view text, JsonCoding coding)
{
    return base::decodeJson(text, coding, decodeClipboardEntry);
}

} // namespace quillarbor
