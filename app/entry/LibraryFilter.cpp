#include "app/entry/LibraryFilter.h"

#include "app/entry/EntryPresentation.h"
#include "app/localization/Localization.h"

#include <array>
#include <utility>

namespace quillarbor {

namespace {

struct FilterRow {
    LibraryFilter filter;
    std::string_view raw;
    std::string_view title;
};

constexpr std::array<FilterRow, 9> filterRows { {
    { LibraryFilter::all, "all", localizable("All Items") },
    { LibraryFilter::text, "text", localizable("Text") },
    { LibraryFilter::richText, "richText", localizable("Rich Text") },
    { LibraryFilter::links, "links", localizable("Links") },
    { LibraryFilter::images, "images", localizable("Images") },
    { LibraryFilter::screenshots, "screenshots", localizable("Screenshots") },
    { LibraryFilter::files, "files", localizable("Files") },
    { LibraryFilter::pinned, "pinned", localizable("Favorites") },
    { LibraryFilter::recentlyDeleted, "recentlyDeleted", localizable("Recently Deleted") },
} };

const FilterRow& rowOf(LibraryFilter filter)
{
    return filterRows[static_cast<std::size_t>(filter)];
}

} // namespace

std::string_view rawValue(LibraryFilter filter)
{
    return rowOf(filter).raw;
}

std::optional<LibraryFilter> libraryFilterFromRaw(std::string_view raw)
{
    for (const FilterRow& row : filterRows) {
        if (row.raw == raw) {
            return row.filter;
        }
    }
    return std::nullopt;
}

std::string title(LibraryFilter filter)
{
    return localized(rowOf(filter).title);
}

std::string title(ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::text:
        return localized("Text");
    case ClipboardKind::richText:
        return localized("Rich Text");
    case ClipboardKind::link:
        return localized("Links");
    case ClipboardKind::image:
        return localized("Images");
    case ClipboardKind::file:
        return localized("Files");
    case ClipboardKind::other:
        break;
    }
    return localized("Other");
}

ClipboardKind effectiveKind(const ClipboardEntry& entry)
{
    switch (entry.primaryKind) {
    case ClipboardKind::text:
    case ClipboardKind::richText:
        return linkString(entry) ? ClipboardKind::link : entry.primaryKind;
    case ClipboardKind::file:
        if (entry.items.size() == 1 && fileURLs(entry).size() <= 1) {
            // A document has page sizes too, but it is no picture: a PDF stays a file.
            const ImageMetadata* metadata = imageMetadata(entry);
            if (metadata != nullptr && metadata->originalUTI != "com.adobe.pdf") {
                return ClipboardKind::image;
            }
        }
        return ClipboardKind::file;
    default:
        return entry.primaryKind;
    }
}

bool hasImageKind(const ClipboardEntry& entry)
{
    // A text reads as text or as a link, never as an image.
    return entry.primaryKind != ClipboardKind::text && entry.primaryKind != ClipboardKind::richText
        && effectiveKind(entry) == ClipboardKind::image;
}

bool matches(LibraryFilter filter, const ClipboardEntry& entry)
{
    if (filter == LibraryFilter::recentlyDeleted) {
        return entry.isInTrash();
    }
    if (entry.isInTrash()) {
        return false;
    }
    switch (filter) {
    case LibraryFilter::all:
        return true;
    case LibraryFilter::text:
        return effectiveKind(entry) == ClipboardKind::text;
    case LibraryFilter::richText:
        return effectiveKind(entry) == ClipboardKind::richText;
    case LibraryFilter::links:
        return effectiveKind(entry) == ClipboardKind::link;
    case LibraryFilter::images:
        return effectiveKind(entry) == ClipboardKind::image;
    case LibraryFilter::files:
        return effectiveKind(entry) == ClipboardKind::file;
    case LibraryFilter::screenshots:
        return entry.screenshot && entry.screenshot->isCapture;
    case LibraryFilter::pinned:
        return entry.isPinned;
    case LibraryFilter::recentlyDeleted:
        break;
    }
    return false;
}

} // namespace quillarbor
