#pragma once

#include <functional>

namespace quillarbor::platform {

// The session events that pause and resume clipboard polling.
enum class SessionEvent { willSleep, didWake, screenLocked, screenUnlocked };

// Sleep, wake, screen lock and unlock of the desktop session. Observation is best effort:
// where the bus that reports an event is absent, that event never arrives, and nothing else
// changes. The observer runs on the main thread.
class SessionState {
public:
    virtual ~SessionState() = default;

    // Replaces the observer; an empty function stops delivery.
    virtual void setObserver(std::function<void(SessionEvent)> observer) = 0;
};

} // namespace quillarbor::platform
