#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QMenu;
class QPainter;
class QTimer;
class QToolButton;
class QVariantAnimation;
class QWidget;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotPreviewCountdown;
class ScreenshotPreviewHost;
class ShotFloatingImageContainer;
class ShotImageDragView;

// The card of a tile: the capture (or a spinner with "Preparing image…" until the first render),
// the editor's error, the countdown badge and the close button at the top, and the bar of copy,
// edit, pin, upload and more actions at the bottom. Only the close button's 42-point square and
// the bar's 156 × 52 band take the pointer; the rest is painted on the container, so presses
// there reach the drag view. Keeps the drag view in step with the document and its image.
class ScreenshotOverlayView final : public QObject {
    Q_OBJECT
public:
    struct Options {
        // "Ultra-thin material": the window colour, see-through only with a compositor.
        bool translucent = false;
        std::function<bool()> reduceMotion;
    };

    ScreenshotOverlayView(ScreenshotEditorState& state, ScreenshotPreviewHost& host,
        ShotImageDragView& dragView, ScreenshotPreviewCountdown& countdown,
        ShotFloatingImageContainer& container, Options options);
    ~ScreenshotOverlayView() override;

    static constexpr int closeRegionSize = 42;
    static constexpr int barRegionWidth = 156;
    static constexpr int barRegionHeight = 52;
    static constexpr double restingControlsOpacity = 0.68;

    bool isHovered() const { return hovered_; }
    void setHovered(bool hovered);
    double controlsOpacity() const;

    QWidget* closeRegion() const { return closeRegion_; }
    QWidget* barRegion() const { return barRegion_; }
    QToolButton* closeButton() const { return close_; }
    QToolButton* copyButton() const { return copy_; }
    QToolButton* editButton() const { return edit_; }
    QToolButton* pinButton() const { return pin_; }
    QToolButton* uploadButton() const { return upload_; }
    QToolButton* moreButton() const { return more_; }
    QMenu* moreMenu() const { return menu_; }
    // Fills the more-actions menu as it opens (the recent screenshots change meanwhile).
    void rebuildMenu();

private:
    void paint(QPainter& painter, const QRect& bounds);
    void layout(const QRect& bounds);
    void syncDocument();
    void syncImage();
    void syncExporting();
    void setControlsOpacity(double opacity);
    QToolButton* symbolButton(QWidget* parent, const char* symbol, const char* tooltip);
    void refreshIcons();

    QPointer<ScreenshotEditorState> state_;
    ScreenshotPreviewHost& host_;
    // Tracked: the container may destroy the drag view before this view.
    QPointer<ShotImageDragView> dragView_;
    ScreenshotPreviewCountdown& countdown_;
    ShotFloatingImageContainer& container_;
    Options options_;
    bool hovered_ = false;
    double controlsOpacity_ = restingControlsOpacity;

    QWidget* closeRegion_ = nullptr;
    QWidget* barRegion_ = nullptr;
    QToolButton* close_ = nullptr;
    QToolButton* copy_ = nullptr;
    QToolButton* edit_ = nullptr;
    QToolButton* pin_ = nullptr;
    QToolButton* upload_ = nullptr;
    QToolButton* more_ = nullptr;
    QMenu* menu_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
    QTimer* spinner_ = nullptr;
    int spinnerStep_ = 0;
};

} // namespace quillarbor
