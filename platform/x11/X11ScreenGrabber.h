#pragma once

#include "platform/ScreenGrabber.h"
#include "platform/x11/XcbConnection.h"

#include <QRect>

#include <memory>

namespace quillarbor::platform {

class ShmSegmentPool;

// Grabs on X11. Displays are read from the root window through MIT-SHM into shared segments
// that stay attached between grabs (a fresh 33 MB buffer costs far more in page faults than
// the grab itself); the returned QImage wraps the segment without a copy and hands it back
// to the pool when the last copy of the image goes. Windows are read from their Composite
// pixmap, so covering windows do not show; with no compositing manager running, the first
// window grab redirects the root's children itself and waits (at most 100 ms) for the window
// to repaint into its new pixmap. The cursor comes from XFixes.
//
// X11 cannot leave windows out of a root image, so a display grab that must leave windows
// out composes the area they cover from the pixmaps of the windows beneath them.
class X11ScreenGrabber final : public ScreenGrabber {
public:
    X11ScreenGrabber();
    ~X11ScreenGrabber() override;
    X11ScreenGrabber(const X11ScreenGrabber&) = delete;
    X11ScreenGrabber& operator=(const X11ScreenGrabber&) = delete;

    std::expected<QImage, GrabError> grab(
        const ContentFilter& filter, const ScreenGrabOptions& options) override;

    // Makes and faults in a shared segment for every monitor on a worker thread, so the first
    // capture after launch does not pay for fresh memory.
    void prepareDisplayBuffers();

    // A compositing manager owns _NET_WM_CM_S<screen>.
    bool hasCompositingManager() const;
    // True once this grabber redirected the root's children itself.
    bool redirectedWindows() const { return redirected_; }

private:
    struct WindowImage {
        QImage image; // ARGB32 premultiplied, the frame's pixels
        QRect frame; // root coordinates
    };
    std::expected<QImage, GrabError> grabDisplay(
        const ContentFilter& filter, const ScreenGrabOptions& options);
    std::expected<WindowImage, GrabError> windowImage(xcb_window_t window, bool ignoresShadows);
    std::expected<QImage, GrabError> readDrawable(xcb_drawable_t drawable, const QRect& area, int depth);
    void ensureRedirected(xcb_window_t frame);
    void drawCursor(QImage& image, const QPoint& origin) const;
    void hideWindows(QImage& image, const QRect& area, const ContentFilter& filter);
    // The part of the wallpaper pixmap the desktop names on the root, if any.
    std::optional<QImage> publishedWallpaper(const QRect& area);

    XcbConnection connection_;
    std::shared_ptr<ShmSegmentPool> pool_;
    bool hasComposite_ = false;
    bool hasDamage_ = false;
    bool hasShape_ = false;
    bool hasXFixes_ = false;
    bool redirected_ = false;
};

} // namespace quillarbor::platform
