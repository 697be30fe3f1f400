#pragma once

#include "tools/core/HelperEnvironment.h"
#include "tools/core/HelperPaths.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

namespace quillarbor::tools {

// Everything a quillarborctl command takes from the world around it: the environment, where
// the running program lies, where its report goes and how long outside programs may take.
// The program builds the real one; tests build their own.
struct CtlContext {
    using Notify = std::function<void(std::string_view name, std::string_view object)>;

    HelperEnvironment environment = HelperEnvironment::process();
    // The running quillarborctl with symbolic links resolved; its folder holds the other
    // helpers.
    std::filesystem::path programPath;
    int outputFD = STDOUT_FILENO;
    // codex and claude are outside programs that may wait on a network or a login prompt.
    std::chrono::milliseconds clientToolTimeLimit { 30'000 };
    // The probes start our own helpers, which answer in well under a second.
    std::chrono::milliseconds probeTimeLimit { 10'000 };
    std::chrono::milliseconds approvalWait { 120'000 };
    std::chrono::milliseconds approvalPollInterval { 250 };
    // Posts a distributed notification; the session bus in the program.
    Notify notify;

    // The real program: its own path from /proc/self/exe and notifications on the session bus.
    static CtlContext forProcess();

    HelperPaths paths() const { return HelperPaths(environment); }
    std::filesystem::path helpersFolder() const { return programPath.parent_path(); }
    std::filesystem::path mcpExecutable() const { return helpersFolder() / "quillarbor-mcp"; }
    std::filesystem::path hookExecutable() const { return helpersFolder() / "quillarbor-hook"; }
    void post(std::string_view name, std::string_view object) const;
};

} // namespace quillarbor::tools
