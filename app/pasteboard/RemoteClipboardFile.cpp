#include "app/pasteboard/RemoteClipboardFile.h"

#include "app/entry/EntryPresentation.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "base/Text.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>

namespace quillarbor::RemoteClipboardFile {

namespace {

constexpr std::string_view namePrefix = ".uuremote_";
constexpr std::array<std::string_view, 2> clipboardFolders {
    "/com.netease.uuremote/Clipboard",
    "/com.netease.uuremote.server/Clipboard",
};

bool isLocalHost(const std::optional<std::string>& host)
{
    return !host || host->empty() || base::asciiLowercase(*host) == "localhost";
}

// Resolving "." and ".." and doubled slashes drops or joins components but keeps every name
// whole, and only an escape makes the decoded path differ from its text: a URL or path text
// with neither a "%" nor the clipboard file's name prefix names no such file. Nearly every
// file URL is told so without decoding and normalising its path, which a list of 100,000
// files would otherwise do for each of them.
bool cannotNameClipboardFile(std::string_view text)
{
    return text.find(namePrefix) == std::string_view::npos && text.find('%') == std::string_view::npos;
}

// Whether lexical normalisation would change an absolute path: only "." and ".." components
// and empty ones (doubled or trailing slashes) are resolved.
bool needsNormalising(std::string_view path)
{
    return path.find("//") != std::string_view::npos || path.find("/./") != std::string_view::npos
        || path.find("/../") != std::string_view::npos || path.ends_with("/.") || path.ends_with("/..")
        || (path.size() > 1 && path.ends_with('/'));
}

} // namespace

std::optional<std::string> localPath(const base::UrlComponents& url)
{
    if (!url.scheme || base::asciiLowercase(*url.scheme) != "file" || !isLocalHost(url.host)) {
        return std::nullopt;
    }
    std::optional<std::string> decoded = url.decodedPath();
    if (!decoded || decoded->empty() || decoded->front() != '/') {
        return std::nullopt;
    }
    if (!needsNormalising(*decoded)) {
        return decoded;
    }
    std::string normal = std::filesystem::path(*decoded).lexically_normal().string();
    // "/a/b/" keeps an empty last component after normalising; the file is "b".
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

bool isRemoteClipboardFile(const base::UrlComponents& url)
{
    if (cannotNameClipboardFile(url.path)) {
        return false;
    }
    std::optional<std::string> path = localPath(url);
    if (!path) {
        return false;
    }
    std::filesystem::path file(*path);
    if (!file.filename().string().starts_with(namePrefix)) {
        return false;
    }
    std::string folder = file.parent_path().string();
    for (std::string_view ending : clipboardFolders) {
        if (folder.ends_with(ending)) {
            return true;
        }
    }
    return false;
}

bool isRemoteClipboardFile(std::string_view urlText)
{
    if (cannotNameClipboardFile(urlText)) {
        return false;
    }
    std::optional<base::UrlComponents> url = base::UrlComponents::parse(urlText);
    return url && isRemoteClipboardFile(*url);
}

std::optional<std::string> remoteFileURL(const PasteboardPayload& payload)
{
    for (const PasteboardPayload::Item& item : payload.items) {
        for (const PasteboardPayload::Representation& representation : item.representations) {
            if (representation.uti != pasteboardTypes::fileURL) {
                continue;
            }
            if (representation.isText()) {
                if (isRemoteClipboardFile(representation.value)) {
                    return representation.value;
                }
                continue;
            }
            std::optional<std::string> text = fileURLText(representation.value);
            if (text && isRemoteClipboardFile(*text)) {
                return text;
            }
        }
    }
    return std::nullopt;
}

bool hasImageSignature(std::string_view bytes)
{
    static constexpr std::array<std::string_view, 5> signatures {
        std::string_view("\x89PNG\r\n\x1a\n", 8),
        std::string_view("\xff\xd8\xff", 3),
        std::string_view("GIF8", 4),
        std::string_view("II*\0", 4),
        std::string_view("MM\0*", 4),
    };
    for (std::string_view signature : signatures) {
        if (bytes.starts_with(signature)) {
            return true;
        }
    }
    return false;
}

bool isEmptyPlaceholder(const ClipboardEntry& entry)
{
    if (entry.items.size() != 1 || entry.items.front().representations.size() != 1
        || entry.items.front().representations.front().uti != pasteboardTypes::fileURL) {
        return false;
    }
    std::vector<base::UrlComponents> urls = fileURLs(entry);
    if (urls.empty() || !isRemoteClipboardFile(urls.front())) {
        return false;
    }
    std::optional<std::string> path = localPath(urls.front());
    struct stat info { };
    return path && ::stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

bool isRemoteImage(const ClipboardEntry& entry)
{
    if (entry.items.size() != 1) {
        return false;
    }
    std::vector<base::UrlComponents> urls = fileURLs(entry);
    return urls.size() == 1 && isRemoteClipboardFile(urls.front()) && imageMetadata(entry) != nullptr;
}

} // namespace quillarbor::RemoteClipboardFile
