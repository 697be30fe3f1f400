#include "app/shell/SingleInstance.h"

#include "base/Files.h"
#include "base/Log.h"

#include <QSocketNotifier>

#include <nlohmann/json.hpp>

#include <unistd.h>

namespace quillarbor {

namespace {

using namespace std::chrono_literals;

constexpr std::size_t maximumRequestBytes = 256 * 1024;

std::string_view kindName(InstanceRequest::Kind kind)
{
    switch (kind) {
    case InstanceRequest::Kind::reopen:
        return "reopen";
    case InstanceRequest::Kind::quit:
        return "quit";
    case InstanceRequest::Kind::open:
        return "open";
    case InstanceRequest::Kind::settings:
        return "settings";
    }
    return "reopen";
}

} // namespace

std::string InstanceRequest::encode() const
{
    nlohmann::json json { { "request", kindName(kind) }, { "files", files } };
    if (kind == Kind::settings) {
        json["page"] = page;
    }
    return json.dump();
}

std::optional<InstanceRequest> InstanceRequest::decode(std::string_view line)
{
    nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object() || !json.contains("request") || !json["request"].is_string()) {
        return std::nullopt;
    }
    InstanceRequest request;
    const std::string name = json["request"].get<std::string>();
    if (name == "reopen") {
        request.kind = Kind::reopen;
    } else if (name == "quit") {
        request.kind = Kind::quit;
    } else if (name == "open") {
        request.kind = Kind::open;
    } else if (name == "settings" && json.contains("page") && json["page"].is_string()) {
        request.kind = Kind::settings;
        request.page = json["page"].get<std::string>();
    } else {
        return std::nullopt;
    }
    if (json.contains("files")) {
        if (!json["files"].is_array()) {
            return std::nullopt;
        }
        for (const nlohmann::json& file : json["files"]) {
            if (!file.is_string()) {
                return std::nullopt;
            }
            request.files.push_back(file.get<std::string>());
        }
    }
    return request;
}

bool SingleInstance::handOver(const std::filesystem::path& socketFile, const InstanceRequest& request)
{
    base::LineExchangeLimits limits;
    limits.receiveTimeout = 5s;
    base::Result<std::string> reply = base::UnixSocket::exchangeLine(socketFile, request.encode(), limits);
    return reply && *reply == "ok";
}

base::Result<std::unique_ptr<SingleInstance>> SingleInstance::listen(
    const std::filesystem::path& socketFile, Handler handler)
{
    if (base::Result<void> folder = base::createDirectories(socketFile.parent_path()); !folder) {
        return std::unexpected(folder.error());
    }
    base::Result<base::UnixSocket> socket = base::UnixSocket::listen(socketFile);
    if (!socket) {
        return std::unexpected(socket.error());
    }
    return std::unique_ptr<SingleInstance>(
        new SingleInstance(socketFile, std::move(*socket), std::move(handler)));
}

SingleInstance::SingleInstance(std::filesystem::path socketFile, base::UnixSocket socket, Handler handler)
    : socketFile_(std::move(socketFile)), socket_(std::move(socket)), handler_(std::move(handler)),
      notifier_(std::make_unique<QSocketNotifier>(socket_.fd(), QSocketNotifier::Read))
{
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { acceptOne(); });
}

SingleInstance::~SingleInstance()
{
    notifier_.reset();
    socket_.close();
    std::error_code ignored;
    std::filesystem::remove(socketFile_, ignored);
}

void SingleInstance::acceptOne()
{
    base::Result<base::UnixSocket> client = socket_.accept(0ms);
    if (!client) {
        return;
    }
    // The folder is owner-only already; a peer of another user is refused all the same.
    base::Result<uid_t> peer = client->peerUserID();
    if (!peer || *peer != ::getuid()) {
        return;
    }
    // A later launch sends its line right after connecting; waiting for it briefly keeps
    // this simple, and a peer that sends nothing is dropped.
    base::Result<std::string> line = client->readLine(maximumRequestBytes, 2s);
    if (!line) {
        return;
    }
    std::optional<InstanceRequest> request = InstanceRequest::decode(*line);
    (void)client->writeLine(request ? "ok" : "unknown request", 1s);
    client->close();
    if (request && handler_) {
        handler_(*request);
    }
}

} // namespace quillarbor

#include "moc_SingleInstance.cpp"
