#pragma once

#include "app/entry/ClipboardEntry.h"
#include "base/Url.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

struct PasteboardPayload;

// The clipboard files of the remote-desktop tool, which first puts an empty placeholder on
// the pasteboard and fills it in later: "<…>/com.netease.uuremote[.server]/Clipboard/
// .uuremote_<…>" on this machine. Values and the file system only; any thread.
namespace RemoteClipboardFile {

// A local file URL (no host, empty or "localhost") naming such a file.
bool isRemoteClipboardFile(const base::UrlComponents& url);
bool isRemoteClipboardFile(std::string_view urlText);

// The first file URL over all file-URL flavours of all items that names such a file.
std::optional<std::string> remoteFileURL(const PasteboardPayload& payload);

// PNG, JPEG, GIF or TIFF leading bytes.
bool hasImageSignature(std::string_view bytes);

// One item, one file-URL representation, naming such a file that is right now an empty
// regular file. Unreadable attributes give false.
bool isEmptyPlaceholder(const ClipboardEntry& entry);
// One item, exactly one file URL naming such a file, and image metadata.
bool isRemoteImage(const ClipboardEntry& entry);

// The local path a file URL names (decoded, "." and ".." resolved); nothing for other URLs.
std::optional<std::string> localPath(const base::UrlComponents& url);

} // namespace RemoteClipboardFile

} // namespace quillarbor
