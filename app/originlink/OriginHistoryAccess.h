#pragma once

#include "app/originlink/OriginWireProtocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace quillarbor {

class HistoryStore;
struct ClipboardEntry;

// Records one audit outcome of the request being handled, with its count.
using OriginAuditRecorder = std::function<void(std::string_view outcome, std::int64_t count)>;

// The history operations for agents the user trusts with the whole clipboard history:
// "search_history" and "get_history_item". Main thread, like the history store; the caller
// has authenticated the request and says whether the agent's "fullHistory" switch is on.
class OriginHistoryAccess {
public:
    static constexpr std::size_t previewCharacters = 500;
    static constexpr std::int64_t defaultSearchLimit = 20;
    static constexpr std::int64_t maximumSearchLimit = 100;

    // Up to `limit` (1 to 100, 20 when absent) live entries the history search finds for the
    // trimmed query, in the search's order.
    static OriginWireResponse searchHistory(const OriginWireRequest& request, HistoryStore& history,
        bool fullHistoryAllowed, const OriginAuditRecorder& audit);
    // The live entry with the request's entryID (a UUID in either case).
    static OriginWireResponse historyItem(const OriginWireRequest& request, HistoryStore& history,
        bool fullHistoryAllowed, const OriginAuditRecorder& audit);

    // The entry as an agent sees it: effective kind, title cut to 500 user-perceived
    // characters, detail, the first inline text and the file paths, nothing else cut. Absent
    // when that text no longer reads back from the history as it was recorded.
    static std::optional<OriginWireHistoryEntry> describe(const ClipboardEntry& entry);

    // Shortens the entries of a reply until its encoded line, line feed included, fits the
    // limit: the longest texts are cut first (each keeps an equal share of the room, or all of
    // itself when shorter), then, only if that is not enough, file lists. Every cut value is
    // marked with its flag and the size of the whole, so nothing is dropped without a word.
    static void fitToLine(
        OriginWireResponse& response, std::size_t maximumLineBytes = originWireMaximumLineBytes);
};

} // namespace quillarbor
