#include "app/originlink/OriginalImageReference.h"

#include "app/entry/LibraryFilter.h"
#include "app/localization/Localization.h"
#include "base/Sha256.h"
#include "base/Text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quillarbor {

namespace {

constexpr std::string_view originalImagesHeaderChinese = "Quillarbor 原始图片（完整画质）：";
constexpr std::string_view originalImagesFooterChinese = "请通过 Quillarbor 在当前工作区读取这些原始图片。";
constexpr std::string_view editedImageHeaderChinese = "Quillarbor 编辑后的图片（完整画质）：";
constexpr std::string_view editedImageFooterChinese = "请通过 Quillarbor 在当前工作区读取这张编辑后的图片。";

// The original of one item: an original file first, then a representation recorded as the
// original, then any stored image.
const ClipboardRepresentation* chosenOriginal(const ClipboardItem& item)
{
    std::vector<const ClipboardRepresentation*> candidates;
    for (const ClipboardRepresentation& representation : item.representations) {
        if (representation.imageMetadata && representation.sha256 && representation.storagePath) {
            candidates.push_back(&representation);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    auto originalFile = std::ranges::find_if(candidates,
        [](const ClipboardRepresentation* candidate) { return candidate->imageMetadata->isOriginalFile; });
    if (originalFile != candidates.end()) {
        return *originalFile;
    }
    auto original = std::ranges::find_if(candidates,
        [](const ClipboardRepresentation* candidate) { return candidate->isOriginalRepresentation; });
    return original != candidates.end() ? *original : candidates.front();
}

bool isLowercaseSha256(std::string_view text)
{
    return base::isSha256HexString(text) && base::asciiLowercase(text) == text;
}

std::string referenceText(
    std::string_view header, const std::vector<std::string>& hashes, std::string_view footer)
{
    std::string text = localized(header);
    text += '\n';
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += imageReferencePrefix;
        text += hashes[i];
    }
    text += "\n\n";
    text += localized(footer);
    return text;
}

// The text's lines, trimmed, without empty ones. The Unicode line breaks beyond ASCII
// (next line, line and paragraph separators) become line feeds first.
std::vector<std::string_view> nonEmptyLines(std::string_view text, std::string& scratch)
{
    constexpr std::array<std::string_view, 3> wideBreaks { "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9" };
    scratch.assign(text);
    for (std::string_view lineBreak : wideBreaks) {
        for (std::size_t at = scratch.find(lineBreak); at != std::string::npos;
             at = scratch.find(lineBreak, at)) {
            scratch.replace(at, lineBreak.size(), "\n");
        }
    }
    std::vector<std::string_view> lines;
    std::string_view rest(scratch);
    while (!rest.empty()) {
        std::size_t end = rest.find_first_of("\n\v\f\r");
        std::string_view line = base::trimWhitespaceAndNewlines(rest.substr(0, end));
        if (!line.empty()) {
            lines.push_back(line);
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return lines;
}

bool isReferenceLine(std::string_view line)
{
    return line.starts_with(imageReferencePrefix)
        && base::isSha256HexString(line.substr(imageReferencePrefix.size()));
}

void addOnce(std::vector<std::string>& texts, std::string text)
{
    if (std::ranges::find(texts, text) == texts.end()) {
        texts.push_back(std::move(text));
    }
}

} // namespace

std::optional<std::vector<std::string>> originalImageHashes(const std::vector<const ClipboardEntry*>& entries)
{
    if (entries.empty() || entries.size() > maximumReferencedEntries) {
        return std::nullopt;
    }
    std::vector<std::string> hashes;
    for (const ClipboardEntry* entry : entries) {
        if (entry->isInTrash() || effectiveKind(*entry) != ClipboardKind::image) {
            return std::nullopt;
        }
        std::vector<const ClipboardItem*> items;
        for (const ClipboardItem& item : entry->items) {
            items.push_back(&item);
        }
        std::ranges::stable_sort(items, {}, &ClipboardItem::index);
        for (const ClipboardItem* item : items) {
            const ClipboardRepresentation* original = chosenOriginal(*item);
            if (original == nullptr) {
                return std::nullopt;
            }
            std::string hash = base::asciiLowercase(*original->sha256);
            if (!isLowercaseSha256(hash)) {
                return std::nullopt;
            }
            hashes.push_back(std::move(hash));
        }
    }
    if (hashes.empty()) {
        return std::nullopt;
    }
    return hashes;
}

std::optional<std::string> originalImageReferenceText(const std::vector<const ClipboardEntry*>& entries)
{
    std::optional<std::vector<std::string>> hashes = originalImageHashes(entries);
    if (!hashes) {
        return std::nullopt;
    }
    return referenceText(originalImagesHeader, *hashes, originalImagesFooter);
}

std::string editedImageReferenceText(std::string_view hash)
{
    return referenceText(editedImageHeader, { std::string(hash) }, editedImageFooter);
}

const ImageReferenceVocabulary& ImageReferenceVocabulary::builtIn()
{
    static const ImageReferenceVocabulary vocabulary {
        { std::string(originalImagesHeader), std::string(editedImageHeader),
            std::string(originalImagesHeaderChinese), std::string(editedImageHeaderChinese) },
        { std::string(originalImagesFooter), std::string(editedImageFooter),
            std::string(originalImagesFooterChinese), std::string(editedImageFooterChinese) },
    };
    return vocabulary;
}

ImageReferenceVocabulary ImageReferenceVocabulary::withTranslations(
    const std::vector<std::function<std::string(std::string_view englishText)>>& translations)
{
    ImageReferenceVocabulary vocabulary = builtIn();
    for (const auto& translate : translations) {
        addOnce(vocabulary.headers, translate(originalImagesHeader));
        addOnce(vocabulary.headers, translate(editedImageHeader));
        addOnce(vocabulary.footers, translate(originalImagesFooter));
        addOnce(vocabulary.footers, translate(editedImageFooter));
    }
    return vocabulary;
}

bool isImageReferenceText(std::string_view text, const ImageReferenceVocabulary& vocabulary)
{
    std::string scratch;
    std::vector<std::string_view> lines = nonEmptyLines(text, scratch);
    if (lines.size() < 3) {
        return false;
    }
    auto accepted = [](const std::vector<std::string>& texts, std::string_view line) {
        return std::ranges::find(texts, line) != texts.end();
    };
    if (!accepted(vocabulary.headers, lines.front()) || !accepted(vocabulary.footers, lines.back())) {
        return false;
    }
    return std::all_of(lines.begin() + 1, lines.end() - 1, isReferenceLine);
}

} // namespace quillarbor
