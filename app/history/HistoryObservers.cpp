#include "app/history/HistoryObservers.h"

#include <algorithm>

namespace quillarbor {

HistoryObservers::Token HistoryObservers::observe(Observer observer)
{
    Token token = nextToken_++;
    observers_.emplace_back(token, std::move(observer));
    return token;
}

void HistoryObservers::remove(Token token)
{
    std::erase_if(observers_, [&](const auto& registered) { return registered.first == token; });
}

void HistoryObservers::notify(Change change)
{
    if (holding_) {
        if (std::ranges::find(held_, change) == held_.end()) {
            held_.push_back(change);
        }
        return;
    }
    // A copy, so an observer may remove itself or add others.
    std::vector<std::pair<Token, Observer>> current = observers_;
    for (const auto& [token, observer] : current) {
        observer(change);
    }
}

} // namespace quillarbor
