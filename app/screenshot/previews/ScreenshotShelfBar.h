#pragma once

#include "app/screenshot/previews/ScreenshotShelfBarState.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace quillarbor {

// What the bar shows for a state: the chevron's way, the main button's help and whether the
// close button is there.
struct ScreenshotShelfBarLook {
    bool chevronUp = false;
    QString help;
    bool showsClose = true;
    int trailingPadding = 2;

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
    // The title as last painted and the pixel size of its type, and that of the count and the
    // countdown: the bar's narrow width gives the chevron, then the symbol, then a point or
    // three of the title's type, then of the figures', before a letter goes.
    const QString& shownTitle() const { return shownTitle_; }
    int shownTitleSize() const { return shownTitleSize_; }
    int shownFigureSize() const { return shownFigureSize_; }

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
    int shownTitleSize_ = 11;
    int shownFigureSize_ = 11;
};

} // namespace quillarbor
