#pragma once

#include "base/Error.h"
#include "base/LineSocketServer.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {

// What a later launch of the same user asks the running instance to do.
struct InstanceRequest {
    enum class Kind { reopen, quit, open, settings };
    Kind kind = Kind::reopen;
    std::vector<std::string> files; // absolute paths, for `open`
    std::string page; // the settings page's name, for `settings`

    bool operator==(const InstanceRequest&) const = default;

    std::string encode() const;
    static std::optional<InstanceRequest> decode(std::string_view line);
};

// One running instance per user: the first launch listens on an owner-only socket in the
// base folder's "Runtime" folder; every later launch hands its request over and exits.
// Main thread. The socket is served the way the Origin Link socket is, by
// base::LineSocketServer on a thread of its own: the main thread never waits on a client,
// and a process keeping connections open without a request cannot keep a later launch out.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const InstanceRequest&)>;

    // Gives the request to a running instance. False when none answers (no instance runs).
    static bool handOver(const std::filesystem::path& socketFile, const InstanceRequest& request);
    // Starts listening; the handler runs on the main thread for each request of the same user,
    // after the later launch was told its request was taken.
    // Fails when another instance listens already or the socket cannot be created.
    static base::Result<std::unique_ptr<SingleInstance>> listen(
        const std::filesystem::path& socketFile, Handler handler);
    ~SingleInstance() override;

    const std::filesystem::path& socketFile() const { return socketFile_; }

private:
    SingleInstance(std::filesystem::path socketFile, Handler handler);
    // On the server's thread.
    void receive(base::LineSocketServer::Request line, base::LineSocketServer::Reply reply);

    std::filesystem::path socketFile_;
    Handler handler_;
    base::LineSocketServer server_;
};

} // namespace quillarbor
