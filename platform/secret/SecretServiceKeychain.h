#pragma once

#include "base/SerialQueue.h"
#include "platform/Keychain.h"
#include "platform/MainThread.h"

namespace quillarbor::platform {

// The keyring through the Secret Service (gnome-keyring, KeePassXC, KWallet's bridge) with
// libsecret. Items carry the attributes "service" and "account" under the schema
// "wynmora.Quillarbor.Password" and go to the default collection (the login keyring). Calls
// run one at a time on a worker of their own, since an unlock prompt can hold one for as long
// as the user takes; completions come back on the main thread. Destroying the keychain waits
// for the calls already made.
class SecretServiceKeychain final : public Keychain {
public:
    explicit SecretServiceKeychain(MainThread& mainThread);
    ~SecretServiceKeychain() override;

    void read(std::string service, std::string account, std::function<void(ReadResult)> completion) override;
    void save(std::string service, std::string account, std::string secret,
        std::function<void(WriteResult)> completion) override;
    void remove(
        std::string service, std::string account, std::function<void(WriteResult)> completion) override;

private:
    MainThread& mainThread_;
    base::SerialQueue worker_;
};

} // namespace quillarbor::platform
