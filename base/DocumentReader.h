#pragma once

#include "base/Error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct stat;

namespace quillarbor::base {

// The one way every program reads a JSON or TOML file from disk: the application's settings
// and records, the command-line programs' client configurations, manifests and pairing
// requests. A file over the size limit, or nested deeper than the depth limit, is refused
// before it is parsed, with a message naming it, so a hostile or broken file can neither
// exhaust memory nor overflow the stack of a parser or of the code that copies what it parsed.
struct DocumentReader {
    enum class Format { json, toml };

    // Arrays and objects (tables) inside one another, dotted keys and table headers counted
    // as the tables they open. Hand-written configurations stay in the single digits.
    static constexpr std::size_t maximumDepth = 256;

    // The file's text when it is within both limits. File-system errors are passed on
    // unchanged (a missing file as notFound); a file over the size limit fails as tooLarge,
    // one nested too deep as invalidData, each with a message naming the file. `info`, when
    // given, receives the status of the file that was read.
    static Result<std::string> read(const std::filesystem::path& file, Format format,
        std::uint64_t maximumBytes, struct stat* info = nullptr);

    // Whether the text nests deeper than the limit. Brackets inside strings and comments do
    // not count.
    static bool nestsTooDeep(std::string_view text, Format format, std::size_t limit = maximumDepth);
};

} // namespace quillarbor::base
