#pragma once

#include <span>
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

} // namespace quillarbor::base
