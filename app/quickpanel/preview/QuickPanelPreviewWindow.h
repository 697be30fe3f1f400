#pragma once

#include <QWidget>

#ifndef Q_MOC_RUN
#include <functional>
#endif

namespace quillarbor {

// The preview's window: an override-redirect panel that stays above the Quick Panel and
// never takes the previous application's place. With a compositor it is translucent and
// draws its own bubble; without one it is shaped to the bubble by a mask and opaque.
// Escape closes it (and is consumed even without a close callback); other keys are offered
// to the key callback first. Main thread.
class QuickPanelPreviewWindow final : public QWidget {
    Q_OBJECT

public:
    explicit QuickPanelPreviewWindow(bool compositing, QWidget* parent = nullptr);

    std::function<void()> onClosePreview;
    std::function<bool(QKeyEvent*)> onPreviewKeyEvent;

    bool isCompositing() const { return compositing_; }
    // The bubble's pointer tip, for the mask of an uncomposited screen.
    void setPointerX(double pointerX);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMask();

    bool compositing_;
    double pointerX_ = 320;
};

} // namespace quillarbor
