#pragma once

#include "platform/SessionState.h"

namespace quillarbor::platform {

// The test plays the session: `send` delivers an event to the observers at once.
class FakeSessionState final : public SessionState {
public:
    void send(SessionEvent event) const { notifyObservers(event); }
    // What refresh() reads: the monitors' power level, reported when it changed.
    bool displayPoweredDown = false;
    void refresh() override
    {
        if (displayPoweredDown != reportedPoweredDown_) {
            reportedPoweredDown_ = displayPoweredDown;
            notifyObservers(displayPoweredDown ? SessionEvent::displaySlept : SessionEvent::displayWoke);
        }
    }
    bool hasObserver() const { return hasObservers(); }

private:
    bool reportedPoweredDown_ = false;
};

} // namespace quillarbor::platform
