#include "app/originlink/OriginHistoryAccess.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/entry/RecordedText.h"
#include "app/entry/TextFolding.h"
#include "app/history/HistoryStore.h"
#include "base/Text.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <utility>

namespace quillarbor {

namespace {

constexpr std::string_view historyDisabled = "Full clipboard history access is disabled for this agent.";
constexpr std::string_view queryRequired = "A non-empty search query is required.";
constexpr std::string_view itemUnavailable = "The requested clipboard item is unavailable.";

// The longest start of the text whose escaped form takes at most `room` bytes, ending
// between characters.
std::string_view escapedPrefix(std::string_view text, std::size_t room)
{
    std::size_t used = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t next = base::jsonEscapedLength(static_cast<unsigned char>(text[end]));
        if (used + next > room) {
            break;
        }
        used += next;
        ++end;
    }
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

std::size_t encodedSize(const OriginWireResponse& response)
{
    return encodeOriginWireResponse(response).size() + 1;
}

// The largest per-value cap such that the values, each cut to it, add up to at most `room`.
std::size_t fairCap(std::vector<std::size_t> sizes, std::size_t room)
{
    std::ranges::sort(sizes);
    std::size_t remaining = sizes.size();
    for (std::size_t size : sizes) {
        if (size * remaining > room) {
            return room / remaining;
        }
        room -= size;
        --remaining;
    }
    return sizes.empty() ? room : sizes.back();
}

// Cuts every text whose escaped form is longer than `cap`, remembering the whole's size.
// `wholeSizes` holds each whole text's size, larger than its full text where describe() read
// only the start of a text kept out of memory.
void cutTexts(std::vector<OriginWireHistoryEntry>& entries, const std::vector<std::string>& fullTexts,
    const std::vector<std::size_t>& wholeSizes, const std::vector<std::size_t>& escapedSizes, std::size_t cap)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].text) {
            continue;
        }
        const std::string& full = fullTexts[i];
        if (escapedSizes[i] <= cap && wholeSizes[i] == full.size()) {
            entries[i].text = full;
            entries[i].textTruncated.reset();
            entries[i].textByteCount.reset();
            continue;
        }
        entries[i].text = std::string(escapedPrefix(full, cap));
        entries[i].textTruncated = true;
        entries[i].textByteCount = static_cast<std::int64_t>(wholeSizes[i]);
    }
}

} // namespace

std::optional<OriginWireHistoryEntry> OriginHistoryAccess::describe(const ClipboardEntry& entry)
{
    OriginWireHistoryEntry description;
    description.entryID = entry.id.upperString();
    description.createdAt = std::chrono::duration<double>(entry.createdAt.time_since_epoch()).count();
    description.kind = std::string(rawValue(effectiveKind(entry)));
    if (entry.sourceApplication) {
        description.sourceApplication = entry.sourceApplication->name;
    }
    description.preview = graphemePrefix(entryTitle(entry), previewCharacters);
    description.detail = entryDetail(entry);
    for (const ClipboardRepresentation* representation : entry.representations()) {
        const base::CompactText& text = representation->inlineText;
        if (!text) {
            continue;
        }
        if (text.isInSource()) {
            // No reply line holds more than its start: only that much is kept, although the
            // whole is read back to check it is still the text recorded.
            const std::optional<std::string> kept
                = recordedText(entry, *representation, originWireMaximumLineBytes);
            if (!kept) {
                return std::nullopt;
            }
            std::string_view start = *kept;
            if (start.size() < text.size()) {
                // Up to the last whole character.
                std::size_t end = start.size();
                while (end > 0 && (static_cast<unsigned char>(start[end - 1]) & 0xC0) == 0x80) {
                    --end;
                }
                if (end > 0 && static_cast<unsigned char>(start[end - 1]) >= 0xC0) {
                    --end;
                }
                start = start.substr(0, end);
            }
            description.text = std::string(start);
            if (start.size() < text.size()) {
                description.textTruncated = true;
                description.textByteCount = static_cast<std::int64_t>(text.size());
            }
        } else {
            description.text = text.value();
        }
        break;
    }
    description.filePaths = entryFilePaths(entry);
    return description;
}

OriginWireResponse OriginHistoryAccess::searchHistory(const OriginWireRequest& request, HistoryStore& history,
    bool fullHistoryAllowed, const OriginAuditRecorder& audit)
{
    if (!fullHistoryAllowed) {
        audit("permission-denied", 0);
        return OriginWireResponse::failure(request.requestID, std::string(historyDisabled));
    }
    std::string_view query
        = request.query ? base::trimWhitespaceAndNewlines(*request.query) : std::string_view();
    if (query.empty()) {
        return OriginWireResponse::failure(request.requestID, std::string(queryRequired));
    }
    std::int64_t limit
        = std::clamp<std::int64_t>(request.limit.value_or(defaultSearchLimit), 1, maximumSearchLimit);

    std::vector<const ClipboardEntry*> found = history.search(query, LibraryFilter::all);
    std::vector<OriginWireHistoryEntry> entries;
    for (const ClipboardEntry* entry : found) {
        if (static_cast<std::int64_t>(entries.size()) == limit) {
            break;
        }
        // An entry whose text no longer reads back is left out rather than described with an
        // empty or another text; asked for by its id, it says why.
        if (std::optional<OriginWireHistoryEntry> described = describe(*entry)) {
            entries.push_back(std::move(*described));
        }
    }
    audit("ok", static_cast<std::int64_t>(entries.size()));

    OriginWireResponse response;
    response.requestID = request.requestID;
    response.ok = true;
    response.matched = !entries.empty();
    response.historyAccess = true;
    response.entries = std::move(entries);
    fitToLine(response);
    return response;
}

