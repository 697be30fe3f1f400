#include "app/screenshot/capture/CapturePanels.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureOverlayView.h"
#include "app/screenshot/capture/CapturePlacement.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "app/screenshot/capture/RoundedWindowMask.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr Qt::WindowFlags panelFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
    | Qt::BypassWindowManagerHint | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus;

// A small rounded panel. Without a compositing manager nothing is translucent, so the
// rounded corners come from a window shape instead of transparency.
class RoundedPanel : public QWidget {
public:
    explicit RoundedPanel(double radius) : QWidget(nullptr, panelFlags), radius_(radius)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        setRoundedWindowMask(*this, radius_);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::WindowText).lighter(), 1));
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    double radius_;
};

} // namespace

CapturePanels::CapturePanels(
    platform::Screens& screens, base::Scheduler& scheduler, std::function<bool()> reduceMotion)
    : screens_(screens), scheduler_(scheduler), reduceMotion_(std::move(reduceMotion))
{ }

CapturePanels::~CapturePanels()
{
    closeOverlays();
    spare_.clear();
}

void CapturePanels::presentOverlays(const std::vector<platform::DisplayInfo>& displays)
{
    if (!coordinator_) {
        return;
    }
    const platform::ScreenGeometry geometry = screens_.geometry();
    for (const platform::DisplayInfo& display : displays) {
        auto snapshot = coordinator_->snapshots().find(display.displayID);
        if (snapshot == coordinator_->snapshots().end()) {
            continue;
        }
        const QRect area = geometry.toTopLeft(display.frame).toAlignedRect();
        std::unique_ptr<CaptureOverlayView> view;
        if (auto kept = spare_.find(display.displayID); kept != spare_.end()) {
            view = std::move(kept->second);
            spare_.erase(kept);
            view->prepare(display, snapshot->second, area);
        } else {
            view = std::make_unique<CaptureOverlayView>(
                *coordinator_, display, snapshot->second, area, reduceMotion_);
        }
        if (auto pointer = screens_.pointerLocation()) {
            view->setPointer(*pointer);
        }
        view->updateMask();
        // Shown now so that the key panel can take the keyboard at once; the display's tick
        // then repaints it with the state of that moment.
        view->show();
        CaptureOverlayView* raw = view.get();
        const auto period = base::Scheduler::Duration(
            static_cast<long>(std::ceil(1000.0 / std::max(display.refreshRate, 1.0))));
        reveals_.push_back(scheduler_.schedule(period, [raw] {
            raw->raise();
            raw->update();
        }));
        overlays_.push_back(std::move(view));
    }
}

void CapturePanels::refreshOverlays()
{
    for (const auto& view : overlays_) {
        view->updateMask();
    }
}

void CapturePanels::hideOverlays()
{
    for (const auto& view : overlays_) {
        view->hide();
    }
    // The live grab follows; the server must have unmapped them by then.
    if (!overlays_.empty()) {
        QApplication::sync();
    }
}

