#pragma once

#include "app/history/HistoryDatabase.h"

#include <functional>
#include <string_view>

namespace quillarbor {

// Makes an entry's row payload and folded search text ahead of its write (EncodedEntry tells
// what it holds and leaves out), and hands the row the whole payload, the parts left out
// included, a piece at a time as the row is written. Touches no connection: any thread may
// encode.
class EntryPayloadEncoder {
public:
    static HistoryDatabaseResult<EncodedEntry> encode(const ClipboardEntry& entry);

    // Whether `encoded`, made from an entry with the entry's id, may still be written for it:
    // the texts it left out are still the entry's, and so is its number of items.
    static bool fits(const ClipboardEntry& entry, const EncodedEntry& encoded);

    // Hands `write` the payload's bytes in order, escaping the texts left out as the entry's
    // own coder escapes them. Fails with changedWhileWritten() when the entry no longer holds
    // what the payload was made from.
    static HistoryDatabaseResult<void> stream(const ClipboardEntry& entry, const EncodedEntry& encoded,
        const std::function<HistoryDatabaseResult<void>(std::string_view)>& write);

    // What the write of an entry fails with once it finds the entry other than it was
    // encoded: the row is then encoded and written anew.
    static HistoryDatabaseError changedWhileWritten();

private:
    static HistoryDatabaseResult<EncodedEntry> encodeHoldingPart(const ClipboardEntry& entry);
};

} // namespace quillarbor
