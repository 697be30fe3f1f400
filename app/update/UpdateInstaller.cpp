#include "app/update/UpdateInstaller.h"

#include "app/localization/Localization.h"
#include "app/update/UpdateArchive.h"
#include "base/ChildProcess.h"
#include "base/DocumentReader.h"
#include "base/Files.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

extern char** environ;

namespace quillarbor::update {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view packageManagerMessage = localizable(
    "This copy of Quillarbor was not installed from a Quillarbor release folder of your own, so "
    "it cannot replace itself. Update it through your package manager.");

std::unexpected<UpdateError> notInstallable(std::string detail)
{
    return updateFailure(
        UpdateError::Code::notInstallable, localized(packageManagerMessage) + " (" + detail + ")");
}

std::unexpected<UpdateError> installFailure(std::string what, int error)
{
    return updateFailure(UpdateError::Code::io,
        localizedFormat("The update could not be installed: %@: %@", { what, std::strerror(error) }));
}

bool ownedAndPrivateToWrite(const struct stat& info)
{
    return info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The manifest's file list; no value when it is missing or malformed.
std::optional<std::set<std::string>> readManifest(const fs::path& folder, std::string* version = nullptr)
{
    auto bytes = base::DocumentReader::read(
        folder / releaseManifestName, base::DocumentReader::Format::json, 1024 * 1024);
    if (!bytes) {
        return std::nullopt;
    }
    const nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
    if (!json.is_object() || !json.contains("files") || !json["files"].is_array()) {
        return std::nullopt;
    }
    std::set<std::string> files;
    for (const nlohmann::json& file : json["files"]) {
        if (!file.is_string()) {
            return std::nullopt;
        }
        files.insert(file.get<std::string>());
    }
    if (version) {
        *version = json.contains("version") && json["version"].is_string()
            ? json["version"].get<std::string>()
            : "";
    }
    return files;
}

// Every entry below the folder, checked to be a plain file or folder of this user that
// nobody else writes; the relative paths of the files. No value, with why, otherwise.
std::expected<std::set<std::string>, std::string> ownedFiles(const fs::path& folder)
{
    std::set<std::string> files;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::none, error);
    if (error) {
        return std::unexpected(folder.string() + ": " + error.message());
    }
    for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        if (error) {
            return std::unexpected(error.message());
        }
        struct stat info { };
        if (::lstat(walk->path().c_str(), &info) != 0) {
            return std::unexpected(walk->path().string() + ": " + std::strerror(errno));
        }
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            return std::unexpected(
                localizedFormat("%@ is not a plain file or folder", { walk->path().string() }));
        }
        if (!ownedAndPrivateToWrite(info) || (info.st_mode & (S_ISUID | S_ISGID)) != 0) {
            return std::unexpected(localizedFormat("%@ is not yours alone", { walk->path().string() }));
        }
        if (S_ISREG(info.st_mode)) {
            files.insert(walk->path().lexically_relative(folder).generic_string());
        }
    }
    if (error) {
        return std::unexpected(error.message());
    }
    return files;
}

struct ParentFolder {
    int fd = -1;
    ParentFolder() = default;
    explicit ParentFolder(const fs::path& path) : fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    { }
    ParentFolder(const ParentFolder&) = delete;
    ParentFolder& operator=(const ParentFolder&) = delete;
    ~ParentFolder()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

fs::path previousFolder(const ReleaseFolder& release)
{
    return release.folder.parent_path()
        / (release.folder.filename().string() + std::string(previousReleaseSuffix));
}

bool exchange(int parent, const fs::path& a, const fs::path& b)
{
    return ::renameat2(parent, a.filename().c_str(), parent, b.filename().c_str(), RENAME_EXCHANGE) == 0;
}

// A release answers `--version` with its version when it can start at all.
bool answersWithVersion(const fs::path& executable, std::string_view version, std::chrono::milliseconds limit)
{
    base::ChildProcess child;
    child.program = executable;
    child.arguments = { "--version" };
    child.timeLimit = limit;
    child.outputLimit = 64 * 1024;
    child.standardError = base::ChildProcess::StandardError::discarded;
    const auto outcome = child.run();
    return outcome && outcome->succeeded() && outcome->output.find(version) != std::string::npos;
}

} // namespace

UpdateResult<ReleaseFolder> installableReleaseFolder(const fs::path& executable)
{
    const fs::path bin = executable.parent_path();
    const fs::path folder = bin.parent_path();
    if (!executable.is_absolute() || bin.filename() != "bin" || folder.empty()
        || folder == folder.root_path()) {
        return notInstallable(localizedFormat("%@ is not inside a release folder", { executable.string() }));
    }
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || !ownedAndPrivateToWrite(info)) {
        return notInstallable(localizedFormat("%@ is not a folder of yours alone", { folder.string() }));
    }
    const fs::path parent = folder.parent_path();
    if (::lstat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || ::access(parent.c_str(), W_OK | X_OK) != 0) {
        return notInstallable(localizedFormat("%@ is not a folder of yours", { parent.string() }));
    }
    const auto listed = readManifest(folder);
    if (!listed) {
        return notInstallable(localizedFormat("%@ has no %@", { folder.string(), releaseManifestName }));
    }
    auto present = ownedFiles(folder);
    if (!present) {
        return notInstallable(present.error());
    }
    present->erase(std::string(releaseManifestName));
    for (const std::string& file : *present) {
        if (!listed->contains(file)) {
            return notInstallable(localizedFormat("%@ also holds %@", { folder.string(), file }));
        }
    }
    if (!present->contains("bin/" + executable.filename().string())) {
        return notInstallable(localizedFormat("%@ is not part of the release", { executable.string() }));
    }
    return ReleaseFolder { folder, executable };
}

