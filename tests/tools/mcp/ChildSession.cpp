#include "tests/tools/mcp/ChildSession.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

extern char** environ;

namespace quillarbor::testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

ChildSession::ChildSession(const fs::path& program, const std::vector<std::string>& arguments,
    const std::map<std::string, std::string>& environment)
{
    std::array<int, 2> inputPipe {};
    std::array<int, 2> outputPipe {};
    if (::pipe2(inputPipe.data(), O_CLOEXEC) != 0 || ::pipe2(outputPipe.data(), O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    // Writing to a child that already left must fail, not end the test process.
    ::signal(SIGPIPE, SIG_IGN);
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        if (auto equals = text.find('='); equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : environment) {
        variables[name] = value;
    }
    std::vector<std::string> environmentTexts;
    for (const auto& [name, value] : variables) {
        environmentTexts.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& text : environmentTexts) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argumentTexts { program.string() };
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argumentTexts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    std::string errorsPath = (folder_ / "errors").string();
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, inputPipe[0], STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(
        &actions, STDERR_FILENO, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int started = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(inputPipe[0]);
    ::close(outputPipe[1]);
    input_ = inputPipe[1];
    output_ = outputPipe[0];
    if (started != 0) {
        ADD_FAILURE() << "could not start " << program;
        pid_ = -1;
    }
}

ChildSession::~ChildSession()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    closeInput();
    if (output_ >= 0) {
        ::close(output_);
    }
}

void ChildSession::write(std::string_view bytes)
{
    while (!bytes.empty() && input_ >= 0) {
        ssize_t count = ::write(input_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void ChildSession::closeInput()
{
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
}

std::optional<std::string> ChildSession::readLine(std::chrono::milliseconds timeout)
{
    Clock::time_point deadline = Clock::now() + timeout;
    while (true) {
        if (auto end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (outputEnded_ || output_ < 0 || left.count() <= 0) {
            return std::nullopt;
        }
        pollfd entry { output_, POLLIN, 0 };
        int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        std::array<char, 65536> chunk;
        ssize_t count = ::read(output_, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            outputEnded_ = true;
            continue;
        }
        buffered_.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

ChildSession::Ended ChildSession::finish(std::chrono::milliseconds timeout)
{
    closeInput();
    Clock::time_point deadline = Clock::now() + timeout;
    Ended ended;
    while (!outputEnded_ && Clock::now() < deadline) {
        if (auto line
            = readLine(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()))) {
            ended.output += *line + "\n";
        }
    }
    // Output that ends without a line feed counts too.
    ended.output += buffered_;
    buffered_.clear();
    if (pid_ > 0) {
        int status = 0;
        while (true) {
            pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                if (WIFEXITED(status)) {
                    ended.exitStatus = WEXITSTATUS(status);
                }
                break;
            }
            if (Clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                break;
            }
            ::usleep(1000);
        }
        pid_ = -1;
    }
    ended.errors = readFile(folder_ / "errors");
    return ended;
}

ChildSession::Ended ChildSession::run(const fs::path& program, const std::vector<std::string>& arguments,
    const std::map<std::string, std::string>& environment, std::string_view input)
{
    ChildSession session(program, arguments, environment);
    session.write(input);
    return session.finish();
}

} // namespace quillarbor::testing
