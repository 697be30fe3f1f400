#include "app/entry/DuplicateIdentity.h"

#include "base/Text.h"

#include "app/entry/LibraryFilter.h"
#include "base/Files.h"
#include "base/Sha256.h"
#include "base/TypeIdentifiers.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace quillarbor {

namespace {

constexpr std::int64_t maximumDocumentBytes = 1'048'576;
constexpr std::size_t richKeyCacheLimit = 256;
constexpr std::string_view htmlType = "public.html";
constexpr std::string_view flatRTFDType = "com.apple.flat-rtfd";
constexpr std::string_view fileURLType = "public.file-url";

std::mutex inspectorsMutex;
DuplicateInspectors& inspectors()
{
    static DuplicateInspectors installed;
    return installed;
}

std::optional<std::string> flatRTFDText(const ClipboardRepresentation& representation)
{
    std::function<std::optional<std::string>(const ClipboardRepresentation&)> reader;
    {
        std::lock_guard lock(inspectorsMutex);
        reader = inspectors().flatRTFDText;
    }
    return reader ? reader(representation) : std::nullopt;
}

bool isRemoteImage(const ClipboardEntry& entry)
{
    std::function<bool(const ClipboardEntry&)> test;
    {
        std::lock_guard lock(inspectorsMutex);
        test = inspectors().isRemoteImage;
    }
    return test && test(entry);
}

// Keys by the HTML representation's hash. Only added to; when full it starts over, which is
// no worse than the eviction of any bounded cache: an evicted key is simply computed again.
class RichDocumentKeyCache {
public:
    std::optional<std::string> find(const std::string& sha256)
    {
        std::lock_guard lock(mutex_);
        auto found = values_.find(sha256);
        return found == values_.end() ? std::nullopt : std::optional(found->second);
    }

    void add(const std::string& sha256, const std::string& key)
    {
        std::lock_guard lock(mutex_);
        if (values_.size() >= richKeyCacheLimit) {
            values_.clear();
        }
        values_.emplace(sha256, key);
    }

    static RichDocumentKeyCache& shared()
    {
        static RichDocumentKeyCache cache;
        return cache;
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> values_;
};

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isSpace(char c)
{
    // The white space of a regular expression's \s in the ASCII range.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Length of a leading `<meta charset="utf-8">` (any letter case, optional quotes of either
// kind, optional closing slash, white space where HTML allows it), or 0 when the text does
// not begin with one. Anything before it, white space included, keeps it in place.
std::size_t leadingCharsetDeclarationLength(std::string_view text)
{
    std::size_t at = 0;
    auto literal = [&](std::string_view word) {
        if (text.size() - at < word.size()) {
            return false;
        }
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (asciiLower(text[at + k]) != word[k]) {
                return false;
            }
        }
        at += word.size();
        return true;
    };
    auto spaces = [&] {
        std::size_t start = at;
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        return at - start;
    };
    auto optionalQuote = [&] {
        if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
            ++at;
        }
    };
    if (!literal("<meta") || spaces() == 0 || !literal("charset")) {
        return 0;
    }
    spaces();
    if (!literal("=")) {
        return 0;
    }
    spaces();
    optionalQuote();
    if (!literal("utf-8")) {
        return 0;
    }
    optionalQuote();
    spaces();
    if (at < text.size() && text[at] == '/') {
        ++at;
    }
    return literal(">") ? at : 0;
}

bool hasImageMetadataOrFileURL(const ClipboardEntry& entry)
{
    for (const ClipboardRepresentation* representation : entry.representations()) {
        if (representation->imageMetadata() || representation->uti == fileURLType) {
            return true;
        }
    }
    return false;
}

int richnessScore(const ClipboardEntry& entry)
{
    int score = 0;
    for (const ClipboardRepresentation* representation : entry.representations()) {
        if (representation->uti == "public.rtf" || representation->uti == htmlType) {
            score += 1;
        }
        if (representation->imageMetadata() && representation->imageMetadata()->isOriginalFile) {
            score += 10;
        }
    }
    return score;
}

} // namespace

