#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

namespace quillarbor::platform {

// What one grab shows: a display (less some windows or applications), one window alone, or
// one window alone at its place on a display.
struct ContentFilter {
    enum class Kind { display, window, displayIncludingWindow };

    Kind kind = Kind::display;
    std::uint32_t displayID = 0;
    std::uint32_t windowID = 0;
    // Display grabs: leave out every window of these processes, and these windows.
    std::vector<std::int32_t> excludedProcesses;
    std::vector<std::uint32_t> excludedWindows;
    // Display grabs: leave out the desktop's own window (its icons), showing the wallpaper the
    // desktop publishes on the root window in its place.
    bool hidesDesktopIcons = false;

    static ContentFilter display(std::uint32_t displayID)
    {
        ContentFilter filter;
        filter.displayID = displayID;
        return filter;
    }
    static ContentFilter window(std::uint32_t windowID)
    {
        ContentFilter filter;
        filter.kind = Kind::window;
        filter.windowID = windowID;
        return filter;
    }
    static ContentFilter displayIncludingWindow(std::uint32_t displayID, std::uint32_t windowID)
    {
        ContentFilter filter;
        filter.kind = Kind::displayIncludingWindow;
        filter.displayID = displayID;
        filter.windowID = windowID;
        return filter;
    }

    bool operator==(const ContentFilter&) const = default;
};

// One grab's options; an unset option takes the grabber's default (resolved()).
struct ScreenGrabOptions {
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    // The part of the content to grab, in the content's points, top-left origin.
    std::optional<QRectF> sourceRect;
    std::optional<bool> showsCursor;
    std::optional<bool> ignoresShadows;
    std::optional<bool> ignoresClipping;
    std::optional<bool> includesChildWindows;
    bool usesLocalDisplayIntent = false;

    bool operator==(const ScreenGrabOptions&) const = default;
};

// The options a grab runs with once defaults are applied: no cursor and no shadows unless
// asked, and the output size from the content's size in points times its scale, rounded
// half away from zero.
struct ResolvedGrabOptions {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::optional<QRectF> sourceRect;
    bool showsCursor = false;
    bool ignoresShadows = true;
    std::optional<bool> ignoresClipping;
    std::optional<bool> includesChildWindows;

    bool operator==(const ResolvedGrabOptions&) const = default;
};
ResolvedGrabOptions resolveGrabOptions(
    const ScreenGrabOptions& options, const QRectF& contentRect, double scale);

enum class GrabError {
    unavailable, // no display connection, or the server lacks what the grab needs
    noDisplay, // the display is gone
    noWindow, // the window is gone or not viewable
    failed, // the server refused the image
};
QString grabErrorMessage(GrabError error);

// Still images of the screen. Main thread; each call returns when its image is in memory.
class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;
    virtual std::expected<QImage, GrabError> grab(
        const ContentFilter& filter, const ScreenGrabOptions& options)
        = 0;
};

} // namespace quillarbor::platform
