// Linked into every test program. Two things each test process needs before its first case:
//
// - A temporary folder of its own. The application, its helpers and the fixtures make their
//   scratch folders under TMPDIR, and a launch sweeps leftovers there; with many test programs
//   running at once, a shared /tmp lets one test's launch or clean-up reach another's files.
//   Every process (and every program it starts) gets a fresh folder under the one it was given,
//   removed when the process ends.
// - A record of every skipped case. A skip inside a shard, or inside a child run again under a
//   private session bus, shows in CTest as a pass; when QUILLARBOR_SKIP_REPORT names a file, each
//   skip is appended to it as "program<TAB>Suite.Case<TAB>reason", for CI to count and check.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string programName()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("unknown") : self.filename().string();
}

// One line per write on a file opened for appending, so the lines of processes writing at once
// never mix.
void appendLine(const char* path, std::string line)
{
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    line.push_back('\n');
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

std::string oneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\t' || c == '\r') {
            c = ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

class SkipRecorder : public ::testing::EmptyTestEventListener {
public:
    explicit SkipRecorder(const char* reportPath) : reportPath_(reportPath) { }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const ::testing::TestResult& result = *test.result();
        if (!result.Skipped()) {
            return;
        }
        std::string reason;
        for (int index = 0; index < result.total_part_count(); ++index) {
            const ::testing::TestPartResult& part = result.GetTestPartResult(index);
            if (part.skipped()) {
                reason = part.message();
            }
        }
        appendLine(reportPath_.c_str(),
            programName() + '\t' + test.test_suite_name() + '.' + test.name() + '\t'
                + (reason.empty() ? std::string("(no reason given)") : oneLine(reason)));
    }

private:
    std::string reportPath_;
};

class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder()
    {
        const char* given = std::getenv("TMPDIR");
        std::string pattern = (given && *given ? std::string(given) : std::string("/tmp")) + "/qbt-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            return; // left as it was: the tests still run, only less apart
        }
        // Others may pass through, as through /tmp, to the folders a test shares on purpose
        // (a listener run as another user); they cannot list it.
        ::chmod(pattern.c_str(), 0711);
        path_ = pattern;
        owner_ = ::getpid();
        ::setenv("TMPDIR", path_.c_str(), 1);
    }

    ~PrivateTemporaryFolder()
    {
        // A forked child that ends through exit() runs this too; the folder is its parent's.
        if (!path_.empty() && ::getpid() == owner_) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }

    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

private:
    std::string path_;
    pid_t owner_ = 0;
};

const PrivateTemporaryFolder temporaryFolder;

const bool skipsRecorded = [] {
    if (const char* report = std::getenv("QUILLARBOR_SKIP_REPORT"); report && *report) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new SkipRecorder(report));
    }
    return true;
}();

} // namespace
