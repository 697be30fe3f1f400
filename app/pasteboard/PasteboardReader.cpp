#include "app/pasteboard/PasteboardReader.h"

#include "app/pasteboard/ClipboardSourceResolver.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "base/Text.h"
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
    const platform::Workspace& workspace, const std::optional<SourceApplication>& fallback, Date now,
    std::vector<PendingFlavour>* pending)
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
            if (pending != nullptr) {
                platform::PasteboardPendingData later = pasteboard.itemDataInBackground(item, type);
                if (!later.ready && later.wait) {
                    pending->push_back(
                        { payload.items.size(), read.representations.size(), std::move(later.wait) });
                    read.representations.push_back(PasteboardPayload::Representation::data(type, {}));
                    continue;
                }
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

bool completePayload(PasteboardPayload& payload, std::vector<PendingFlavour> pending)
{
    // Places whose flavour yields nothing, to be taken out once every wait has ended.
    std::vector<std::pair<std::size_t, std::size_t>> empty;
    std::vector<std::string> moreFileURLs;
    std::int64_t firstExtra = 0;
    for (const PasteboardPayload::Item& item : payload.items) {
        firstExtra = std::max(firstExtra, item.index + 1);
    }
    for (PendingFlavour& flavour : pending) {
        if (flavour.item >= payload.items.size()
            || flavour.representation >= payload.items[flavour.item].representations.size()) {
            continue;
        }
        PasteboardPayload::Representation& place
            = payload.items[flavour.item].representations[flavour.representation];
        std::optional<std::string> bytes = flavour.wait ? flavour.wait() : std::nullopt;
        if (bytes && pasteboardTypes::isTextType(place.uti) && base::isValidUtf8(*bytes)) {
            if (place.uti == pasteboardTypes::fileURL) {
                if (std::vector<std::string> urls = uriListEntries(*bytes); !urls.empty()) {
                    *bytes = std::move(urls.front());
                    moreFileURLs.insert(moreFileURLs.end(), std::make_move_iterator(urls.begin() + 1),
                        std::make_move_iterator(urls.end()));
                }
            }
            place = PasteboardPayload::Representation::text(std::move(place.uti), std::move(*bytes));
        } else if (bytes && !bytes->empty()
            && static_cast<std::int64_t>(bytes->size()) <= maximumFlavourBytes) {
            place.value = std::move(*bytes);
        } else {
            empty.emplace_back(flavour.item, flavour.representation);
        }
    }
    // From the back, so the places still to go keep their positions.
    for (auto place = empty.rbegin(); place != empty.rend(); ++place) {
        auto& representations = payload.items[place->first].representations;
        representations.erase(representations.begin() + static_cast<std::ptrdiff_t>(place->second));
    }
    std::erase_if(
        payload.items, [](const PasteboardPayload::Item& item) { return item.representations.empty(); });
    for (std::size_t extra = 0; extra < moreFileURLs.size(); ++extra) {
        payload.items.push_back({ firstExtra + static_cast<std::int64_t>(extra),
            { PasteboardPayload::Representation::text(
                std::string(pasteboardTypes::fileURL), std::move(moreFileURLs[extra])) } });
    }
    return !payload.items.empty();
}

} // namespace quillarbor
