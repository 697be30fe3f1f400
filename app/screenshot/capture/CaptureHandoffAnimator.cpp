#include "app/screenshot/capture/CaptureHandoffAnimator.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/capture/HandoffGeometry.h"
#include "app/screenshot/capture/RoundedWindowMask.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace quillarbor {

// The card's window: the captured pixels, stretched to the window, with the flash over them
// and corners cut round by the window's shape.
class HandoffCard final : public QWidget {
public:
    explicit HandoffCard(QImage image)
        : QWidget(nullptr,
            Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint
                | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus
                | Qt::WindowTransparentForInput),
          image_(std::move(image))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(localizedText("Quillarbor Capture"));
        flash_.setDuration(280);
        flash_.setKeyValueAt(0, 0.0);
        flash_.setKeyValueAt(0.25, 0.22);
        flash_.setKeyValueAt(1, 0.0);
        connect(&flash_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            flashOpacity_ = value.toDouble();
            update();
        });
        corner_.setDuration(240);
        corner_.setEasingCurve(QEasingCurve::OutCubic);
        connect(&corner_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setCornerRadius(value.toDouble()); });
    }

    void setImage(QImage image)
    {
        image_ = std::move(image);
        update();
    }
    const QImage& image() const { return image_; }
    void startFlash() { flash_.start(); }
    void animateCornerRadius(double to, int milliseconds)
    {
        corner_.stop();
        corner_.setDuration(milliseconds);
        corner_.setStartValue(radius_);
        corner_.setEndValue(to);
        corner_.start();
    }
    void setCornerRadius(double radius)
    {
        radius_ = radius;
        updateShape();
    }
    double cornerRadius() const { return radius_; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        updateShape();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), image_);
        if (flashOpacity_ > 0) {
            painter.fillRect(rect(), QColor::fromRgbF(1, 1, 1, static_cast<float>(flashOpacity_)));
        }
    }

private:
    void updateShape()
    {
        if (radius_ <= 0.5 || width() < 2 || height() < 2) {
            clearMask();
            return;
        }
        setRoundedWindowMask(*this, radius_);
    }

    QImage image_;
    QVariantAnimation flash_;
    QVariantAnimation corner_;
    double flashOpacity_ = 0;
    double radius_ = 0;
};

CaptureHandoffAnimator::CaptureHandoffAnimator(
    platform::Screens& screens, base::Scheduler& scheduler, std::function<bool()> reduceMotion)
    : screens_(screens), scheduler_(scheduler), reduceMotion_(std::move(reduceMotion))
{ }

CaptureHandoffAnimator::~CaptureHandoffAnimator()
{
    *alive_ = false;
    if (motion_) {
        motion_->stop();
    }
}

QWidget* CaptureHandoffAnimator::cardWidget() const
{
    return card_.get();
}

void CaptureHandoffAnimator::placeCard(const QRectF& frame)
{
    cardFrame_ = frame;
    if (card_) {
        card_->setGeometry(screens_.geometry().toTopLeft(frame).toAlignedRect());
    }
}

void CaptureHandoffAnimator::reset()
{
    ++generation_;
    if (motion_) {
        motion_->stop();
        motion_.reset();
    }
    if (card_) {
        card_->hide();
        card_.reset();
    }
    phase_ = Phase::idle;
}

void CaptureHandoffAnimator::animateFrame(const QRectF& to, int milliseconds, const QEasingCurve& curve)
{
    if (motion_) {
        motion_->stop();
    }
    motion_ = std::make_unique<QVariantAnimation>();
    motion_->setDuration(milliseconds);
    motion_->setEasingCurve(curve);
    motion_->setStartValue(cardFrame_);
    motion_->setEndValue(to);
    QObject::connect(motion_.get(), &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { placeCard(value.toRectF()); });
    motion_->start();
}

void CaptureHandoffAnimator::lift(const QImage& image, const QRectF& region)
{
    if (card_) {
        reset();
    } else {
        phase_ = Phase::idle;
    }
    if (region.width() < 2 || region.height() < 2) {
        return;
    }
    std::vector<QRectF> frames;
    for (const platform::DisplayInfo& display : screens_.displays()) {
        frames.push_back(display.frame);
    }
    const std::optional<std::size_t> screen = handoffScreenIndex(region, frames);
    if (!screen) {
        return;
    }
    ++generation_;
    region_ = region;
    screenFrame_ = frames[*screen];
    card_ = std::make_unique<HandoffCard>(image);
    placeCard(region);
    card_->show();
    card_->repaint();
    phase_ = Phase::lifted;
    if (reduceMotion_ && reduceMotion_()) {
        return;
    }
    card_->startFlash();
    card_->animateCornerRadius(6, 240);
    const double s = handoffLiftScale(region.size());
    const QSizeF grown(region.width() * s, region.height() * s);
    animateFrame(QRectF(region.center().x() - grown.width() / 2, region.center().y() - grown.height() / 2,
                     grown.width(), grown.height()),
        240, QEasingCurve(QEasingCurve::OutCubic));
}

