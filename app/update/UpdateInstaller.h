#pragma once

#include "app/update/UpdateError.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::update {

// The file every release folder holds at its top: {"version": "...", "files": ["bin/quillarbor",
// ...]}, listing each plain file of the release (itself excepted). It is how an install tells
// a folder that holds Quillarbor alone from a shared prefix such as /usr.
inline constexpr std::string_view releaseManifestName = "quillarbor-release.json";
inline constexpr std::string_view previousReleaseSuffix = ".previous";

// A release folder laid out as <folder>/bin/quillarbor, <folder>/libexec/quillarbor/...
struct ReleaseFolder {
    std::filesystem::path folder;
    std::filesystem::path executable;
};

// A new release unpacked beside the running one, ready to swap in.
struct StagedRelease {
    ReleaseFolder release; // the folder it replaces
    std::filesystem::path folder; // ".<name>.update-XXXXXX" beside it
    std::string version;
};

// The release folder the running program (its resolved executable path) may replace: one
// that this user owns and nobody else may write, whose parent this user owns, and that holds
// nothing but the files its manifest lists, all plain files and folders of this user. Any
// other install (a distribution package, a shared prefix) fails with notInstallable.
UpdateResult<ReleaseFolder> installableReleaseFolder(const std::filesystem::path& executable);

// Unpacks a downloaded and checked archive into a new folder beside the release folder and
// checks that it is a whole release of `version`. On failure nothing is left behind and the
// running release is untouched.
UpdateResult<StagedRelease> stageRelease(
    const std::filesystem::path& archive, const ReleaseFolder& release, std::string_view version);

// Removes unpacked releases that a quit before the swap left beside the release folder.
void removeStaleStagedReleases(const ReleaseFolder& release);

// Throws away a staged release that will not be installed.
void discardStagedRelease(const StagedRelease& staged);

// Swaps the staged release in with one atomic exchange, then keeps the old one as
// "<folder>.previous" (replacing an older one). The new release is then asked for its version
// (`bin/quillarbor --version`, within `checkTimeLimit`); when it does not answer with the
// staged version it is exchanged back, so the old release stays in place, and the install
// fails.
UpdateResult<void> swapInRelease(
    const StagedRelease& staged, std::chrono::milliseconds checkTimeLimit = std::chrono::seconds(10));

// Brings "<folder>.previous" back with one atomic exchange; the release it replaces becomes
// the ".previous" one.
UpdateResult<void> rollBackRelease(const ReleaseFolder& release);

// Starts the executable in a session of its own, so it outlives this process.
UpdateResult<void> launchDetached(const std::filesystem::path& executable);

} // namespace quillarbor::update
