#pragma once

#include "base/BoxedOptional.h"
#include "base/CompactText.h"
#include "base/CompactVector.h"
#include "base/DigestText.h"
#include "base/JsonCoding.h"
#include "base/OptionalDate.h"
#include "base/PackedInteger.h"
#include "base/SharedOptional.h"
#include "base/TypeIdentifiers.h"
#include "base/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

using base::Date;
using base::Uuid;

// Stored raw values: append new cases at the end, never rename or reorder them; history
// databases of earlier runs must keep decoding. One byte, as an entry keeps it in the padding
// after its fingerprint.
enum class ClipboardKind : std::uint8_t { text, richText, link, image, file, other };

std::string_view rawValue(ClipboardKind kind);
std::optional<ClipboardKind> clipboardKindFromRaw(std::string_view raw);
inline constexpr ClipboardKind allClipboardKinds[] = { ClipboardKind::text, ClipboardKind::richText,
    ClipboardKind::link, ClipboardKind::image, ClipboardKind::file, ClipboardKind::other };

struct SourceApplication {
    // Stored raw values: append only.
    enum class Attribution { declared, synchronization, foreground, screenshotWindow };

    std::string name;
    std::optional<std::string> bundleIdentifier;
    std::optional<std::int32_t> processIdentifier;
    std::optional<Attribution> attribution;

    bool operator==(const SourceApplication&) const = default;
};

std::string_view rawValue(SourceApplication::Attribution attribution);
std::optional<SourceApplication::Attribution> attributionFromRaw(std::string_view raw);

struct ImageMetadata {
    std::int64_t pixelWidth = 0;
    std::int64_t pixelHeight = 0;
    // Nearly always a SHA-256 in hexadecimal: kept as the digest's bytes.
    base::OptionalDigestText pixelHash;
    std::optional<std::int64_t> bitsPerComponent;
    std::optional<bool> hasAlpha;
    std::optional<std::string> colorModel;
    std::optional<std::string> profileName;
    std::optional<std::int64_t> orientation;
    std::optional<std::int64_t> frameCount;
    std::string originalUTI;
    bool isOriginalFile = false;
    bool isBitExact = false;
    std::optional<std::string> conversion;

    bool operator==(const ImageMetadata&) const = default;
};

struct ClipboardRepresentation {
    Uuid id;
    base::TypeIdentifierText uti;
    // Nearly every representation has one (captured texts too): kept as the digest's bytes.
    // The two members after it sit in the padding at the digest's end: a representation is
    // then 88 bytes, a heap block of 96 instead of 112 for the one of nearly every item.
    [[no_unique_address]] base::OptionalDigestText sha256;
    bool isOriginalRepresentation = true;
    // Reads and is assigned as a std::int64_t, up to 128 TiB.
    base::PackedInt48 byteCount = 0;
    // Long texts are kept compressed: they are most of a large history's memory.
    base::CompactText inlineText;

    // The members texts leave empty (a stored file, its name, an image's details and
    // thumbnail) are kept together on the heap, one pointer wide while all are empty: a
    // captured text's representation is then a third smaller. Each reads like an optional.
    const std::optional<std::string>& storagePath() const { return rare().storagePath; }
    const std::optional<std::string>& originalFilename() const { return rare().originalFilename; }
    const base::BoxedOptional<ImageMetadata>& imageMetadata() const { return rare().imageMetadata; }
    const std::optional<std::string>& thumbnailPath() const { return rare().thumbnailPath; }
    void setStoragePath(std::optional<std::string> path);
    void setOriginalFilename(std::optional<std::string> name);
    void setImageMetadata(std::optional<ImageMetadata> metadata);
    void setThumbnailPath(std::optional<std::string> path);
    // The image details to change in place; made empty first when there are none.
    ImageMetadata& editImageMetadata();

    bool operator==(const ClipboardRepresentation&) const = default;

private:
    struct RareFields {
        std::optional<std::string> storagePath;
        std::optional<std::string> originalFilename;
        base::BoxedOptional<ImageMetadata> imageMetadata;
        std::optional<std::string> thumbnailPath;

