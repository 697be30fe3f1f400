#include "app/shell/SingleInstance.h"

#include "base/Files.h"
#include "base/Log.h"

#include <QMetaObject>

#include <nlohmann/json.hpp>

namespace quillarbor {

namespace {

using namespace std::chrono_literals;

constexpr std::size_t maximumRequestBytes = 256 * 1024;

// A later launch opens one connection and sends its line at once; room for a few launches of
// one process at a time, and for a few dozen processes launching together.
base::LineSocketServerOptions instanceSocketOptions()
{
    base::LineSocketServerOptions options;
    options.name = "instance";
    options.category = base::LogCategory::Lifecycle;
    options.maximumLineBytes = maximumRequestBytes + 1;
    options.receiveTimeout = 2s;
    options.sendTimeout = 1s;
    // A later launch waits five seconds for its answer.
    options.replyTimeout = 5s;
    options.maximumConnectionsPerProcess = 4;
    options.maximumConnections = 64;
    return options;
}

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
    std::unique_ptr<SingleInstance> instance(new SingleInstance(socketFile, std::move(handler)));
    SingleInstance* receiver = instance.get();
    base::Result<void> served = instance->server_.start(std::move(*socket),
        [receiver](base::LineSocketServer::Request line, base::LineSocketServer::Reply reply) {
            receiver->receive(std::move(line), std::move(reply));
        });
    if (!served) {
        return std::unexpected(served.error());
    }
    return instance;
}

SingleInstance::SingleInstance(std::filesystem::path socketFile, Handler handler)
    : socketFile_(std::move(socketFile)), handler_(std::move(handler)), server_(instanceSocketOptions())
{ }

SingleInstance::~SingleInstance()
{
    // Once the server's thread is gone nothing more is posted here, and what it posted goes
    // with this object.
    server_.stop();
    std::error_code ignored;
    std::filesystem::remove(socketFile_, ignored);
}

void SingleInstance::receive(base::LineSocketServer::Request line, base::LineSocketServer::Reply reply)
{
    // A later launch sends one line and waits for the answer; one that closed or ran out of
    // time before its line feed sent no request.
    if (!line.bytes.ends_with('\n')) {
        reply.refuse();
        return;
    }
    std::optional<InstanceRequest> request
        = InstanceRequest::decode(std::string_view(line.bytes).substr(0, line.bytes.find('\n')));
    if (!request) {
        reply.send("unknown request");
        return;
    }
    // Answered from the main thread, so "ok" means the running instance took the request.
    QMetaObject::invokeMethod(
        this,
        [this, request = std::move(*request), reply] {
            reply.send("ok");
            if (handler_) {
                handler_(request);
            }
        },
        Qt::QueuedConnection);
}

} // namespace quillarbor

#include "moc_SingleInstance.cpp"
