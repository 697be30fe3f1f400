#include "bench/programs/ProgramBench.h"

#include "base/ChildProcess.h"
#include "bench/programs/BenchArguments.h"
#include "tests/support/BackgroundProgram.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include <unistd.h>

namespace quillarbor::bench {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit,
    std::chrono::milliseconds interval)
{
    const Clock::time_point start = Clock::now();
    while (!condition()) {
        if (Clock::now() - start > limit) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
    return true;
}

std::vector<fs::path> programsToCompare(
    int argc, char** argv, const std::map<std::string_view, std::function<void(int)>>& options)
{
    std::vector<fs::path> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (const auto option = options.find(argument); option != options.end()) {
            if (i + 1 >= argc) {
                std::cerr << argument << " needs a whole number after it (--help tells the usage)\n";
                return {};
            }
            const std::optional<long long> value = wholeNumber(argv[++i], argument);
            if (!value) {
                return {};
            }
            option->second(static_cast<int>(std::min<long long>(*value, 1'000'000)));
        } else if (argument.starts_with("-")) {
            std::cerr << "unknown option " << argument << " (--help tells the usage)\n";
            return {};
        } else {
            programs.push_back(fs::absolute(argument));
        }
    }
    if (programs.empty()) {
        auto here = base::executableDirectory();
        if (!here) {
            std::cerr << here.error().message << "\n";
            return {};
        }
        programs.push_back(here->parent_path().parent_path() / "bin" / "quillarbor");
    }
    for (const fs::path& program : programs) {
        if (!fs::exists(program)) {
            std::cerr << "no program at " << program << "\n";
            return {};
        }
    }
    return programs;
}

fs::path programFolder(const fs::path& folder, std::size_t index)
{
    const fs::path own = folder / fmt::format("program-{}", index);
    fs::create_directories(own);
    return own;
}

ProgramInstance::ProgramInstance(const fs::path& program, const fs::path& folder)
    : program_(program), support_(folder / "support"),
      log_(folder / "program.log"), variables_ { { "QUILLARBOR_TESTING", "1" },
          { "QUILLARBOR_APP_SUPPORT", support_.string() },
          { "XDG_CONFIG_HOME", (folder / "config").string() } }
{
    std::error_code ignored;
    fs::remove_all(support_, ignored);
    launched_ = Clock::now();
    pid_ = testing::startBackgroundProgram({ program.string() }, log_, variables_);
}

ProgramInstance::~ProgramInstance()
{
    testing::endBackgroundProgram(pid_);
}

fs::path ProgramInstance::socket() const
{
    return support_ / "Runtime" / "quillarbor.sock";
}

bool ProgramInstance::waitUntilListening() const
{
    const fs::path listening = socket();
    return waitFor([&] { return fs::exists(listening); }, 30s, 10ms);
}

void ProgramInstance::end(bool measured)
{
    testing::endBackgroundProgram(std::exchange(pid_, -1));
    if (!measured) {
        std::cerr << "no figures for " << program_ << "; the end of its log:\n";
        testing::printLogEnd(log_, std::cerr);
    }
}

bool onPrivateSessionBus(const char* marker, int argc, char** argv)
{
    if (std::getenv(marker) != nullptr) {
        return true;
    }
    ::setenv(marker, "1", 1);
    std::error_code unknown;
    const std::string self = fs::read_symlink("/proc/self/exe", unknown).string();
    std::vector<char*> command { const_cast<char*>("dbus-run-session"), const_cast<char*>("--"),
        const_cast<char*>(self.c_str()) };
    command.insert(command.end(), argv + 1, argv + argc);
    command.push_back(nullptr);
    std::cout.flush();
    ::execvp(command.front(), command.data());
    std::cerr << "dbus-run-session could not be started (Debian package dbus-daemon)\n";
    return false;
}

} // namespace quillarbor::bench
