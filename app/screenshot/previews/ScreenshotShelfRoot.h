#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

namespace quillarbor {

// The shelf panel's content: the viewport with the stack's scroll view (whose offset is ours)
// and the count bar along the panel's screen edge. While `holdsLayout` is set its own layout
// leaves the scroll view and the bar where the shelf's motion puts them.
class ScreenshotShelfRoot final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenshotShelfRoot(QWidget* parent = nullptr);

    bool holdsLayout = false;
    bool isTop() const { return isTop_; }
    bool isLeft() const { return isLeft_; }
    bool barDocked() const { return barDocked_; }
    void setTop(bool top);
    void setLeft(bool left);
    void setBarDocked(bool docked);

    // The clip of the stack and the document inside it, flipped: y grows down from the top.
    QWidget& scroll() { return *scroll_; }
    QWidget& document() { return *document_; }
    QPointer<QWidget> bar;

    // Lays out the scroll view and the bar unless the layout is held.
    void layoutChildren();

    // The two locations (0 at the bottom of the viewport, 1 at its top) of the stack mask's
    // soft edge for a fold boundary at `y` (bottom-up, in the viewport): the stack is hidden on
    // the bar's side and fades in over the feather on the other.
    static std::array<double, 2> foldLocations(double y, double viewportHeight, bool top);

    static constexpr double barStrip = 40.0;
    static constexpr double barHeight = 36.0;
    static constexpr double foldFeather = 22.0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* scroll_ = nullptr;
    QWidget* document_ = nullptr;
    bool isTop_ = false;
    bool isLeft_ = false;
    bool barDocked_ = false;
};

} // namespace quillarbor
