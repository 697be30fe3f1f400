#pragma once

#include "app/entry/ClipboardEntry.h"
#include "base/CompactText.h"
#include "base/Uuid.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// A huge text of an entry, read back from the entry's row in the history's file when it is
// needed: the history would otherwise hold hundreds of megabytes for as long as the entry
// lives. The row is found by the entry's id and the text by its place in the payload (item and
// representation), over a read-only connection of each read's own, so any thread may read,
// also while another connection writes that row (the write-ahead log keeps the committed
// state readable). Keeps the text's first bytes in memory for titles and glimpses.
class StoredPayloadText final : public base::TextSource {
public:
    // How much of the start is kept in memory.
    static constexpr std::size_t keptStartBytes = 16 * 1024;

    StoredPayloadText(std::filesystem::path file, base::Uuid entry, std::size_t item,
        std::size_t representation, std::string start);

    bool read(const std::function<bool(std::string_view)>& piece) const override;
    std::string_view start() const override { return start_; }
    bool sameAs(const base::TextSource& other) const override;

    // The text as the row holds it, the body of its JSON string (escaped, without quotes), so
    // that a row written anew takes it over without decoding and encoding it again.
    bool readEscaped(const std::function<bool(std::string_view)>& piece) const;
    // The length of that body; absent when the row cannot be read.
    std::optional<std::size_t> escapedBytes() const;

private:
    bool readBody(bool escaped, const std::function<bool(std::string_view)>& piece) const;

    std::filesystem::path file_;
    base::Uuid entry_;
    std::size_t item_ = 0;
    std::size_t representation_ = 0;
    std::string start_;
};

// From this length on, an inline text of an entry whose row is committed to a file with a
// write-ahead log is read back from that row when needed rather than held in memory.
inline constexpr std::size_t textsReadBackFromBytes = 1024 * 1024;

// Makes the entry's texts of textsReadBackFromBytes or more read back from its row in `file`,
// giving up their memory. Only for an entry whose row, as it stands committed, holds them.
void readLargeTextsFromRow(ClipboardEntry& entry, const std::filesystem::path& file);
// Whether any of the entry's texts is that large and still held in memory.
bool holdsLargeTexts(const ClipboardEntry& entry);

} // namespace quillarbor
