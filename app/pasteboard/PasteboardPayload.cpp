#include "app/pasteboard/PasteboardPayload.h"

#include "app/entry/HtmlDocumentText.h"
#include "app/history/AssetStore.h"
#include "app/pasteboard/ClipboardSourceResolver.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/pasteboard/RemoteClipboardFile.h"
#include "base/Files.h"
#include "base/ImageAnalysis.h"
#include "base/Sha256.h"
#include "base/Text.h"
#include "base/TypeIdentifiers.h"
#include "base/Url.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

namespace quillarbor {

namespace {

using Representation = PasteboardPayload::Representation;
using BuildResult = std::expected<std::vector<ClipboardRepresentation>, EntryBuildError>;
using FileResult = std::expected<std::optional<ClipboardRepresentation>, EntryBuildError>;

// A file still being written by the remote-desktop tool is not taken before it has been
// left alone this long.
constexpr auto remoteFileQuietTime = std::chrono::milliseconds(500);

EntryBuildError storageError(const base::Error& error)
{
    return { EntryBuildError::Kind::storage, error.message, error.errorNumber };
}

// Metadata and thumbnail of a stored image; nothing is made for bytes that do not decode.
void describeImage(ClipboardRepresentation& representation, const AssetStore& store, std::string_view bytes,
    bool isOriginalFile)
{
    if (!isImageType(representation.uti)) {
        return;
    }
    representation.setImageMetadata(store.imageMetadata(bytes, representation.uti, isOriginalFile));
    if (representation.imageMetadata() && representation.sha256) {
        if (auto thumbnail = store.thumbnail(bytes, *representation.sha256)) {
            representation.setThumbnailPath(thumbnail->string());
        }
    }
}

ClipboardRepresentation storedRepresentation(std::string uti, const StoredAsset& asset)
{
    ClipboardRepresentation representation;
    representation.id = Uuid::random();
    representation.uti = std::move(uti);
    representation.byteCount = asset.byteCount;
    representation.sha256 = asset.sha256;
    representation.setStoragePath(asset.url.string());
    return representation;
}

// The last component of a normal absolute path, and the extension of that name as a path's
// extension is told: after its last ".", where that is not its first character.
std::string_view fileNameOf(std::string_view path)
{
    return path.substr(path.rfind('/') + 1);
}

std::string_view extensionOf(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name == "..") {
        return {};
    }
    return name.substr(dot + 1);
}

// The file a file URL names, stored as a derived representation. A remote-clipboard file
// that is missing, empty, too young or not yet a whole image is Pending; other files that
// cannot be had give nothing, or the storage error for the caller to judge.
FileResult fileRepresentation(
    const base::UrlComponents& url, bool remote, const AssetStore& store, const EntryBuildOptions& options)
{
    std::optional<std::string> path = RemoteClipboardFile::localPath(url);
    if (!path) {
        return std::nullopt;
    }
    auto unavailable = [remote]() -> FileResult {
        if (remote) {
            return std::unexpected(EntryBuildError::pending());
        }
        return std::nullopt;
    };

    struct stat info { };
    if (::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 1
        || info.st_size > maximumFlavourBytes) {
        return unavailable();
    }
    if (remote) {
        auto modified = Date(std::chrono::duration_cast<Date::duration>(
            std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
        if (modified > options.now() - remoteFileQuietTime) {
            return std::unexpected(EntryBuildError::pending());
        }
    }
    base::Result<std::string> bytes = base::readFileBounded(*path, maximumFlavourBytes);
    if (!bytes) {
        if (remote) {
            return std::unexpected(EntryBuildError::pending());
        }
        return std::unexpected(storageError(bytes.error()));
    }
    std::optional<std::string_view> imageType = sniffedImageType(*bytes);
    if (remote && (imageType || RemoteClipboardFile::hasImageSignature(*bytes))
        && !isDecodableImage(*bytes)) {
        return std::unexpected(EntryBuildError::pending());
    }

    const std::string_view name = fileNameOf(*path);
    std::string uti;
    if (imageType) {
        uti = *imageType;
    } else if (const base::TypeIdentifierInfo* byExtension
        = base::typeIdentifierForFileExtension(extensionOf(name))) {
        uti = byExtension->identifier;
    } else {
        uti = "public.data";
    }

    base::Result<StoredAsset> asset = store.store(*bytes, uti);
    if (!asset) {
        return std::unexpected(storageError(asset.error()));
    }
    ClipboardRepresentation representation = storedRepresentation(uti, *asset);
    representation.setOriginalFilename(std::string(name));
    representation.isOriginalRepresentation = false;
    if (!options.deferImageAnalysis || remote) {
        describeImage(representation, store, *bytes, true);
    }
    return representation;
}

// `takeText`, when given, is the flavour's own text, which the entry may take over instead of
// copying: a huge text copy is then held once.
BuildResult makeRepresentations(const Representation& flavour, std::string* takeText, bool remoteImageReady,
    const AssetStore& store, const EntryBuildOptions& options)
{
    ClipboardRepresentation representation;
    std::optional<std::string> urlText;
    if (flavour.isText()) {
        representation.id = Uuid::random();
        representation.uti = flavour.uti;
        representation.byteCount = static_cast<std::int64_t>(flavour.value.size());
        representation.sha256 = base::sha256HexString(flavour.value);
        if (flavour.uti == pasteboardTypes::fileURL) {
            urlText = flavour.value;
        }
        // A taken text is handed on (a huge one keeps its very buffer, the one the transfer
        // filled), otherwise made from the text in place (compressed when long).
        if (takeText != nullptr) {
            representation.inlineText = base::CompactText(std::move(*takeText));
            std::string().swap(*takeText);
        } else {
            representation.inlineText = base::CompactText(flavour.value);
        }
    } else {
        base::Result<StoredAsset> asset = store.store(flavour.value, flavour.uti);
        if (!asset) {
            return std::unexpected(storageError(asset.error()));
        }
        representation = storedRepresentation(flavour.uti, *asset);
        // Pictures on the pasteboard are bounded by their pixel counts; a PDF's cost is not.
        std::optional<KnownImageFacts> known;
        if (options.knownImage && isImageType(flavour.uti)) {
            known = options.knownImage();
        }
        if (known) {
            representation.setImageMetadata(
                AssetStore::imageMetadataOf(known->properties, flavour.uti, false));
            if (representation.sha256) {
                if (auto thumbnail = store.storeThumbnail(known->thumbnailPng, *representation.sha256)) {
                    representation.setThumbnailPath(thumbnail->string());
                }
            }
        } else if (!options.deferImageAnalysis || flavour.uti != pasteboardTypes::pdf) {
            describeImage(representation, store, flavour.value, false);
        }
        if (flavour.uti == pasteboardTypes::fileURL) {
            representation.inlineText = fileURLText(flavour.value);
            urlText = representation.inlineText.optional();
        }
    }

    // Not a braced list: its elements are const, so the vector would copy a huge text.
    std::vector<ClipboardRepresentation> built;
    built.push_back(std::move(representation));
    if (flavour.uti != pasteboardTypes::fileURL || !urlText) {
        return built;
    }
    // Parsed once for all that follows: a list of 100,000 files parses each of its URLs.
    const std::optional<base::UrlComponents> url = base::UrlComponents::parse(*urlText);
    if (!url) {
        return built;
    }
    const bool remote = RemoteClipboardFile::isRemoteClipboardFile(*url);
    if (!remote && !flavour.isText()) {
        // A file URL handed over as bytes is kept as it is; only URLs given as text bring
        // their file in.
        return built;
    }
    FileResult file = fileRepresentation(*url, remote, store, options);
    if (remote && !remoteImageReady) {
        if (!file) {
            return std::unexpected(file.error());
        }
        if (!*file) {
            return std::unexpected(EntryBuildError::pending());
        }
    }
    if (file && *file) {
        built.push_back(std::move(**file));
    }
    return built;
}

// Some applications offer a copy as HTML alone. Its text, kept beside the original, is what
// the entry reads by: its title and excerpt, the search, a paste as plain text. An item that
// offers a text of its own needs none.
std::optional<ClipboardRepresentation> htmlTextRepresentation(
    const PasteboardPayload::Item& item, const ClipboardItem& built)
{
    const bool hasText = std::ranges::any_of(built.representations,
        [](const ClipboardRepresentation& r) { return r.inlineText && pasteboardTypes::isTextType(r.uti); });
    if (hasText) {
        return std::nullopt;
    }
    auto html = std::ranges::find_if(item.representations, [](const Representation& flavour) {
        return !flavour.isText() && flavour.uti == pasteboardTypes::html;
    });
    if (html == item.representations.end() || html->value.size() > htmlDocumentTextMaximumBytes) {
        return std::nullopt;
    }
    std::optional<std::string> text = htmlDocumentText(html->value);
    if (!text) {
        return std::nullopt;
    }
    ClipboardRepresentation representation;
    representation.id = Uuid::random();
    representation.uti = std::string(pasteboardTypes::string);
    representation.byteCount = static_cast<std::int64_t>(text->size());
    representation.sha256 = base::sha256HexString(*text);
    representation.inlineText = base::CompactText(std::move(*text));
    representation.isOriginalRepresentation = false;
    return representation;
}

std::optional<SourceApplication> entrySource(const PasteboardPayload& payload)
{
    for (const PasteboardPayload::Item& item : payload.items) {
        for (const Representation& representation : item.representations) {
            if (representation.uti == pasteboardTypes::declaredSource
                || representation.uti == pasteboardTypes::remoteClipboard) {
                return payload.source;
            }
        }
    }
    if (std::optional<SourceApplication> tool = ClipboardSourceResolver::remoteClipboardSource(payload)) {
        return tool;
    }
    return payload.source;
}

} // namespace

std::optional<std::string_view> sniffedImageType(std::string_view bytes)
{
    if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) {
        return "public.png";
    }
    if (bytes.starts_with("\xff\xd8\xff")) {
        return "public.jpeg";
    }
    if (bytes.starts_with("GIF8")) {
        return "com.compuserve.gif";
    }
    if (bytes.starts_with(std::string_view("II*\0", 4)) || bytes.starts_with(std::string_view("MM\0*", 4))) {
        return "public.tiff";
    }
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") {
        return "org.webmproject.webp";
    }
    if (bytes.starts_with("%PDF-")) {
        return "com.adobe.pdf";
    }
    if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp") {
        std::string_view brand = bytes.substr(8, 4);
        if (brand == "avif") {
            return "public.avif";
        }
        if (brand == "heic" || brand == "heix" || brand == "mif1" || brand == "msf1") {
            return "public.heic";
        }
    }
    return std::nullopt;
}

