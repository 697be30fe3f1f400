#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace quillarbor::testing {

// Tests of what a full disk does need a disk that fills: a file system of a few megabytes of
// their own, which they fill and empty as they like. Such a test starts with
//
//     if (!onSmallFileSystem()) {
//         rerunOnSmallFileSystem(8 * 1024 * 1024, 60s);
//         return;
//     }
//
// The first run makes a folder of its own and runs this same program, with only the current
// test selected, in a mount namespace of its own where a tmpfs of that many bytes is mounted
// on the folder: inside a user namespace of its own, so that no root is needed, or, for root
// where user namespaces are turned off, without one. It reports that child's outcome, and
// skips when neither can be made. The child, whose smallFileSystem() is the folder, goes on
// to the real body. The mount lives only in the child's namespace: it is gone however the
// child ends, and nothing else on the machine ever sees it.
bool onSmallFileSystem();
std::filesystem::path smallFileSystem();
void rerunOnSmallFileSystem(std::uint64_t bytes, std::chrono::seconds timeLimit);

// Takes every free block of the file system that holds `folder` with one file in it, so that
// the next write needing a block fails with ENOSPC. Deleting the returned file frees them again.
std::filesystem::path fillFileSystem(const std::filesystem::path& folder);

} // namespace quillarbor::testing
