#include "app/screenshot/editor/view/ShotChromeMotion.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QSignalBlocker>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr int chromeMotionMilliseconds = 180;

} // namespace

ShotChromeMotion::ShotChromeMotion(
    QWidget& owner, std::function<bool()> animates, std::function<void()> moved)
    : owner_(owner), animates_(std::move(animates)), moved_(std::move(moved))
{ }

ShotChromeMotion::~ShotChromeMotion()
{
    // Its steps report to this motion, which goes before the owner's children do.
    delete animation_;
}

void ShotChromeMotion::moveTowards(bool wanted, QWidget* region)
{
    if (wanted_ == wanted) {
        return;
    }
    wanted_ = wanted;
    const double target = wanted ? 1.0 : 0.0;
    if (!animates_() || !region) {
        if (animation_) {
            animation_->stop();
        }
        shown_ = target;
        if (region) {
            region->setGraphicsEffect(nullptr);
        }
        return;
    }
    if (!animation_) {
        animation_ = new QVariantAnimation(&owner_);
        animation_->setEasingCurve(QEasingCurve::InOutQuad);
        QObject::connect(
            animation_, &QVariantAnimation::valueChanged, &owner_, [this](const QVariant& value) {
                shown_ = value.toDouble();
                moved_();
            });
    }
    QVariantAnimation& animation = *animation_;
    animation.stop();
    QObject::disconnect(finished_);
    {
        // Setting the ends of a stopped animation reports values of the old run's time.
        const QSignalBlocker quiet(animation);
        const double distance = std::abs(target - shown_);
        animation.setDuration(std::max(int(std::lround(chromeMotionMilliseconds * distance)), 1));
        animation.setStartValue(shown_);
        animation.setEndValue(target);
        animation.setCurrentTime(0);
    }
    auto* fade = new QGraphicsOpacityEffect(region);
    fade->setOpacity(shown_);
    region->setGraphicsEffect(fade);
    QPointer<QWidget> faded(region);
    finished_ = QObject::connect(&animation, &QVariantAnimation::finished, &owner_, [faded] {
        if (faded) {
            // Drawn straight again: the effect would render the panel off screen every frame.
            faded->setGraphicsEffect(nullptr);
        }
    });
    animation.start();
}

} // namespace quillarbor
