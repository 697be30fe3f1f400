#include "app/pasteboard/ClipboardSourceResolver.h"

#include "app/localization/Localization.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardReader.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/pasteboard/RemoteClipboardFile.h"
#include "base/TypeIdentifiers.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace quillarbor::ClipboardSourceResolver {

namespace {

constexpr std::size_t maximumBundleIdentifierLength = 255;
constexpr std::string_view doubaoIdentifier = "com.bytedance.inputmethod.doubaoime";
constexpr std::string_view uuRemoteIdentifier = "com.netease.uuremote";
constexpr std::string_view crossDeviceImageFolder
    = "/Library/Application Support/DoubaoIme/CrossDeviceClipboard/RemoteImages";

SourceApplication toolSource(std::string_view name, std::string_view bundleIdentifier)
{
    return SourceApplication { localized(name), std::string(bundleIdentifier), std::nullopt,
        SourceApplication::Attribution::synchronization };
}

std::optional<base::UrlComponents> parseFileURL(const std::optional<std::string>& text)
{
    return text ? base::UrlComponents::parse(*text) : std::nullopt;
}

} // namespace

bool hasInvalidBundleIdentifierCharacter(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-';
        return !allowed;
    });
}

std::optional<SourceApplication> resolveSource(const platform::Pasteboard& pasteboard,
    const platform::Workspace& workspace, const std::optional<SourceApplication>& fallback)
{
    std::set<std::string, std::less<>> types;
    for (std::string& type : pasteboard.types()) {
        types.insert(std::move(type));
    }
    std::size_t count = pasteboard.itemCount().value_or(0);
    for (std::size_t item = 0; item < count; ++item) {
        for (std::string& type : pasteboard.itemTypes(item)) {
            types.insert(std::move(type));
        }
    }

    if (types.contains(pasteboardTypes::declaredSource)) {
        // A declaration we cannot use names nobody; guessing would credit the wrong
        // application with content that said where it came from.
        std::optional<std::string> identifier = pasteboard.string(pasteboardTypes::declaredSource);
        if (!identifier || identifier->empty() || identifier->size() > maximumBundleIdentifierLength
            || hasInvalidBundleIdentifierCharacter(*identifier)) {
            return std::nullopt;
        }
        std::string name = workspace.applicationName(*identifier).value_or(*identifier);
        return SourceApplication { std::move(name), *identifier, std::nullopt,
            SourceApplication::Attribution::declared };
    }
    if (std::optional<SourceApplication> tool = remoteClipboardSource(pasteboard)) {
        return tool;
    }
    if (types.contains(pasteboardTypes::remoteClipboard)) {
        return std::nullopt;
    }
    return fallback;
}

bool remoteClipboardSourceDeferred(const platform::Pasteboard& pasteboard)
{
    return pasteboard.itemCount() == std::optional<std::size_t>(1)
        && pasteboard.readsInBackground(0, pasteboardTypes::fileURL);
}

std::vector<std::string> remoteClipboardToolIdentifiers()
{
    return { std::string(doubaoIdentifier), std::string(uuRemoteIdentifier) };
}

std::optional<SourceApplication> remoteClipboardSource(const platform::Pasteboard& pasteboard)
{
    if (pasteboard.itemCount() != std::optional<std::size_t>(1)
        || remoteClipboardSourceDeferred(pasteboard)) {
        return std::nullopt;
    }
    // Desktop peers give the file as a URI list, as the reader takes it; a list that names
    // more than one file, or a line that is no URL, is no single clipboard file. Only the
    // first two lines are looked at: this runs on the main thread, and a file manager's list
    // can name 100,000 files.
    std::vector<base::UrlComponents> urls;
    if (std::optional<std::string> list = pasteboard.itemString(0, pasteboardTypes::fileURL)) {
        std::string_view rest = *list;
        std::size_t named = 0;
        while (!rest.empty() && named < 2) {
            const std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            for (const std::string& entry : uriListEntries(line)) {
                ++named;
                if (named > 1) {
                    return std::nullopt;
                }
                std::optional<base::UrlComponents> url = base::UrlComponents::parse(entry);
                if (!url) {
                    return std::nullopt;
                }
                urls.push_back(std::move(*url));
            }
        }
    }
    std::vector<std::string> types = pasteboard.itemTypes(0);
    bool offersImage
        = std::ranges::any_of(types, [](const std::string& type) { return base::conformsToImage(type); });
    return remoteClipboardSource(urls, offersImage);
}

std::optional<SourceApplication> remoteClipboardSource(const PasteboardPayload& payload)
{
    if (payload.items.size() != 1) {
        return std::nullopt;
    }
    std::vector<base::UrlComponents> urls;
    bool offersImage = false;
    for (const PasteboardPayload::Representation& representation : payload.items.front().representations) {
        if (representation.uti == pasteboardTypes::fileURL) {
            std::optional<std::string> text
                = representation.isText() ? representation.value : fileURLText(representation.value);
            if (auto url = parseFileURL(text)) {
                urls.push_back(std::move(*url));
            }
        }
        if (!representation.isText() && base::conformsToImage(representation.uti)) {
            offersImage = true;
        }
    }
    return remoteClipboardSource(urls, offersImage);
}

std::optional<SourceApplication> remoteClipboardSource(
    const std::vector<base::UrlComponents>& urls, bool offersImage)
{
    if (urls.size() != 1) {
        return std::nullopt;
    }
    std::optional<std::string> path = RemoteClipboardFile::localPath(urls.front());
    if (!path) {
        return std::nullopt;
    }
    if (offersImage
        && std::filesystem::path(*path).parent_path().string().ends_with(crossDeviceImageFolder)) {
        return toolSource(localizable("Doubao Input Method"), doubaoIdentifier);
    }
    if (RemoteClipboardFile::isRemoteClipboardFile(urls.front())) {
        return toolSource(localizable("UU Remote"), uuRemoteIdentifier);
    }
    return std::nullopt;
}

std::optional<SourceApplication> foregroundSource(const platform::Workspace& workspace)
{
    std::optional<platform::RunningApplication> frontmost = workspace.frontmostApplication();
    // The application's own writes never reach the watcher, so a change seen while one of its
    // windows has the focus came from another program: one without a window of its own
    // (xclip, a clipboard daemon, a script), which the focus cannot name.
    if (!frontmost || frontmost->processIdentifier == static_cast<std::int32_t>(::getpid())) {
        return std::nullopt;
    }
    return SourceApplication { frontmost->name.value_or(localized("Unknown App")), frontmost->identifier,
        frontmost->processIdentifier > 0 ? std::optional(frontmost->processIdentifier) : std::nullopt,
        SourceApplication::Attribution::foreground };
}

std::optional<SourceApplication> originalSource(
    const std::vector<const ClipboardEntry*>& entries, const ClipboardEntry& fallback)
{
    const ClipboardEntry* earliest = nullptr;
    for (const ClipboardEntry* entry : entries) {
        if (!earliest || entry->createdAt < earliest->createdAt) {
            earliest = entry;
        }
    }
    return earliest ? earliest->sourceApplication : fallback.sourceApplication;
}

} // namespace quillarbor::ClipboardSourceResolver
