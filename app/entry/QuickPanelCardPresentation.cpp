#include "app/entry/QuickPanelCardPresentation.h"

#include "app/entry/DuplicateIdentity.h"
#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/entry/Link.h"
#include "app/entry/TextFolding.h"
#include "app/localization/Localization.h"
#include "base/Text.h"

#include <algorithm>
#include <array>

namespace quillarbor {

namespace {

constexpr std::string_view separator = " \u00b7 ";
// Far more than a card's or a row's lines show.
constexpr std::size_t excerptBytes = 64 * 1024;

// Prefixes as their issuers publish them, in lower case; matching lower-cases the text.
constexpr std::array<std::string_view, 10> tokenPrefixes = {
    "sk-", // language-model services' secret keys
    "sk_", // payment services' secret keys
    "ghp_", // source hosting, classic personal access token
    "github_pat_", // source hosting, fine-grained personal access token
    "glpat-", // second source host's personal access token
    "xoxb-", // chat workspace bot token
    "xoxp-", // chat workspace user token
    "xapp-", // chat workspace app-level token
    "xoxe-", // chat workspace refresh token
    "hf_", // model hub access token
};
constexpr std::string_view accessKeyPrefix = "akia";
constexpr std::size_t minimumTokenLength = 24;
constexpr std::size_t accessKeyLength = 20;

bool containsWhitespace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, text.size() - i);
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (base::isWhitespaceOrNewline(c)) {
            return true;
        }
        i += length;
    }
    return false;
}

std::string lastComponentDecoded(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    std::size_t slash = path.rfind('/');
    std::string_view component = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return base::percentDecode(component).value_or(std::string(component));
}

std::string pathExtension(std::string_view name)
{
    std::size_t dot = name.rfind('.');
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) {
        return {};
    }
    return std::string(name.substr(dot + 1));
}

std::string joinedPresent(std::initializer_list<std::string_view> parts, std::string_view with)
{
    std::string joined;
    for (std::string_view part : parts) {
        if (part.empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += with;
        }
        joined += part;
    }
    return joined;
}

bool isMaskable(ClipboardKind kind)
{
    return kind == ClipboardKind::text || kind == ClipboardKind::richText || kind == ClipboardKind::link;
}

// The effective kind of an entry is maskable exactly when its primary kind is: text and rich
// text stay text or become a link, links stay links. Deciding so needs no look at the text,
// which for a huge single-word copy costs tens of milliseconds.
bool hasMaskableKind(const ClipboardEntry& entry)
{
    return isMaskable(entry.primaryKind);
}

} // namespace

bool isMaskedEntry(const ClipboardEntry& entry)
{
    return hasMaskableKind(entry) && looksSensitive(entryTitle(entry));
}

bool isMaskedEntry(const ClipboardEntry& entry, std::string_view title)
{
    // Line ends and the trimming that the card's excerpt goes through change neither the
    // white space inside nor the prefix, which is all the test reads.
    return hasMaskableKind(entry) && looksSensitive(title);
}

QuickPanelCardPresentation::QuickPanelCardPresentation(const ClipboardEntry& entry)
{
    ClipboardKind kind = effectiveKind(entry);
    sourceName = entry.sourceApplication ? entry.sourceApplication->name : quillarbor::title(kind);
    // Rows and cards are made again at every repaint: they take no more of the title than
    // they can show, whatever the copy's size. Files and images show no excerpt: a list's
    // title names thousands of files before it is cut.
    std::string excerpt;
    bool cut = false;
    if (kind != ClipboardKind::file && kind != ClipboardKind::image) {
        excerpt = entryTitle(entry, excerptBytes);
        cut = excerpt.size() + 4 > excerptBytes;
        excerpt = trimWhiteSpace(normalizedLineEndings(excerpt));
    }

    // A cut excerpt of one long word may look like a token where the whole text does not:
    // the whole text decides then, as everywhere else.
    if (isMaskable(kind) && looksSensitive(excerpt) && (!cut || isMaskedEntry(entry))) {
        this->kind = Kind::text;
        title = localized("Sensitive content");
        body = localized("Preview hidden to protect this value.");
        isSensitive = true;
        return;
    }

    const ClipboardRepresentation* preferred = preferredRepresentation(entry);
    switch (kind) {
    case ClipboardKind::image:
        this->kind = Kind::image;
        body = localized("Image");
        if (const ImageMetadata* pixels = imageMetadata(entry)) {
            std::string format = preferred ? formatName(preferred->uti) : localized("Image");
            metadata = std::to_string(pixels->pixelWidth) + " x " + std::to_string(pixels->pixelHeight)
                + std::string(separator) + format + std::string(separator) + formattedSize(entry);
        } else {
            this->metadata = entryDetail(entry);
        }
        break;
    case ClipboardKind::text:
        this->kind = Kind::text;
        body = excerpt;
        break;
    case ClipboardKind::richText:
        this->kind = Kind::richText;
        body = excerpt;
        metadata = localized("Rich Text");
        break;
    case ClipboardKind::link: {
        this->kind = Kind::link;
        body = linkString(entry).value_or(excerpt);
        if (std::optional<std::string> host = parseLink(body)) {
            title = host->starts_with("www.") ? host->substr(4) : *host;
        }
        break;
    }
    case ClipboardKind::file: {
        this->kind = Kind::file;
        // Two are enough to tell one file from a list; a list is counted without parsing it.
        std::vector<base::UrlComponents> urls = fileURLs(entry, 2);
        if (urls.empty()) {
            title = localized("File");
            body = localized("File");
            metadata = formattedSize(entry);
        } else if (urls.size() == 1) {
            std::string name = lastComponentDecoded(urls.front().path);
            title = name;
            body = name;
            metadata = joinedPresent(
                { base::asciiUppercase(pathExtension(name)), formattedSize(entry) }, separator);
        } else {
            title = lastComponentDecoded(urls.front().path);
            body = localizedFormat("%lld files", { static_cast<std::int64_t>(fileReferenceCount(entry)) });
            metadata = formattedSize(entry);
        }
        break;
    }
    case ClipboardKind::other:
        this->kind = Kind::other;
        body = excerpt;
        if (preferred) {
            metadata = formatName(preferred->uti);
        }
        break;
    }
}

std::string QuickPanelCardPresentation::accessibilityLabel() const
{
    return joinedPresent({ title.value_or(""), body, metadata.value_or(""), sourceName }, ", ");
}

bool looksSensitive(std::string_view text)
{
    std::string_view trimmed = base::trimWhitespaceAndNewlines(text);
    if (trimmed.empty()) {
        return false;
    }
    // Every prefix is ASCII, so only the characters they cover need lower-casing. The prefix
    // goes first: it turns most texts away without a look at the rest.
    std::string head = base::asciiLowercase(trimmed.substr(0, 16));
    auto startsWith = [&](std::string_view prefix) { return std::string_view(head).starts_with(prefix); };
    bool tokenPrefixed = false;
    for (std::string_view prefix : tokenPrefixes) {
        tokenPrefixed = tokenPrefixed || startsWith(prefix);
    }
    bool accessKeyPrefixed = startsWith(accessKeyPrefix);
    if ((!tokenPrefixed && !accessKeyPrefixed) || containsWhitespace(trimmed)) {
        return false;
    }
    // Counted no further than the lengths compared with need.
    std::size_t length = graphemeCount(trimmed, std::max(minimumTokenLength, accessKeyLength + 1));
    return (tokenPrefixed && length >= minimumTokenLength)
        || (accessKeyPrefixed && length == accessKeyLength);
}

} // namespace quillarbor