std::string fingerprintPart(std::int64_t index, std::string_view uti, std::string_view content)
{
    return std::to_string(index) + ":" + std::string(uti) + ":" + std::string(content);
}

std::string contentFingerprint(std::vector<std::string> parts)
{
    // Byte order of UTF-8 is the order of the scalar values it encodes.
    std::ranges::sort(parts);
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            joined += '|';
        }
        joined += parts[i];
    }
    return base::sha256HexString(joined);
}

std::string normalizedLineEndings(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

void installDuplicateInspectors(DuplicateInspectors installed)
{
    std::lock_guard lock(inspectorsMutex);
    inspectors() = std::move(installed);
}

std::optional<std::string> richDocumentKey(const ClipboardEntry& entry)
{
    if (entry.primaryKind != ClipboardKind::richText || entry.items.size() != 1
        || hasImageMetadataOrFileURL(entry)) {
        return std::nullopt;
    }
    std::vector<const ClipboardRepresentation*> representations = entry.representations();
    auto html = std::ranges::find_if(
        representations, [](const ClipboardRepresentation* r) { return r->uti == htmlType; });
    if (html == representations.end() || (*html)->byteCount < 1
        || (*html)->byteCount > maximumDocumentBytes) {
        return std::nullopt;
    }
    for (const ClipboardRepresentation* representation : representations) {
        if (representation->uti == flatRTFDType && !flatRTFDText(*representation)) {
            return std::nullopt;
        }
    }
    const ClipboardRepresentation& document = **html;
    if (document.sha256) {
        if (auto cached = RichDocumentKeyCache::shared().find(*document.sha256)) {
            return cached;
        }
    }
    std::string bytes;
    if (document.inlineText) {
        bytes = document.inlineText.value();
    } else if (document.storagePath()) {
        auto read = base::readFileBounded(*document.storagePath(), maximumDocumentBytes);
        if (!read) {
            return std::nullopt;
        }
        bytes = std::move(*read);
    } else {
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(maximumDocumentBytes) || bytes.empty()
        || !base::isValidUtf8(bytes)) {
        return std::nullopt;
    }
    std::string_view remainder = bytes;
    remainder.remove_prefix(leadingCharsetDeclarationLength(remainder));
    if (remainder.empty()) {
        return std::nullopt;
    }
    std::string key = base::sha256HexString(remainder);
    if (document.sha256) {
        RichDocumentKeyCache::shared().add(*document.sha256, key);
    }
    return key;
}

namespace {

// A text read as normalizedLineEndings() would give it, a character at a time, so that two
// texts compare without a copy of either.
class LineFeedReader {
public:
    explicit LineFeedReader(std::string_view text) : text_(text) { }

    bool done() const { return at_ >= text_.size(); }
    char next()
    {
        const char c = text_[at_++];
        if (c != '\r') {
            return c;
        }
        if (at_ < text_.size() && text_[at_] == '\n') {
            ++at_;
        }
        return '\n';
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

bool sameWithLineFeeds(std::string_view left, std::string_view right)
{
    if (left.size() == right.size() && left == right) {
        return true;
    }
    if (left.find('\r') == std::string_view::npos && right.find('\r') == std::string_view::npos) {
        return false;
    }
    LineFeedReader a(left);
    LineFeedReader b(right);
    while (!a.done() && !b.done()) {
        if (a.next() != b.next()) {
            return false;
        }
    }
    return a.done() && b.done();
}

// Whether `rich`, line endings made line feeds, is `text` so made followed by line feeds only.
bool repeatsWithTrailingLineFeeds(std::string_view rich, std::string_view text)
{
    LineFeedReader a(rich);
    LineFeedReader b(text);
    while (!b.done()) {
        if (a.done() || a.next() != b.next()) {
            return false;
        }
    }
    while (!a.done()) {
        if (a.next() != '\n') {
            return false;
        }
    }
    return true;
}

// The text canonicalPlainText() makes, before its line endings are made line feeds, as the
// entry holds it.
const base::CompactText* plainTextHolder(const ClipboardEntry& entry)
{
    if ((entry.primaryKind != ClipboardKind::text && entry.primaryKind != ClipboardKind::richText
            && entry.primaryKind != ClipboardKind::link)
        || entry.items.size() != 1 || hasImageMetadataOrFileURL(entry)) {
        return nullptr;
    }
    const ClipboardRepresentations& representations = entry.items.front().representations;
    const base::CompactText* candidate = nullptr;
    for (std::string_view type :
        { "public.utf8-plain-text", "public.plain-text", "public.utf16-plain-text" }) {
        auto first = std::ranges::find_if(
            representations, [&](const ClipboardRepresentation& r) { return r.uti == type; });
        if (first != representations.end() && first->inlineText && !first->inlineText.empty()) {
            candidate = &first->inlineText;
            break;
        }
    }
    if (candidate == nullptr) {
        return nullptr;
    }
    std::string buffer;
    for (const ClipboardRepresentation& representation : representations) {
        if (representation.uti != flatRTFDType) {
            continue;
        }
        std::optional<std::string> rich = flatRTFDText(representation);
        if (!rich || !repeatsWithTrailingLineFeeds(*rich, candidate->view(buffer))) {
            return nullptr;
        }
    }
    return candidate;
}

// As plainTextHolder(), read: in place where the entry keeps it whole (any large text held in
// memory), else in `buffer`.
std::optional<std::string_view> plainTextInPlace(const ClipboardEntry& entry, std::string& buffer)
{
    const base::CompactText* text = plainTextHolder(entry);
    if (text == nullptr) {
        return std::nullopt;
    }
    return text->view(buffer);
}

// Whether two texts, one of them too large to be kept in memory, differ within the starts both
// keep: a capture compared with such a newest entry then reads nothing back in the common case.
bool startsDiffer(const base::CompactText& left, const base::CompactText& right)
{
    std::string leftBuffer;
    std::string rightBuffer;
    const std::string_view a = left.glimpse(leftBuffer);
    const std::string_view b = right.glimpse(rightBuffer);
    // A start stops a byte short of its end, where a carriage return may pair with a line feed
    // beyond it; a text held whole is read to its end.
    auto readable = [](const base::CompactText& text, std::string_view glimpse) {
        return text.isInSource() && !glimpse.empty() ? glimpse.substr(0, glimpse.size() - 1) : glimpse;
    };
    LineFeedReader x(readable(left, a));
    LineFeedReader y(readable(right, b));
    while (!x.done() && !y.done()) {
        if (x.next() != y.next()) {
            return true;
        }
    }
    // A text held whole that ends where the other still goes on is shorter than it.
    return (x.done() && !left.isInSource() && !y.done()) || (y.done() && !right.isInSource() && !x.done());
}

} // namespace

std::optional<std::string> canonicalPlainText(const ClipboardEntry& entry)
{
    std::string buffer;
    std::optional<std::string_view> text = plainTextInPlace(entry, buffer);
    if (!text) {
        return std::nullopt;
    }
    return normalizedLineEndings(*text);
}

std::optional<std::string> contentKey(const ClipboardEntry& entry)
{
    if (std::optional<std::string> text = canonicalPlainText(entry)) {
        return "text:" + *text;
    }
    if (entry.items.size() != 1 || effectiveKind(entry) != ClipboardKind::image) {
        return std::nullopt;
    }
    std::vector<const ClipboardRepresentation*> representations = entry.representations();
    bool hasFileURL = std::ranges::any_of(
        representations, [](const ClipboardRepresentation* r) { return r->uti == fileURLType; });
    if (hasFileURL) {
        bool originalWithMetadata
            = std::ranges::any_of(representations, [](const ClipboardRepresentation* r) {
                  return r->isOriginalRepresentation && r->imageMetadata();
              });
        bool copyOfOriginalFile = std::ranges::any_of(representations, [](const ClipboardRepresentation* r) {
            return !r->isOriginalRepresentation && r->imageMetadata() && r->imageMetadata()->isOriginalFile;
        });
        if (!(originalWithMetadata && copyOfOriginalFile) && !isRemoteImage(entry)) {
            return std::nullopt;
        }
    }
    std::optional<std::string> key;
    for (const ClipboardRepresentation* representation : representations) {
        if (base::typeIdentifierInfo(representation->uti) != nullptr) {
            if (representation->uti == "com.adobe.pdf") {
                return std::nullopt;
            }
            if (base::conformsToImage(representation->uti) && !representation->imageMetadata()) {
                return std::nullopt;
            }
        }
    }
    for (const ClipboardRepresentation* representation : representations) {
        if (!representation->imageMetadata()) {
            continue;
        }
        const ImageMetadata& metadata = *representation->imageMetadata();
        if (metadata.frameCount != 1 || !metadata.bitsPerComponent || *metadata.bitsPerComponent > 8
            || !metadata.pixelHash) {
            return std::nullopt;
        }
        std::string formed = "image:" + std::to_string(metadata.pixelWidth) + "x"
            + std::to_string(metadata.pixelHeight) + ":" + *metadata.pixelHash;
        if (key && *key != formed) {
            return std::nullopt;
        }
        key = std::move(formed);
    }
    return key;
}

bool hasSameContent(const ClipboardEntry& entry, const ClipboardEntry& other)
{
    if (entry.fingerprint == other.fingerprint) {
        return true;
    }
    std::optional<std::string> richKey = richDocumentKey(entry);
    if (richKey) {
        std::optional<std::string> otherRichKey = richDocumentKey(other);
        if (otherRichKey && *richKey == *otherRichKey) {
            return true;
        }
    }
    // The texts compare in place: their keys would copy each whole, and every capture is
    // compared with the newest entry, which may be a copy of hundreds of megabytes.
    const base::CompactText* text = plainTextHolder(entry);
    const base::CompactText* otherText = plainTextHolder(other);
    if (text != nullptr || otherText != nullptr) {
        // A text's key never equals a picture's.
        if (text == nullptr || otherText == nullptr) {
            return false;
        }
        if ((text->isInSource() || otherText->isInSource()) && startsDiffer(*text, *otherText)) {
            return false;
        }
        std::string buffer;
        std::string otherBuffer;
        return sameWithLineFeeds(text->view(buffer), otherText->view(otherBuffer));
    }
    std::optional<std::string> key = contentKey(entry);
    if (!key) {
        return false;
    }
    std::optional<std::string> otherKey = contentKey(other);
    return otherKey && *key == *otherKey;
}

bool isRecentDuplicate(const ClipboardEntry& entry, const ClipboardEntry& other)
{
    if (entry.deletedAt || other.deletedAt) {
        return false;
    }
    auto gap = entry.createdAt > other.createdAt ? entry.createdAt - other.createdAt
                                                 : other.createdAt - entry.createdAt;
    if (gap > duplicateMergeWindow) {
        return false;
    }
    return hasSameContent(entry, other);
}

const ClipboardEntry* preferredSurvivor(const std::vector<const ClipboardEntry*>& among)
{
    if (among.empty()) {
        return nullptr;
    }
    const ClipboardEntry* choice = among.front();
    for (std::size_t i = 1; i < among.size(); ++i) {
        const ClipboardEntry* candidate = among[i];
        if (effectiveKind(*choice) == ClipboardKind::image) {
            bool choiceRemote = isRemoteImage(*choice);
            bool candidateRemote = isRemoteImage(*candidate);
            if (choiceRemote != candidateRemote) {
                if (choiceRemote) {
                    choice = candidate;
                }
            } else if (choice->createdAt > candidate->createdAt) {
                choice = candidate;
            }
            continue;
        }
        int choiceScore = richnessScore(*choice);
        int candidateScore = richnessScore(*candidate);
        if (candidateScore > choiceScore
            || (candidateScore == choiceScore && choice->createdAt < candidate->createdAt)) {
            choice = candidate;
        }
    }
    return choice;
}

} // namespace quillarbor
