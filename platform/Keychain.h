#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>

namespace quillarbor::platform {

// Why the keyring could not do what was asked. `unavailable`: no keyring service answers (no
// Secret Service on the session bus, or no bus at all); `failed`: the service refused (a
// locked keyring whose prompt was dismissed, an error of its own).
struct KeychainError {
    enum class Kind {
        unavailable,
        failed,
    };
    Kind kind = Kind::failed;
    // The service's own words, for the log; never the secret.
    std::string detail;

    bool operator==(const KeychainError&) const = default;
};

// Secrets in the desktop's keyring, one generic password per service and account. Calls return
// at once: the keyring may have to ask the user to unlock it, and no window may wait for that.
// Each completion runs later on the main thread, in the order the calls were made.
class Keychain {
public:
    using ReadResult = std::expected<std::optional<std::string>, KeychainError>;
    using WriteResult = std::expected<void, KeychainError>;

    virtual ~Keychain() = default;

    // The stored secret, or none when there is no such item.
    virtual void read(std::string service, std::string account, std::function<void(ReadResult)> completion)
        = 0;
    // Stores the secret, replacing an earlier one of the same service and account.
    virtual void save(std::string service, std::string account, std::string secret,
        std::function<void(WriteResult)> completion)
        = 0;
    // Deletes the item; deleting one that does not exist succeeds.
    virtual void remove(std::string service, std::string account, std::function<void(WriteResult)> completion)
        = 0;
};

} // namespace quillarbor::platform
