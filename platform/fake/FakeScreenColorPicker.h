#pragma once

#include "platform/ScreenColorPicker.h"

#include <optional>
#include <utility>

namespace quillarbor::platform {

// Keeps the request until the test answers it, as a person picking would.
class FakeScreenColorPicker final : public ScreenColorPicker {
public:
    void pick(Completion done) override
    {
        ++requests;
        if (pending_) {
            done(std::nullopt);
            return;
        }
        pending_ = std::move(done);
    }
    bool isPicking() const override { return static_cast<bool>(pending_); }

    // Ends the running request with `color` (nothing: cancelled).
    void answer(std::optional<ScreenColor> color)
    {
        if (Completion done = std::exchange(pending_, {})) {
            done(color);
        }
    }

    int requests = 0;

private:
    Completion pending_;
};

} // namespace quillarbor::platform