OriginWireResponse OriginHistoryAccess::historyItem(const OriginWireRequest& request, HistoryStore& history,
    bool fullHistoryAllowed, const OriginAuditRecorder& audit)
{
    if (!fullHistoryAllowed) {
        audit("permission-denied", 0);
        return OriginWireResponse::failure(request.requestID, std::string(historyDisabled));
    }
    std::optional<Uuid> id = request.entryID ? Uuid::parse(*request.entryID) : std::nullopt;
    if (!id) {
        return OriginWireResponse::failure(request.requestID, std::string(itemUnavailable));
    }
    const auto& entries = history.entries();
    auto found = std::ranges::find_if(
        entries, [&](const ClipboardEntry& entry) { return entry.id == *id && !entry.isInTrash(); });
    if (found == entries.end()) {
        return OriginWireResponse::failure(request.requestID, std::string(itemUnavailable));
    }
    std::optional<OriginWireHistoryEntry> described = describe(*found);
    if (!described) {
        return OriginWireResponse::failure(request.requestID, std::string(textNoLongerInHistory));
    }
    audit("ok", 0);

    OriginWireResponse response;
    response.requestID = request.requestID;
    response.ok = true;
    response.matched = true;
    response.historyAccess = true;
    response.entries = std::vector { std::move(*described) };
    fitToLine(response);
    return response;
}

void OriginHistoryAccess::fitToLine(OriginWireResponse& response, std::size_t maximumLineBytes)
{
    if (!response.entries) {
        return;
    }
    // Texts are measured rather than encoded, so a reply holding megabytes of text is never
    // written out whole just to learn that it is too long.
    std::vector<OriginWireHistoryEntry>& entries = *response.entries;
    std::vector<std::string> fullTexts(entries.size());
    std::vector<std::size_t> wholeSizes(entries.size());
    std::vector<std::size_t> escapedSizes(entries.size());
    std::vector<std::size_t> textSizes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text) {
            fullTexts[i] = *entries[i].text;
            wholeSizes[i] = entries[i].textTruncated.value_or(false) && entries[i].textByteCount
                ? static_cast<std::size_t>(*entries[i].textByteCount)
                : fullTexts[i].size();
            escapedSizes[i] = base::jsonEscapedSize(fullTexts[i]);
            textSizes.push_back(escapedSizes[i]);
        }
    }

    // Everything but the texts must fit first; huge file lists are cut to an equal share each.
    cutTexts(entries, fullTexts, wholeSizes, escapedSizes, 0);
    std::size_t withoutTexts = encodedSize(response);
    if (withoutTexts > maximumLineBytes) {
        std::vector<std::vector<std::string>> fullLists;
        std::size_t longest = 0;
        for (auto& entry : entries) {
            fullLists.push_back(entry.filePaths);
            longest = std::max(longest, entry.filePaths.size());
        }
        // Halving the number of paths kept per entry reaches a fit in a few steps; 500-character
        // previews of at most 100 entries always fit without any path.
        for (std::size_t keep = longest / 2;; keep /= 2) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (fullLists[i].size() > keep) {
                    entries[i].filePaths.assign(
                        fullLists[i].begin(), fullLists[i].begin() + static_cast<std::ptrdiff_t>(keep));
                    entries[i].filePathsTruncated = true;
                    entries[i].filePathCount = static_cast<std::int64_t>(fullLists[i].size());
                }
            }
            withoutTexts = encodedSize(response);
            if (withoutTexts <= maximumLineBytes || keep == 0) {
                break;
            }
        }
    }

    // The shares are worked out on escaped sizes, so the first cut normally fits; bytes that
    // are not UTF-8 grow when written, and what is still over then tightens the shares.
    std::size_t room = maximumLineBytes > withoutTexts ? maximumLineBytes - withoutTexts : 0;
    while (true) {
        cutTexts(entries, fullTexts, wholeSizes, escapedSizes, fairCap(textSizes, room));
        std::size_t size = encodedSize(response);
        if (size <= maximumLineBytes || room == 0) {
            return;
        }
        std::size_t over = size - maximumLineBytes;
        room = room > over ? room - std::max(over, room / 16) : 0;
    }
}

} // namespace quillarbor