std::vector<PendingImageAnalysis> pendingImageAnalyses(const ClipboardEntry& entry)
{
    std::vector<PendingImageAnalysis> pending;
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            // Exactly what deferImageAnalysis leaves out: files, and PDF data.
            const bool deferred
                = !representation.isOriginalRepresentation || representation.uti == pasteboardTypes::pdf;
            if (!deferred || !isImageType(representation.uti) || representation.imageMetadata()
                || !representation.storagePath() || !representation.sha256) {
                continue;
            }
            pending.push_back({ representation.id, std::filesystem::path(*representation.storagePath()),
                representation.uti, !representation.isOriginalRepresentation, *representation.sha256,
                representation.originalFilename().value_or(
                    std::filesystem::path(*representation.storagePath()).filename().string()) });
        }
    }
    return pending;
}

bool isImageType(std::string_view uti)
{
    return base::conformsToImage(uti) || uti == pasteboardTypes::pdf;
}

bool isDecodableImage(std::string_view bytes)
{
    std::optional<base::ImageProperties> properties = base::readImageProperties(bytes);
    if (!properties) {
        return false;
    }
    // Within the limit the pixels were decoded whole to hash them; past it only the header
    // was read, which is as far as anything decodes such an image here.
    return properties->pixelHash.has_value()
        || !base::isWithinPixelHashLimit(properties->pixelWidth, properties->pixelHeight);
}

