#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quillarbor::testing {

// Pairs a coding agent with the application whose support folder is `supportFolder`, as its
// installer does: the agent's manifest, holding the hash of `credential`.
void pairAgent(const std::filesystem::path& supportFolder, std::string_view credential);

// A paired agent asking "status" every 20 ms over the application's socket, as a connected
// coding agent does, noting when each answer came and each request that got none. Patient
// enough that only a request never answered counts as lost: how long an answer takes depends
// on the machine's load, and is for the caller to print, not to judge.
class AgentStatusPoller {
public:
    AgentStatusPoller(std::filesystem::path socket, std::string credential);

    std::size_t answered() const;
    std::size_t unanswered() const;
    // The longest time between two answers since `from`.
    std::chrono::milliseconds longestGapSince(std::chrono::steady_clock::time_point from) const;

private:
    std::filesystem::path socket_;
    std::string credential_;
    mutable std::mutex mutex_;
    std::vector<std::chrono::steady_clock::time_point> answers_;
    std::size_t unanswered_ = 0;
    std::jthread thread_;
};

} // namespace quillarbor::testing
