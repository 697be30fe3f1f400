#pragma once

#include "app/entry/ClipboardEntry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillarbor {

// The contents of the "TXT.rtf" member of a flat RTFD (the "rtfd" serialization of a document
// folder), when the folder holds that one regular file and nothing else. The serialization,
// all numbers 32-bit little-endian: "rtfd", a word this reader does not interpret, the kind 3
// of a folder, the member count, each member's name (length, then its bytes), each member's
// size, then each member's bytes. A member is a regular file's contents, optionally preceded
// by the kind 1 and their length; a member that is itself a serialized folder starts with
// "rtfd". Members named "." or "__@…@__" are records of the folder itself (its attributes, its
// preferred name), not files in it. Nothing for anything else, however damaged or crafted:
// every length is checked against the bytes that are there.
std::optional<std::string_view> flatRTFDTextMember(std::string_view bytes);

// The plain text of a stored flat-RTFD representation that holds only text, as duplicate
// detection compares it with the plain text copied beside it. Texts are cached by the
// representation's SHA-256 (at most `cacheCountLimit` of them and `cacheCostLimit` bytes of
// UTF-8, the least recently used going first), so a document is read and parsed once however
// often it is asked for. Any thread.
class RTFDTextInspector {
public:
    static constexpr std::int64_t maximumBytes = 1'048'576;
    static constexpr std::size_t cacheCountLimit = 256;
    static constexpr std::size_t cacheCostLimit = 4'194'304;
    static constexpr std::string_view flatRTFDType = "com.apple.flat-rtfd";

    // The text of an RTF document, or none when it cannot be read or embeds a picture, an
    // object or an attached file.
    using RtfText = std::function<std::optional<std::string>(std::string_view rtf)>;

    explicit RTFDTextInspector(RtfText rtfText);

    // None for another type, a size outside 1 byte to 1 MiB (told by the representation, then
    // by the file), no stored file, a file that does not read, a folder holding anything but
    // "TXT.rtf", RTF that does not read, and any attachment (an embedded object, or the
    // object replacement character in the text). Failures are not cached.
    std::optional<std::string> text(const ClipboardRepresentation& representation);

private:
    struct Cached {
        std::string key;
        std::string text;
    };
    std::optional<std::string> cached(const std::string& key);
    void remember(const std::string& key, const std::string& text);

    RtfText rtfText_;
    std::mutex mutex_;
    // Most recently used first.
    std::list<Cached> order_;
    std::unordered_map<std::string, std::list<Cached>::iterator> byKey_;
    std::size_t cost_ = 0;
};

} // namespace quillarbor
