#pragma once

#include <QWidget>

#include <functional>

class QWheelEvent;

namespace quillarbor {

// The shelf's window: override-redirect, so the window manager neither frames it nor moves
// it, keeps it on every desktop and never activates it; above normal windows. Escape while it
// has the keyboard folds the stack; every wheel event goes to the shelf first.
class ScreenshotShelfPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenshotShelfPanel(bool translucent);

    std::function<void()> onCollapse;
    // True when the shelf consumed the event; otherwise the stack scrolls.
    std::function<bool(QWheelEvent&)> onScroll;
    // The stack's own scrolling, for the events the shelf leaves.
    std::function<void(QWheelEvent&)> scrollStack;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace quillarbor
