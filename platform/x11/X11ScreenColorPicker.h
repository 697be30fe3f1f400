#pragma once

#include "platform/ScreenColorPicker.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor::platform {

// The screen colour picker on X11, over a connection of its own for each request, so that
// closing it releases every grab and window whatever happened. The screens are frozen by a
// server-side copy of the root window shown in an override-redirect window over all of
// them; that window holds the keyboard and pointer grabs. A smaller override-redirect window
// beside the pointer shows the 11 × 11 pixels around it at 8× with the centre's hex value.
// A click with the primary button or Return picks; the arrows move the pointer a pixel
// (Shift: 10); Escape, the secondary button or a lost grab picks nothing.
class X11ScreenColorPicker final : public ScreenColorPicker {
public:
    struct Options {
        // Device pixels per point of the loupe; 0: the primary screen's ratio, rounded.
        int scale = 0;
        // The loupe's label in the dark scheme; absent: from the application's palette.
        std::optional<bool> dark;
    };

    X11ScreenColorPicker();
    explicit X11ScreenColorPicker(Options options);
    // A running request ends with nothing, its completion called before this returns.
    ~X11ScreenColorPicker() override;
    X11ScreenColorPicker(const X11ScreenColorPicker&) = delete;
    X11ScreenColorPicker& operator=(const X11ScreenColorPicker&) = delete;

    void pick(Completion done) override;
    bool isPicking() const override;

    // While a request holds the screens: the frozen cover and the loupe windows, for tests.
    std::vector<std::uint32_t> windows() const;

    static constexpr int loupePixels = 11;
    static constexpr int loupeZoom = 8;

private:
    class Session;
    void finish(std::optional<ScreenColor> color);
    void deliver(Completion done, std::optional<ScreenColor> color);
    void runDeliveries();

    Options options_;
    std::unique_ptr<Session> session_;
    // Counts the requests, so a late grab attempt never reaches a newer session.
    std::uint64_t generation_ = 0;
    // Completions waiting for the next turn of the event loop.
    std::vector<std::pair<Completion, std::optional<ScreenColor>>> deliveries_;
    QObject context_;
};

} // namespace quillarbor::platform
