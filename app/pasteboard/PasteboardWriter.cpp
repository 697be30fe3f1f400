#include "app/pasteboard/PasteboardWriter.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/HtmlDocumentText.h"
#include "app/entry/LibraryFilter.h"
#include "app/entry/RecordedText.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/pasteboard/RemoteClipboardFile.h"
#include "base/ClaimedTemporaryFolder.h"
#include "base/Files.h"
#include "base/ImageAnalysis.h"
#include "base/Sha256.h"
#include "base/Text.h"
#include "platform/Pasteboard.h"

#include <algorithm>
#include <map>

namespace quillarbor {

namespace {

using Prepared = PreparedPasteboardWrite::Representation;
using Payload = PasteboardPayload::Representation;

std::optional<std::string> readStored(const std::string& path)
{
    base::Result<std::string> bytes = base::readFileBounded(path, maximumFlavourBytes);
    return bytes ? std::optional(std::move(*bytes)) : std::nullopt;
}

// An entry's text as a paste as plain text gives it. A copy recorded as HTML alone before its
// text was kept beside it reads by its document, not by the name of its kind.
std::string plainTextOf(const ClipboardEntry& entry)
{
    const std::vector<const ClipboardRepresentation*> representations = entry.representations();
    const bool hasText = std::ranges::any_of(
        representations, [](const ClipboardRepresentation* r) { return r->inlineText.has_value(); });
    if (!hasText && !entry.screenshot && effectiveKind(entry) == ClipboardKind::richText) {
        for (const ClipboardRepresentation* representation : representations) {
            if (representation->uti != pasteboardTypes::html || !representation->storagePath()) {
                continue;
            }
            base::Result<std::string> bytes
                = base::readFileBounded(*representation->storagePath(), htmlDocumentTextMaximumBytes);
            if (std::optional<std::string> text = bytes ? htmlDocumentText(*bytes) : std::nullopt) {
                return std::move(*text);
            }
        }
    }
    return entryTitle(entry);
}

std::string declaredSourceOf(const std::vector<ClipboardEntry>& entries)
{
    std::optional<std::string> shared;
    for (const ClipboardEntry& entry : entries) {
        const auto& source = entry.sourceApplication;
        if (!source || source->attribution != SourceApplication::Attribution::declared
            || !source->bundleIdentifier) {
            return {};
        }
        if (shared && *shared != *source->bundleIdentifier) {
            return {};
        }
        shared = source->bundleIdentifier;
    }
    return shared.value_or(std::string());
}

std::optional<PasteboardWriteResult> writeSingle(platform::Pasteboard& pasteboard, std::string_view type,
    std::string_view value, const Uuid& operationID, bool internalHandoff, Date now)
{
    if (!pasteboard.canCarry(type) || !pasteboard.canCarry(pasteboardTypes::operationID)) {
        return std::nullopt;
    }
    platform::PasteboardWriteItem item;
    item.flavours.push_back(platform::PasteboardFlavour::text(std::string(type), std::string(value)));
    item.flavours.push_back(platform::PasteboardFlavour::text(
        std::string(pasteboardTypes::operationID), operationID.upperString()));
    if (internalHandoff && pasteboard.canCarry(pasteboardTypes::internalHandoff)) {
        item.flavours.push_back(
            platform::PasteboardFlavour::text(std::string(pasteboardTypes::internalHandoff), "1"));
    }
    std::vector<platform::PasteboardWriteItem> items;
    items.push_back(std::move(item));
    std::optional<std::int64_t> changeCount = pasteboard.write(std::move(items));
    if (!changeCount) {
        return std::nullopt;
    }
    return PasteboardWriteResult { *changeCount, operationID,
        contentFingerprint({ fingerprintPart(0, type, base::sha256HexString(value)) }), now };
}

} // namespace

std::expected<std::optional<PreparedPasteboardWrite>, PasteboardWriteFailure> PasteboardWriter::prepareWrite(
    const std::vector<ClipboardEntry>& entries, bool asPlainText, bool includeImageData,
    std::stop_token stop) const
{
    auto cancelled = [&stop] { return stop.stop_requested(); };
    if (cancelled()) {
        return std::unexpected(PasteboardWriteFailure::cancelled);
    }
    if (entries.empty()) {
        return std::nullopt;
    }
    PreparedPasteboardWrite prepared;
    prepared.operationID = Uuid::random();
    prepared.declaredSource = declaredSourceOf(entries);

    if (asPlainText) {
        std::string text;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            text += (i > 0 ? "\n" : "") + plainTextOf(entries[i]);
        }
        std::string hash = base::sha256HexString(text);
        prepared.items.push_back({ Prepared {
            Payload::text(std::string(pasteboardTypes::string), std::move(text)), std::move(hash) } });
        return prepared;
    }

