#pragma once

#include "base/Scheduler.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <vector>

class QLabel;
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

// The small floating footer at the bottom of every editor window: the drag handle in the
// middle, the Recent Images toggle beside it, and, only while the pointer is over the footer
// (and for 0.35 s after it leaves), the zoom controls with the output size on the left and the
// keyboard-shortcuts button on the right. The hover-only controls also stay while the guide is
// open and whenever an assistive technology is active. The guide pops up above the keyboard
// button while the state's showsKeyboardShortcuts is on.
//
// Placement: the view puts it centred at the bottom of the window, below the toast or crop
// bar, and the recent-images strip (ShotRecentImagesStrip) above it while showsRecent is on;
// the footer sizes itself.
class ShotEditorFooter : public QWidget {
    Q_OBJECT
public:
    static constexpr int itemSize = 28;
    static constexpr base::Scheduler::Duration hoverExitDelay { 350 };

    ShotEditorFooter(ScreenshotEditorState& state, ShotImageDragSource* dragSource,
        base::Scheduler& scheduler, QWidget* parent = nullptr);
    ~ShotEditorFooter() override;

    // Pointer in or out of the footer row.
    void footerHoverChanged(bool hovered);
    bool footerHovered() const { return footerHovered_; }
    // Whether the zoom controls and the keyboard button are shown now.
    bool showsHoverControls() const;
    // "100%": actual size, writing only what differs.
    void resetZoom();

    QWidget* zoomControls() const { return zoom_; }
    ShotToolbarButton* fitButton() const { return fit_; }
    ShotToolbarButton* actualSizeButton() const { return actualSize_; }
    QLabel* outputSizeLabel() const { return outputSize_; }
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
    void followGuide();

    QPointer<ScreenshotEditorState> state_;
    base::Scheduler& scheduler_;
    bool footerHovered_ = false;
    base::Scheduler::Token hoverTimer_ = 0;

    QWidget* zoom_ = nullptr;
    ShotToolbarButton* fit_ = nullptr;
    ShotToolbarButton* actualSize_ = nullptr;
    QLabel* outputSize_ = nullptr;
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
