#include "app/core/PasteboardReader.h"

#include "app/core/ClipboardSourceResolver.h"
#include "app/core/PasteboardTypes.h"
#include "platform/Pasteboard.h"

#include <algorithm>
#include <array>

namespace quillarbor {

namespace {

bool lists(const std::vector<std::string>& types, std::string_view type)
{
    return std::ranges::find(types, type) != types.end();
}

} // namespace

std::optional<PasteboardPayload> readPasteboard(const platform::Pasteboard& pasteboard,
    const platform::Workspace& workspace, const std::optional<SourceApplication>& fallback, Date now)
{
    const std::int64_t changeCountBefore = pasteboard.changeCount();
    std::optional<std::size_t> count = pasteboard.itemCount();
    if (!count) {
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> itemTypes;
    for (std::size_t item = 0; item < *count; ++item) {
        itemTypes.push_back(pasteboard.itemTypes(item));
        if (lists(itemTypes.back(), pasteboardTypes::internalHandoff)) {
            return std::nullopt;
        }
    }

    PasteboardPayload payload;
    for (std::size_t item = 0; item < *count; ++item) {
        if (std::optional<std::string> operationID
            = pasteboard.itemString(item, pasteboardTypes::operationID)) {
            payload.operationIDs.insert(std::move(*operationID));
        }
        PasteboardPayload::Item read { static_cast<std::int64_t>(item), {} };
        for (const std::string& type : itemTypes[item]) {
            if (type == pasteboardTypes::operationID) {
                continue;
            }
            if (pasteboardTypes::isTextType(type)) {
                if (std::optional<std::string> text = pasteboard.itemString(item, type)) {
                    read.representations.push_back(
                        PasteboardPayload::Representation::text(type, std::move(*text)));
                    continue;
                }
            }
            std::optional<std::string> bytes = pasteboard.itemData(item, type);
            if (bytes && !bytes->empty() && static_cast<std::int64_t>(bytes->size()) <= maximumFlavourBytes) {
                read.representations.push_back(
                    PasteboardPayload::Representation::data(type, std::move(*bytes)));
            }
        }
        if (!read.representations.empty()) {
            payload.items.push_back(std::move(read));
        }
    }
    if (payload.items.empty()) {
        return std::nullopt;
    }

    // Entry building looks for the source markers on the first item; an empty marker value
    // was dropped above and comes back here.
    std::vector<std::string> boardTypes = pasteboard.types();
    for (std::string_view marker : { pasteboardTypes::declaredSource, pasteboardTypes::remoteClipboard }) {
        bool listed = lists(boardTypes, marker)
            || std::ranges::any_of(itemTypes, [&](const auto& types) { return lists(types, marker); });
        auto& first = payload.items.front().representations;
        bool present = std::ranges::any_of(first, [&](const auto& flavour) { return flavour.uti == marker; });
        if (listed && !present) {
            first.push_back(PasteboardPayload::Representation::data(
                std::string(marker), pasteboard.data(marker).value_or(std::string())));
        }
    }

    payload.source = ClipboardSourceResolver::resolveSource(pasteboard, workspace, fallback);
    if (pasteboard.changeCount() != changeCountBefore) {
        return std::nullopt;
    }
    payload.capturedAt = now;
    return payload;
}

} // namespace quillarbor
