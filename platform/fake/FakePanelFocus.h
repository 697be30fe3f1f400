#pragma once

#include "platform/PanelFocus.h"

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

    Window focused = 0;
    Window remembered = 0;
    int restoreCount = 0;
    std::vector<Window> takeRequests;
    std::vector<std::uint32_t> takeTimes;
    PressObserver pressObserver;
};

} // namespace quillarbor::platform
