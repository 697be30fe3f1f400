#include "app/originlink/WorkspaceMaterializer.h"

#include "base/FileDescriptor.h"
#include "base/Sha256.h"
#include "base/Text.h"
#include "base/Uuid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ranges>
#include <utility>
#include <vector>

namespace quillarbor {

namespace {

using base::FileDescriptor;

constexpr std::string_view invalidWorkspaceText = "The selected workspace is not writable.";
constexpr std::string_view sourceUnavailableText = "The original asset is no longer available.";
constexpr std::size_t hashPrefixLength = 12;
constexpr std::size_t copyBlockSize = 1 << 16;

base::Error failure(WorkspaceMaterializerError error)
{
    return base::Error {
        error == WorkspaceMaterializerError::invalidWorkspace ? base::Error::Code::denied
                                                              : base::Error::Code::notFound,
        std::string(description(error)),
        0,
    };
}

// The folder's components below the workspace; nothing when the folder may not be used.
std::optional<std::vector<std::string>> folderComponents(std::string_view relativeFolder)
{
    if (relativeFolder.starts_with('/') || relativeFolder.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string> components;
    for (auto part : relativeFolder | std::views::split('/')) {
        std::string_view component(part.begin(), part.end());
        if (!component.empty() && component != ".") {
            components.emplace_back(component);
        }
    }
    // The copies would land in the workspace root itself, beside the agent's own files.
    if (components.empty()) {
        return std::nullopt;
    }
    return components;
}

// Opens (creating when missing) one folder below `parent` without following a link.
base::Result<FileDescriptor> openFolder(int parent, const std::string& name)
{
    if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
        return std::unexpected(base::systemError("Could not create the folder \"" + name + "\""));
    }
    FileDescriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.isOpen()) {
        return folder;
    }
    int openError = errno;
    struct stat info { };
    if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
        return std::unexpected(failure(WorkspaceMaterializerError::invalidWorkspace));
    }
    return std::unexpected(base::systemError("Could not open the folder \"" + name + "\"", openError));
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Reads `from` to its end, hashing every byte and, when `to` is open, writing it there too,
// so a copy is checked in the same pass that makes it. Returns the lowercase SHA-256.
base::Result<std::string> pump(int from, int to)
{
    base::Sha256 hash;
    std::vector<char> block(copyBlockSize);
    for (;;) {
        ssize_t count = ::read(from, block.data(), block.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(base::systemError("Could not read the original"));
        }
        if (count == 0) {
            return hash.finishHex();
        }
        std::string_view bytes(block.data(), static_cast<std::size_t>(count));
        hash.update(bytes);
        if (to >= 0 && !writeAll(to, bytes)) {
            return std::unexpected(base::systemError("Could not write the copy in the workspace"));
        }
    }
}

// Whether the regular file under `name` already holds exactly the original.
bool holdsOriginal(int folder, const std::string& name, off_t size, const std::string& hash)
{
    FileDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat info { };
    if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != size) {
        return false;
    }
    base::Result<std::string> existing = pump(file.get(), -1);
    return existing && *existing == hash;
}

// Copies the source into a new temporary file of the folder, hashing what is copied, and
// renames it to `name` only when the bytes are the original's.
base::Result<void> copyInto(int folder, const std::string& name, int source, const std::string& expectedHash)
{
    std::string temporaryName = "." + name + "." + base::Uuid::random().lowerString() + ".partial";
    FileDescriptor temporary(
        ::openat(folder, temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!temporary.isOpen()) {
        return std::unexpected(base::systemError("Could not create a copy in the workspace"));
    }
    auto discard = [&](base::Error error) -> base::Result<void> {
        temporary.close();
        ::unlinkat(folder, temporaryName.c_str(), 0);
        return std::unexpected(std::move(error));
    };

    base::Result<std::string> copied = pump(source, temporary.get());
    if (!copied) {
        return discard(copied.error());
    }
    // A stored original that no longer hashes to its name is not the original any more.
    if (*copied != expectedHash) {
        return discard(failure(WorkspaceMaterializerError::sourceUnavailable));
    }
    if (::fsync(temporary.get()) != 0 || !temporary.close()) {
        return discard(base::systemError("Could not write the copy in the workspace"));
    }
    if (::renameat(folder, temporaryName.c_str(), folder, name.c_str()) != 0) {
        return discard(base::systemError("Could not put the copy in place in the workspace"));
    }
    return {};
}

} // namespace

