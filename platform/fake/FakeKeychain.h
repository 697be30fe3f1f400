#pragma once

#include "platform/Keychain.h"
#include "platform/MainThread.h"

#include <map>
#include <optional>
#include <utility>

namespace quillarbor::platform {

// Secrets in memory, answered through the main thread as the real keyring is; can play a
// desktop without a keyring service.
class FakeKeychain final : public Keychain {
public:
    explicit FakeKeychain(MainThread& mainThread) : mainThread_(mainThread) { }

    void setUnavailable(bool unavailable) { unavailable_ = unavailable; }
    const std::map<std::pair<std::string, std::string>, std::string>& items() const { return items_; }

    void read(std::string service, std::string account, std::function<void(ReadResult)> completion) override;
    void save(std::string service, std::string account, std::string secret,
        std::function<void(WriteResult)> completion) override;
    void remove(
        std::string service, std::string account, std::function<void(WriteResult)> completion) override;

private:
    MainThread& mainThread_;
    bool unavailable_ = false;
    std::map<std::pair<std::string, std::string>, std::string> items_;
};

} // namespace quillarbor::platform
