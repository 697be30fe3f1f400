#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/quickpanel/QuickPanelPreviewSessionState.h"

#include <QRectF>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// The preview bubble beside the Quick Panel, as the panel drives it. The panel's controller
// holds at most one, made once by the factory it is given; while none is given, every
// preview request of the panel does nothing. Main thread only.
//
// Geometry: an anchor is the primary card's frame in the desktop's bottom-up points (origin
// at the bottom left of the primary screen, y upward; platform/ScreenGeometry converts), and
// the parent is the Quick Panel's top-level window.
class QuickPanelPreviewController {
public:
    virtual ~QuickPanelPreviewController() = default;

    // The preview's own window; the panel neither closes when it takes the keyboard or a
    // click, nor counts clicks in it as outside clicks. None while it has no window.
    virtual QWidget* panel() const = 0;

    virtual const QuickPanelPreviewSessionState& sessionState() const = 0;
    virtual void setSessionState(QuickPanelPreviewSessionState state) = 0;
    // While true an automatic preview requested by the selection is held back, not shown.
    virtual bool holdsAutomaticPreview() const = 0;
    virtual void setHoldsAutomaticPreview(bool holds) = 0;

    // Closes the bubble and cancels its image load; resetting also forgets the last selection
    // and the suppressed automatic preview.
    virtual void close(bool animated, bool resettingSession) = 0;
    // The user's preview request (Space, the preview shortcut): closes the bubble when it shows
    // this entry, otherwise presents the entry over the card.
    virtual void toggle(const ClipboardEntry& entry, std::optional<QRectF> anchor, QWidget* parent) = 0;
    // True when the key was a zoom shortcut of a visible image preview and was handled.
    virtual bool handleZoomKey(const QKeyEvent& event) = 0;
    // The selection moved to an entry of the panel: an open bubble follows it, and an
    // automatic preview may start (held back while holdsAutomaticPreview()).
    virtual void selectionDidChange(
        const ClipboardEntry& entry, std::optional<QRectF> anchor, QWidget* parent, bool automaticPreview)
        = 0;
    // Sets holdsAutomaticPreview() to false and presents the held preview when it still applies.
    virtual void releaseHeldAutomaticPreview() = 0;
    // The panel has opened: the bubble readies what its first preview needs (the document
    // engine), a step at a time whenever the panel is left alone for a moment, so that the
    // first preview of a run shows at once. Only the first call does anything.
    virtual void prepare() = 0;

    // The bubble's upload control: the entry and the host profile chosen (none: the default
    // host). The Quick Panel's controller sets it once, after construction.
    std::function<void(const ClipboardEntry& entry, std::optional<base::Uuid> profileID)> onUpload;
};

// Whether selecting the entry may open its preview by itself: the setting
// quickPanelSettings::autoPreviewLargeImages (on when absent) and an image of at least 2,400 pixels
// on its longer side or more than 3,999,999 pixels in all.
bool wantsAutomaticPreview(const ClipboardEntry& entry, const base::Settings& settings);

} // namespace quillarbor
