#pragma once

#include <QObject>

#include <cstdint>

namespace quillarbor {

// What the edge dock shows; the dock controller writes every field, the dock's view reads them.
// A field notifies only when its value changes. Main thread.
class ScreenshotShelfDockState final : public QObject {
    Q_OBJECT
public:
    std::int64_t count() const { return count_; }
    // The tab (open, or sliding); otherwise the thin handle.
    bool expanded() const { return expanded_; }
    bool isLeft() const { return isLeft_; }
    // The shelf stands in a top corner: the chevron points down to it.
    bool isTop() const { return isTop_; }
    // A slide runs and the panel keeps its full width; the view does not read it.
    bool sliding() const { return sliding_; }
    // How far the tab is pushed toward the screen edge: 0 shows it all, 182 all but 10 points.
    double offset() const { return offset_; }

    void setCount(std::int64_t count) { assign(count_, count); }
    void setExpanded(bool expanded) { assign(expanded_, expanded); }
    void setLeft(bool left) { assign(isLeft_, left); }
    void setTop(bool top) { assign(isTop_, top); }
    void setSliding(bool sliding) { assign(sliding_, sliding); }
    void setOffset(double offset) { assign(offset_, offset); }

Q_SIGNALS:
    void changed();

private:
    template<typename T> void assign(T& field, T value)
    {
        if (field != value) {
            field = value;
            Q_EMIT changed();
        }
    }

    std::int64_t count_ = 0;
    bool expanded_ = false;
    bool isLeft_ = false;
    bool isTop_ = false;
    bool sliding_ = false;
    double offset_ = 0.0;
};

} // namespace quillarbor