UpdateResult<StagedRelease> stageRelease(
    const fs::path& archive, const ReleaseFolder& release, std::string_view version)
{
    const fs::path parent = release.folder.parent_path();
    std::string pattern = (parent / ("." + release.folder.filename().string() + ".update-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        return installFailure(parent.string(), errno);
    }
    StagedRelease staged { release, fs::path(pattern), std::string(version) };
    auto fail = [&staged](std::unexpected<UpdateError> error) {
        discardStagedRelease(staged);
        return error;
    };

    auto files = unpackReleaseArchive(archive, staged.folder);
    if (!files) {
        return fail(std::unexpected(files.error()));
    }
    std::string manifestVersion;
    const auto listed = readManifest(staged.folder, &manifestVersion);
    std::set<std::string> unpacked(files->begin(), files->end());
    unpacked.erase(std::string(releaseManifestName));
    const std::string executable = "bin/" + release.executable.filename().string();
    if (!listed || *listed != unpacked || !unpacked.contains(executable)) {
        return fail(updateFailure(UpdateError::Code::invalidArchive,
            localized("The update archive is not a complete Quillarbor release, so it was not installed.")));
    }
    if (manifestVersion != version) {
        return fail(updateFailure(UpdateError::Code::invalidArchive,
            localizedFormat(
                "The update archive holds version %@ instead of %@.", { manifestVersion, version })));
    }
    struct stat info { };
    if (::stat((staged.folder / executable).c_str(), &info) != 0 || (info.st_mode & S_IXUSR) == 0) {
        return fail(updateFailure(
            UpdateError::Code::invalidArchive, localized("The update's program is not executable.")));
    }
    if (::chmod(staged.folder.c_str(), 0755) != 0) {
        return fail(installFailure(staged.folder.string(), errno));
    }
    return staged;
}

void removeStaleStagedReleases(const ReleaseFolder& release)
{
    const std::string prefix = "." + release.folder.filename().string() + ".update-";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(release.folder.parent_path(), error)) {
        struct stat info { };
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && ::lstat(entry.path().c_str(), &info) == 0 && S_ISDIR(info.st_mode)
            && info.st_uid == ::getuid()) {
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
}

void discardStagedRelease(const StagedRelease& staged)
{
    std::error_code ignored;
    fs::remove_all(staged.folder, ignored);
}

UpdateResult<void> swapInRelease(const StagedRelease& staged, std::chrono::milliseconds checkTimeLimit)
{
    const ReleaseFolder& release = staged.release;
    ParentFolder parent(release.folder.parent_path());
    if (parent.fd < 0) {
        return installFailure(release.folder.parent_path().string(), errno);
    }
    if (!exchange(parent.fd, staged.folder, release.folder)) {
        const int error = errno;
        discardStagedRelease(staged);
        return installFailure("swapping in the new release", error);
    }
    // From here the staged path holds the old release.
    if (!answersWithVersion(release.executable, staged.version, checkTimeLimit)) {
        if (!exchange(parent.fd, staged.folder, release.folder)) {
            return installFailure(
                "bringing back the previous release after the new one failed to start", errno);
        }
        discardStagedRelease(staged);
        return updateFailure(UpdateError::Code::invalidArchive,
            "The new version did not start, so the current version was kept.");
    }
    const fs::path previous = previousFolder(release);
    std::error_code error;
    fs::remove_all(previous, error);
    if (error
        || ::renameat(parent.fd, staged.folder.filename().c_str(), parent.fd, previous.filename().c_str())
            != 0) {
        // The new release is in place; only the copy of the old one is not where it belongs.
        return installFailure(
            "keeping the previous release as " + previous.string(), error ? error.value() : errno);
    }
    return {};
}

UpdateResult<void> rollBackRelease(const ReleaseFolder& release)
{
    const fs::path previous = previousFolder(release);
    struct stat info { };
    if (::lstat(previous.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || !ownedAndPrivateToWrite(info)) {
        return updateFailure(
            UpdateError::Code::notInstallable, "There is no previous version to go back to.");
    }
    ParentFolder parent(release.folder.parent_path());
    if (parent.fd < 0 || !exchange(parent.fd, previous, release.folder)) {
        return installFailure("bringing back the previous release", errno);
    }
    return {};
}

UpdateResult<void> launchDetached(const fs::path& executable)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string program = executable.string();
    char* argv[] = { program.data(), nullptr };
    pid_t child = 0;
    const int error = ::posix_spawn(&child, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        return installFailure("starting " + program, error);
    }
    return {};
}

} // namespace quillarbor::update
