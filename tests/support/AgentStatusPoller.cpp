#include "tests/support/AgentStatusPoller.h"

#include "base/Sha256.h"
#include "base/UnixSocket.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace quillarbor::testing {

using namespace std::chrono_literals;

void pairAgent(const std::filesystem::path& supportFolder, std::string_view credential)
{
    const nlohmann::json manifest { { "agent", "claude-code" }, { "clientID", "client-claude-code" },
        { "credentialHash", base::sha256HexString(credential) }, { "installedAt", 800000000.0 },
        { "credentialPath", "/somewhere/credential" } };
    const std::filesystem::path folder = supportFolder / "Integrations" / "Agents";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "claude-code.json") << manifest.dump();
}

AgentStatusPoller::AgentStatusPoller(std::filesystem::path socket, std::string credential)
    : socket_(std::move(socket)), credential_(std::move(credential))
{
    thread_ = std::jthread([this](std::stop_token stop) {
        const nlohmann::json request { { "version", 1 }, { "requestID", "poll" }, { "operation", "status" },
            { "agent", "claude-code" }, { "clientID", "client-claude-code" }, { "credential", credential_ } };
        base::LineExchangeLimits limits;
        limits.connectTimeout = 60s;
        limits.sendTimeout = 60s;
        limits.receiveTimeout = 60s;
        while (!stop.stop_requested()) {
            auto reply = base::UnixSocket::exchangeLine(socket_, request.dump(), limits);
            const nlohmann::json answer = reply ? nlohmann::json::parse(*reply, nullptr, false) : nullptr;
            {
                std::scoped_lock lock(mutex_);
                if (answer.is_object() && answer.value("ok", false) && answer.value("paired", false)) {
                    answers_.push_back(std::chrono::steady_clock::now());
                } else {
                    ++unanswered_;
                }
            }
            std::this_thread::sleep_for(20ms);
        }
    });
}

std::size_t AgentStatusPoller::answered() const
{
    std::scoped_lock lock(mutex_);
    return answers_.size();
}

std::size_t AgentStatusPoller::unanswered() const
{
    std::scoped_lock lock(mutex_);
    return unanswered_;
}

std::chrono::milliseconds AgentStatusPoller::longestGapSince(std::chrono::steady_clock::time_point from) const
{
    std::scoped_lock lock(mutex_);
    std::chrono::milliseconds longest { 0 };
    for (std::size_t i = 1; i < answers_.size(); ++i) {
        if (answers_[i - 1] >= from) {
            longest = std::max(longest,
                std::chrono::duration_cast<std::chrono::milliseconds>(answers_[i] - answers_[i - 1]));
        }
    }
    return longest;
}

} // namespace quillarbor::testing
