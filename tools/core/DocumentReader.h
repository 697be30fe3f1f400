#pragma once

#include "base/DocumentReader.h"
#include "tools/core/HelperFailure.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace quillarbor::tools {

// The foundation's document reader with the command-line programs' limits and failures: a
// file over a limit is a configuration failure that says nothing was changed, since no
// command gets as far as changing or backing up anything.
struct DocumentReader {
    using Format = base::DocumentReader::Format;

    static constexpr std::size_t maximumDepth = base::DocumentReader::maximumDepth;
    // Agent clients keep histories in some of their files, so these may grow large.
    static constexpr std::uint64_t maximumConfigurationBytes = 16 * 1024 * 1024;
    // Records hold a few kilobytes.
    static constexpr std::uint64_t maximumRecordBytes = 4 * 1024 * 1024;

    // The file's text when it is within both limits. File-system errors are passed on
    // unchanged (a missing file as notFound); a file over a limit fails with the
    // configuration case and a message naming the file.
    static HelperResult<std::string> read(
        const std::filesystem::path& file, Format format, std::uint64_t maximumBytes);
};

} // namespace quillarbor::tools
