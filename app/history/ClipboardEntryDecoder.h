#pragma once

#include "app/entry/ClipboardEntry.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// Reads stored entry payloads straight into ClipboardEntry, without building a JSON tree:
// loading a large history is mostly this. Its result is the one clipboardEntryFromJson gives
// for the same text: what the fast reader cannot vouch for (a malformed or unusual payload,
// a key given twice, deep nesting, control characters or escaped surrogates) goes to
// clipboardEntryFromJson, which decides. One decoder per thread; it keeps its buffers
// between payloads.
class ClipboardEntryDecoder {
public:
    // The bytes a payload must be followed by (readable, any content) to be read in place.
    static constexpr std::size_t padding = 64;

    ClipboardEntryDecoder();
    ~ClipboardEntryDecoder();
    ClipboardEntryDecoder(const ClipboardEntryDecoder&) = delete;
    ClipboardEntryDecoder& operator=(const ClipboardEntryDecoder&) = delete;

    // Nothing when the payload does not decode as an entry.
    std::optional<ClipboardEntry> decode(std::string_view payload);
    // The same, for a payload followed by at least `padding` readable bytes.
    std::optional<ClipboardEntry> decodePadded(std::string_view payload);

    // Whether the last decode had to use the reference reader (for tests and counters).
    bool usedReferenceReader() const { return usedReference_; }

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
    std::string scratch_;
    bool usedReference_ = false;
};

} // namespace quillarbor
