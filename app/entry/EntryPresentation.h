#pragma once

#include "app/entry/ClipboardEntry.h"
#include "base/Url.h"

#include <optional>
#include <string>
#include <vector>

namespace quillarbor {

// How every interface shows an entry. Functions of the entry value: they read no files and
// never fail, so list views may call them on every redraw.

// The items to put back on the pasteboard; empty when a screenshot's image is out of date.
std::vector<ClipboardItem> pasteboardItems(const ClipboardEntry& entry);
// Path of the entry's local file, if it has one.
std::optional<std::string> originalFilePath(const ClipboardEntry& entry);
const ClipboardRepresentation* preferredRepresentation(const ClipboardEntry& entry);
// The URLs named by the entry's file references, in order; unparsable texts are skipped.
std::vector<base::UrlComponents> fileURLs(const ClipboardEntry& entry);
// The first `limit` of those, reading no further: what a row or a card shows of a list of
// 100,000 files, painted again at every repaint.
std::vector<base::UrlComponents> fileURLs(const ClipboardEntry& entry, std::size_t limit);
// How many file references the entry holds, counted without parsing their texts.
std::size_t fileReferenceCount(const ClipboardEntry& entry);
// fileURLs(entry).size(), without making the list.
std::size_t fileURLCount(const ClipboardEntry& entry);
// File-system paths of those URLs (percent-escapes decoded where possible).
std::vector<std::string> entryFilePaths(const ClipboardEntry& entry);
// entryFilePaths().front(), reading no further than the first file.
std::optional<std::string> firstFilePath(const ClipboardEntry& entry);
const ImageMetadata* imageMetadata(const ClipboardEntry& entry);
std::optional<std::string> linkString(const ClipboardEntry& entry);
std::string entryTitle(const ClipboardEntry& entry);
// entryTitle() cut to at most `maximumBytes` (at a character boundary), made without copying
// or walking more of the entry than that: what a card or a row shows of a copy of hundreds of
// megabytes or of a list of 100,000 files, painted again at every repaint.
std::string entryTitle(const ClipboardEntry& entry, std::size_t maximumBytes);
std::string entryDetail(const ClipboardEntry& entry);
std::string formattedSize(const ClipboardEntry& entry);
std::optional<std::string> containingFolderPath(const ClipboardEntry& entry);
std::optional<std::string> thumbnailPath(const ClipboardEntry& entry);
std::string formatName(std::string_view uti);
// What the functions above read from every representation (the preferred one, the count of
// files, the total size, the first image details and thumbnail) is worked out once for an
// entry of many items and kept for its id and the address of its items, a few dozen entries
// at most. A loader or a writer works it out ahead with summarizeEntry(), where the main
// thread would otherwise spend the walk at the first paint. Whoever takes in a changed copy
// of an entry in place of the old calls forgetEntrySummaries(): the old items' memory may
// have been handed to the copy, which must not pass for the old one; or, when it gave the
// copy to summarizeEntry() after its last change, forgetOtherEntrySummaries() with it.
void summarizeEntry(const ClipboardEntry& entry);
void forgetEntrySummaries(const Uuid& id);
void forgetOtherEntrySummaries(const ClipboardEntry& entry);
// The symbol every list shows for an entry of this kind.
std::string_view kindSymbol(ClipboardKind kind);

} // namespace quillarbor