        bool operator==(const RareFields&) const = default;
        bool empty() const { return !storagePath && !originalFilename && !imageMetadata && !thumbnailPath; }
    };

    const RareFields& rare() const;
    RareFields& editRare();
    // Given back once its last member is cleared, so that equal representations box alike.
    void dropRareIfEmpty();

    base::BoxedOptional<RareFields> rare_;
};

// Two words wide where std::vector takes three: an item is then 40 bytes, a heap block of 48
// instead of 64, and nearly every entry holds one item of one representation.
using ClipboardRepresentations = base::CompactVector<ClipboardRepresentation>;
static_assert(
    sizeof(ClipboardRepresentation) == 88, "a representation no longer fits a heap block of 96 bytes");

struct ClipboardItem {
    Uuid id;
    std::int64_t index = 0;
    ClipboardRepresentations representations;

    bool operator==(const ClipboardItem&) const = default;
};

using ClipboardItems = base::CompactVector<ClipboardItem>;

struct ScreenshotRecord {
    Uuid documentID;
    bool isCapture = false;
    std::string title;
    std::optional<ClipboardRepresentation> currentImage;
    std::string ocrText;
    std::int64_t documentRevision = 0;
    std::int64_t currentRevision = 0;

    bool operator==(const ScreenshotRecord&) const = default;
};

// One recorded pasteboard state, or one screenshot placed in the history. In the trash
// exactly while `deletedAt` is set.
struct ClipboardEntry {
    Uuid id;
    Date createdAt;
    // Shared: most entries come from a handful of applications.
    base::SharedOptional<SourceApplication> sourceApplication;
    base::OptionalDate deletedAt;
    base::OptionalDate lastUsedAt;
    std::int64_t useCount = 0;
    ClipboardItems items;
    // On the heap: few entries are screenshots, and the record would triple every entry's size.
    base::BoxedOptional<ScreenshotRecord> screenshot;
    // 64 lowercase hexadecimal digits, kept as the 32 bytes they stand for. The two members
    // after it sit in the padding at its end, which would otherwise round every entry up by
    // a word. Last, so that a record holding an entry may keep a few bytes of its own in the
    // padding still left: the history store's records are then 128 bytes, four to a block of
    // its list.
    [[no_unique_address]] base::DigestText fingerprint;
    bool isPinned = false;
    ClipboardKind primaryKind = ClipboardKind::other;

    bool operator==(const ClipboardEntry&) const = default;

    bool isInTrash() const { return deletedAt.has_value(); }
    // Every representation of every item, item after item.
    std::vector<const ClipboardRepresentation*> representations() const;
};

// The stored JSON form. Reading is strict: a missing required field, a value of the wrong
// type, a number that does not fit or an unknown enumeration text fails the whole entry.
base::Json toJson(const ClipboardEntry& entry, base::JsonCoding coding = base::JsonCoding::history());
base::Json toJson(
    const ClipboardRepresentation& representation, base::JsonCoding coding = base::JsonCoding::history());
// The stored text of `toJson(entry)`, byte for byte, written an item at a time: a list of
// 100,000 files as one tree would take hundreds of megabytes for a moment.
base::JsonResult<std::string> clipboardEntryText(
    const ClipboardEntry& entry, base::JsonCoding coding = base::JsonCoding::history());
// The same text in parts, for a writer that streams it: the text before the first item and
// after the last; between them each item's text, separated by commas.
struct ClipboardEntryTextFrame {
    std::string head;
    std::string tail;
};
base::JsonResult<ClipboardEntryTextFrame> clipboardEntryTextFrame(
    const ClipboardEntry& entry, base::JsonCoding coding = base::JsonCoding::history());
base::JsonResult<std::string> clipboardItemText(
    const ClipboardItem& item, base::JsonCoding coding = base::JsonCoding::history());
ClipboardEntry decodeClipboardEntry(const base::JsonReader& json);
ClipboardRepresentation decodeClipboardRepresentation(const base::JsonReader& json);
base::JsonResult<ClipboardEntry> clipboardEntryFromJson(
    std::string_view text, base::JsonCoding coding = base::JsonCoding::history());

} // namespace quillarbor
