#pragma once

#include "app/screenshot/previews/ScreenshotShelfBarState.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace quillarbor {

// What the bar shows for a state: the chevron's way, the main button's help, whether the close
// button is there, the title's widest extent and the rounded corners, left and right.
struct ScreenshotShelfBarLook {
    bool chevronUp = false;
    QString help;
    bool showsClose = true;
    int trailingPadding = 2;
    int titleWidth = 84;
    bool roundLeft = true;
    bool roundRight = true;

    static ScreenshotShelfBarLook of(const ScreenshotShelfBarState& state);
};

// The count bar at the screen-edge end of the shelf: "Recent Screenshots", the count, the
// stack's countdown while it runs, a chevron the way the stack will move, and a close button
// while it is unfolded. A click folds or unfolds; the close button and the context menu close
// every preview. Main thread.
class ScreenshotShelfBar final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenshotShelfBar(QWidget* parent = nullptr);

    void setState(const ScreenshotShelfBarState& state);
    const ScreenshotShelfBarState& state() const { return state_; }

    std::function<void()> action;
    std::function<void()> closeAll;

    // The close button's square, in the bar's coordinates; empty while folded.
    QRect closeRect() const;
    // The title as last painted, after giving way to the countdown.
    const QString& shownTitle() const { return shownTitle_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect capsule() const;
    void refreshTexts();

    ScreenshotShelfBarState state_;
    bool pressedClose_ = false;
    bool pressed_ = false;
    QString shownTitle_;
};

} // namespace quillarbor
