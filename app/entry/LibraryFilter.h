#pragma once

#include "app/entry/ClipboardEntry.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// The library's categories. Not stored anywhere; the raw values name them in the interface.
enum class LibraryFilter { all, text, richText, links, images, screenshots, files, pinned, recentlyDeleted };

inline constexpr LibraryFilter allLibraryFilters[] = {
    LibraryFilter::all,
    LibraryFilter::text,
    LibraryFilter::richText,
    LibraryFilter::links,
    LibraryFilter::images,
    LibraryFilter::screenshots,
    LibraryFilter::files,
    LibraryFilter::pinned,
    LibraryFilter::recentlyDeleted,
};

std::string_view rawValue(LibraryFilter filter);
std::optional<LibraryFilter> libraryFilterFromRaw(std::string_view raw);
std::string title(LibraryFilter filter);
bool matches(LibraryFilter filter, const ClipboardEntry& entry);

std::string title(ClipboardKind kind);

// The kind shown and filtered on: text that is a single link counts as a link, and one
// copied image file counts as an image. Computed on every call, never stored.
ClipboardKind effectiveKind(const ClipboardEntry& entry);
// effectiveKind() == image, without looking for a link in every text on the way.
bool hasImageKind(const ClipboardEntry& entry);

} // namespace quillarbor
