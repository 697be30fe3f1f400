#include "app/originlink/OriginalImageReference.h"

#include "app/entry/LibraryFilter.h"
#include "app/localization/Localization.h"
#include "base/Sha256.h"
#include "base/Text.h"

#include <algorithm>
#include <optional>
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
        if (representation.imageMetadata() && representation.sha256 && representation.storagePath()) {
            candidates.push_back(&representation);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    auto originalFile = std::ranges::find_if(candidates,
        [](const ClipboardRepresentation* candidate) { return candidate->imageMetadata()->isOriginalFile; });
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

// The text's lines, trimmed, without empty ones, read one at a time from the text itself:
// a huge copy is turned down at its first lines, never copied nor read to its end. The
// Unicode line breaks beyond ASCII (next line, line and paragraph separators) end a line as
// a line feed does.
class NonEmptyLines {
public:
    explicit NonEmptyLines(std::string_view text) : rest_(text) { }

    std::optional<std::string_view> next()
    {
        while (!rest_.empty()) {
            const auto [end, breakLength] = lineEnd(rest_);
            const std::string_view line = base::trimWhitespaceAndNewlines(rest_.substr(0, end));
            rest_ = end == rest_.size() ? std::string_view() : rest_.substr(end + breakLength);
            if (!line.empty()) {
                return line;
            }
        }
        return std::nullopt;
    }

private:
    // Where the first line ends and how many bytes its break takes.
    static std::pair<std::size_t, std::size_t> lineEnd(std::string_view text)
    {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r') {
                return { at, 1 };
            }
            if (byte == 0xC2 && text.substr(at).starts_with("\xC2\x85")) {
                return { at, 2 };
            }
            if (byte == 0xE2
                && (text.substr(at).starts_with("\xE2\x80\xA8")
                    || text.substr(at).starts_with("\xE2\x80\xA9"))) {
                return { at, 3 };
            }
        }
        return { text.size(), 0 };
    }

    std::string_view rest_;
};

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
    auto accepted = [](const std::vector<std::string>& texts, std::string_view line) {
        return std::ranges::find(texts, line) != texts.end();
    };
    NonEmptyLines lines(text);
    const std::optional<std::string_view> header = lines.next();
    if (!header || !accepted(vocabulary.headers, *header)) {
        return false;
    }
    // Every line after the header is a reference but the last, the footer: a line that can be
    // neither, or one more line after a footer, ends the reading there.
    std::optional<std::string_view> last;
    std::size_t following = 0;
    while (const std::optional<std::string_view> line = lines.next()) {
        if (last && !isReferenceLine(*last)) {
            return false;
        }
        if (!isReferenceLine(*line) && !accepted(vocabulary.footers, *line)) {
            return false;
        }
        last = line;
        ++following;
    }
    return following >= 2 && accepted(vocabulary.footers, *last);
}

} // namespace quillarbor