bool CaptureHandoffAnimator::replaceImage(const QImage& image)
{
    if (phase_ != Phase::lifted || !card_) {
        return false;
    }
    if (!handoffAcceptsImage(region_.size(), image.size())) {
        return false;
    }
    card_->setImage(image);
    return true;
}

void CaptureHandoffAnimator::flyToShelf(
    const QRectF& destination, double cornerRadius, bool keepsCard, std::function<void()> arrived)
{
    fly(destination, cornerRadius, keepsCard, std::move(arrived));
}

void CaptureHandoffAnimator::flyToEditor(const QRectF& destination, double cornerRadius, bool keepsCard,
    double settleDuration, std::function<void(double)> landed)
{
    fly(destination, cornerRadius, keepsCard, [landed = std::move(landed), settleDuration] {
        if (landed) {
            landed(settleDuration);
        }
    });
}

void CaptureHandoffAnimator::fly(
    const QRectF& destination, double cornerRadius, bool keepsCard, std::function<void()> landing)
{
    auto land = [&landing] {
        if (landing) {
            landing();
        }
    };
    if (phase_ != Phase::lifted || !card_) {
        land();
        return;
    }
    if ((reduceMotion_ && reduceMotion_()) || !handoffCanFly(screenFrame_, destination)) {
        phase_ = Phase::settling;
        land();
        if (!keepsCard) {
            fadeOut(0);
        }
        return;
    }
    phase_ = Phase::flying;
    const std::int64_t flight = ++generation_;
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.3, 0.85), QPointF(0.25, 1.0), QPointF(1, 1));
    animateFrame(destination, static_cast<int>(flightDuration.count()), curve);
    // The card is resized rather than scaled, so its corner radius is the destination's own.
    card_->animateCornerRadius(cornerRadius, static_cast<int>(flightDuration.count()));
    std::weak_ptr<bool> alive = alive_;
    scheduler_.schedule(flightDuration, [this, alive, flight, keepsCard, landing = std::move(landing)] {
        auto living = alive.lock();
        if (!living || !*living || generation_ != flight) {
            return;
        }
        phase_ = Phase::settling;
        if (landing) {
            landing();
        }
        if (!keepsCard) {
            fadeOut(0.02);
        }
    });
}

void CaptureHandoffAnimator::fadeOut(double delaySeconds)
{
    if (!card_) {
        reset();
        return;
    }
    const std::int64_t fade = ++generation_;
    const double duration = reduceMotion_ && reduceMotion_() ? 0.12 : 0.18;
    std::weak_ptr<bool> alive = alive_;
    const auto delay = base::Scheduler::Duration(static_cast<long>(std::max(delaySeconds, 0.0) * 1000));
    scheduler_.schedule(delay, [this, alive, fade, duration] {
        auto living = alive.lock();
        if (!living || !*living || generation_ != fade || !card_) {
            return;
        }
        // Window opacity needs a compositing manager; without one the card simply goes at the
        // end of the fade.
        auto* opacity = new QVariantAnimation(card_.get());
        opacity->setDuration(static_cast<int>(duration * 1000));
        opacity->setStartValue(1.0);
        opacity->setEndValue(0.0);
        opacity->setEasingCurve(QEasingCurve::OutCubic);
        HandoffCard* card = card_.get();
        QObject::connect(opacity, &QVariantAnimation::valueChanged, card,
            [card](const QVariant& value) { card->setWindowOpacity(value.toDouble()); });
        opacity->start(QAbstractAnimation::DeleteWhenStopped);
        scheduler_.schedule(
            base::Scheduler::Duration(static_cast<long>((duration + 0.02) * 1000)), [this, alive, fade] {
                auto still = alive.lock();
                if (still && *still && generation_ == fade) {
                    reset();
                }
            });
    });
}

} // namespace quillarbor

#include "moc_CaptureHandoffAnimator.cpp"
