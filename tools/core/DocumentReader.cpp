#include "tools/core/DocumentReader.h"

namespace quillarbor::tools {

HelperResult<std::string> DocumentReader::read(
    const std::filesystem::path& file, Format format, std::uint64_t maximumBytes)
{
    auto text = base::DocumentReader::read(file, format, maximumBytes);
    if (!text) {
        // Only the limits fail with these codes; they are the user's to fix, not the system's.
        if (text.error().code == base::Error::Code::tooLarge
            || text.error().code == base::Error::Code::invalidData) {
            return fail(HelperFailure::configuration(text.error().message + "; it was left unchanged."));
        }
        return std::unexpected(HelperError(text.error()));
    }
    return std::move(*text);
}

} // namespace quillarbor::tools
