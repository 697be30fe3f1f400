#pragma once

#include "base/Scheduler.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <vector>

class QHBoxLayout;
class QToolButton;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotWorkspaceOperations;
class ShotEditorDragHandle;
class ShotImageDragSource;
class ShotKeyboardGuideView;
class ShotToolbarButton;
struct ScreenshotDocument;
struct ClipboardEntry;

// "W × H px" of the document's output, whole numbers, sides exchanged for an odd number of
// quarter turns so the label matches the turned result.
QString shotOutputSizeText(const ScreenshotDocument& document);

// A label whose digits all take the width of the widest one, so a number that changes does not
// make the text around it jump; the other characters keep their own widths.
class ShotTabularDigitsLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Where each character of the text starts, from the left of the contents, and the end.
    std::vector<double> characterOffsets() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Draws a widget scaled about its trailing or leading edge (vertically centred) and faded:
// progress 0 is 90 % of its size and invisible, 1 its own size, fully shown.
class ShotScaleFadeEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    ShotScaleFadeEffect(bool anchorsTrailingEdge, QObject* parent = nullptr);

    double progress() const { return progress_; }
    void setProgress(double progress);
    double scale() const { return 0.9 + 0.1 * progress_; }

protected:
    void draw(QPainter* painter) override;

private:
    bool anchorsTrailingEdge_;
    double progress_ = 1;
};

// The small floating footer at the bottom of every editor window: the drag handle in the
// middle, the Recent Images toggle beside it, and, only while the pointer is over the footer
// (and for 0.35 s after it leaves), the zoom controls with the output size on the left and the
// keyboard-shortcuts button on the right. They come and go scaling from 90 % about the drag
// handle's side and fading (at once with reduced motion). The hover-only controls also stay
// while the guide is open and whenever an assistive technology is active. The guide pops up above the
// keyboard button while the state's showsKeyboardShortcuts is on.
//
// Placement: the view puts it centred at the bottom of the window, below the toast or crop
// bar, and the recent-images strip (ShotRecentImagesStrip) above it while showsRecent is on;
// the footer sizes itself.
class ShotEditorFooter : public QWidget {
    Q_OBJECT
public:
    static constexpr int itemSize = 28;
    static constexpr base::Scheduler::Duration hoverExitDelay { 350 };
    static constexpr base::Scheduler::Duration hoverTransition { 280 };

    ShotEditorFooter(ScreenshotEditorState& state, ShotImageDragSource* dragSource,
        base::Scheduler& scheduler, QWidget* parent = nullptr);
    ~ShotEditorFooter() override;

    // Pointer in or out of the footer row.
    void footerHoverChanged(bool hovered);
    bool footerHovered() const { return footerHovered_; }
    // Whether the zoom controls and the keyboard button are shown now (they may still be on
    // their way out).
    bool showsHoverControls() const;
    // How far the hover-only controls have come in: 0 gone, 1 fully shown.
    double hoverTransitionProgress() const { return transitionProgress_; }
    // "100%": actual size, writing only what differs.
    void resetZoom();

    QWidget* zoomControls() const { return zoom_; }
    ShotToolbarButton* fitButton() const { return fit_; }
    ShotToolbarButton* actualSizeButton() const { return actualSize_; }
    ShotTabularDigitsLabel* outputSizeLabel() const { return outputSize_; }
    ShotToolbarButton* recentButton() const { return recent_; }
    ShotToolbarButton* keyboardButton() const { return keyboard_; }
    ShotEditorDragHandle* dragHandle() const { return handle_; }
    ShotKeyboardGuideView* guide() const { return guide_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setFooterHovered(bool hovered);
    void updateHoverControls();
    void stepHoverTransition(double from, double to, base::Scheduler::TimePoint started);
    void setTransitionProgress(double progress);
    void followGuide();

    QPointer<ScreenshotEditorState> state_;
    base::Scheduler& scheduler_;
    bool footerHovered_ = false;
    base::Scheduler::Token hoverTimer_ = 0;
    bool hoverControlsShown_ = false;
    double transitionProgress_ = 0;
    base::Scheduler::Token transitionTimer_ = 0;

    QWidget* zoom_ = nullptr;
    ShotToolbarButton* fit_ = nullptr;
    ShotToolbarButton* actualSize_ = nullptr;
    ShotTabularDigitsLabel* outputSize_ = nullptr;
    ShotScaleFadeEffect* zoomEffect_ = nullptr;
    ShotScaleFadeEffect* keyboardEffect_ = nullptr;
    ShotEditorDragHandle* handle_ = nullptr;
    ShotToolbarButton* recent_ = nullptr;
    ShotToolbarButton* keyboard_ = nullptr;
    ShotKeyboardGuideView* guide_ = nullptr;
};

// The row of recent history images shown above the footer while showsRecent is on: one
// 84 × 64 button per image, newest first; a click inserts that image into the document
// through the workspace (a failure goes to the editor's error). Thumbnails are decoded off
// the main thread from the small thumbnail files, the "photo" symbol standing in meanwhile and
// for a thumbnail that cannot be read.
class ShotRecentImagesStrip : public QScrollArea {
    Q_OBJECT
public:
    static constexpr QSize thumbnailSize { 84, 64 };

    ShotRecentImagesStrip(
        ScreenshotEditorState& state, ScreenshotWorkspaceOperations& operations, QWidget* parent = nullptr);

    // Reads the entries again and rebuilds the row (each time the strip is shown).
    void reload();
    int buttonCount() const;
    QToolButton* button(int index) const;
    // Thumbnails still being decoded.
    int pendingThumbnails() const { return pending_; }

Q_SIGNALS:
    void thumbnailsSettled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addImage(const ClipboardEntry& entry);

    QPointer<ScreenshotEditorState> state_;
    ScreenshotWorkspaceOperations& operations_;
    QWidget* row_ = nullptr;
    QHBoxLayout* layout_ = nullptr;
    std::vector<QToolButton*> buttons_;
    int pending_ = 0;
    int generation_ = 0;
};

} // namespace quillarbor
