#pragma once

#include <QMetaObject>

#include <functional>

class QVariantAnimation;
class QWidget;

namespace quillarbor {

// A region of the editor's chrome sliding in or out: shown() runs from 0 (gone past its edge)
// to 1 (in place), eased in and out over 0.18 s for the whole way, the region fading with it.
// A region turned back halfway returns from where it is, in the part of the time left.
class ShotChromeMotion final {
public:
    // The animation is a child of `owner`; `animates` tells whether a move may slide (not
    // before the window shows, nor with Reduce Motion: the region simply is where it belongs);
    // `moved` runs at each step of a slide.
    ShotChromeMotion(QWidget& owner, std::function<bool()> animates, std::function<void()> moved);
    ~ShotChromeMotion();
    ShotChromeMotion(const ShotChromeMotion&) = delete;
    ShotChromeMotion& operator=(const ShotChromeMotion&) = delete;

    // Heads in place (`wanted`) or away.
    void moveTowards(bool wanted, QWidget* region);
    double shown() const { return shown_; }
    // Null until the first slide.
    QVariantAnimation* animation() const { return animation_; }

private:
    QWidget& owner_;
    std::function<bool()> animates_;
    std::function<void()> moved_;
    QVariantAnimation* animation_ = nullptr;
    double shown_ = 0;
    bool wanted_ = false;
    QMetaObject::Connection finished_;
};

} // namespace quillarbor
