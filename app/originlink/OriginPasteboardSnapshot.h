#pragma once

#include "base/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::platform {
class Pasteboard;
struct PasteboardWriteItem;
} // namespace quillarbor::platform

namespace quillarbor {

using base::Uuid;

// A copy of the whole pasteboard state, every flavour read fully into memory, so that the
// state can be matched to the history entry it was recorded as and republished bit for bit.
// A plain value: it crosses to the background fingerprint computation as a copy.
struct OriginPasteboardSnapshot {
    // The asset marker the tagger writes: a pasteboard that carries it was tagged already.
    static constexpr std::string_view assetIDType = "com.quillarbor.asset-id";
    // The largest flavour taken; one byte more and there is no snapshot at all.
    static constexpr std::int64_t maximumRepresentationBytes = 104'857'600;
    // Names of the private pasteboards of the round-trip check begin with this.
    static constexpr std::string_view roundTripPasteboardPrefix = "com.quillarbor.round-trip.";

    struct Payload {
        enum class Kind { text, data };
        Kind kind = Kind::data;
        std::string value; // the text, or the bytes

        static Payload text(std::string value) { return { Kind::text, std::move(value) }; }
        static Payload data(std::string bytes) { return { Kind::data, std::move(bytes) }; }
        bool isText() const { return kind == Kind::text; }
        bool operator==(const Payload&) const = default;
    };

    struct Representation {
        std::string type;
        Payload payload;
        // The type names an image or a PDF document; a type nobody knows is no image.
        bool isImage = false;

        bool operator==(const Representation&) const = default;
    };

    struct Item {
        std::int64_t index = 0;
        // In the order the pasteboard lists the item's types, marker types left out.
        std::vector<Representation> representations;

        bool operator==(const Item&) const = default;
    };

    // Read after all items were read.
    std::int64_t changeCount = 0;
    std::vector<Item> items;
    // The operation identifier under the operation-id marker, when its text is a UUID.
    std::optional<Uuid> operationID;

    bool operator==(const OriginPasteboardSnapshot&) const = default;

    // Reads the pasteboard, or nothing when its state cannot or must not be republished: no
    // item list or no item, any item already carrying the asset marker, an item with nothing
    // but markers, or a flavour that gives no bytes, zero bytes or more than the maximum.
    // Never changes the pasteboard. Main thread.
    static std::optional<OriginPasteboardSnapshot> take(const platform::Pasteboard& pasteboard);

    // 64 lowercase hexadecimal digits, built as a recorded entry's fingerprint is: one part
    // "<item index>:<type>:<SHA-256 of the value>" per representation (a text's bytes are its
    // UTF-8), sorted, joined and hashed. Pure; any thread.
    std::string fingerprint() const;
    // The fingerprint part of one representation of the item at `index`.
    static std::string fingerprintPart(std::int64_t index, const Representation& representation);

    // The content as items to write: every representation as it was read, no markers.
    std::vector<platform::PasteboardWriteItem> writeItems() const;
    // Whether the pasteboard holds exactly this content: as many items, each listing exactly
    // the types of its snapshot item (markers aside when `ignoringMarkers`), with equal values.
    // Main thread.
    bool isHeldBy(const platform::Pasteboard& pasteboard, bool ignoringMarkers) const;
    // Writes the content to the private pasteboard and reads it back: true when every item
    // came back with the same types and values. The private pasteboard is cleared afterwards
    // whatever the outcome. Main thread.
    bool survivesRoundTrip(platform::Pasteboard& privatePasteboard) const;
};

// Whether a pasteboard type is one of the application's markers, never part of a snapshot.
bool isOriginMarkerType(std::string_view type);

} // namespace quillarbor
