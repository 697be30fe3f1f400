#include "tools/core/HelperIO.h"

#include "tools/core/DocumentReader.h"
#include "tools/core/HelperTexts.h"

#include "base/BoundedImageAnalysis.h"
#include "base/FileDescriptor.h"
#include "base/Files.h"
#include "base/ImageAnalysis.h"
#include "base/Sha256.h"
#include "base/Text.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

// The first bytes of a file already known to be regular: enough to tell its format.
std::string leadingBytes(const fs::path& file)
{
    std::string bytes(16, '\0');
    base::FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const ssize_t read = descriptor.isOpen() ? ::read(descriptor.get(), bytes.data(), bytes.size()) : -1;
    bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return bytes;
}

} // namespace

base::Json AttachmentIdentity::toJson() const
{
    base::Json identity = { { "sha256", sha256 } };
    if (pixelHash && pixelWidth && pixelHeight) {
        identity["pixelHash"] = *pixelHash;
        identity["pixelWidth"] = *pixelWidth;
        identity["pixelHeight"] = *pixelHeight;
    }
    return identity;
}

HelperResult<void> HelperIO::writeJSON(
    const base::Json& record, const fs::path& destination, mode_t permissions, base::Durability durability)
{
    auto text = base::serializeJson(record, base::JsonCoding::helperRecords());
    if (!text) {
        return std::unexpected(HelperError(text.error()));
    }
    // atomicWrite creates the temporary file with the mode already narrowed, so the content
    // is never readable by others, not even between the write and a later chmod.
    if (auto written = base::atomicWrite(destination, *text, permissions, nullptr, durability); !written) {
        return std::unexpected(HelperError(written.error()));
    }
    // The final mode must not depend on the umask or on what a replaced file had.
    if (::chmod(destination.c_str(), permissions) != 0) {
        return fail(HelperFailure::configuration(
            localizedFormat("Could not restrict permissions for %@.", { destination.filename().string() })));
    }
    return {};
}

HelperResult<std::string> HelperIO::readRecordText(const fs::path& source)
{
    return DocumentReader::read(source, DocumentReader::Format::json, maximumRecordBytes);
}

std::optional<std::string> HelperIO::formatLine(const base::Json& value)
{
    if (!value.is_object() && !value.is_array()) {
        return std::nullopt;
    }
    auto text = base::serializeJson(value, base::JsonCoding::helperRecords());
    if (!text) {
        return std::nullopt;
    }
    text->push_back('\n');
    return std::move(*text);
}

void HelperIO::writeLine(const base::Json& value, int fd)
{
    if (std::optional<std::string> line = formatLine(value)) {
        // Gives up silently: nobody is left to tell.
        (void)base::writeAll(fd, *line);
    }
}

void HelperIO::error(std::string_view message, int fd)
{
    std::string line(message);
    line.push_back('\n');
    (void)base::writeAll(fd, line);
}

std::string HelperIO::shellQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

bool HelperIO::isValidUtf8(std::string_view bytes)
{
    return base::isValidUtf8(bytes);
}

HelperResult<AttachmentIdentity> HelperIO::attachmentIdentity(const fs::path& file)
{
    // A FIFO or device named as an attachment would block or never end; only regular files
    // are identified. The file is hashed in blocks rather than held whole in memory.
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0) {
        return std::unexpected(HelperError(base::systemError("Could not read " + file.string())));
    }
    if (!S_ISREG(info.st_mode)) {
        return std::unexpected(HelperError(base::Error { base::Error::Code::notRegularFile,
            "Could not read " + file.string() + ": not a regular file", 0 }));
    }
    auto digest = base::sha256HexStringOfFile(file);
    if (!digest) {
        return std::unexpected(HelperError(digest.error()));
    }
    AttachmentIdentity identity;
    identity.sha256 = std::move(*digest);
    // An attachment may be any file the agent's user copied. Pictures, nearly all of them, are
    // read here, as starting the worker would cost the prompt's budget a process; anything else
    // is read by the bounded worker where it lies beside this program, so a crafted document
    // costs its limits rather than holding up the agent's prompt.
    std::optional<base::ImageProperties> properties;
    std::optional<base::ImageAnalysisWorker> worker;
    if (!base::isBoundedRasterImage(leadingBytes(file)) && (worker = base::ImageAnalysisWorker::shared())) {
        properties = worker->analyze(file).properties;
    } else {
        properties = base::readImagePropertiesOfFile(file);
    }
    if (properties && properties->pixelHash) {
        identity.pixelHash = properties->pixelHash;
        identity.pixelWidth = properties->pixelWidth;
        identity.pixelHeight = properties->pixelHeight;
    }
    return identity;
}

} // namespace quillarbor::tools
