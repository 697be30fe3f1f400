#include "app/originlink/OriginSocketServer.h"

#include "base/Files.h"
#include "base/Log.h"
#include "platform/MainThread.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace quillarbor {

using base::LogCategory;

namespace {

// Backlog of the listening socket: the loop accepts as fast as connections come, so this
// only absorbs a burst arriving while it handles other events.
constexpr int listenBacklog = 128;

// Agent and operation names come from the client; the log shows them, but never lets them
// forge a line or fill the journal.
std::string loggable(std::string_view text)
{
    std::string shown(text.substr(0, 64));
    std::ranges::replace_if(
        shown, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return shown;
}

base::LineSocketServerOptions lineOptions(const OriginSocketServerOptions& options)
{
    base::LineSocketServerOptions line;
    line.name = "broker";
    line.category = LogCategory::OriginLink;
    line.maximumLineBytes = originWireMaximumLineBytes;
    line.receiveTimeout = options.receiveTimeout;
    line.sendTimeout = options.sendTimeout;
    line.replyTimeout = options.replyTimeout;
    line.maximumConnectionsPerProcess = options.maximumConnectionsPerProcess;
    line.maximumConnections = options.maximumConnections;
    return line;
}

} // namespace

OriginSocketServer::OriginSocketServer(
    std::filesystem::path socketPath, platform::MainThread& mainThread, OriginSocketServerOptions options)
    : socketPath_(std::move(socketPath)), mainThread_(mainThread), server_(lineOptions(options))
{ }

OriginSocketServer::~OriginSocketServer()
{
    stop();
}

bool OriginSocketServer::isListening() const
{
    return server_.isServing();
}

base::Result<void> OriginSocketServer::start(Handler handler)
{
    if (server_.isServing()) {
        return {};
    }
    std::filesystem::path folder = socketPath_.parent_path();
    if (auto created = base::createDirectories(folder); !created) {
        return std::unexpected(created.error());
    }
    // The socket file is owner-only from its creation, but the check of a stale file and its
    // replacement are only safe in a folder no one else can write to.
    struct stat folderInfo { };
    if (::lstat(folder.c_str(), &folderInfo) != 0) {
        return std::unexpected(base::systemError("Could not inspect " + folder.string()));
    }
    if (!S_ISDIR(folderInfo.st_mode) || folderInfo.st_uid != ::geteuid()) {
        return base::failure(base::Error::Code::denied,
            "Refusing to serve Origin Link from " + folder.string() + ": it is not a folder of this user");
    }
    if ((folderInfo.st_mode & 0077) != 0 && ::chmod(folder.c_str(), base::ownerOnlyFolderMode) != 0) {
        return std::unexpected(base::systemError("Could not make " + folder.string() + " owner-only"));
    }
    // A file an earlier run left where the socket goes is replaced; a stale socket is
    // replaced by listen itself, which also refuses to steal one another process serves.
    struct stat existing { };
    if (::lstat(socketPath_.c_str(), &existing) == 0 && !S_ISSOCK(existing.st_mode)
        && !S_ISDIR(existing.st_mode)) {
        ::unlink(socketPath_.c_str());
    }
    base::Result<base::UnixSocket> listening = base::UnixSocket::listen(socketPath_, listenBacklog);
    if (!listening) {
        return std::unexpected(listening.error());
    }
    // Decoding, and encoding the reply, happen on the server's thread; the main thread only
    // runs the handler.
    auto shared = std::make_shared<const Handler>(std::move(handler));
    platform::MainThread& mainThread = mainThread_;
    auto served = server_.start(std::move(*listening),
        [shared, &mainThread](base::LineSocketServer::Request line, base::LineSocketServer::Reply reply) {
            std::optional<OriginWireRequest> request = decodeOriginWireRequest(line.bytes);
            if (!request) {
                reply.refuse();
                return;
            }
            base::log::info(LogCategory::OriginLink, "Broker request agent={} operation={}",
                loggable(request->agent), loggable(request->operation));
            request->peerProcessID = line.processID;
            mainThread.post([shared, request = std::move(*request), reply]() mutable {
                // The connection is gone once the server stopped; nobody waits for the answer.
                if (!reply.isWanted()) {
                    return;
                }
                (*shared)(std::move(request), [reply](OriginWireResponse response) {
                    reply.encodeAndSend(
                        [response = std::move(response)] { return encodeOriginWireResponse(response); });
                });
            });
        });
    if (!served) {
        ::unlink(socketPath_.c_str());
        return std::unexpected(served.error());
    }
    base::log::info(LogCategory::OriginLink, "Local broker started");
    return {};
}

void OriginSocketServer::stop()
{
    // Only a socket file this server made is removed: a server that failed to start because
    // another instance listens there must not cut that instance off.
    if (server_.isServing()) {
        base::log::info(LogCategory::OriginLink, "Local broker stopped");
        server_.stop();
        std::error_code ignored;
        std::filesystem::remove(socketPath_, ignored);
    }
}

} // namespace quillarbor
