#pragma once

#include "app/screenshot/capture/CaptureOptions.h"
#include "app/screenshot/capture/CapturePresenter.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "base/Scheduler.h"
#include "platform/ScreenGrabber.h"
#include "platform/Screens.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>

namespace quillarbor {

class CaptureSession;
class CaptureSnapshots;
class CaptureWindowPicker;

// The last stage of a session: takes the final pixels of a committed selection (the window by
// itself, a live grab of the region once the panels left the screen, or an image already in
// memory), hands them to the owner, and, while the editor is being prepared for a session
// held for it, shows the preparation indicator and fades the overlays out.
//
// Main thread; everything it is given must outlive it.
class CaptureDelivery {
public:
    static constexpr base::Scheduler::Duration indicatorDelay { 700 };
    static constexpr base::Scheduler::Duration indicatorExtension { 3300 };
    // How long the screen gets to repaint after the panels left it, before a live grab.
    static constexpr base::Scheduler::Duration liveGrabSettle { 40 };

    // What a commit delivers, remembered until the pixels are there.
    struct Request {
        QUuid sessionID;
        // The session stays (held for the editor) after the result.
        bool handOff = false;
        QRectF selection;
        platform::DisplayInfo screen;
        std::optional<SourceApplication> target;
        std::int64_t actions = 0;
    };

    struct Services {
        platform::Screens& screens;
        platform::ScreenGrabber& grabber;
        CapturePresenter& presenter;
        CaptureSession& session;
        CaptureWindowPicker& windows;
        std::int32_t ownProcessID = 0;
        std::function<bool()> reduceMotion;
    };
    // The owner's state, read as the delivery goes on.
    struct Session {
        const CaptureOptions& options;
        const bool& isFinishing;
        const std::optional<platform::DisplayInfo>& activeScreen;
        // The owner's callbacks: the result, and whether it shows the committed capture itself.
        const std::function<void(const CaptureResult&)>& onCapture;
        const std::function<bool()>& showsCommittedCapture;
    };
    struct Hooks {
        std::function<void()> endSession;
        std::function<void(CaptureError, const QString&)> fail;
        // Whether only the frozen screen still shows the transient windows (it then makes them so).
        std::function<bool()> keepsFrozenScreen;
        std::function<void(const QString&)> showStatus;
    };

    // Where the pixels of a commit come from.
    struct Source {
        // The picked window, grabbed by itself.
        std::optional<std::uint32_t> windowID;
        // An image already in memory; with neither, the region is grabbed live.
        std::optional<QImage> kept;
    };

    CaptureDelivery(Services services, Session session, Hooks hooks);

    // The source of a commit whose frozen pixels are `frozen`.
    Source chooseSource(const QImage& frozen, bool windowMode) const;
    // Delivers `request` from `source`; `frozen` stands in for a window that left.
    void start(const Request& request, const Source& source, const QImage& frozen);
    // The images of all the frozen displays, one result each, after the session ended.
    void deliverAllDisplays(const CaptureSnapshots& snapshots);
    void fadeOut(const QUuid& sessionID, double duration);
    // The session ended: its work is cancelled already.
    void clear() { preparationTask_ = 0; }

    // The live pixels of `rect`, leaving out the panels of the session (and our own windows
    // when the options hide them).
    std::expected<QImage, CaptureError> captureRegion(const QRectF& rect);

private:
    void runWindowCapture(std::uint32_t windowID, QImage fallback, Request request);
    void runRegionCapture(QRectF rect, QImage fallback, Request request);
    void deliver(const QImage& image, const Request& request);
    void schedulePreparationIndicator(QRectF rect, QUuid sessionID);

    Services services_;
    Session owner_;
    Hooks hooks_;
    base::Scheduler::Token preparationTask_ = 0;
};

} // namespace quillarbor
