#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace quillarbor::platform {

// One pixel of the screen as the display shows it: 8-bit red, green and blue, taken as sRGB
// (the X server does no colour management).
struct ScreenColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const ScreenColor&) const = default;
};

// Lets a person point at one pixel anywhere on the screens: the screens hold still, a loupe
// follows the pointer, and a click or Return takes the pixel under it. Main thread.
class ScreenColorPicker {
public:
    using Completion = std::function<void(std::optional<ScreenColor>)>;

    virtual ~ScreenColorPicker() = default;

    // Starts picking. `done` runs exactly once, on the main thread and never before pick()
    // returns: with the pixel, or nothing when the person cancelled, the screen could not be
    // read or the keyboard and pointer could not be held. A request while another runs gets
    // nothing, and the running one goes on: the person is already choosing.
    virtual void pick(Completion done) = 0;
    virtual bool isPicking() const = 0;
};

} // namespace quillarbor::platform
