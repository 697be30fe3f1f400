#include "tools/core/BrokerClient.h"
#include "tools/core/HelperTexts.h"

#include "base/UnixSocket.h"
#include "base/Uuid.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t readChunkBytes = 4096;

std::unexpected<HelperError> unavailable(std::string text)
{
    return fail(HelperFailure::unavailable(std::move(text)));
}

bool fitsSocketAddress(const fs::path& path)
{
    return !path.native().empty() && path.native().size() <= base::UnixSocket::maximumPathLength;
}

// Reads until a line feed ends the data, the peer closes, a read fails or waits longer than
// the time-out, or more than the limit arrived. What arrived is returned as it is: a reply
// cut short then fails to parse, which the caller reports.
std::string readReply(const base::UnixSocket& socket, const BrokerLimits& limits)
{
    std::string gathered;
    std::array<char, readChunkBytes> chunk;
    while (gathered.size() <= limits.maximumReplyBytes) {
        pollfd entry { socket.fd(), POLLIN, 0 };
        int ready = ::poll(&entry, 1, static_cast<int>(limits.receiveTimeout.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        ssize_t count = ::recv(socket.fd(), chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        gathered.append(chunk.data(), static_cast<std::size_t>(count));
        if (gathered.back() == '\n') {
            break;
        }
    }
    return gathered;
}

} // namespace

BrokerClient::BrokerClient(BrokerIdentity identity, fs::path socketPath, BrokerLimits limits)
    : identity_(std::move(identity)), socketPath_(std::move(socketPath)), limits_(limits)
{ }

HelperResult<std::string> BrokerClient::exchange(std::string_view line) const
{
    if (!fitsSocketAddress(socketPath_)) {
        return unavailable(localized("Origin Link socket path is too long."));
    }
    auto socket = base::UnixSocket::connect(socketPath_, limits_.connectTimeout);
    if (!socket) {
        return unavailable(localized("Quillarbor is not running or Origin Link is unavailable."));
    }
    // The request carries the credential: only the application, running as this user, may
    // read it. The kernel's record of the listener cannot be forged by a file's owner.
    auto peer = socket->peerUserID();
    if (!peer || *peer != ::geteuid()) {
        return unavailable(localized("Quillarbor is not running or Origin Link is unavailable."));
    }
    if (auto sent = socket->writeLine(line, limits_.sendTimeout); !sent) {
        return unavailable(localized("Origin Link request failed."));
    }
    std::string reply = readReply(*socket, limits_);
    if (reply.empty() || reply.size() > limits_.maximumReplyBytes) {
        return unavailable(localized("Origin Link did not respond."));
    }
    return reply;
}

HelperResult<base::Json> BrokerClient::call(std::string_view operation, const base::Json& fields) const
{
    std::string requestID = base::Uuid::random().lowerString();
    base::Json request = {
        { "version", 1 },
        { "requestID", requestID },
        { "operation", std::string(operation) },
        { "agent", identity_.agent },
        { "clientID", identity_.clientID },
        { "credential", identity_.credential },
    };
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) {
            request[key] = value;
        }
    }
    // Compact JSON escapes every line feed inside strings, so the request is one line.
    auto line = base::serializeJson(request);
    if (!line) {
        return std::unexpected(HelperError(line.error()));
    }
    auto bytes = exchange(*line);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    auto reply = base::parseJson(*bytes);
    if (!reply) {
        return std::unexpected(HelperError(reply.error()));
    }
    auto member = [&reply](const char* key) -> const base::Json* {
        auto found = reply->find(key);
        return found == reply->end() ? nullptr : &*found;
    };
    if (!reply->is_object()) {
        return unavailable(localized("Quillarbor returned an invalid broker response."));
    }
    const base::Json* version = member("version");
    const base::Json* echoed = member("requestID");
    if (version == nullptr || !version->is_number_integer() || *version != 1 || echoed == nullptr
        || !echoed->is_string() || echoed->get<std::string>() != requestID) {
        return unavailable(localized("Quillarbor returned an invalid broker response."));
    }
    if (const base::Json* ok = member("ok"); ok != nullptr && ok->is_boolean() && ok->get<bool>()) {
        return std::move(*reply);
    }
    if (const base::Json* error = member("error"); error != nullptr && error->is_string()) {
        return unavailable(error->get<std::string>());
    }
    return unavailable(localized("Quillarbor denied the request."));
}

bool BrokerClient::isLocalBrokerReachable(
    const fs::path& socketPath, std::chrono::milliseconds connectTimeout)
{
    struct stat info { };
    if (::lstat(socketPath.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid()
        || (info.st_mode & 0777) != 0600 || !fitsSocketAddress(socketPath)) {
        return false;
    }
    return base::UnixSocket::connect(socketPath, connectTimeout).has_value();
}

} // namespace quillarbor::tools
