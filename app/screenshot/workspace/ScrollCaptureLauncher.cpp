#include "app/screenshot/workspace/ScrollCaptureLauncher.h"

#include "app/pasteboard/CapturePolicy.h"
#include "app/screenshot/capture/CaptureOptions.h"
#include "app/screenshot/capture/ScrollCaptureRegionView.h"
#include "app/screenshot/scroll/ScrollCapturePanel.h"
#include "base/Settings.h"
#include "platform/DesktopCapabilities.h"
#include "platform/PanelFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>

#include <cmath>
#include <cstdio>
#include <string>

namespace quillarbor {

ScrollCaptureLauncher::ScrollCaptureLauncher(Services services) : services_(std::move(services))
{ }

ScrollCaptureLauncher::~ScrollCaptureLauncher()
{
    *life_ = false;
    cancel();
    delete panel_.data();
    outline_.reset();
    session_.reset();
}

ScrollCapturePanel* ScrollCaptureLauncher::panel() const
{
    return panel_.data();
}

QRectF ScrollCaptureLauncher::normalizedRegion(
    const QRectF& windowListRegion, const QRectF& windowListDisplay, double scale)
{
    if (scale <= 0) {
        scale = 1;
    }
    const QPointF origin = windowListDisplay.topLeft();
    const QRectF local = windowListRegion.translated(-origin);
    const double left = std::floor(local.left() * scale);
    const double top = std::floor(local.top() * scale);
    const double right = std::ceil(local.right() * scale);
    const double bottom = std::ceil(local.bottom() * scale);
    const QRectF pixels(left / scale, top / scale, (right - left) / scale, (bottom - top) / scale);
    return pixels.translated(origin).intersected(windowListDisplay);
}

std::vector<std::uint32_t> ScrollCaptureLauncher::windowsLeftOut() const
{
    std::vector<std::uint32_t> windows;
    if (panel_) {
        windows.push_back(static_cast<std::uint32_t>(panel_->winId()));
    }
    if (!readCaptureOptions(services_.settings, ScreenshotCaptureMode::scrollVertical)
             .hideApplicationWindows) {
        return windows;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget != panel_ && widget != outline_.get()
            && widget->testAttribute(Qt::WA_WState_Created)) {
            windows.push_back(static_cast<std::uint32_t>(widget->winId()));
        }
    }
    return windows;
}

platform::ContentFilter ScrollCaptureLauncher::frameFilter(std::uint32_t displayID) const
{
    platform::ContentFilter filter = platform::ContentFilter::display(displayID);
    filter.excludedWindows = windowsLeftOut();
    filter.hidesDesktopIcons
        = readCaptureOptions(services_.settings, ScreenshotCaptureMode::scrollVertical).hideDesktopIcons;
    return filter;
}

void ScrollCaptureLauncher::cancel()
{
    if (session_) {
        session_->cancel();
    }
    closeWindows();
}

void ScrollCaptureLauncher::closeWindows()
{
    if (services_.screens) {
        services_.screens->setObservers(nullptr, nullptr);
    }
    if (services_.keys && escapeObserver_ != 0) {
        services_.keys->removeObserver(std::exchange(escapeObserver_, 0));
    }
    if (outline_) {
        outline_->hide();
    }
    if (panel_) {
        // Often asked from one of the panel's own buttons: it goes once their handlers return.
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
    }
}

