#pragma once

#include "tools/core/HelperFailure.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::tools {

// The one way the command-line programs read a JSON or TOML file from disk: client
// configurations, manifests, pairing requests and the other records. A file over the size
// limit, or nested deeper than the depth limit, is refused before it is parsed, with a
// message naming it, so a hostile or broken file can neither exhaust memory nor overflow the
// stack of a parser, and no command gets as far as changing or backing up anything.
struct DocumentReader {
    enum class Format { json, toml };

    // Arrays and objects (tables) inside one another, dotted keys and table headers counted
    // as the tables they open. Hand-written configurations stay in the single digits.
    static constexpr std::size_t maximumDepth = 256;
    // Agent clients keep histories in some of their files, so these may grow large.
    static constexpr std::uint64_t maximumConfigurationBytes = 16 * 1024 * 1024;
    // Records hold a few kilobytes.
    static constexpr std::uint64_t maximumRecordBytes = 4 * 1024 * 1024;

    // The file's text when it is within both limits. File-system errors are passed on
    // unchanged (a missing file as notFound); a file over a limit fails with the
    // configuration case and a message naming the file.
    static HelperResult<std::string> read(
        const std::filesystem::path& file, Format format, std::uint64_t maximumBytes);

    // Whether the text nests deeper than the limit. Brackets inside strings and comments do
    // not count.
    static bool nestsTooDeep(std::string_view text, Format format, std::size_t limit = maximumDepth);
};

} // namespace quillarbor::tools