void CapturePanels::fadeOverlays(double seconds)
{
    for (const auto& view : overlays_) {
        if (seconds <= 0) {
            view->setWindowOpacity(0);
            continue;
        }
        auto* fade = new QPropertyAnimation(view.get(), "windowOpacity", view.get());
        fade->setDuration(static_cast<int>(seconds * 1000));
        fade->setEndValue(0.0);
        fade->setEasingCurve(QEasingCurve::OutCubic);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void CapturePanels::closeOverlays()
{
    for (base::Scheduler::Token token : reveals_) {
        scheduler_.cancel(token);
    }
    reveals_.clear();
    for (const auto& view : overlays_) {
        view->hide();
    }
    for (auto& view : overlays_) {
        const std::uint32_t displayID = view->display().displayID;
        spare_[displayID] = std::move(view);
    }
    overlays_.clear();
}

CaptureOverlayView* CapturePanels::keyOverlay(std::uint32_t displayID) const
{
    for (const auto& view : overlays_) {
        if (view->display().displayID == displayID) {
            return view.get();
        }
    }
    return overlays_.empty() ? nullptr : overlays_.front().get();
}

// First the screens' hold of the root window, taken before the screens are frozen; then the
// key overlay's own grabs, which replace it and receive what it queued. Whatever holds the
// keyboard and the pointer at the end, this object lets go of it.
class CapturePanels::Hold final : public CaptureInputHold {
public:
    Hold(CapturePanels& panels, std::unique_ptr<platform::InputHold> early)
        : panels_(panels), early_(std::move(early))
    { }

    ~Hold() override
    {
        panels_.scheduler_.cancel(retry_);
        if (holder_) {
            if (QWindow* window = holder_->windowHandle()) {
                window->setKeyboardGrabEnabled(false);
                window->setMouseGrabEnabled(false);
            }
        }
        if (early_) {
            // Its release ends the overlay's grabs as well and waits for the server.
            early_.reset();
        } else {
            QApplication::sync();
        }
    }

    bool moveToOverlay(std::uint32_t displayID) override
    {
        panels_.scheduler_.cancel(retry_);
        retry_ = 0;
        holder_ = panels_.keyOverlay(displayID);
        if (!holder_) {
            return false;
        }
        if (holder_->takeInput()) {
            return true;
        }
        // Without the early hold, the shortcut that started the capture holds the keyboard
        // until its keys are released; keep asking for a while. Meanwhile the coordinator's
        // Escape hot key guards the overlay.
        retry(40);
        return false;
    }

private:
    void retry(int attemptsLeft)
    {
        if (attemptsLeft <= 0) {
            return;
        }
        retry_ = panels_.scheduler_.schedule(base::Scheduler::Duration(25), [this, attemptsLeft] {
            retry_ = 0;
            if (holder_ && holder_->isVisible() && !holder_->takeInput()) {
                retry(attemptsLeft - 1);
            }
        });
    }

    CapturePanels& panels_;
    std::unique_ptr<platform::InputHold> early_;
    QPointer<CaptureOverlayView> holder_;
    base::Scheduler::Token retry_ = 0;
};

std::unique_ptr<CaptureInputHold> CapturePanels::holdInput()
{
    return std::make_unique<Hold>(*this, screens_.holdInput());
}

void CapturePanels::showCountdown(const QRectF& frame)
{
    auto panel = std::make_unique<RoundedPanel>(16);
    auto* layout = new QVBoxLayout(panel.get());
    layout->setSpacing(10);
    auto* status = new QLabel(panel.get());
    QFont font = status->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Medium);
    status->setFont(font);
    status->setAlignment(Qt::AlignCenter);
    auto* cancel = new QPushButton(localizedText("Cancel"), panel.get());
    cancel->setFlat(true);
    layout->addStretch();
    layout->addWidget(status);
    layout->addWidget(cancel, 0, Qt::AlignCenter);
    layout->addStretch();
    CaptureCoordinator* coordinator = coordinator_;
    if (coordinator) {
        status->setText(coordinator->status());
        QObject::connect(coordinator, &CaptureCoordinator::changed, status,
            [status, coordinator] { status->setText(coordinator->status()); });
        QObject::connect(
            cancel, &QPushButton::clicked, coordinator, [coordinator] { coordinator->endSession(); });
    }
    panel->setGeometry(screens_.geometry().toTopLeft(frame).toAlignedRect());
    panel->show();
    control_ = std::move(panel);
}

void CapturePanels::showPreparationIndicator(
    const QRectF& rect, const platform::DisplayInfo& display, bool animated)
{
    auto panel = std::make_unique<RoundedPanel>(14);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(panel.get());
    layout->setContentsMargins(9, 6, 12, 6);
    layout->setSpacing(7);
    auto* spinner = new QLabel(QStringLiteral("\u25CC"), panel.get());
    auto* status = new QLabel(coordinator_ ? coordinator_->status() : QString(), panel.get());
    QFont font = status->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    status->setFont(font);
    layout->addWidget(spinner);
    layout->addWidget(status);
    const QSizeF size = panel->sizeHint();
    const QRectF frame = preparationIndicatorFrame(rect, size, display.visibleFrame);
    panel->setGeometry(screens_.geometry().toTopLeft(frame).toAlignedRect());
    if (animated) {
        panel->setWindowOpacity(0);
        auto* fade = new QPropertyAnimation(panel.get(), "windowOpacity", panel.get());
        fade->setDuration(180);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    panel->show();
    control_ = std::move(panel);
}

void CapturePanels::closeControl()
{
    if (control_) {
        control_->hide();
        control_.reset();
    }
}

std::vector<std::uint32_t> CapturePanels::windowIDs() const
{
    std::vector<std::uint32_t> ids;
    for (const auto& view : overlays_) {
        ids.push_back(static_cast<std::uint32_t>(view->winId()));
    }
    if (control_) {
        ids.push_back(static_cast<std::uint32_t>(control_->winId()));
    }
    return ids;
}

} // namespace quillarbor
