#pragma once

#include "base/Scheduler.h"
#include "platform/Screens.h"

#include <QImage>
#include <QObject>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>

class QVariantAnimation;

namespace quillarbor {

class HandoffCard;

// The card that carries a committed capture from its place on the screen to where it will
// live (a shelf tile or the editor): lifted over the region with a flash and a slight
// enlargement, flown to the destination, settled and faded out. One card at a time: a new
// lift tears down whatever is still on screen. Geometry in bottom-up points.
//
// Without a compositing manager nothing of ours can be translucent, so the card is its own
// small window, shaped to its rounded corners and moved and resized frame by frame, and it
// has no soft shadow; the fade hides it at its end.
//
// Every lift, flight, fade and reset bumps `generation`; delayed steps remember the value
// they were scheduled with and do nothing once it moved on. Main thread.
class CaptureHandoffAnimator final : public QObject {
    Q_OBJECT
public:
    enum class Phase { idle, lifted, flying, settling };

    static constexpr base::Scheduler::Duration flightDuration { 300 };

    CaptureHandoffAnimator(
        platform::Screens& screens, base::Scheduler& scheduler, std::function<bool()> reduceMotion);
    ~CaptureHandoffAnimator() override;

    Phase phase() const { return phase_; }
    // The workspace finishes a card itself on paths without a flight.
    void setPhase(Phase phase) { phase_ = phase; }
    bool hasCard() const { return card_ != nullptr; }
    QWidget* cardWidget() const;
    std::int64_t generation() const { return generation_; }
    const QRectF& region() const { return region_; }
    // The card's frame now (after the lift's enlargement or the flight's end).
    QRectF cardFrame() const { return cardFrame_; }

    void lift(const QImage& image, const QRectF& region);
    bool replaceImage(const QImage& image);
    void flyToShelf(
        const QRectF& destination, double cornerRadius, bool keepsCard, std::function<void()> arrived);
    void flyToEditor(const QRectF& destination, double cornerRadius, bool keepsCard, double settleDuration,
        std::function<void(double)> landed);
    void fadeOut(double delaySeconds);

private:
    void fly(const QRectF& destination, double cornerRadius, bool keepsCard, std::function<void()> landing);
    void reset();
    void animateFrame(const QRectF& to, int milliseconds, const QEasingCurve& curve);
    void placeCard(const QRectF& frame);

    platform::Screens& screens_;
    base::Scheduler& scheduler_;
    std::function<bool()> reduceMotion_;
    Phase phase_ = Phase::idle;
    std::unique_ptr<HandoffCard> card_;
    std::unique_ptr<QVariantAnimation> motion_;
    QRectF region_;
    QRectF screenFrame_;
    QRectF cardFrame_;
    std::int64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
