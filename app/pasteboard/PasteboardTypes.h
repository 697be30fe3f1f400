#pragma once

#include <string_view>

namespace quillarbor::pasteboardTypes {

// The application's own markers.
// The write's UUID in upper case, on every item the application writes.
inline constexpr std::string_view operationID = "com.quillarbor.operation-id";
// "1" on copies that must never be recorded (original-image references).
inline constexpr std::string_view internalHandoff = "com.quillarbor.internal-handoff";

// Conventions of other software.
// The bundle identifier (desktop-file id) of the application that declares the content.
inline constexpr std::string_view declaredSource = "org.nspasteboard.source";
// Content that arrived from another device: it has no source application here.
inline constexpr std::string_view remoteClipboard = "com.apple.is-remote-clipboard";
// Password managers on the Linux desktop mark secrets with this MIME type and "secret".
inline constexpr std::string_view passwordManagerHint = "x-kde-passwordManagerHint";

// The types read as text before bytes.
inline constexpr std::string_view string = "public.utf8-plain-text";
inline constexpr std::string_view url = "public.url";
inline constexpr std::string_view fileURL = "public.file-url";

inline constexpr std::string_view html = "public.html";
inline constexpr std::string_view png = "public.png";
inline constexpr std::string_view tiff = "public.tiff";
inline constexpr std::string_view pdf = "com.adobe.pdf";

constexpr bool isTextType(std::string_view type)
{
    return type == string || type == url || type == fileURL;
}

} // namespace quillarbor::pasteboardTypes
