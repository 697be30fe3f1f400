#include "app/pasteboard/RTFDTextInspector.h"

#include "base/Files.h"

#include <vector>

namespace quillarbor {

namespace {

constexpr std::string_view magic = "rtfd";
constexpr std::uint32_t folderKind = 3;
constexpr std::uint32_t regularFileKind = 1;
constexpr std::string_view textMemberName = "TXT.rtf";
// U+FFFC OBJECT REPLACEMENT CHARACTER in UTF-8: where an attachment stood.
constexpr std::string_view objectReplacement = "\xEF\xBF\xBC";

// Reads forward through bytes whose every length field is suspect.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) { }

    std::optional<std::uint32_t> word()
    {
        if (bytes_.size() - at_ < 4) {
            return std::nullopt;
        }
        const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
        at_ += 4;
        return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8
            | static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    }

    std::optional<std::string_view> take(std::uint64_t length)
    {
        if (length > bytes_.size() - at_) {
            return std::nullopt;
        }
        std::string_view taken = bytes_.substr(at_, static_cast<std::size_t>(length));
        at_ += static_cast<std::size_t>(length);
        return taken;
    }

    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

bool isFolderRecord(std::string_view name)
{
    return name == "." || (name.size() >= 6 && name.starts_with("__@") && name.ends_with("@__"));
}

// A member's contents when it is a regular file; none for a serialized folder.
std::optional<std::string_view> regularFileContents(std::string_view member)
{
    if (member.starts_with(magic)) {
        return std::nullopt;
    }
    Cursor cursor(member);
    const std::optional<std::uint32_t> kind = cursor.word();
    const std::optional<std::uint32_t> length = cursor.word();
    if (kind == regularFileKind && length && *length == cursor.left()) {
        return cursor.take(*length);
    }
    return member;
}

} // namespace

std::optional<std::string_view> flatRTFDTextMember(std::string_view bytes)
{
    if (!bytes.starts_with(magic)) {
        return std::nullopt;
    }
    Cursor cursor(bytes.substr(magic.size()));
    const bool versionRead = cursor.word().has_value();
    if (!versionRead || cursor.word() != folderKind) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> count = cursor.word();
    // Each member needs at least its two length words: a count beyond that is a lie, refused
    // before anything is reserved for it.
    if (!count || *count == 0 || *count > cursor.left() / 8) {
        return std::nullopt;
    }
    std::vector<std::string_view> names;
    names.reserve(*count);
    for (std::uint32_t index = 0; index < *count; ++index) {
        const std::optional<std::uint32_t> length = cursor.word();
        const std::optional<std::string_view> name = length ? cursor.take(*length) : std::nullopt;
        if (!name) {
            return std::nullopt;
        }
        names.push_back(*name);
    }
    std::vector<std::uint32_t> sizes;
    sizes.reserve(*count);
    for (std::uint32_t index = 0; index < *count; ++index) {
        const std::optional<std::uint32_t> size = cursor.word();
        if (!size) {
            return std::nullopt;
        }
        sizes.push_back(*size);
    }
    std::optional<std::string_view> text;
    for (std::uint32_t index = 0; index < *count; ++index) {
        const std::optional<std::string_view> member = cursor.take(sizes[index]);
        if (!member) {
            return std::nullopt;
        }
        if (isFolderRecord(names[index])) {
            continue;
        }
        // Exactly one file, and that one the text: any other member (an image, a second text)
        // is an attachment.
        if (names[index] != textMemberName || text) {
            return std::nullopt;
        }
        text = regularFileContents(*member);
        if (!text) {
            return std::nullopt;
        }
    }
    return text;
}

RTFDTextInspector::RTFDTextInspector(RtfText rtfText) : rtfText_(std::move(rtfText))
{ }

std::optional<std::string> RTFDTextInspector::text(const ClipboardRepresentation& representation)
{
    if (representation.uti != flatRTFDType || representation.byteCount < 1
        || representation.byteCount > maximumBytes || !representation.storagePath()) {
        return std::nullopt;
    }
    std::optional<std::string> key;
    if (representation.sha256) {
        key = *representation.sha256;
        if (std::optional<std::string> known = cached(*key)) {
            return known;
        }
    }
    base::Result<std::string> bytes
        = base::readFileBounded(*representation.storagePath(), static_cast<std::uint64_t>(maximumBytes));
    if (!bytes) {
        return std::nullopt;
    }
    const std::optional<std::string_view> rtf = flatRTFDTextMember(*bytes);
    if (!rtf || !rtfText_) {
        return std::nullopt;
    }
    std::optional<std::string> text = rtfText_(*rtf);
    if (!text || text->find(objectReplacement) != std::string::npos) {
        return std::nullopt;
    }
    if (key) {
        remember(*key, *text);
    }
    return text;
}

std::optional<std::string> RTFDTextInspector::cached(const std::string& key)
{
    std::lock_guard lock(mutex_);
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) {
        return std::nullopt;
    }
    order_.splice(order_.begin(), order_, found->second);
    return found->second->text;
}

void RTFDTextInspector::remember(const std::string& key, const std::string& text)
{
    if (text.size() > cacheCostLimit) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (byKey_.contains(key)) {
        return;
    }
    order_.push_front({ key, text });
    byKey_.emplace(key, order_.begin());
    cost_ += text.size();
    while (order_.size() > cacheCountLimit || cost_ > cacheCostLimit) {
        cost_ -= order_.back().text.size();
        byKey_.erase(order_.back().key);
        order_.pop_back();
    }
}

} // namespace quillarbor
