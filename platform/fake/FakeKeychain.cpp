#include "platform/fake/FakeKeychain.h"

namespace quillarbor::platform {

namespace {

KeychainError noKeyringService()
{
    return KeychainError { KeychainError::Kind::unavailable, "no keyring service" };
}

} // namespace

void FakeKeychain::read(std::string service, std::string account, std::function<void(ReadResult)> completion)
{
    ReadResult result = std::optional<std::string>();
    if (unavailable_) {
        result = std::unexpected(noKeyringService());
    } else if (auto found = items_.find({ service, account }); found != items_.end()) {
        result = std::optional<std::string>(found->second);
    }
    mainThread_.post(
        [completion = std::move(completion), result = std::move(result)] { completion(result); });
}

void FakeKeychain::save(
    std::string service, std::string account, std::string secret, std::function<void(WriteResult)> completion)
{
    WriteResult result;
    if (unavailable_) {
        result = std::unexpected(noKeyringService());
    } else {
        items_[{ std::move(service), std::move(account) }] = std::move(secret);
    }
    mainThread_.post([completion = std::move(completion), result] { completion(result); });
}

void FakeKeychain::remove(
    std::string service, std::string account, std::function<void(WriteResult)> completion)
{
    WriteResult result;
    if (unavailable_) {
        result = std::unexpected(noKeyringService());
    } else {
        items_.erase({ service, account });
    }
    mainThread_.post([completion = std::move(completion), result] { completion(result); });
}

} // namespace quillarbor::platform
