#pragma once

#include "app/pasteboard/PasteboardPayload.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::platform {
class Pasteboard;
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

// The URLs of a file-URL flavour. Desktop peers hand files over as a URI list: one URL per
// line, lines ended by CR LF (or a bare LF), "#" lines being comments. Kept as it came, the
// line end would give the same file another fingerprint than our own writes of it, and no
// URL would parse. Empty when the text names no URL at all.
std::vector<std::string> uriListEntries(std::string_view text);

// A flavour still on its way: its place in the payload, and the wait for its bytes.
struct PendingFlavour {
    std::size_t item = 0; // in the payload's items
    std::size_t representation = 0; // in that item's representations
    std::function<std::optional<std::string>()> wait;
};

// The values of "com.quillarbor.operation-id" over all items, and nothing else read: the
// application's own writes are known by it before any flavour is asked for, as asking fires
// the data providers of flavours the application only promised. Main thread.
std::set<std::string> readOperationIDs(const platform::Pasteboard& pasteboard);

// Takes one snapshot of the pasteboard after a change has settled: every flavour of every
// item, text types as text and the rest as bytes, nothing written to disk. Main thread.
//
// Yields nothing when there is no item list, when any item carries the internal hand-off
// marker, when no item yields a flavour, or when the pasteboard changes during the read.
// Empty flavours and byte flavours over maximumFlavourBytes are left out. A file URL given
// as a URI list keeps its first URL without the line end; every further URL becomes an item
// of its own after the pasteboard's items.
//
// With `pending`, flavours the pasteboard transfers in the background are not waited for:
// each keeps an empty place in the payload, listed in `pending`, for completePayload().
std::optional<PasteboardPayload> readPasteboard(const platform::Pasteboard& pasteboard,
    const platform::Workspace& workspace, const std::optional<SourceApplication>& fallback, Date now,
    std::vector<PendingFlavour>* pending = nullptr);

// Any thread (the processing queue): waits for the pending flavours and puts each in its place
// as readPasteboard() would have, splitting URI lists there. False when no item is left.
bool completePayload(PasteboardPayload& payload, std::vector<PendingFlavour> pending);

} // namespace quillarbor
