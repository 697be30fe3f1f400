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
        if (QWindow* window = view->windowHandle()) {
            window->setKeyboardGrabEnabled(false);
            window->setMouseGrabEnabled(false);
        }
        view->hide();
    }
    for (auto& view : overlays_) {
        const std::uint32_t displayID = view->display().displayID;
        spare_[displayID] = std::move(view);
    }
    overlays_.clear();
}

bool CapturePanels::takeInput(std::uint32_t displayID)
{
    CaptureOverlayView* key = nullptr;
    for (const auto& view : overlays_) {
        if (view->display().displayID == displayID) {
            key = view.get();
        }
    }
    if (!key && !overlays_.empty()) {
        key = overlays_.front().get();
    }
    if (!key) {
        return false;
    }
    if (key->takeInput()) {
        return true;
    }
    // The shortcut that started the capture holds the keyboard until its keys are released;
    // keep asking for a while. Meanwhile the coordinator's Escape hot key guards the overlay.
    retryInput(key, 40);
    return false;
}

void CapturePanels::retryInput(CaptureOverlayView* view, int attemptsLeft)
{
    if (attemptsLeft <= 0) {
        return;
    }
    reveals_.push_back(scheduler_.schedule(base::Scheduler::Duration(25), [this, view, attemptsLeft] {
        const bool shown = std::any_of(overlays_.begin(), overlays_.end(),
            [view](const auto& candidate) { return candidate.get() == view; });
        if (shown && !view->takeInput()) {
            retryInput(view, attemptsLeft - 1);
        }
    }));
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
