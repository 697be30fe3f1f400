#include "app/history/ClipboardEntryDecoder.h"

#include "base/JsonDepth.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace quillarbor {

namespace od = simdjson::ondemand;

namespace {

static_assert(ClipboardEntryDecoder::padding >= simdjson::SIMDJSON_PADDING);

// Thrown for anything the fast reader does not take: the reference reader then decides,
// so a payload is never judged by this reader's stricter or looser reading alone.
struct Unsure { };

[[noreturn]] void unsure()
{
    throw Unsure {};
}

template<typename T> T take(simdjson::simdjson_result<T>&& result)
{
    T value;
    if (std::move(result).get(value) != simdjson::SUCCESS) {
        unsure();
    }
    return value;
}

// The reference reader refuses documents nesting deeper than it allows and control
// characters inside strings; the fast reader does not check either, and escaped surrogates
// are decoded differently by the two. Payloads with any of them are left to the reference
// reader. Compact payloads hold no raw control character at all, so one scan settles it. The
// depth is that of brackets inside one another, which the reference reader judges by the same
// check: a list of many files opens hundreds of thousands of brackets side by side, and
// counting those sent every such entry to the slower reader, whose tree of a 100,000-file
// list took seconds to build at every launch.
bool isPlain(std::string_view payload)
{
    constexpr std::size_t depthLimit = 512;
    const bool control
        = std::ranges::any_of(payload, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (control || base::jsonNestsDeeperThan(payload, depthLimit)) {
        return false;
    }
    for (std::size_t at = payload.find("\\u"); at != std::string_view::npos;
         at = payload.find("\\u", at + 2)) {
        if (at + 2 < payload.size() && (payload[at + 2] == 'd' || payload[at + 2] == 'D')) {
            return false;
        }
    }
    return true;
}

// The known keys of one object, each allowed once: a repeated key is left to the reference
// reader, where the last one wins.
class Keys {
public:
    void see(unsigned key)
    {
        const std::uint32_t bit = 1U << key;
        if ((seen_ & bit) != 0) {
            unsure();
        }
        seen_ |= bit;
    }
    // Required keys must have been seen with a value other than null.
    void require(std::uint32_t mask) const
    {
        if ((present_ & mask) != mask) {
            unsure();
        }
    }
    void present(unsigned key) { present_ |= 1U << key; }

private:
    std::uint32_t seen_ = 0;
    std::uint32_t present_ = 0;
};

constexpr std::uint32_t bits(std::initializer_list<unsigned> keys)
{
    std::uint32_t mask = 0;
    for (unsigned key : keys) {
        mask |= 1U << key;
    }
    return mask;
}

// Null reads as absent, as in the reference reader; the value is consumed when it is null.
bool isNull(od::value& value)
{
    return take(value.is_null());
}

std::string text(od::value value)
{
    return std::string(take(value.get_string()));
}

bool boolean(od::value value)
{
    return take(value.get_bool());
}

std::int64_t integer(od::value value)
{
    od::number number = take(value.get_number());
    switch (number.get_number_type()) {
    case od::number_type::signed_integer:
        return number.get_int64();
    case od::number_type::floating_point_number: {
        double real = number.get_double();
        if (std::trunc(real) != real || real < -9223372036854775808.0 || real >= 9223372036854775808.0) {
            unsure();
        }
        return static_cast<std::int64_t>(real);
    }
    default:
        unsure();
    }
}

std::int32_t integer32(od::value value)
{
    std::int64_t number = integer(value);
    if (number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max()) {
        unsure();
    }
    return static_cast<std::int32_t>(number);
}

Uuid uuid(od::value value)
{
    std::optional<Uuid> parsed = Uuid::parse(take(value.get_string()));
    if (!parsed) {
        unsure();
    }
    return *parsed;
}

Date date(od::value value)
{
    double number = take(value.get_double());
    if (!std::isfinite(number) || std::fabs(number) > 1e15) {
        unsure();
    }
    return base::decodeDate(number, base::DateEncoding::millisecondsSince1970);
}

template<typename E, typename Parse> E enumeration(od::value value, Parse parse)
{
    std::optional<E> parsed = parse(take(value.get_string()));
    if (!parsed) {
        unsure();
    }
    return *parsed;
}

// An unknown key's value is not read, but the reference reader parses it, so it must still
// be valid JSON.
void skip(od::value value)
{
    switch (take(value.type())) {
    case od::json_type::object:
        for (auto member : take(value.get_object())) {
            od::field field = take(std::move(member));
            take(field.unescaped_key());
            skip(field.value());
        }
        break;
    case od::json_type::array:
        for (auto element : take(value.get_array())) {
            skip(take(std::move(element)));
        }
        break;
    case od::json_type::string:
        take(value.get_string());
        break;
    case od::json_type::number:
        take(value.get_double());
        break;
    case od::json_type::boolean:
        take(value.get_bool());
        break;
    case od::json_type::null:
        if (!isNull(value)) {
            unsure();
        }
        break;
    }
}

// Calls visit(key, value) for every member of the object; visit returns false for a key it
// does not know, whose value is then checked and passed over.
template<typename Visit> void members(od::object object, Visit visit)
{
    for (auto member : object) {
        od::field field = take(std::move(member));
        std::string_view key = take(field.unescaped_key());
        od::value value = field.value();
        if (!visit(key, value)) {
            skip(value);
        }
    }
}

template<typename T, typename Decode> std::vector<T> list(od::value value, Decode decode)
{
    std::vector<T> values;
    for (auto element : take(value.get_array())) {
        values.push_back(decode(take(take(std::move(element)).get_object())));
    }
    return values;
}

// For each optional member: absent, null or a value (a null value is consumed).
#define QUILLARBOR_OPTIONAL(target, read)                                                                    \
    do {                                                                                                     \
        if (!isNull(value)) {                                                                                \
            target = read;                                                                                   \
        }                                                                                                    \
    } while (false)
// For a member set through its setter.
#define QUILLARBOR_OPTIONAL_SET(setter, read)                                                                \
    do {                                                                                                     \
        if (!isNull(value)) {                                                                                \
            setter(read);                                                                                    \
        }                                                                                                    \
    } while (false)
#define QUILLARBOR_REQUIRED(index, target, read)                                                             \
    do {                                                                                                     \
        if (!isNull(value)) {                                                                                \
            target = read;                                                                                   \
            keys.present(index);                                                                             \
        }                                                                                                    \
    } while (false)

SourceApplication decodeSourceApplication(od::object object)
{
    enum : unsigned { name, bundleIdentifier, processIdentifier, attribution };
    SourceApplication source;
    Keys keys;
    members(object, [&](std::string_view key, od::value& value) {
        if (key == "name") {
            keys.see(name);
            QUILLARBOR_REQUIRED(name, source.name, text(value));
        } else if (key == "bundleIdentifier") {
            keys.see(bundleIdentifier);
            QUILLARBOR_OPTIONAL(source.bundleIdentifier, text(value));
        } else if (key == "processIdentifier") {
            keys.see(processIdentifier);
            QUILLARBOR_OPTIONAL(source.processIdentifier, integer32(value));
        } else if (key == "attribution") {
            keys.see(attribution);
            QUILLARBOR_OPTIONAL(
                source.attribution, enumeration<SourceApplication::Attribution>(value, attributionFromRaw));
        } else {
            return false;
        }
        return true;
    });
    keys.require(bits({ name }));
    return source;
}

ImageMetadata decodeImageMetadata(od::object object)
{
    enum : unsigned {
        pixelWidth,
        pixelHeight,
        pixelHash,
        bitsPerComponent,
        hasAlpha,
        colorModel,
        profileName,
        orientation,
        frameCount,
        originalUTI,
        isOriginalFile,
        isBitExact,
        conversion,
    };
    ImageMetadata metadata;
    Keys keys;
    members(object, [&](std::string_view key, od::value& value) {
        if (key == "pixelWidth") {
            keys.see(pixelWidth);
            QUILLARBOR_REQUIRED(pixelWidth, metadata.pixelWidth, integer(value));
        } else if (key == "pixelHeight") {
            keys.see(pixelHeight);
            QUILLARBOR_REQUIRED(pixelHeight, metadata.pixelHeight, integer(value));
        } else if (key == "pixelHash") {
            keys.see(pixelHash);
            QUILLARBOR_OPTIONAL(metadata.pixelHash, text(value));
        } else if (key == "bitsPerComponent") {
            keys.see(bitsPerComponent);
            QUILLARBOR_OPTIONAL(metadata.bitsPerComponent, integer(value));
        } else if (key == "hasAlpha") {
            keys.see(hasAlpha);
            QUILLARBOR_OPTIONAL(metadata.hasAlpha, boolean(value));
        } else if (key == "colorModel") {
            keys.see(colorModel);
            QUILLARBOR_OPTIONAL(metadata.colorModel, text(value));
        } else if (key == "profileName") {
            keys.see(profileName);
            QUILLARBOR_OPTIONAL(metadata.profileName, text(value));
        } else if (key == "orientation") {
            keys.see(orientation);
            QUILLARBOR_OPTIONAL(metadata.orientation, integer(value));
        } else if (key == "frameCount") {
            keys.see(frameCount);
            QUILLARBOR_OPTIONAL(metadata.frameCount, integer(value));
        } else if (key == "originalUTI") {
            keys.see(originalUTI);
            QUILLARBOR_REQUIRED(originalUTI, metadata.originalUTI, text(value));
        } else if (key == "isOriginalFile") {
            keys.see(isOriginalFile);
            QUILLARBOR_REQUIRED(isOriginalFile, metadata.isOriginalFile, boolean(value));
        } else if (key == "isBitExact") {
            keys.see(isBitExact);
            QUILLARBOR_REQUIRED(isBitExact, metadata.isBitExact, boolean(value));
        } else if (key == "conversion") {
            keys.see(conversion);
            QUILLARBOR_OPTIONAL(metadata.conversion, text(value));
        } else {
            return false;
        }
        return true;
    });
    keys.require(bits({ pixelWidth, pixelHeight, originalUTI, isOriginalFile, isBitExact }));
    return metadata;
}

ClipboardRepresentation decodeRepresentation(od::object object)
{
    enum : unsigned {
        id,
        uti,
        byteCount,
        sha256,
        storagePath,
        inlineText,
        originalFilename,
        isOriginalRepresentation,
        imageMetadata,
        thumbnailPath,
    };
    ClipboardRepresentation representation;
    Keys keys;
    members(object, [&](std::string_view key, od::value& value) {
        if (key == "id") {
            keys.see(id);
            QUILLARBOR_REQUIRED(id, representation.id, uuid(value));
        } else if (key == "uti") {
            keys.see(uti);
            QUILLARBOR_REQUIRED(uti, representation.uti, text(value));
        } else if (key == "byteCount") {
            keys.see(byteCount);
            QUILLARBOR_REQUIRED(byteCount, representation.byteCount, integer(value));
        } else if (key == "sha256") {
            keys.see(sha256);
            QUILLARBOR_OPTIONAL(representation.sha256, text(value));
        } else if (key == "storagePath") {
            keys.see(storagePath);
            QUILLARBOR_OPTIONAL_SET(representation.setStoragePath, text(value));
        } else if (key == "inlineText") {
            keys.see(inlineText);
            // Compressed straight from the parser's copy, never held whole as a string of its own.
            QUILLARBOR_OPTIONAL(representation.inlineText, base::CompactText(take(value.get_string())));
        } else if (key == "originalFilename") {
            keys.see(originalFilename);
            QUILLARBOR_OPTIONAL_SET(representation.setOriginalFilename, text(value));
        } else if (key == "isOriginalRepresentation") {
            keys.see(isOriginalRepresentation);
            QUILLARBOR_REQUIRED(
                isOriginalRepresentation, representation.isOriginalRepresentation, boolean(value));
        } else if (key == "imageMetadata") {
            keys.see(imageMetadata);
            QUILLARBOR_OPTIONAL_SET(
                representation.setImageMetadata, decodeImageMetadata(take(value.get_object())));
        } else if (key == "thumbnailPath") {
            keys.see(thumbnailPath);
            QUILLARBOR_OPTIONAL_SET(representation.setThumbnailPath, text(value));
        } else {
            return false;
        }
        return true;
    });
    keys.require(bits({ id, uti, byteCount, isOriginalRepresentation }));
    return representation;
}

ClipboardItem decodeItem(od::object object)
{
    enum : unsigned { id, index, representations };
    ClipboardItem item;
    Keys keys;
    members(object, [&](std::string_view key, od::value& value) {
        if (key == "id") {
            keys.see(id);
            QUILLARBOR_REQUIRED(id, item.id, uuid(value));
        } else if (key == "index") {
            keys.see(index);
            QUILLARBOR_REQUIRED(index, item.index, integer(value));
        } else if (key == "representations") {
            keys.see(representations);
            QUILLARBOR_REQUIRED(representations, item.representations,
                list<ClipboardRepresentation>(value, decodeRepresentation));
        } else {
            return false;
        }
        return true;
    });
    keys.require(bits({ id, index, representations }));
    return item;
}

ScreenshotRecord decodeScreenshot(od::object object)
{
    enum : unsigned {
        documentID,
        isCapture,
        title,
        currentImage,
        ocrText,
        documentRevision,
        currentRevision
    };
    ScreenshotRecord record;
    Keys keys;
    members(object, [&](std::string_view key, od::value& value) {
        if (key == "documentID") {
            keys.see(documentID);
            QUILLARBOR_REQUIRED(documentID, record.documentID, uuid(value));
        } else if (key == "isCapture") {
            keys.see(isCapture);
            QUILLARBOR_REQUIRED(isCapture, record.isCapture, boolean(value));
        } else if (key == "title") {
            keys.see(title);
            QUILLARBOR_REQUIRED(title, record.title, text(value));
        } else if (key == "currentImage") {
            keys.see(currentImage);
            QUILLARBOR_OPTIONAL(record.currentImage, decodeRepresentation(take(value.get_object())));
        } else if (key == "ocrText") {
            keys.see(ocrText);
            QUILLARBOR_REQUIRED(ocrText, record.ocrText, text(value));
        } else if (key == "documentRevision") {
            keys.see(documentRevision);
            QUILLARBOR_REQUIRED(documentRevision, record.documentRevision, integer(value));
        } else if (key == "currentRevision") {
            keys.see(currentRevision);
            QUILLARBOR_REQUIRED(currentRevision, record.currentRevision, integer(value));
        } else {
            return false;
        }
        return true;
    });
    keys.require(bits({ documentID, isCapture, title, ocrText, documentRevision, currentRevision }));
    return record;
}

// `lastSource` is the source application of the previous entry this decoder read: entries
// from the same application share it rather than each holding a copy.
ClipboardEntry decodeEntry(od::object object, base::SharedOptional<SourceApplication>& lastSource)
{
    enum : unsigned {
        id,
        createdAt,
        sourceApplication,
        primaryKind,
        fingerprint,
        isPinned,
        deletedAt,
        lastUsedAt,
        useCount,
        items,
        screenshot,
    };
    ClipboardEntry entry;
    Keys keys;
    members(object, [&](std::string_view key, od::value& value) {
        if (key == "id") {
            keys.see(id);
            QUILLARBOR_REQUIRED(id, entry.id, uuid(value));
        } else if (key == "createdAt") {
            keys.see(createdAt);
            QUILLARBOR_REQUIRED(createdAt, entry.createdAt, date(value));
        } else if (key == "sourceApplication") {
            keys.see(sourceApplication);
            if (!isNull(value)) {
                SourceApplication source = decodeSourceApplication(take(value.get_object()));
                if (!(lastSource == source)) {
                    lastSource = std::move(source);
                }
                entry.sourceApplication = lastSource;
            }
        } else if (key == "primaryKind") {
            keys.see(primaryKind);
            QUILLARBOR_REQUIRED(
                primaryKind, entry.primaryKind, enumeration<ClipboardKind>(value, clipboardKindFromRaw));
        } else if (key == "fingerprint") {
            keys.see(fingerprint);
            QUILLARBOR_REQUIRED(fingerprint, entry.fingerprint, text(value));
        } else if (key == "isPinned") {
            keys.see(isPinned);
            QUILLARBOR_REQUIRED(isPinned, entry.isPinned, boolean(value));
        } else if (key == "deletedAt") {
            keys.see(deletedAt);
            QUILLARBOR_OPTIONAL(entry.deletedAt, date(value));
        } else if (key == "lastUsedAt") {
            keys.see(lastUsedAt);
            QUILLARBOR_OPTIONAL(entry.lastUsedAt, date(value));
        } else if (key == "useCount") {
            keys.see(useCount);
            QUILLARBOR_REQUIRED(useCount, entry.useCount, integer(value));
        } else if (key == "items") {
            keys.see(items);
            QUILLARBOR_REQUIRED(items, entry.items, list<ClipboardItem>(value, decodeItem));
        } else if (key == "screenshot") {
            keys.see(screenshot);
            QUILLARBOR_OPTIONAL(entry.screenshot, decodeScreenshot(take(value.get_object())));
        } else {
            return false;
        }
        return true;
    });
    keys.require(bits({ id, createdAt, primaryKind, fingerprint, isPinned, useCount, items }));
    return entry;
}

#undef QUILLARBOR_OPTIONAL
#undef QUILLARBOR_OPTIONAL_SET
#undef QUILLARBOR_REQUIRED

} // namespace

struct ClipboardEntryDecoder::Parser {
    od::parser parser;
    base::SharedOptional<SourceApplication> lastSource;
};

ClipboardEntryDecoder::ClipboardEntryDecoder() : parser_(std::make_unique<Parser>())
{ }

ClipboardEntryDecoder::~ClipboardEntryDecoder() = default;

std::optional<ClipboardEntry> ClipboardEntryDecoder::decode(std::string_view payload)
{
    scratch_.assign(payload);
    scratch_.append(padding, ' ');
    return decodePadded(std::string_view(scratch_).substr(0, payload.size()));
}

std::optional<ClipboardEntry> ClipboardEntryDecoder::decodePadded(std::string_view payload)
{
    usedReference_ = false;
    if (isPlain(payload)) {
        try {
            od::document document
                = take(parser_->parser.iterate(payload.data(), payload.size(), payload.size() + padding));
            ClipboardEntry entry = decodeEntry(take(document.get_object()), parser_->lastSource);
            // Anything after the object is trailing content, which the reference refuses.
            const char* trailing = nullptr;
            if (document.current_location().get(trailing) != simdjson::SUCCESS) {
                return entry;
            }
        } catch (const Unsure&) {
            // Decided below.
        } catch (const simdjson::simdjson_error&) { }
    }
    usedReference_ = true;
    base::JsonResult<ClipboardEntry> entry = clipboardEntryFromJson(payload);
    if (!entry) {
        return std::nullopt;
    }
    return std::move(*entry);
}

} // namespace quillarbor
