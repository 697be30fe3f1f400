#pragma once

#include "app/entry/ClipboardEntry.h"
#include "base/Url.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quillarbor::platform {
class Pasteboard;
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

struct PasteboardPayload;

// Which application a pasteboard state came from when the frontmost application is the wrong
// answer: the content declares its source, arrived from another device, or was delivered as
// a file by a cross-device or remote-desktop clipboard tool. The pasteboard operations run
// on the main thread; the others work on values.
namespace ClipboardSourceResolver {

// The declared source (no source at all when the declaration is unusable), else a known
// clipboard tool, else none for content from another device, else the fallback.
std::optional<SourceApplication> resolveSource(const platform::Pasteboard& pasteboard,
    const platform::Workspace& workspace, const std::optional<SourceApplication>& fallback);

// None without reading when the file list would come off the main thread (see below).
std::optional<SourceApplication> remoteClipboardSource(const platform::Pasteboard& pasteboard);
// Whether the single item's file list is transferred off the main thread, where a file
// manager's list of 100,000 files would hold the main thread up for its whole transfer: the
// clipboard tool is then told from the read payload instead.
bool remoteClipboardSourceDeferred(const platform::Pasteboard& pasteboard);
// The bundle identifiers remoteClipboardSource() can give.
std::vector<std::string> remoteClipboardToolIdentifiers();
std::optional<SourceApplication> remoteClipboardSource(const PasteboardPayload& payload);
// The decision both feed: exactly one local file URL, in the cross-device tool's image folder
// (when the item offers an image) or naming a remote-desktop clipboard file.
std::optional<SourceApplication> remoteClipboardSource(
    const std::vector<base::UrlComponents>& urls, bool offersImage);

// A character outside letters, digits, "." and "-"; false for an empty text.
bool hasInvalidBundleIdentifierCharacter(std::string_view text);

// The frontmost application as the watcher's guess: attribution foreground, "Unknown App"
// when it has no name; none when it is this application itself.
std::optional<SourceApplication> foregroundSource(const platform::Workspace& workspace);

// The source of the earliest-created entry (the first of equals), or the fallback's.
std::optional<SourceApplication> originalSource(
    const std::vector<const ClipboardEntry*>& entries, const ClipboardEntry& fallback);

} // namespace ClipboardSourceResolver

} // namespace quillarbor