std::string_view description(WorkspaceMaterializerError error)
{
    switch (error) {
    case WorkspaceMaterializerError::invalidWorkspace:
        return invalidWorkspaceText;
    case WorkspaceMaterializerError::sourceUnavailable:
        return sourceUnavailableText;
    }
    return invalidWorkspaceText;
}

std::optional<WorkspaceMaterializerError> workspaceMaterializerError(const base::Error& error)
{
    if (error.errorNumber != 0) {
        return std::nullopt;
    }
    for (WorkspaceMaterializerError candidate :
        { WorkspaceMaterializerError::invalidWorkspace, WorkspaceMaterializerError::sourceUnavailable }) {
        if (error.message == description(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string WorkspaceMaterializer::fileName(const ResolvedPromptImage& image)
{
    std::string name = "clip";
    if (image.metadata) {
        name += "-" + std::to_string(image.metadata->pixelWidth) + "x"
            + std::to_string(image.metadata->pixelHeight);
    }
    name += "-" + image.assetHash.substr(0, hashPrefixLength);
    std::string extension = image.sourceURL.extension().string();
    name += extension.size() > 1 ? extension : ".data";
    return name;
}

base::Result<MaterializedAsset> WorkspaceMaterializer::materialize(const ResolvedPromptImage& image,
    const std::filesystem::path& workspaceRoot, std::string_view relativeFolder)
{
    if (!workspaceRoot.is_absolute()) {
        return std::unexpected(failure(WorkspaceMaterializerError::invalidWorkspace));
    }
    std::string standardized = standardizedWorkspacePath(workspaceRoot);
    std::array<char, PATH_MAX> resolved {};
    if (::realpath(standardized.c_str(), resolved.data()) == nullptr
        || ::access(resolved.data(), W_OK) != 0) {
        return std::unexpected(failure(WorkspaceMaterializerError::invalidWorkspace));
    }
    std::filesystem::path root(resolved.data());
    std::optional<std::vector<std::string>> components = folderComponents(relativeFolder);
    if (!components) {
        return std::unexpected(failure(WorkspaceMaterializerError::invalidWorkspace));
    }

    FileDescriptor source(::open(image.sourceURL.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat sourceInfo { };
    if (!source.isOpen()) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::unexpected(failure(WorkspaceMaterializerError::sourceUnavailable));
        }
        return std::unexpected(base::systemError("Could not open the original"));
    }
    if (::fstat(source.get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) {
        return std::unexpected(failure(WorkspaceMaterializerError::sourceUnavailable));
    }

    FileDescriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        return std::unexpected(base::systemError("Could not open the workspace"));
    }
    std::filesystem::path destination = root;
    for (const std::string& component : *components) {
        base::Result<FileDescriptor> next = openFolder(folder.get(), component);
        if (!next) {
            return std::unexpected(next.error());
        }
        folder = std::move(*next);
        destination /= component;
    }

    std::string name = fileName(image);
    std::string expectedHash = base::asciiLowercase(image.assetHash);
    if (!holdsOriginal(folder.get(), name, sourceInfo.st_size, expectedHash)) {
        if (base::Result<void> copied = copyInto(folder.get(), name, source.get(), expectedHash); !copied) {
            return std::unexpected(copied.error());
        }
    }
    return MaterializedAsset { destination / name, std::string(relativeFolder) + "/" + name, true };
}

} // namespace quillarbor
