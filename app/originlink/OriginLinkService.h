#pragma once

#include "app/originlink/OriginBroker.h"
#include "app/originlink/OriginRequestDispatcher.h"
#include "app/originlink/OriginSocketServer.h"
#include "base/Error.h"

#include <filesystem>
#include <memory>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

class HistoryStore;

struct OriginLinkServiceOptions {
    OriginSocketServerOptions server;
    // Where copies into workspaces run; the dispatcher's own worker when empty.
    OriginRequestDispatcher::CopyExecutor copyExecutor;
    // The broker's clock, for tests of ticket expiry.
    std::function<Date()> now = [] { return std::chrono::system_clock::now(); };
};

// The application's side of Origin Link in one piece, in plain C++: the broker (with the
// tickets the history database holds, following the history store), the request dispatcher
// and the socket server. The desktop application hosts it with its history store, base
// folder, settings and main thread; tests host it the same way with a temporary base folder.
//
// Bound to the main thread, as the history store is: create, start, stop and destroy it
// there. Everything given must outlive it.
class OriginLinkService {
public:
    OriginLinkService(HistoryStore& history, std::filesystem::path baseFolder, const base::Settings& settings,
        platform::MainThread& mainThread, OriginLinkServiceOptions options = {});
    ~OriginLinkService();
    OriginLinkService(const OriginLinkService&) = delete;
    OriginLinkService& operator=(const OriginLinkService&) = delete;

    // "Runtime/quillarbor.sock" under the base folder.
    static std::filesystem::path socketPath(const std::filesystem::path& baseFolder);

    // Serves agents on the socket under the base folder, or on the given socket file.
    // Requests that reach the main thread after the service is gone are answered
    // "Quillarbor is unavailable.".
    base::Result<void> start();
    base::Result<void> start(const std::filesystem::path& socketFile);
    // Stops serving and removes the socket file.
    void stop();
    bool isServing() const;

    OriginBroker& broker() { return broker_; }
    OriginRequestDispatcher& dispatcher() { return *dispatcher_; }

private:
    const std::filesystem::path baseFolder_;
    platform::MainThread& mainThread_;
    const OriginSocketServerOptions serverOptions_;
    OriginBroker broker_;
    std::shared_ptr<OriginRequestDispatcher> dispatcher_;
    std::unique_ptr<OriginSocketServer> server_;
};

} // namespace quillarbor