void ScrollCaptureLauncher::beginScrollCapture(
    const platform::DisplayInfo& display, bool horizontal, const QRectF& region)
{
    cancel();
    delete panel_.data();
    outline_.reset();
    session_.reset();

    const platform::ScreenGeometry geometry
        = services_.geometry ? services_.geometry() : platform::ScreenGeometry();
    const QRectF displayTopLeft = geometry.toTopLeft(display.frame);
    const QRectF displayList = geometry.topLeftToWindowList(displayTopLeft);
    const QRectF rect = normalizedRegion(
        geometry.topLeftToWindowList(geometry.toTopLeft(region)), displayList, display.scale);

    ScrollCaptureEnvironment environment;
    environment.scheduler = &services_.scheduler;
    environment.mainThread = &services_.mainThread;
    environment.background = services_.background;
    environment.startFrames = [this, local = rect.translated(-displayList.topLeft()),
                                  display]() -> std::unique_ptr<ScrollFrameSource> {
        return services_.startFrames ? services_.startFrames(local, display, frameFilter(display.displayID))
                                     : nullptr;
    };
    environment.makeDriver = [this, rect, horizontal, scale = display.scale]() {
        return services_.makeDriver ? services_.makeDriver(rect, horizontal, scale) : nullptr;
    };
    environment.inputAllowed = services_.inputAllowed;
    environment.mouseButtonDown = services_.mouseButtonDown;
    environment.holdDisplayAwake = services_.holdDisplayAwake;
    environment.showInputGuide = services_.showInputGuide;
    environment.scale = display.scale > 0 ? display.scale : 1;
    environment.testing = services_.testing;
    session_ = std::make_unique<ScrollCaptureSession>(std::move(environment), rect, horizontal,
        captureSettings::readScrollCaptureAutomatic(services_.settings));
    ScrollCaptureSession* session = session_.get();
    session->onComplete = [this](const QImage& image) {
        if (services_.deliver) {
            services_.deliver(image);
        }
    };
    QObject::connect(session, &ScrollCaptureSession::closed, session, [this] { closeWindows(); });
    // While the permission guide is open the outline and the panel are out of its way; they
    // come back as they were.
    QObject::connect(session, &ScrollCaptureSession::windowsWithdrawn, session, [this] {
        if (outline_) {
            outline_->hide();
        }
        if (panel_) {
            panel_->hide();
        }
    });
    QObject::connect(session, &ScrollCaptureSession::windowsReturned, session, [this] {
        if (outline_) {
            outline_->show();
        }
        if (panel_) {
            panel_->show();
            panel_->raise();
        }
    });

    // The outline covers the display; its window is shaped to a ring outside the region, so
    // the region shows (and takes the wheel of) the window below.
    const bool translucent = services_.capabilities && services_.capabilities->hasCompositor();
    outline_ = std::make_unique<ScrollCaptureRegionView>(translucent);
    outline_->setGeometry(displayTopLeft.toAlignedRect());
    const QRectF rectTopLeft = geometry.windowListToTopLeft(rect);
    outline_->setSelection(QRectF(rectTopLeft.x() - displayTopLeft.x(),
        displayTopLeft.bottom() - rectTopLeft.bottom(), rectTopLeft.width(), rectTopLeft.height()));
    outline_->show();

    auto* panel = new ScrollCapturePanel(*session, services_.capabilities, [this](bool automatic) {
        (void)services_.settings.setBoolean(captureSettings::scrollCaptureAutomatic, automatic);
    });
    panel_ = panel;
    panel->placePanel(ScrollCapturePanel::placement(
        rectTopLeft.toAlignedRect(), geometry.toTopLeft(display.visibleFrame).toAlignedRect()));
    panel->show();
    panel->raise();
    if (services_.testing) {
        // Where a test clicks the controls, and what the session says as it goes.
        panel->layout()->activate();
        std::string line = "Scroll panel:";
        for (const QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
            const QString name
                = button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
            const QPoint centre = button->mapToGlobal(button->rect().center());
            line += " " + name.toStdString() + "=" + std::to_string(centre.x()) + ","
                + std::to_string(centre.y()) + ";";
        }
        const QRect frame = panel->frameGeometry();
        std::printf("%s\nScroll panel frame: %d %d %d %d\n", line.c_str(), frame.x(), frame.y(),
            frame.width(), frame.height());
        std::fflush(stdout);
        const auto report = [session] {
            std::printf("Scroll status: %s %d %lld %s\n", session->running() ? "running" : "stopped",
                session->frameCount(), static_cast<long long>(session->length()), session->status().c_str());
            std::fflush(stdout);
        };
        QObject::connect(session, &ScrollCaptureSession::statusChanged, session, report);
        QObject::connect(session, &ScrollCaptureSession::runningChanged, session, report);
    }

    if (services_.screens) {
        const auto cancelLater = [this, session, life = life_] {
            services_.mainThread.post([this, session, life] {
                if (*life && session_.get() == session) {
                    cancel();
                }
            });
        };
        services_.screens->setObservers(cancelLater, cancelLater);
    }
    if (services_.keys) {
        constexpr std::uint32_t escape = 0xff1b;
        escapeObserver_ = services_.keys->addKeyObserver([this, session, life = life_](std::uint32_t key) {
            // A pop-up of ours (the preview) closes on its own Escape; the capture stays.
            if (key != escape || QApplication::activePopupWidget()) {
                return;
            }
            services_.mainThread.post([this, session, life] {
                if (*life && session_.get() == session) {
                    cancel();
                }
            });
        });
    }
}

} // namespace quillarbor
