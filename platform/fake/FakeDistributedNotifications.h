#pragma once

#include "platform/DistributedNotifications.h"

#include <map>
#include <utility>

namespace quillarbor::platform {

// Delivers a post to every observer of the name at once, in the order they were added.
class FakeDistributedNotifications final : public DistributedNotifications {
public:
    bool isConnected() const override { return true; }
    Token observe(std::string name, Handler handler) override
    {
        observers_.emplace(++lastToken_, std::pair { std::move(name), std::move(handler) });
        return lastToken_;
    }
    void remove(Token token) override { observers_.erase(token); }
    bool post(std::string_view name, std::string_view object) override
    {
        // Copied first: a handler may add or remove observers.
        auto observers = observers_;
        for (const auto& [token, entry] : observers) {
            if (entry.first == name && observers_.contains(token)) {
                entry.second(entry.first, std::string(object));
            }
        }
        return true;
    }
    std::size_t observerCount() const { return observers_.size(); }

private:
    Token lastToken_ = 0;
    std::map<Token, std::pair<std::string, Handler>> observers_;
};

} // namespace quillarbor::platform