    for (const ClipboardEntry& entry : entries) {
        const bool remoteImage = RemoteClipboardFile::isRemoteImage(entry);
        std::vector<ClipboardItem> items = pasteboardItems(entry);
        std::ranges::stable_sort(items, {}, &ClipboardItem::index);
        for (const ClipboardItem& item : items) {
            if (cancelled()) {
                return std::unexpected(PasteboardWriteFailure::cancelled);
            }
            std::vector<Prepared> list;
            const auto& representations = item.representations;
            bool hasOriginalImage
                = std::ranges::any_of(representations, [](const ClipboardRepresentation& r) {
                      return r.isOriginalRepresentation && r.imageMetadata();
                  });
            if ((includeImageData || remoteImage) && !hasOriginalImage) {
                // The picture exists only as a derived flavour (a copied file's contents):
                // put it in front, so a paste target that wants an image gets one.
                auto derived = std::ranges::find_if(representations,
                    [](const ClipboardRepresentation& r) { return r.imageMetadata().has_value(); });
                if (derived != representations.end()) {
                    std::optional<std::string> bytes;
                    if (derived->inlineText) {
                        bytes = recordedText(entry, *derived);
                        if (!bytes) {
                            return std::unexpected(PasteboardWriteFailure::textNoLongerInHistory);
                        }
                    } else if (derived->storagePath()) {
                        bytes = readStored(*derived->storagePath());
                    }
                    if (bytes) {
                        std::string hash = derived->sha256.value_or(base::sha256HexString(*bytes));
                        bool needsPng
                            = derived->uti != pasteboardTypes::png && derived->uti != pasteboardTypes::tiff;
                        std::optional<std::string> png
                            = needsPng && convertToPng_ ? convertToPng_(*bytes) : std::nullopt;
                        list.push_back({ Payload::data(derived->uti, std::move(*bytes)), std::move(hash) });
                        if (png) {
                            std::string pngHash = base::sha256HexString(*png);
                            list.push_back(
                                { Payload::data(std::string(pasteboardTypes::png), std::move(*png)),
                                    pngHash });
                        }
                    }
                }
            }
            for (const ClipboardRepresentation& representation : representations) {
                if (!representation.isOriginalRepresentation
                    || (remoteImage && representation.uti == pasteboardTypes::fileURL)) {
                    continue;
                }
                if (cancelled()) {
                    return std::unexpected(PasteboardWriteFailure::cancelled);
                }
                if (representation.inlineText) {
                    // Half a text, an empty one or the one a changed row now holds would be
                    // pasted as if it were the copy: nothing is written instead.
                    std::optional<std::string> text = recordedText(entry, representation);
                    if (!text) {
                        return std::unexpected(PasteboardWriteFailure::textNoLongerInHistory);
                    }
                    std::string hash = representation.sha256.value_or(base::sha256HexString(*text));
                    list.push_back({ Payload::text(representation.uti, std::move(*text)), std::move(hash) });
                } else if (representation.storagePath()) {
                    std::optional<std::string> bytes = readStored(*representation.storagePath());
                    if (!bytes) {
                        continue;
                    }
                    std::string hash = representation.sha256.value_or(base::sha256HexString(*bytes));
                    list.push_back({ Payload::data(representation.uti, std::move(*bytes)), std::move(hash) });
                }
            }
            if (!list.empty()) {
                prepared.items.push_back(std::move(list));
            }
        }
    }
    if (cancelled()) {
        return std::unexpected(PasteboardWriteFailure::cancelled);
    }
    if (prepared.items.empty()) {
        return std::nullopt;
    }
    return prepared;
}

