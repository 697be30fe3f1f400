#pragma once

#include "platform/Screens.h"

#include <QImage>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillarbor {

// The keyboard and the pointer of one capture session, from the freezing of the screens to the
// session's end. Destroying it releases both, whichever window of the presenter holds them by
// then, and returns once the server has let them go.
class CaptureInputHold {
public:
    virtual ~CaptureInputHold() = default;
    // Hands the keyboard and the pointer to the overlay on `displayID` (else the first one);
    // false while the server refuses the keyboard. The hold keeps asking for it meanwhile.
    virtual bool moveToOverlay(std::uint32_t displayID) = 0;
};

// Everything the coordinator shows on screen, behind one interface: the overlay panels, the
// countdown and the preparation indicator. The Qt implementation (CapturePanels) draws them
// as override-redirect windows; the coordinator's tests record the calls.
class CapturePresenter {
public:
    virtual ~CapturePresenter() = default;

    // One overlay panel per display; each becomes visible on its display's first tick.
    virtual void presentOverlays(const std::vector<platform::DisplayInfo>& displays) = 0;
    virtual bool hasOverlays() const = 0;
    // Redraws every overlay from the coordinator's state.
    virtual void refreshOverlays() = 0;
    // Unmaps the overlays but keeps them for the end of the session. Before a live grab it
    // returns only once the server has unmapped them, so the grab never reads them.
    virtual void hideOverlays(bool beforeLiveGrab) = 0;
    // Fades the overlays out over `seconds` (0: at once).
    virtual void fadeOverlays(double seconds) = 0;
    virtual void closeOverlays() = 0;
    // Takes the keyboard and the pointer before the overlays show, so that what the user types
    // and clicks from now on reaches them instead of the window that had the focus. Never null:
    // where nothing can be held yet, the hold still takes the overlay's input later.
    virtual std::unique_ptr<CaptureInputHold> holdInput() = 0;

    virtual void showCountdown(const QRectF& frame) = 0;
    virtual void showPreparationIndicator(
        const QRectF& rect, const platform::DisplayInfo& display, bool animated)
        = 0;
    virtual bool hasControl() const = 0;
    virtual void closeControl() = 0;

    // The X windows of everything shown, so that live grabs can leave them out.
    virtual std::vector<std::uint32_t> windowIDs() const = 0;
};

// Text rectangles for text mode; text recognition fills it. Called off the main thread.
class TextRectangleDetector {
public:
    virtual ~TextRectangleDetector() = default;
    // Boxes normalised to the image (0 to 1, origin at the bottom left).
    virtual std::vector<QRectF> detectTextRectangles(const QImage& image) = 0;
    // One union rectangle per block of text.
    virtual std::vector<QRectF> groupTextRectangles(const std::vector<QRectF>& boxes) = 0;
};

// Until text recognition exists: no text anywhere.
class NoTextRectangleDetector final : public TextRectangleDetector {
public:
    std::vector<QRectF> detectTextRectangles(const QImage&) override { return {}; }
    std::vector<QRectF> groupTextRectangles(const std::vector<QRectF>& boxes) override { return boxes; }
};

} // namespace quillarbor
