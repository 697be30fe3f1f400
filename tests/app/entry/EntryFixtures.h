#pragma once

#include "app/entry/ClipboardEntry.h"
#include "base/Sha256.h"

#include <string>
#include <vector>

namespace quillarbor::testing {

// Small builders for entries in tests: each returns a complete, valid value that a test
// then changes in the one respect it is about.
inline ClipboardRepresentation textRepresentation(
    std::string text, std::string uti = "public.utf8-plain-text")
{
    ClipboardRepresentation representation;
    representation.id = Uuid::random();
    representation.uti = std::move(uti);
    representation.byteCount = static_cast<std::int64_t>(text.size());
    representation.inlineText = std::move(text);
    return representation;
}

inline ClipboardRepresentation fileUrlRepresentation(std::string url)
{
    return textRepresentation(std::move(url), "public.file-url");
}

// A text as capture records it, with the SHA-256 of its UTF-8 bytes.
inline ClipboardRepresentation capturedTextRepresentation(
    std::string text, std::string uti = "public.utf8-plain-text")
{
    ClipboardRepresentation representation = textRepresentation(text, std::move(uti));
    representation.sha256 = base::sha256HexString(text);
    return representation;
}

inline ClipboardRepresentation imageRepresentation(
    std::string uti, std::int64_t width, std::int64_t height, std::int64_t byteCount = 1000)
{
    ClipboardRepresentation representation;
    representation.id = Uuid::random();
    representation.uti = uti;
    representation.byteCount = byteCount;
    representation.sha256 = std::string(64, 'a');
    representation.setStoragePath("/assets/originals/aa/" + std::string(64, 'a') + ".png");
    representation.setThumbnailPath("/assets/Thumbnails/" + std::string(64, 'a') + ".png");
    ImageMetadata metadata;
    metadata.pixelWidth = width;
    metadata.pixelHeight = height;
    metadata.originalUTI = uti;
    metadata.isBitExact = true;
    representation.setImageMetadata(metadata);
    return representation;
}

inline ClipboardEntry entryWithItems(
    ClipboardKind kind, std::vector<std::vector<ClipboardRepresentation>> items)
{
    ClipboardEntry entry;
    entry.id = Uuid::random();
    entry.createdAt = Date(std::chrono::seconds(1'750'000'000));
    entry.primaryKind = kind;
    entry.fingerprint = std::string(64, 'f');
    std::int64_t index = 0;
    for (auto& representations : items) {
        entry.items.push_back(ClipboardItem { Uuid::random(), index++, std::move(representations) });
    }
    return entry;
}

inline ClipboardEntry textEntry(std::string text)
{
    return entryWithItems(ClipboardKind::text, { { textRepresentation(std::move(text)) } });
}

// A text entry as capture records it: fingerprinted by the text's own SHA-256, so entries
// made from different texts never count as duplicates of each other.
inline ClipboardEntry capturedTextEntry(std::string text, Date createdAt)
{
    ClipboardEntry entry = entryWithItems(ClipboardKind::text, { { capturedTextRepresentation(text) } });
    entry.createdAt = createdAt;
    entry.fingerprint = base::sha256HexString(text);
    return entry;
}

} // namespace quillarbor::testing
