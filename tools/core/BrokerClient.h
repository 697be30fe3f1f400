#pragma once

#include "tools/core/HelperFailure.h"
#include "tools/core/HelperPaths.h"

#include "base/JsonCoding.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::tools {

// Who is asking: carried in every Origin Link request, where the application checks the
// credential against the agent's manifest.
struct BrokerIdentity {
    std::string agent;
    std::string clientID;
    // The credential token itself, from the validated credential file.
    std::string credential;

    bool operator==(const BrokerIdentity&) const = default;
};

// The bounds of one exchange with the application.
struct BrokerLimits {
    std::chrono::milliseconds connectTimeout { 2'000 };
    std::chrono::milliseconds sendTimeout { 2'000 };
    // Each single read of the reply waits at most this long.
    std::chrono::milliseconds receiveTimeout { 2'000 };
    // The application drops requests of this size or more, and the client replies over it.
    std::size_t maximumReplyBytes = 1024 * 1024;
};

// The client half of Origin Link, shared by the three programs: one JSON request line per
// connection to the application's socket, one JSON reply line back. No connection is kept
// between calls and nothing is retried. Every failure is the `unavailable` case with a
// fixed text, except a reply that is not JSON, whose parser error is passed on.
class BrokerClient {
public:
    explicit BrokerClient(BrokerIdentity identity, std::filesystem::path socketPath = HelperPaths().socket,
        BrokerLimits limits = {});

    // Sends {"version": 1, "requestID": <new lowercase UUID>, "operation", "agent",
    // "clientID", "credential"} with every member of `fields` (an object) set over it, so a
    // field of the same name wins. Returns the whole reply object when it carries version 1,
    // the same requestID and "ok": true; otherwise fails with the reply's "error" text, or
    // "Quillarbor denied the request." when it has none.
    HelperResult<base::Json> call(
        std::string_view operation, const base::Json& fields = base::Json::object()) const;

    // Whether the application is listening: a socket file of this user with mode exactly
    // 0600 that accepts a connection. Nothing is sent. Never fails.
    static bool isLocalBrokerReachable(const std::filesystem::path& socketPath = HelperPaths().socket,
        std::chrono::milliseconds connectTimeout = std::chrono::milliseconds(2'000));

    const BrokerIdentity& identity() const { return identity_; }
    const std::filesystem::path& socketPath() const { return socketPath_; }

private:
    // One socket exchange: sends the line (without its line feed) and returns the raw reply
    // bytes up to and including the line feed, or what arrived before the peer closed or
    // went silent. Refuses to send the credential to a listener of another user.
    HelperResult<std::string> exchange(std::string_view line) const;

    BrokerIdentity identity_;
    std::filesystem::path socketPath_;
    BrokerLimits limits_;
};

} // namespace quillarbor::tools