std::optional<PasteboardWriteResult> PasteboardWriter::write(
    platform::Pasteboard& pasteboard, const PreparedPasteboardWrite& prepared, Date now) const
{
    std::vector<platform::PasteboardWriteItem> items;
    std::vector<std::string> parts;
    const std::string operationID = prepared.operationID.upperString();
    for (const auto& list : prepared.items) {
        platform::PasteboardWriteItem item;
        std::map<std::string, std::string> hashes;
        auto set = [&](platform::PasteboardFlavour flavour, std::string hash) {
            if (!pasteboard.canCarry(flavour.type)) {
                return;
            }
            // A later value of the same type replaces the earlier one, on the item and in
            // the fingerprint.
            std::erase_if(item.flavours, [&](const auto& existing) { return existing.type == flavour.type; });
            hashes[flavour.type] = std::move(hash);
            item.flavours.push_back(std::move(flavour));
        };
        for (const Prepared& representation : list) {
            const Payload& payload = representation.payload;
            set(payload.isText() ? platform::PasteboardFlavour::text(payload.uti, payload.value)
                                 : platform::PasteboardFlavour::data(payload.uti, payload.value),
                representation.hash);
        }
        if (item.flavours.empty()) {
            continue;
        }
        set(platform::PasteboardFlavour::text(
                std::string(pasteboardTypes::declaredSource), prepared.declaredSource),
            base::sha256HexString(prepared.declaredSource));
        const auto index = static_cast<std::int64_t>(items.size());
        for (const auto& [type, hash] : hashes) {
            parts.push_back(fingerprintPart(index, type, hash));
        }
        item.flavours.push_back(
            platform::PasteboardFlavour::text(std::string(pasteboardTypes::operationID), operationID));
        items.push_back(std::move(item));
    }
    if (items.empty()) {
        return std::nullopt;
    }
    std::optional<std::int64_t> changeCount = pasteboard.write(std::move(items));
    if (!changeCount) {
        return std::nullopt;
    }
    return PasteboardWriteResult { *changeCount, prepared.operationID, contentFingerprint(std::move(parts)),
        now };
}

std::optional<PasteboardWriteResult> PasteboardWriter::writePromisedPng(platform::Pasteboard& pasteboard,
    std::function<std::optional<std::string>()> provide, std::string_view declaredSource,
    const Uuid& operationID, Date now) const
{
    if (!pasteboard.canCarry(pasteboardTypes::png) || !pasteboard.canCarry(pasteboardTypes::operationID)) {
        return std::nullopt;
    }
    platform::PasteboardWriteItem item;
    item.flavours.push_back(
        platform::PasteboardFlavour::lazy(std::string(pasteboardTypes::png), std::move(provide)));
    std::vector<std::string> parts;
    if (pasteboard.canCarry(pasteboardTypes::declaredSource)) {
        item.flavours.push_back(platform::PasteboardFlavour::text(
            std::string(pasteboardTypes::declaredSource), std::string(declaredSource)));
        parts.push_back(
            fingerprintPart(0, pasteboardTypes::declaredSource, base::sha256HexString(declaredSource)));
    }
    item.flavours.push_back(platform::PasteboardFlavour::text(
        std::string(pasteboardTypes::operationID), operationID.upperString()));
    std::vector<platform::PasteboardWriteItem> items;
    items.push_back(std::move(item));
    std::optional<std::int64_t> changeCount = pasteboard.write(std::move(items));
    if (!changeCount) {
        return std::nullopt;
    }
    return PasteboardWriteResult { *changeCount, operationID, contentFingerprint(std::move(parts)), now };
}

std::optional<std::string> PasteboardWriter::encodePng(std::string_view bytes)
{
    // The thumbnail writer already brings every image we decode upright, into sRGB and
    // without metadata; a box no picture exceeds keeps the full size.
    constexpr int fullSize = 1'000'000;
    base::Result<base::ClaimedTemporaryFolder> folder = base::ClaimedTemporaryFolder::create("PastePng");
    if (!folder) {
        return std::nullopt;
    }
    const std::filesystem::path file = folder->path() / "image.png";
    if (!base::writePngThumbnail(bytes, file, fullSize)) {
        return std::nullopt;
    }
    base::Result<std::string> png = base::readFileBounded(file, maximumFlavourBytes);
    return png ? std::optional(std::move(*png)) : std::nullopt;
}

std::optional<PasteboardWriteResult> PasteboardWriter::writeString(std::string_view text,
    const Uuid& operationID, bool internalHandoff, platform::Pasteboard& pasteboard, Date now) const
{
    return writeSingle(pasteboard, pasteboardTypes::string, text, operationID, internalHandoff, now);
}

std::optional<PasteboardWriteResult> PasteboardWriter::writeFileURL(
    std::string_view absoluteURL, const Uuid& operationID, platform::Pasteboard& pasteboard, Date now) const
{
    return writeSingle(pasteboard, pasteboardTypes::fileURL, absoluteURL, operationID, false, now);
}

} // namespace quillarbor
