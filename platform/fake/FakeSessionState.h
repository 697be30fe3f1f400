#pragma once

#include "platform/SessionState.h"

namespace quillarbor::platform {

// The test plays the session: `send` delivers an event to the observers at once.
class FakeSessionState final : public SessionState {
public:
    void send(SessionEvent event) const { notifyObservers(event); }
    bool hasObserver() const { return hasObservers(); }
};

} // namespace quillarbor::platform
