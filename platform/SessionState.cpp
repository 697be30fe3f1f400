#include "platform/SessionState.h"

#include <vector>

namespace quillarbor::platform {

SessionState::ObserverToken SessionState::addObserver(std::function<void(SessionEvent)> observer)
{
    const ObserverToken token = nextToken_++;
    observers_.emplace(token, std::move(observer));
    return token;
}

void SessionState::removeObserver(ObserverToken token)
{
    observers_.erase(token);
}

void SessionState::notifyObservers(SessionEvent event) const
{
    // Copies, so an observer that adds or removes one (itself too) changes only later events.
    const std::function<void(SessionEvent)> primary = primary_;
    std::vector<std::pair<ObserverToken, std::function<void(SessionEvent)>>> others(
        observers_.begin(), observers_.end());
    if (primary) {
        primary(event);
    }
    for (const auto& [token, observer] : others) {
        // One removed by an earlier observer of this event is not called.
        if (observers_.contains(token) && observer) {
            observer(event);
        }
    }
}

} // namespace quillarbor::platform
