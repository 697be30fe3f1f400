#include "base/TypeIdentifiers.h"

#include "base/Text.h"

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace quillarbor::base {

namespace {

constexpr std::array<TypeIdentifierInfo, 20> table { {
    { "public.png", "image/png", "png", true, true },
    { "public.jpeg", "image/jpeg", "jpg", true, true },
    { "public.tiff", "image/tiff", "tiff", true, true },
    { "public.heic", "image/heic", "heic", true, true },
    { "public.heif", "image/heif", "heif", true, true },
    { "com.adobe.pdf", "application/pdf", "pdf", true, false },
    { "public.rtf", "text/rtf", "rtf", true, false },
    { "public.html", "text/html", "html", true, false },
    { "com.compuserve.gif", "image/gif", "gif", false, true },
    { "org.webmproject.webp", "image/webp", "webp", false, true },
    { "com.microsoft.bmp", "image/bmp", "bmp", false, true },
    { "public.svg-image", "image/svg+xml", "svg", false, true },
    { "public.avif", "image/avif", "avif", false, true },
    { "public.utf8-plain-text", "text/plain;charset=utf-8", "txt", false, false },
    { "public.plain-text", "text/plain", "txt", false, false },
    { "public.file-url", "text/uri-list", "", false, false },
    { "public.url", "text/x-moz-url", "", false, false },
    { "public.json", "application/json", "json", false, false },
    { "com.apple.flat-rtfd", "application/x-com.quillarbor.flat-rtfd", "rtfd", false, false },
    { "public.data", "application/octet-stream", "", false, false },
} };

std::string_view withoutParameters(std::string_view mimeType)
{
    return trimWhitespaceAndNewlines(mimeType.substr(0, mimeType.find(';')));
}

// The texts every TypeIdentifierText of a table identifier points at: the empty text first.
const std::array<std::string, table.size() + 1>& sharedIdentifierTexts()
{
    static const std::array<std::string, table.size() + 1> texts = [] {
        std::array<std::string, table.size() + 1> made;
        for (std::size_t i = 0; i < table.size(); ++i) {
            made[i + 1] = std::string(table[i].identifier);
        }
        return made;
    }();
    return texts;
}

} // namespace

TypeIdentifierText::TypeIdentifierText() noexcept : text_(&sharedIdentifierTexts()[0])
{ }

bool TypeIdentifierText::owned() const noexcept
{
    const auto& shared = sharedIdentifierTexts();
    const std::less<const std::string*> before;
    return before(text_, shared.data()) || !before(text_, shared.data() + shared.size());
}

void TypeIdentifierText::assign(std::string_view identifier)
{
    for (const std::string& shared : sharedIdentifierTexts()) {
        if (shared == identifier) {
            text_ = &shared;
            return;
        }
    }
    text_ = new std::string(identifier);
}

void TypeIdentifierText::release() noexcept
{
    if (owned()) {
        delete text_;
        text_ = &sharedIdentifierTexts()[0];
    }
}

TypeIdentifierText::TypeIdentifierText(const TypeIdentifierText& other)
    : text_(other.owned() ? new std::string(*other.text_) : other.text_)
{ }

TypeIdentifierText::TypeIdentifierText(TypeIdentifierText&& other) noexcept
    : text_(std::exchange(other.text_, &sharedIdentifierTexts()[0]))
{ }

TypeIdentifierText& TypeIdentifierText::operator=(const TypeIdentifierText& other)
{
    if (this != &other) {
        *this = TypeIdentifierText(other);
    }
    return *this;
}

TypeIdentifierText& TypeIdentifierText::operator=(TypeIdentifierText&& other) noexcept
{
    if (this != &other) {
        release();
        text_ = std::exchange(other.text_, &sharedIdentifierTexts()[0]);
    }
    return *this;
}

void PrintTo(const TypeIdentifierText& text, std::ostream* stream)
{
    *stream << '"' << text.str() << '"';
}

std::span<const TypeIdentifierInfo> typeIdentifierTable()
{
    return table;
}

const TypeIdentifierInfo* typeIdentifierInfo(std::string_view identifier)
{
    for (const TypeIdentifierInfo& row : table) {
        if (row.identifier == identifier) {
            return &row;
        }
    }
    return nullptr;
}

const TypeIdentifierInfo* typeIdentifierForMimeType(std::string_view mimeType)
{
    std::string wanted = asciiLowercase(withoutParameters(mimeType));
    // "text/plain;charset=utf-8" comes before plain "text/plain", so UTF-8 text wins.
    for (const TypeIdentifierInfo& row : table) {
        if (withoutParameters(row.mimeType) == wanted) {
            return &row;
        }
    }
    return nullptr;
}

const TypeIdentifierInfo* typeIdentifierForFileExtension(std::string_view extension)
{
    std::string wanted = asciiLowercase(extension);
    if (wanted == "jpeg" || wanted == "jpe") {
        wanted = "jpg";
    } else if (wanted == "tif") {
        wanted = "tiff";
    } else if (wanted == "htm") {
        wanted = "html";
    }
    if (wanted.empty()) {
        return nullptr;
    }
    for (const TypeIdentifierInfo& row : table) {
        if (row.fileExtension == wanted) {
            return &row;
        }
    }
    return nullptr;
}

std::string_view assetFileExtension(std::string_view identifier)
{
    const TypeIdentifierInfo* info = typeIdentifierInfo(identifier);
    return info && info->keepsExtensionInAssetStore ? info->fileExtension : std::string_view("data");
}

bool conformsToImage(std::string_view identifier)
{
    const TypeIdentifierInfo* info = typeIdentifierInfo(identifier);
    return info && info->isImage;
}

} // namespace quillarbor::base
