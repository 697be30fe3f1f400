#include "app/entry/RecordedText.h"

#include "app/entry/DuplicateIdentity.h"
#include "base/Log.h"
#include "base/Sha256.h"

#include <algorithm>
#include <vector>

namespace quillarbor {

namespace {

// The entry's fingerprint made again with `text` as the content of `checked`: a text recorded
// without a hash of its own is covered by the fingerprint itself.
bool matchesFingerprint(
    const ClipboardEntry& entry, const ClipboardRepresentation& checked, std::string_view text)
{
    std::vector<std::string> parts;
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            // By identity: callers may hold a copy of the entry's items.
            if (representation.id == checked.id) {
                parts.push_back(fingerprintPart(item.index, representation.uti, text));
            } else {
                parts.push_back(fingerprintPart(item.index, representation.uti,
                    representation.sha256 ? *representation.sha256 : representation.inlineText.value_or("")));
            }
        }
    }
    return entry.fingerprint == contentFingerprint(std::move(parts));
}

std::optional<std::string> noLongerRecorded(const ClipboardEntry& entry, std::string_view reason)
{
    base::log::error(base::LogCategory::Capture, "The text of entry {} is no longer in the history: {}",
        entry.id.upperString(), reason);
    return std::nullopt;
}

} // namespace

std::optional<std::string> recordedText(
    const ClipboardEntry& entry, const ClipboardRepresentation& representation, std::size_t keptBytes)
{
    const base::CompactText& text = representation.inlineText;
    if (!text) {
        return std::nullopt;
    }
    if (!text.isInSource()) {
        std::string whole = text.value();
        if (whole.size() > keptBytes) {
            whole.resize(keptBytes);
        }
        return whole;
    }

    // A representation with a stored file describes the file with its length and hash; its
    // inline text (a file URL) is then known by its own length only.
    const bool describesText = !representation.storagePath();
    const std::size_t expected = text.size();
    if (describesText && static_cast<std::int64_t>(expected) != representation.byteCount) {
        return noLongerRecorded(entry, "its length differs from the one recorded");
    }
    const bool byHash = describesText && representation.sha256;
    const bool byFingerprint = describesText && !representation.sha256;
    const std::size_t keep = byFingerprint ? expected : std::min(keptBytes, expected);

    base::Sha256 hash;
    std::string kept;
    kept.reserve(keep);
    std::size_t read = 0;
    const bool complete = text.source()->read([&](std::string_view piece) {
        read += piece.size();
        if (read > expected) {
            return false;
        }
        if (byHash) {
            hash.update(piece);
        }
        if (kept.size() < keep) {
            kept.append(piece.substr(0, keep - kept.size()));
        }
        return true;
    });
    // Stopped by the piece above, the source counts as read as far as it was asked.
    if (read > expected) {
        return noLongerRecorded(entry, "its row holds a longer text");
    }
    if (!complete) {
        return noLongerRecorded(entry, "its row is gone or cannot be read");
    }
    if (read < expected) {
        return noLongerRecorded(entry, "its row holds a shorter text");
    }
    if (byHash && hash.finishHex() != *representation.sha256) {
        return noLongerRecorded(entry, "its row holds another text of the same length");
    }
    if (byFingerprint) {
        if (!matchesFingerprint(entry, representation, kept)) {
            return noLongerRecorded(entry, "its row holds another text of the same length");
        }
        if (kept.size() > keptBytes) {
            kept.resize(keptBytes);
        }
    }
    return kept;
}

} // namespace quillarbor
