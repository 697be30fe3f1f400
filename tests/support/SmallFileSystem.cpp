#include "tests/support/SmallFileSystem.h"

#include "base/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::testing {

namespace {

constexpr const char* smallFileSystemMarker = "QUILLARBOR_TEST_SMALL_FILE_SYSTEM";

// Mounts a tmpfs of "$2" bytes on "$1", then becomes the rest of the arguments. The exit status
// 97 tells a namespace that cannot mount from a test that failed.
constexpr const char* mountThenRun
    = "mount -t tmpfs -o size=\"$2\",mode=0700 quillarbor-test \"$1\" || exit 97; "
      "shift 2; exec \"$@\"";
constexpr int mountFailed = 97;

std::vector<std::string> namespaceOptions(bool withUserNamespace)
{
    std::vector<std::string> options;
    if (withUserNamespace) {
        options = { "--user", "--map-root-user" };
    }
    options.insert(options.end(), { "--mount", "--propagation", "private" });
    return options;
}

base::ChildProcess mountingChild(bool withUserNamespace, const std::filesystem::path& folder,
    std::uint64_t bytes, std::vector<std::string> command)
{
    base::ChildProcess child;
    child.program = "unshare";
    child.searchPath = true;
    child.arguments = namespaceOptions(withUserNamespace);
    child.arguments.insert(
        child.arguments.end(), { "sh", "-c", mountThenRun, "sh", folder.string(), std::to_string(bytes) });
    child.arguments.insert(child.arguments.end(), command.begin(), command.end());
    return child;
}

// Whether this machine lets a process mount a tmpfs in namespaces made that way.
bool mountsIn(bool withUserNamespace)
{
    TemporaryDirectory probe;
    base::ChildProcess child = mountingChild(withUserNamespace, probe.path(), 1024 * 1024, { "true" });
    child.timeLimit = std::chrono::seconds(10);
    auto outcome = child.run();
    return outcome && outcome->succeeded();
}

} // namespace

bool onSmallFileSystem()
{
    const char* marker = std::getenv(smallFileSystemMarker);
    return marker != nullptr && *marker != '\0';
}

std::filesystem::path smallFileSystem()
{
    const char* marker = std::getenv(smallFileSystemMarker);
    return marker != nullptr ? std::filesystem::path(marker) : std::filesystem::path();
}

void rerunOnSmallFileSystem(std::uint64_t bytes, std::chrono::seconds timeLimit)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(test, nullptr);
    std::optional<bool> withUserNamespace;
    if (mountsIn(true)) {
        withUserNamespace = true;
    } else if (::geteuid() == 0 && mountsIn(false)) {
        withUserNamespace = false;
    }
    if (!withUserNamespace) {
        GTEST_SKIP() << "no mount namespace of its own can be made here (unshare from util-linux, "
                        "and user namespaces or root)";
    }
    TemporaryDirectory folder;
    const std::filesystem::path mountPoint = folder / "disk";
    std::filesystem::create_directory(mountPoint);
    base::ChildProcess child = mountingChild(*withUserNamespace, mountPoint, bytes,
        { std::filesystem::canonical("/proc/self/exe").string(),
            std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name() });
    child.environment[smallFileSystemMarker] = mountPoint.string();
    // The one test selected is the child's whole run, whichever shard of the program this is.
    child.environment["GTEST_TOTAL_SHARDS"] = "1";
    child.environment["GTEST_SHARD_INDEX"] = "0";
    child.timeLimit = timeLimit;
    auto outcome = child.run();
    ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
    ASSERT_NE(outcome->exitStatus, std::optional<int>(mountFailed)) << outcome->output;
    EXPECT_TRUE(outcome->succeeded()) << outcome->output;
}

std::filesystem::path fillFileSystem(const std::filesystem::path& folder)
{
    const std::filesystem::path filler = folder / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0) << "cannot create " << filler;
    if (fd < 0) {
        return filler;
    }
    // Big writes while they fit, then ever smaller ones, down to the last block.
    std::string block(1024 * 1024, 'x');
    int error = 0;
    for (std::size_t size = block.size(); size >= 1;) {
        const ssize_t written = ::write(fd, block.data(), size);
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            if (error != ENOSPC) {
                break;
            }
            size /= 2;
        } else if (static_cast<std::size_t>(written) < size) {
            size = static_cast<std::size_t>(written);
        }
    }
    ::close(fd);
    EXPECT_EQ(error, ENOSPC) << "filling " << folder << " stopped with errno " << error;
    return filler;
}

} // namespace quillarbor::testing