std::optional<std::string> fileURLText(std::string_view bytes)
{
    if (!base::isValidUtf8(bytes)) {
        return std::nullopt;
    }
    std::size_t first = bytes.find_first_not_of('\0');
    if (first == std::string_view::npos) {
        return std::string();
    }
    std::size_t last = bytes.find_last_not_of('\0');
    return std::string(bytes.substr(first, last - first + 1));
}

ClipboardKind primaryKind(const std::vector<ClipboardItem>& items)
{
    std::set<std::string, std::less<>> types;
    for (const ClipboardItem& item : items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            types.insert(representation.uti);
        }
    }
    if (types.contains(pasteboardTypes::fileURL)) {
        return ClipboardKind::file;
    }
    if (std::ranges::any_of(types, [](const std::string& type) { return isImageType(type); })) {
        return ClipboardKind::image;
    }
    if (types.contains(pasteboardTypes::url)) {
        return ClipboardKind::link;
    }
    if (types.contains("public.rtf") || types.contains("public.html")) {
        return ClipboardKind::richText;
    }
    if (std::ranges::any_of(
            types, [](const std::string& type) { return pasteboardTypes::isTextType(type); })) {
        return ClipboardKind::text;
    }
    return ClipboardKind::other;
}

std::expected<std::optional<ClipboardEntry>, EntryBuildError> PasteboardPayload::makeEntry(
    const AssetStore& assetStore, const EntryBuildOptions& options) const&
{
    return buildEntry(nullptr, assetStore, options);
}

