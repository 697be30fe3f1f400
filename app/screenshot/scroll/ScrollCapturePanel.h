#pragma once

#include "app/ui/FloatingChrome.h"

#include <QRect>

#include <functional>

class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;

namespace quillarbor {

class ScrollCaptureSession;

// The controls of a scrolling capture, floating beside its region: whether a run is on and
// how long the image is, Auto Scroll, Reverse, Undo Section, Preview, Start/Pause, Finish and
// Cancel, the status line and the seam slider. A thin view: it shows the session's values
// and calls its operations. It never takes the keyboard focus on showing, so the window
// being captured keeps it; Escape cancels once the user has clicked into the panel.
class ScrollCapturePanel final : public FloatingPanel {
    Q_OBJECT

public:
    static constexpr int panelWidth = 460;
    static constexpr int panelHeight = 76;

    // The panel's frame (panel rectangle, without shadow margins) around `region`, inside
    // `visibleFrame`: below it, else above, right or left, whichever covers least of it.
    static QRect placement(const QRect& region, const QRect& visibleFrame);

    // `onAutomaticChosen` stores the Auto Scroll choice for the next session.
    ScrollCapturePanel(ScrollCaptureSession& session, const platform::DesktopCapabilities* capabilities,
        std::function<void(bool)> onAutomaticChosen, QWidget* parent = nullptr);

    // Moves the panel so that its panel rectangle has this frame.
    void placePanel(const QRect& frame);
    // The preview pop-up, once opened.
    QWidget* previewPopup() const { return previewPopup_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void refresh();
    void showPreview();

    ScrollCaptureSession& session_;
    std::function<void(bool)> onAutomaticChosen_;
    QLabel* dot_ = nullptr;
    QLabel* length_ = nullptr;
    QCheckBox* automatic_ = nullptr;
    QToolButton* reverse_ = nullptr;
    QToolButton* undo_ = nullptr;
    QToolButton* preview_ = nullptr;
    QToolButton* start_ = nullptr;
    QToolButton* finish_ = nullptr;
    QToolButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    QSlider* seam_ = nullptr;
    QLabel* seamValue_ = nullptr;
    QWidget* previewPopup_ = nullptr;
    QLabel* previewImage_ = nullptr;
    QPoint dragOffset_;
};

} // namespace quillarbor
