#pragma once

#include "base/Error.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace quillarbor {

class AppModel;
class OriginBroker;

// The application's end of Origin Link as the model hosts it: a server on the socket file
// that answers agents through the model's dispatcher. The broker provides the
// implementation; a program built without it hosts nothing.
class OriginLinkHost {
public:
    virtual ~OriginLinkHost() = default;
    // Creates the socket's folder, replaces a stale socket file and serves until stop().
    virtual base::Result<void> start(const std::filesystem::path& socketFile) = 0;
    // Stops serving and removes the socket file.
    virtual void stop() = 0;
    // The broker that keeps the agents' registrations and tickets, which the application's
    // pasteboard tagger also reports to; none for a host without one.
    virtual OriginBroker* broker() { return nullptr; }
};

using OriginLinkHostFactory = std::function<std::unique_ptr<OriginLinkHost>(AppModel& model)>;

} // namespace quillarbor
