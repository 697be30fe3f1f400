#include "platform/Workspace.h"

#include <algorithm>

namespace quillarbor::platform {

Workspace::ActivationObserverToken Workspace::addActivationObserver(ActivationObserver observer)
{
    const ActivationObserverToken token = ++lastActivationToken_;
    activationObservers_.emplace_back(token, std::move(observer));
    return token;
}

void Workspace::removeActivationObserver(ActivationObserverToken token)
{
    std::erase_if(activationObservers_, [token](const auto& entry) { return entry.first == token; });
}

void Workspace::reportActivation(const RunningApplication& application)
{
    // An observer may add or remove observers while it runs: go by token over a copy, and
    // skip those removed meanwhile.
    std::vector<ActivationObserverToken> tokens;
    for (const auto& entry : activationObservers_) {
        tokens.push_back(entry.first);
    }
    for (ActivationObserverToken token : tokens) {
        auto found = std::ranges::find(
            activationObservers_, token, &decltype(activationObservers_)::value_type::first);
        if (found == activationObservers_.end()) {
            continue;
        }
        ActivationObserver observer = found->second;
        observer(application);
    }
}

} // namespace quillarbor::platform
