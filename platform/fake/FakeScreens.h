#pragma once

#include "platform/Screens.h"

namespace quillarbor::platform {

// Screens set by the test; fire() runs the observers as the desktop would.
class FakeScreens final : public Screens {
public:
    std::vector<DisplayInfo> displays() const override { return displayList; }
    std::optional<QPointF> pointerLocation() const override { return pointer; }
    bool mouseButtonsDown() const override { return buttonsDown; }
    bool screenCaptureAllowed() const override { return captureAllowed; }
    std::optional<std::size_t> mainDisplayIndex() const override { return mainIndex; }
    void setObservers(Observer screensChanged, Observer spaceChanged) override
    {
        screensChanged_ = std::move(screensChanged);
        spaceChanged_ = std::move(spaceChanged);
    }

    void fireScreensChanged() const
    {
        if (screensChanged_) {
            screensChanged_();
        }
    }
    void fireSpaceChanged() const
    {
        if (spaceChanged_) {
            spaceChanged_();
        }
    }

    std::vector<DisplayInfo> displayList;
    std::optional<QPointF> pointer;
    std::optional<std::size_t> mainIndex;
    bool captureAllowed = true;
    bool buttonsDown = false;

private:
    Observer screensChanged_;
    Observer spaceChanged_;
};

} // namespace quillarbor::platform
