#pragma once

#include "tools/core/HelperFailure.h"

#include "base/Files.h"
#include "base/JsonCoding.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quillarbor::tools {

// How a prompt attachment is identified to the application: by the SHA-256 of its bytes
// and, for an image whose pixel hash can be computed, by that pixel hash with the pixel size
// the file states (before orientation). The pixel hash is the one the history stores for its
// originals, so the same pixels in another file format still match.
struct AttachmentIdentity {
    std::string sha256;
    std::optional<std::string> pixelHash;
    // Set exactly when pixelHash is.
    std::optional<std::int64_t> pixelWidth;
    std::optional<std::int64_t> pixelHeight;

    // {"sha256": …} with "pixelHash", "pixelWidth" and "pixelHeight" only when known.
    base::Json toJson() const;

    bool operator==(const AttachmentIdentity&) const = default;
};

// Small input and output operations the three command-line programs share.
struct HelperIO {
    // Record files hold a few kilobytes; anything near this is not one of ours and is not
    // read into memory.
    static constexpr std::uint64_t maximumRecordBytes = 4 * 1024 * 1024;

    // Writes one record as a compact JSON object ("/" escaped, dates as seconds since 2001)
    // by atomic replacement, creating missing folders. The file is created with
    // `permissions` and is never wider at any moment, so a credential-bearing record is
    // never briefly readable by others. A mode that cannot be set afterwards fails with the
    // configuration case naming the file; file-system errors are passed on unchanged.
    static HelperResult<void> writeJSON(const base::Json& record, const std::filesystem::path& destination,
        mode_t permissions = 0600, base::Durability durability = base::Durability::flushed);

    // Reads a record written by writeJSON (or by the application): the file's error, or the
    // JSON reader's error naming the field, passed on unchanged. FIFOs and devices are
    // refused before anything is read.
    template<typename Decode>
    static auto readJSON(const std::filesystem::path& source, Decode decode)
        -> HelperResult<decltype(decode(std::declval<const base::JsonReader&>()))>
    {
        auto text = readRecordText(source);
        if (!text) {
            return std::unexpected(text.error());
        }
        auto decoded = base::decodeJson(std::string_view(*text), base::JsonCoding::helperRecords(), decode);
        if (!decoded) {
            return std::unexpected(HelperError(decoded.error()));
        }
        return std::move(*decoded);
    }

    // The compact text of an object or array with its line feed; nothing for any other top
    // level, NaN or infinite numbers, or invalid UTF-8.
    static std::optional<std::string> formatLine(const base::Json& value);
    // Writes formatLine's text to standard output in one unbuffered write; writes nothing
    // when there is no line. Never fails.
    static void writeLine(const base::Json& value, int fd = STDOUT_FILENO);
    // The message and a line feed on standard error, in one unbuffered write, no prefix.
    static void error(std::string_view message, int fd = STDERR_FILENO);

    // One POSIX shell word whose value is the text: single quotes around it, each single
    // quote inside written as '\''.
    static std::string shellQuoted(std::string_view text);

    static bool isValidUtf8(std::string_view bytes);

    // Fails only when the file cannot be read (or is not a regular file); every image
    // problem leaves the identity with its SHA-256 alone.
    static HelperResult<AttachmentIdentity> attachmentIdentity(const std::filesystem::path& file);

private:
    static HelperResult<std::string> readRecordText(const std::filesystem::path& source);
};

} // namespace quillarbor::tools
