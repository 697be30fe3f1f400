#pragma once

#include "app/entry/ClipboardEntry.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

// When two recorded pasteboard states count as the same thing although their fingerprints
// differ: other line endings, a leading charset declaration in HTML, rich text that only
// repeats the plain text beside it, or one picture in two encodings. None of these reads
// anything but the entry and (for HTML kept in a file) that file; none fails: whatever
// cannot be read gives no key and compares as different.

// The identity of a pasteboard state, an entry's fingerprint: parts "<item index>:<type>:
// <sha256 or inline text>", sorted, joined with "|" and hashed with SHA-256 (64 lowercase
// digits). Duplicate detection, the writer's expected fingerprint, the agent side's tagger and
// the check of a text read back from the history all compute it so.
std::string contentFingerprint(std::vector<std::string> parts);
std::string fingerprintPart(std::int64_t index, std::string_view uti, std::string_view content);

// Two captures of the same content at most this far apart are one copy.
inline constexpr std::chrono::milliseconds duplicateMergeWindow { 10'000 };

// Readers that belong to the pasteboard side. Until the application installs them, every
// flat RTFD reads as unreadable (so it never vouches for a plain text) and no entry is a
// remote-clipboard image.
struct DuplicateInspectors {
    // The plain text of a flat-RTFD representation that holds only text.
    std::function<std::optional<std::string>(const ClipboardRepresentation&)> flatRTFDText;
    // One item, one file URL naming a remote-clipboard file, image metadata present.
    std::function<bool(const ClipboardEntry&)> isRemoteImage;
};

// Replaces the readers for the whole process (the application does this once at launch).
void installDuplicateInspectors(DuplicateInspectors inspectors);

// SHA-256 text of a one-item rich-text entry's HTML with a leading UTF-8 charset declaration
// removed. Cached per HTML representation hash.
std::optional<std::string> richDocumentKey(const ClipboardEntry& entry);
// The text every form of a one-item text entry agrees on, line endings made line feeds.
std::optional<std::string> canonicalPlainText(const ClipboardEntry& entry);
// "text:<canonical plain text>" or "image:<width>x<height>:<pixel hash>".
std::optional<std::string> contentKey(const ClipboardEntry& entry);

bool hasSameContent(const ClipboardEntry& entry, const ClipboardEntry& other);
// Both live, created within the merge window (its end included), same content.
bool isRecentDuplicate(const ClipboardEntry& entry, const ClipboardEntry& other);
// Which of several copies of one thing to keep: images keep the oldest non-remote copy,
// everything else the newest of the richest. Null for an empty list; a full tie keeps the
// earlier position.
const ClipboardEntry* preferredSurvivor(const std::vector<const ClipboardEntry*>& among);

// Carriage returns, alone or before a line feed, as line feeds.
std::string normalizedLineEndings(std::string_view text);

} // namespace quillarbor
