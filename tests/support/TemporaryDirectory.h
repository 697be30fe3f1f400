#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::testing {

// A fresh owner-only folder under the system temporary folder, removed with everything in
// it when the object goes away, so no test ever touches the real home folder.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

// Writes bytes to a file, creating missing folders; fails the test on error.
void writeFile(const std::filesystem::path& path, std::string_view contents);
std::string readFile(const std::filesystem::path& path);

// Permission bits of a file or folder (following links); fails the test when it is missing.
mode_t modeOf(const std::filesystem::path& path);
// The names in a folder, sorted, so a test can say exactly what a write left behind.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

// Whether a claimed temporary folder (base::ClaimedTemporaryFolder) is held: an open descriptor,
// of this process or another, holds the lock on its owner file.
bool claimHeld(const std::filesystem::path& folder);

// Sets the process umask for a scope, so modes under test come from the code alone.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

} // namespace quillarbor::testing
