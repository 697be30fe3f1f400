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
#include <QTimer>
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
    // A capsule: the radius is half the height, whatever the height turns out to be.
    static constexpr double capsule = -1;

    // `faintOutline`: a hairline of the text colour at 8%, for a panel that sits on anything.
    explicit RoundedPanel(double radius, bool faintOutline = false)
        : QWidget(nullptr, panelFlags), radius_(radius), faintOutline_(faintOutline)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        setRoundedWindowMask(*this, radius());
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor outline = palette().color(QPalette::WindowText);
        if (faintOutline_) {
            outline.setAlphaF(0.08f);
        } else {
            outline = outline.lighter();
        }
        // The whole shape first: the window mask follows the rounded edge only to the pixel,
        // and nothing between it and the smooth edge may be left unpainted.
        painter.fillRect(rect(), palette().color(QPalette::Window));
        painter.setPen(QPen(outline, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius(), radius());
    }

private:
    double radius() const { return radius_ == capsule ? height() / 2.0 : radius_; }

    double radius_;
    bool faintOutline_;
};

// The indeterminate spinner of the preparation indicator: twelve spokes round an empty
// centre, the darkest a step further each twelfth of a second, the ones behind it fading. It
// turns only while it shows.
class CaptureSpinner final : public QWidget {
public:
    static constexpr int spokes = 12;

    explicit CaptureSpinner(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("spinner"));
        setFixedSize(16, 16);
        timer_.setInterval(1000 / spokes);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            step_ = (step_ + 1) % spokes;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        QColor colour = palette().color(QPalette::WindowText);
        for (int spoke = 0; spoke < spokes; ++spoke) {
            const int behind = (step_ - spoke + spokes) % spokes;
            colour.setAlphaF(static_cast<float>(std::max(0.15, 0.9 - behind * 0.1)));
            painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.save();
            painter.rotate(spoke * 360.0 / spokes);
            painter.drawLine(QPointF(0, -3.6), QPointF(0, -6.8));
            painter.restore();
        }
    }

private:
    QTimer timer_;
    int step_ = 0;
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

void CapturePanels::hideOverlays(bool beforeLiveGrab)
{
    for (const auto& view : overlays_) {
        view->hide();
    }
    // Waiting on the server costs a 4K screen's unmapping and repaint (tens of milliseconds),
    // and meanwhile the clipboard's readers wait too; only a grab of the screen needs it.
    if (beforeLiveGrab && !overlays_.empty()) {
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
            // No window would ever receive what the early hold queues: let the desktop have it.
            early_.reset();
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
    auto panel = std::make_unique<RoundedPanel>(RoundedPanel::capsule, true);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(panel.get());
    layout->setContentsMargins(9, 6, 12, 6);
    layout->setSpacing(7);
    auto* spinner = new CaptureSpinner(panel.get());
    auto* status = new QLabel(coordinator_ ? coordinator_->status() : QString(), panel.get());
    QFont font = status->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    status->setFont(font);
    // The secondary colour by role, so that it follows a change of appearance while shown.
    status->setForegroundRole(QPalette::PlaceholderText);
    // One element for screen readers: the spinner says nothing the text does not.
    panel->setAccessibleName(status->text());
    layout->addWidget(spinner, 0, Qt::AlignVCenter);
    layout->addWidget(status, 0, Qt::AlignVCenter);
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
