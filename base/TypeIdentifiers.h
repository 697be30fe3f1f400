#pragma once

#include <concepts>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace quillarbor::base {

// Stored entries name data types by type identifier ("public.png"); the desktop speaks MIME
// types and files carry extensions. This one table maps between the three, so the asset
// store's file names, the clipboard's MIME types and file-type guesses never disagree.
struct TypeIdentifierInfo {
    std::string_view identifier;
    std::string_view mimeType;
    std::string_view fileExtension;
    // Originals of these types keep their extension in the asset store; every other type is
    // stored as "data". The set is part of the stored layout: never change it.
    bool keepsExtensionInAssetStore;
    bool isImage;
};

std::span<const TypeIdentifierInfo> typeIdentifierTable();

// Exact, case-sensitive lookup.
const TypeIdentifierInfo* typeIdentifierInfo(std::string_view identifier);
// MIME parameters (";charset=...") are ignored; case-insensitive.
const TypeIdentifierInfo* typeIdentifierForMimeType(std::string_view mimeType);
// Case-insensitive, without the dot; "jpeg" and "jpg" both name JPEG.
const TypeIdentifierInfo* typeIdentifierForFileExtension(std::string_view extension);

// The extension of an original in the asset store: the table's extension for the types
// that keep one, "data" for all others.
std::string_view assetFileExtension(std::string_view identifier);

bool conformsToImage(std::string_view identifier);

// A type identifier as records held by the ten thousand keep it. An identifier of the table
// above (nearly every one a history holds) points at one text all records share; any other
// is kept on the heap. One pointer wide, and no allocation of its own for known types.
// Reads as a const std::string.
class TypeIdentifierText {
public:
    TypeIdentifierText() noexcept;
    TypeIdentifierText(std::string_view identifier) { assign(identifier); }
    TypeIdentifierText(const std::string& identifier) { assign(identifier); }
    TypeIdentifierText(const char* identifier) { assign(identifier); }
    TypeIdentifierText(const TypeIdentifierText& other);
    TypeIdentifierText(TypeIdentifierText&& other) noexcept;
    TypeIdentifierText& operator=(const TypeIdentifierText& other);
    TypeIdentifierText& operator=(TypeIdentifierText&& other) noexcept;
    ~TypeIdentifierText() { release(); }

    const std::string& str() const noexcept { return *text_; }
    operator const std::string&() const noexcept { return *text_; }
    operator std::string_view() const noexcept { return *text_; }
    bool empty() const noexcept { return text_->empty(); }
    bool starts_with(std::string_view prefix) const noexcept { return text_->starts_with(prefix); }

    friend bool operator==(const TypeIdentifierText& left, const TypeIdentifierText& right) noexcept
    {
        return left.text_ == right.text_ || *left.text_ == *right.text_;
    }
    template<typename Text>
    requires std::convertible_to<const Text&, std::string_view>
    friend bool operator==(const TypeIdentifierText& left, const Text& right) noexcept
    {
        return std::string_view(*left.text_) == std::string_view(right);
    }
    // Prints the text, for test failures.
    friend void PrintTo(const TypeIdentifierText& text, std::ostream* stream);

private:
    void assign(std::string_view identifier);
    void release() noexcept;

    // Whether text_ is one of our own rather than a shared text of the table's.
    bool owned() const noexcept;

    // A shared text of the table's, or one of our own. Never null.
    const std::string* text_;
};

} // namespace quillarbor::base