std::expected<std::optional<ClipboardEntry>, EntryBuildError> PasteboardPayload::makeEntry(
    const AssetStore& assetStore, const EntryBuildOptions& options) &&
{
    return buildEntry(this, assetStore, options);
}

std::expected<std::optional<ClipboardEntry>, EntryBuildError> PasteboardPayload::buildEntry(
    PasteboardPayload* consumed, const AssetStore& assetStore, const EntryBuildOptions& options) const
{
    if (items.size() == 1 && options.isImageReferenceBlock) {
        for (const Representation& representation : items.front().representations) {
            if (representation.isText() && options.isImageReferenceBlock(representation.value)) {
                return std::nullopt;
            }
        }
    }

    const bool hasRemoteFile = RemoteClipboardFile::remoteFileURL(*this).has_value();
    std::vector<ClipboardItem> builtItems;
    std::vector<std::string> parts;
    for (std::size_t itemIndex = 0; itemIndex < items.size(); ++itemIndex) {
        const Item& item = items[itemIndex];
        bool remoteImageReady = false;
        if (hasRemoteFile) {
            // The first image flavour decides; the pasteboard's own picture spares the wait
            // for the file.
            auto image = std::ranges::find_if(item.representations,
                [](const Representation& flavour) { return !flavour.isText() && isImageType(flavour.uti); });
            remoteImageReady = image != item.representations.end() && isDecodableImage(image->value);
        }
        ClipboardItem built;
        built.id = Uuid::random();
        built.index = item.index;
        for (std::size_t flavourIndex = 0; flavourIndex < item.representations.size(); ++flavourIndex) {
            const Representation& flavour = item.representations[flavourIndex];
            std::string* takeText
                = consumed ? &consumed->items[itemIndex].representations[flavourIndex].value : nullptr;
            BuildResult representations
                = makeRepresentations(flavour, takeText, remoteImageReady, assetStore, options);
            if (!representations) {
                return std::unexpected(representations.error());
            }
            for (ClipboardRepresentation& representation : *representations) {
                parts.push_back(fingerprintPart(item.index, representation.uti,
                    representation.sha256 ? *representation.sha256 : representation.inlineText.value_or("")));
                built.representations.push_back(std::move(representation));
            }
        }
        if (std::optional<ClipboardRepresentation> text = htmlTextRepresentation(item, built)) {
            // Derived from the document alone: the copy's identity is the document's, as our
            // own write of it (the original alone) predicts.
            built.representations.push_back(std::move(*text));
        }
        if (!built.representations.empty()) {
            builtItems.push_back(std::move(built));
        }
    }
    if (builtItems.empty()) {
        return std::nullopt;
    }

    ClipboardEntry entry;
    entry.id = Uuid::random();
    entry.createdAt = capturedAt;
    entry.sourceApplication = entrySource(*this);
    entry.primaryKind = primaryKind(builtItems);
    entry.fingerprint = contentFingerprint(std::move(parts));
    entry.items = std::move(builtItems);
    return entry;
}

} // namespace quillarbor
