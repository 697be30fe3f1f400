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

// Asked only of an item that lists the marker: asking for a type an owner does not offer can
// cost a round trip to it.
std::optional<std::string> operationIDOf(
    const platform::Pasteboard& pasteboard, std::size_t item, const std::vector<std::string>& types)
{
    if (!lists(types, pasteboardTypes::operationID)) {
        return std::nullopt;
    }
    return pasteboard.itemString(item, pasteboardTypes::operationID);
}

} // namespace

std::set<std::string> readOperationIDs(const platform::Pasteboard& pasteboard)
{
    std::set<std::string> operationIDs;
    const std::size_t count = pasteboard.itemCount().value_or(0);
    for (std::size_t item = 0; item < count; ++item) {
        if (std::optional<std::string> operationID
            = operationIDOf(pasteboard, item, pasteboard.itemTypes(item))) {
            operationIDs.insert(std::move(*operationID));
        }
    }
    return operationIDs;
}

std::vector<std::string> uriListEntries(std::string_view text)
{
    std::vector<std::string> urls;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && !line.starts_with('#')) {
            urls.emplace_back(line);
        }
    }
    return urls;
}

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
    // Files after the first of a URI list, each to become an item of its own after the
    // pasteboard's items, as each copied file is an item of its own where items are native.
    std::vector<std::string> moreFileURLs;
    for (std::size_t item = 0; item < *count; ++item) {
        if (std::optional<std::string> operationID = operationIDOf(pasteboard, item, itemTypes[item])) {
            payload.operationIDs.insert(std::move(*operationID));
        }
        PasteboardPayload::Item read { static_cast<std::int64_t>(item), {} };
        for (const std::string& type : itemTypes[item]) {
            if (type == pasteboardTypes::operationID) {
                continue;
            }
            if (pasteboardTypes::isTextType(type)) {
                if (std::optional<std::string> text = pasteboard.itemString(item, type)) {
                    if (type == pasteboardTypes::fileURL) {
                        if (std::vector<std::string> urls = uriListEntries(*text); !urls.empty()) {
                            *text = std::move(urls.front());
                            moreFileURLs.insert(moreFileURLs.end(), std::make_move_iterator(urls.begin() + 1),
                                std::make_move_iterator(urls.end()));
                        }
                    }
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
    for (std::size_t extra = 0; extra < moreFileURLs.size(); ++extra) {
        payload.items.push_back({ static_cast<std::int64_t>(*count + extra),
            { PasteboardPayload::Representation::text(
                std::string(pasteboardTypes::fileURL), std::move(moreFileURLs[extra])) } });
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
