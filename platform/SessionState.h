#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace quillarbor::platform {

// The session events that pause and resume clipboard polling and the screenshot side's timers:
// the machine's sleep and wake, the screen's lock and unlock, this login session becoming
// the one in front (switching users, a remote session taking over) or not, and the display
// going to sleep (screen saver, power management) and waking.
enum class SessionEvent {
    willSleep,
    didWake,
    screenLocked,
    screenUnlocked,
    sessionActive,
    sessionInactive,
    displaySlept,
    displayWoke,
};

// Sleep, wake, screen lock and unlock and the session's activity. Observation is best effort:
// where the bus that reports an event is absent, that event never arrives, and nothing else
// changes. Observers run on the main thread, in the order they were added, the one set with
// setObserver first.
class SessionState {
public:
    using ObserverToken = std::uint64_t;

    virtual ~SessionState() = default;

    // Replaces the one observer of the clipboard watcher; an empty function stops delivery.
    void setObserver(std::function<void(SessionEvent)> observer) { primary_ = std::move(observer); }
    // Another observer beside it; the token removes it again (also from inside a delivery).
    ObserverToken addObserver(std::function<void(SessionEvent)> observer);
    void removeObserver(ObserverToken token);
    bool hasObservers() const { return static_cast<bool>(primary_) || !observers_.empty(); }

    // Reads again what the desktop announces no event for (a display put to sleep by power
    // management) and delivers what changed. Whoever needs those events while it runs calls it
    // from its own timer, so nothing wakes the application for them otherwise.
    virtual void refresh() { }

protected:
    // Hands an event to every observer; the backends call it.
    void notifyObservers(SessionEvent event) const;

private:
    std::function<void(SessionEvent)> primary_;
    std::map<ObserverToken, std::function<void(SessionEvent)>> observers_;
    ObserverToken nextToken_ = 1;
};

} // namespace quillarbor::platform
