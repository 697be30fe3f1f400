#include "app/originlink/OriginPasteboardSnapshot.h"

#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "base/Sha256.h"
#include "platform/Pasteboard.h"

#include <algorithm>
#include <set>

namespace quillarbor {

namespace {

using Snapshot = OriginPasteboardSnapshot;

std::optional<Snapshot::Representation> readRepresentation(
    const platform::Pasteboard& pasteboard, std::size_t item, const std::string& type)
{
    if (pasteboardTypes::isTextType(type)) {
        if (std::optional<std::string> text = pasteboard.itemString(item, type)) {
            return Snapshot::Representation { type, Snapshot::Payload::text(std::move(*text)),
                isImageType(type) };
        }
    }
    std::optional<std::string> bytes = pasteboard.itemData(item, type);
    if (!bytes || bytes->empty()
        || static_cast<std::int64_t>(bytes->size()) > Snapshot::maximumRepresentationBytes) {
        return std::nullopt;
    }
    return Snapshot::Representation { type, Snapshot::Payload::data(std::move(*bytes)), isImageType(type) };
}

bool holdsValue(
    const platform::Pasteboard& pasteboard, std::size_t item, const Snapshot::Representation& expected)
{
    std::optional<std::string> value = expected.payload.isText() ? pasteboard.itemString(item, expected.type)
                                                                 : pasteboard.itemData(item, expected.type);
    return value && *value == expected.payload.value;
}

} // namespace

bool isOriginMarkerType(std::string_view type)
{
    return type == pasteboardTypes::operationID || type == OriginPasteboardSnapshot::assetIDType;
}

std::optional<OriginPasteboardSnapshot> OriginPasteboardSnapshot::take(const platform::Pasteboard& pasteboard)
{
    std::optional<std::size_t> count = pasteboard.itemCount();
    if (!count || *count == 0) {
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> itemTypes;
    for (std::size_t item = 0; item < *count; ++item) {
        itemTypes.push_back(pasteboard.itemTypes(item));
        if (std::ranges::find(itemTypes.back(), assetIDType) != itemTypes.back().end()) {
            return std::nullopt;
        }
    }

    OriginPasteboardSnapshot snapshot;
    for (std::size_t item = 0; item < *count; ++item) {
        Item read { static_cast<std::int64_t>(item), {} };
        for (const std::string& type : itemTypes[item]) {
            if (isOriginMarkerType(type)) {
                continue;
            }
            std::optional<Representation> representation = readRepresentation(pasteboard, item, type);
            if (!representation) {
                return std::nullopt;
            }
            read.representations.push_back(std::move(*representation));
        }
        if (read.representations.empty()) {
            return std::nullopt;
        }
        snapshot.items.push_back(std::move(read));
    }
    snapshot.changeCount = pasteboard.changeCount();
    if (std::optional<std::string> operationID = pasteboard.string(pasteboardTypes::operationID)) {
        snapshot.operationID = Uuid::parse(*operationID);
    }
    return snapshot;
}

std::string OriginPasteboardSnapshot::fingerprintPart(
    std::int64_t index, const Representation& representation)
{
    return quillarbor::fingerprintPart(
        index, representation.type, base::sha256HexString(representation.payload.value));
}

std::string OriginPasteboardSnapshot::fingerprint() const
{
    std::vector<std::string> parts;
    for (const Item& item : items) {
        for (const Representation& representation : item.representations) {
            parts.push_back(fingerprintPart(item.index, representation));
        }
    }
    return contentFingerprint(std::move(parts));
}

std::vector<platform::PasteboardWriteItem> OriginPasteboardSnapshot::writeItems() const
{
    std::vector<platform::PasteboardWriteItem> written;
    for (const Item& item : items) {
        platform::PasteboardWriteItem built;
        for (const Representation& representation : item.representations) {
            built.flavours.push_back(representation.payload.isText()
                    ? platform::PasteboardFlavour::text(representation.type, representation.payload.value)
                    : platform::PasteboardFlavour::data(representation.type, representation.payload.value));
        }
        written.push_back(std::move(built));
    }
    return written;
}

bool OriginPasteboardSnapshot::isHeldBy(const platform::Pasteboard& pasteboard, bool ignoringMarkers) const
{
    std::optional<std::size_t> count = pasteboard.itemCount();
    if (!count || *count != items.size()) {
        return false;
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        std::set<std::string> listed;
        for (std::string& type : pasteboard.itemTypes(k)) {
            if (!ignoringMarkers || !isOriginMarkerType(type)) {
                listed.insert(std::move(type));
            }
        }
        std::set<std::string> expected;
        for (const Representation& representation : items[k].representations) {
            expected.insert(representation.type);
        }
        if (listed != expected) {
            return false;
        }
        for (const Representation& representation : items[k].representations) {
            if (!holdsValue(pasteboard, k, representation)) {
                return false;
            }
        }
    }
    return true;
}

bool OriginPasteboardSnapshot::survivesRoundTrip(platform::Pasteboard& privatePasteboard) const
{
    privatePasteboard.write({});
    bool carried = std::ranges::all_of(items, [&](const Item& item) {
        return std::ranges::all_of(item.representations, [&](const Representation& representation) {
            return privatePasteboard.canCarry(representation.type);
        });
    });
    bool survives = carried && privatePasteboard.write(writeItems()) && isHeldBy(privatePasteboard, false);
    // Cleared whatever the outcome: the private copy may hold 100 MiB flavours.
    privatePasteboard.write({});
    return survives;
}

} // namespace quillarbor
