#pragma once

#include <QPainterPath>
#include <QWidget>

#include <functional>

namespace quillarbor {

class ScreenshotShelfDockState;

// The edge dock's face: against the screen edge either a thin handle with a grip or, while
// open or sliding, the tab "Recent Screenshots" with the count and a chevron toward the shelf.
// It only draws: the dock's root takes every press, so the view is transparent to the mouse.
class ScreenshotShelfDockView final : public QWidget {
    Q_OBJECT
public:
    ScreenshotShelfDockView(ScreenshotShelfDockState& state, QWidget* parent);

    // Runs for the accessible default action (the tab's button).
    std::function<void()> expand;

    // What is drawn, in the view's coordinates: the window's shape where nothing blends it.
    QPainterPath outline() const;
    // The tab's title as drawn, after eliding to its width.
    QString shownTitle() const;

    static constexpr int tabHeight = 32;
    static constexpr int tabRadius = 16;
    static constexpr int titleWidth = 116;
    static constexpr int handleWidth = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF tabRect() const;
    QRectF handleRect() const;
    void refreshTexts();

    ScreenshotShelfDockState& state_;
};

} // namespace quillarbor
