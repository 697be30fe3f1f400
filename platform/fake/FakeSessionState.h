#pragma once

#include "platform/SessionState.h"

namespace quillarbor::platform {

// The test plays the session: `send` delivers an event to the observer at once.
class FakeSessionState final : public SessionState {
public:
    void setObserver(std::function<void(SessionEvent)> observer) override { observer_ = std::move(observer); }

    void send(SessionEvent event) const
    {
        if (observer_) {
            observer_(event);
        }
    }
    bool hasObserver() const { return static_cast<bool>(observer_); }

private:
    std::function<void(SessionEvent)> observer_;
};

} // namespace quillarbor::platform
