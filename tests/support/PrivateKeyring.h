#pragma once

#include "platform/fake/FakeMainThread.h"

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace quillarbor::testing {

// A gnome-keyring of the test's own, unlocked with a password given on its input, its home in
// a fresh temporary folder: the user's own keyrings are never touched. Call it only inside a
// private session bus (PrivateSessionBus.h), as it takes the Secret Service's name there. It
// points HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR of this process at that folder and answers
// the folder, or why the keyring did not come up. The test removes the folder when done.
std::expected<std::filesystem::path, std::string> startPrivateKeyring(std::string_view name);

// Runs what a keychain posts to the fake main thread until its answer arrives. The answer
// comes from a real keyring daemon, so this waits on another process rather than on a timing
// rule; no answer within 30 s gives nothing.
template<typename Result>
std::optional<Result> awaitKeyringAnswer(
    platform::FakeMainThread& mainThread, const std::function<void(std::function<void(Result)>)>& call)
{
    using namespace std::chrono_literals;
    std::optional<Result> answer;
    call([&answer](Result result) { answer = std::move(result); });
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        if (mainThread.runPending() == 0) {
            std::this_thread::sleep_for(2ms);
        }
    }
    return answer;
}

} // namespace quillarbor::testing
