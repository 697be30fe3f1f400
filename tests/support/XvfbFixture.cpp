#include "tests/support/XvfbFixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace quillarbor::testing {

namespace {

constexpr std::string_view xvfbPath = "/usr/bin/Xvfb";
// Xvfb usually answers within a fraction of a second; a loaded build machine gets more.
constexpr auto startLimit = std::chrono::seconds(15);

} // namespace

XvfbFixture::XvfbFixture() : XvfbFixture(defaultScreen, {})
{ }

XvfbFixture::XvfbFixture(const std::vector<std::string>& extraArguments)
    : XvfbFixture(defaultScreen, extraArguments)
{ }

XvfbFixture::XvfbFixture(const std::string& screen, const std::vector<std::string>& extraArguments)
{
    if (access(xvfbPath.data(), X_OK) != 0) {
        problem_ = "Xvfb is not installed (package xvfb); display tests are skipped";
        return;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        problem_ = "could not make a pipe for Xvfb";
        return;
    }
    // Xvfb writes the display number it chose to this inherited descriptor once it accepts
    // clients. Everything the child needs is made before fork, which leaves it one thread.
    int childFd = dup(pipeFds[1]);
    std::string fdText = std::to_string(childFd);
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    std::vector<std::string> arguments { "Xvfb", "-displayfd", fdText, "-nolisten", "tcp", "-screen", "0",
        screen, "-noreset" };
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        // A test run that crashes must not leave its server behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execv(xvfbPath.data(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    close(childFd);
    close(devNull);
    if (pid_ < 0) {
        close(pipeFds[0]);
        problem_ = "could not start Xvfb";
        return;
    }
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + startLimit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait { pipeFds[0], POLLIN, 0 };
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[16];
        ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
        if (number.find('\n') != std::string::npos) {
            number.resize(number.find('\n'));
            display_ = ":" + number;
            break;
        }
    }
    close(pipeFds[0]);
    if (!display_) {
        problem_ = "Xvfb did not come up within 15 seconds";
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    if (const char* previous = std::getenv("DISPLAY")) {
        previousDisplay_ = previous;
    }
    setenv("DISPLAY", display_->c_str(), 1);
}

XvfbFixture::~XvfbFixture()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (display_) {
        if (previousDisplay_) {
            setenv("DISPLAY", previousDisplay_->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
}

void startApplicationsWithoutTrayWait()
{
    setenv("QUILLARBOR_TRAY_WAIT_MS", "0", 0);
}

} // namespace quillarbor::testing
