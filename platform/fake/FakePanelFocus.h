#pragma once

#include "platform/PanelFocus.h"

#include <map>
#include <vector>

namespace quillarbor::platform {

// Records focus requests and lets a test press the pointer anywhere.
class FakePanelFocus final : public PanelFocus {
public:
    void rememberFocus() override { remembered = focused; }
    bool takeFocus(Window window, std::uint32_t eventTime) override
    {
        focused = window;
        takeRequests.push_back(window);
        takeTimes.push_back(eventTime);
        return true;
    }
    bool restoreFocus() override
    {
        ++restoreCount;
        if (remembered == 0) {
            return false;
        }
        focused = remembered;
        return true;
    }
    Window rememberedWindow() const override { return remembered; }
    bool setPressObserver(PressObserver observer) override
    {
        pressObserver = std::move(observer);
        return true;
    }

    void press(QPointF position)
    {
        if (pressObserver) {
            pressObserver(position);
        }
    }

    ObserverToken addScrollObserver(ScrollObserver observer) override
    {
        scrollObservers.emplace(++lastToken, std::move(observer));
        return lastToken;
    }
    void removeObserver(ObserverToken token) override { scrollObservers.erase(token); }
    void scroll(const ScrollStep& step)
    {
        auto observers = scrollObservers;
        for (auto& [token, observer] : observers) {
            if (scrollObservers.contains(token)) {
                observer(step);
            }
        }
    }

    Window focused = 0;
    Window remembered = 0;
    int restoreCount = 0;
    std::vector<Window> takeRequests;
    std::vector<std::uint32_t> takeTimes;
    PressObserver pressObserver;
    std::map<ObserverToken, ScrollObserver> scrollObservers;
    ObserverToken lastToken = 0;
};

} // namespace quillarbor::platform
