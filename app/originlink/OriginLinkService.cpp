#include "app/originlink/OriginLinkService.h"

#include "app/history/HistoryStore.h"

#include <utility>

namespace quillarbor {

namespace {

OriginBrokerOptions brokerOptions(HistoryStore& history, const OriginLinkServiceOptions& options)
{
    OriginBrokerOptions brokerOptions = OriginBrokerOptions::storedIn(history);
    brokerOptions.now = options.now;
    return brokerOptions;
}

} // namespace

OriginLinkService::OriginLinkService(HistoryStore& history, std::filesystem::path baseFolder,
    const base::Settings& settings, platform::MainThread& mainThread, OriginLinkServiceOptions options)
    : baseFolder_(std::move(baseFolder)), mainThread_(mainThread), serverOptions_(options.server),
      broker_(brokerOptions(history, options))
{
    broker_.attachHistory(history);
    dispatcher_ = std::make_shared<OriginRequestDispatcher>(
        history, broker_, settings, baseFolder_, mainThread_, std::move(options.copyExecutor));
}

OriginLinkService::~OriginLinkService()
{
    stop();
}

std::filesystem::path OriginLinkService::socketPath(const std::filesystem::path& baseFolder)
{
    return baseFolder / "Runtime" / "quillarbor.sock";
}

base::Result<void> OriginLinkService::start()
{
    return start(socketPath(baseFolder_));
}

base::Result<void> OriginLinkService::start(const std::filesystem::path& socketFile)
{
    if (server_) {
        return {};
    }
    auto server = std::make_unique<OriginSocketServer>(socketFile, mainThread_, serverOptions_);
    std::weak_ptr<OriginRequestDispatcher> dispatcher = dispatcher_;
    auto started = server->start([dispatcher](OriginWireRequest request, OriginSocketServer::Reply reply) {
        if (auto alive = dispatcher.lock()) {
            alive->handle(request, std::move(reply));
        } else {
            reply(OriginWireResponse::failure(
                request.requestID, std::string(OriginRequestDispatcher::unavailableMessage)));
        }
    });
    if (!started) {
        return started;
    }
    server_ = std::move(server);
    return {};
}

void OriginLinkService::stop()
{
    if (server_) {
        server_->stop();
        server_.reset();
    }
}

bool OriginLinkService::isServing() const
{
    return server_ != nullptr;
}

} // namespace quillarbor
