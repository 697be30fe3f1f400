#pragma once

#include "app/entry/ClipboardEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillarbor {

// What the history keeps beside each entry so that the limits need neither stat nor walk
// every entry's representations after each capture: its stored files, each shared by
// every entry that names the same path and measured once (stored files are
// content-addressed and never rewritten).
struct HistoryStoredFile {
    const std::string path; // the key it is found by: never changes
    bool measureTried = false;
    std::optional<std::int64_t> measured;
    // Scratch of one retention run, told apart by the run's stamp.
    std::uint64_t favouriteStamp = 0;
    std::uint64_t countStamp = 0;
    std::uint64_t entryStamp = 0;
    std::int64_t references = 0;
    std::int64_t size = 0;
};

struct HistoryFileUse {
    std::shared_ptr<HistoryStoredFile> file;
    std::int64_t fallback = 0; // the representation's byteCount for data, 0 for thumbnails

    // The file's size, measured on first use, or the fallback when it cannot be measured.
    std::int64_t size() const;
};

// A record's stored files: one pointer wide, and nothing on the heap for the many entries
// (texts, links) that have none.
class HistoryFileUses {
public:
    HistoryFileUses() = default;
    HistoryFileUses(const HistoryFileUses& other)
        : uses_(other.uses_ ? std::make_unique<std::vector<HistoryFileUse>>(*other.uses_) : nullptr)
    { }
    HistoryFileUses(HistoryFileUses&&) noexcept = default;
    HistoryFileUses& operator=(const HistoryFileUses& other)
    {
        if (this != &other) {
            *this = HistoryFileUses(other);
        }
        return *this;
    }
    HistoryFileUses& operator=(HistoryFileUses&&) noexcept = default;
    HistoryFileUses& operator=(std::vector<HistoryFileUse>&& uses)
    {
        uses_ = uses.empty() ? nullptr : std::make_unique<std::vector<HistoryFileUse>>(std::move(uses));
        return *this;
    }
    bool empty() const { return !uses_; }
    const HistoryFileUse* begin() const { return uses_ ? uses_->data() : nullptr; }
    const HistoryFileUse* end() const { return uses_ ? uses_->data() + uses_->size() : nullptr; }

private:
    std::unique_ptr<std::vector<HistoryFileUse>> uses_;
};

// A kind worked out on first use, in one byte.
class HistoryKnownKind {
public:
    explicit operator bool() const { return raw_ >= 0; }
    ClipboardKind operator*() const { return static_cast<ClipboardKind>(raw_); }
    HistoryKnownKind& operator=(ClipboardKind kind)
    {
        raw_ = static_cast<std::int8_t>(kind);
        return *this;
    }

private:
    std::int8_t raw_ = -1;
};

// An entry and what the history keeps beside it. The history's own marks sit in the padding
// at the entry's end: a record is 128 bytes, four to a block of the list.
struct HistoryRecord {
    HistoryFileUses files; // in the order of storedPaths()
    [[no_unique_address]] ClipboardEntry entry;
    bool matchableScreenshot = false; // has an up-to-date current image
    // The kind the library filters on: worked out while the history loads, and on first
    // use for entries recorded since.
    mutable HistoryKnownKind kind;
};
// The records sit in a std::deque, whose blocks hold 512 / sizeof(HistoryRecord) of them: four
// at this size, where records of 168 bytes took a block for three. Tens of thousands of
// records make that a few megabytes.
static_assert(sizeof(HistoryRecord) <= 512 / 4, "a record no longer fits four to a block of the list");

// Keyed by each file's own path, so that the path is held once (beside the entries' own
// copies) however many records share the file; looked up by any string of the path.
struct HistoryStoredFilePath {
    using is_transparent = void;
    static std::string_view of(std::string_view path) { return path; }
    static std::string_view of(const std::shared_ptr<HistoryStoredFile>& file) { return file->path; }
    std::size_t operator()(const auto& key) const { return std::hash<std::string_view> {}(of(key)); }
    bool operator()(const auto& left, const auto& right) const { return of(left) == of(right); }
};
using HistoryStoredFiles
    = std::unordered_set<std::shared_ptr<HistoryStoredFile>, HistoryStoredFilePath, HistoryStoredFilePath>;

} // namespace quillarbor
