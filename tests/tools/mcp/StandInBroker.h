#pragma once

#include "tools/core/BrokerClient.h"

#include "base/JsonCoding.h"
#include "base/UnixSocket.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::testing {

// One original of the history as the application would hold it.
struct StoredOriginal {
    std::string assetID; // lowercase SHA-256 of `bytes`, or any 64 digits the test picks
    std::string entryID;
    std::string uti = "public.png";
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    std::optional<std::string> pixelHash;
    std::string extension = "png";
    bool bitExact = true;
    // Written as the workspace copy.
    std::string bytes;
};

// The application's end of Origin Link, in a thread of the test: a real Unix socket that
// answers one request line per connection the way the application does. It checks the
// identity, honours the three access switches, resolves attachments against its originals
// (by asset, SHA-256, or pixel hash with size), copies them into the workspace, keeps
// prompt authorizations for materialize, metadata and Cursor's current prompt, and serves
// history search from a fixed list.
class StandInBroker {
public:
    struct Access {
        bool currentPrompt = true;
        bool workspace = true;
        bool history = false;
    };
    // Raw bytes to answer a request with instead of the broker's own reply; nothing to
    // close the connection without a reply.
    using Override = std::function<std::optional<std::string>(const base::Json& request)>;

    StandInBroker(std::filesystem::path socketPath, tools::BrokerIdentity accepted);
    ~StandInBroker();
    StandInBroker(const StandInBroker&) = delete;
    StandInBroker& operator=(const StandInBroker&) = delete;

    void addOriginal(StoredOriginal original);
    // A history entry in its wire form ("entryID", "createdAt", "kind", …).
    void addHistoryEntry(base::Json entry);
    void setAccess(Access access);
    void setOverride(Override reply);
    // Takes each request and answers nothing, holding the connection until the client
    // gives up (or this long at most).
    void setSilent(std::chrono::milliseconds hold);

    // Every request received, in order.
    std::vector<base::Json> requests() const;
    const std::filesystem::path& socketPath() const { return socketPath_; }

private:
    // The reply the application would give; called with the lock held.
    base::Json answer(const base::Json& request);
    void serve();
    base::Json copyIntoWorkspace(const StoredOriginal& original, const std::string& workspaceRoot);
    base::Json assetRecord(const StoredOriginal& original) const;
    const StoredOriginal* match(const base::Json& attachment, bool& byPixels) const;

    std::filesystem::path socketPath_;
    tools::BrokerIdentity accepted_;
    base::UnixSocket listener_;
    std::atomic<bool> stopping_ { false };
    mutable std::mutex mutex_;
    std::vector<StoredOriginal> originals_;
    std::vector<base::Json> history_;
    Access access_;
    Override override_;
    std::chrono::milliseconds silence_ { 0 };
    std::vector<base::Json> requests_;
    // Assets of the newest matched prompt, and the workspace it was matched for.
    std::set<std::string> authorized_;
    std::string authorizedWorkspace_;
    std::thread thread_;
};

} // namespace quillarbor::testing
