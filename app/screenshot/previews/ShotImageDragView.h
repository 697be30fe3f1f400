#pragma once

#include "app/screenshot/canvas/ShotImageDragSource.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/previews/PreviewLayer.h"
#include "app/screenshot/previews/ShotDismissMotion.h"
#include "app/screenshot/previews/ShotDragPayload.h"
#include "app/screenshot/previews/ShotDragPreparation.h"
#include "app/screenshot/previews/ShotDragThumbnail.h"
#include "app/screenshot/previews/ShotEdgeDismissal.h"
#include "app/screenshot/previews/ShotPreviewSwipeSession.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMimeData;
class QWheelEvent;

namespace quillarbor {

namespace platform {
class MainThread;
}

class ShotFilePromise;

// How a drag-out ended: whether a receiver took it, and where the pointer was then.
struct ShotDragOutcome {
    bool accepted = false;
    QPoint dropPoint;
};

// Runs one drag session to its end. The application's runs a QDrag (copy); tests on a display
// without a drag-and-drop peer give their own.
using ShotDragRunner
    = std::function<ShotDragOutcome(QWidget* source, QMimeData* data, const QPixmap& pixmap, QPoint hotSpot)>;
ShotDragOutcome runQtDrag(QWidget* source, QMimeData* data, const QPixmap& pixmap, QPoint hotSpot);

// What a drag view needs from around it.
struct ShotImageDragEnvironment {
    base::Scheduler* clock = nullptr;
    platform::MainThread* mainThread = nullptr;
    // Runs a job off the main thread.
    std::function<void(std::function<void()>)> background;
    std::shared_ptr<ShotDragFolder> folder;
    // Runs off the main thread, also on a dropped drag's own thread, which can outlive the view
    // and its owner: it holds what it uses rather than pointing into them.
    ShotPngRenderer render;
    std::function<bool()> reduceMotion;
    ShotDragRunner runDrag = runQtDrag;
};

// The view behind a capture's tile and behind the editor's "Drag Image" handle: it drags the
// image out into other applications (a prepared file, or a promise of one), pushes a tile off
// the screen edge of its corner, opens it on a double-click and previews it on Space.
//
// Three modes: tile (embedded: gestures move the host's layer, which the tile applies to its
// container), export-only (embedded, draws the handle, only drags out) and window (the view is
// its window's content and gestures move and fade the window).
class ShotImageDragView final : public QWidget, public ShotImageDragSource {
    Q_OBJECT
public:
    explicit ShotImageDragView(ShotImageDragEnvironment environment, QWidget* parent = nullptr);
    ~ShotImageDragView() override;

    // ShotImageDragSource
    void setImage(const QImage& image) override;
    void update(const ScreenshotDocument& document) override;
    void updateFinished(const ScreenshotDocument& document, const QImage& finished) override;
    void beginDragging(QWidget* from, QPoint pressPosition) override;
    void setCommitEditing(std::function<void()> commitEditing) override
    {
        commitEditing_ = std::move(commitEditing);
    }
    QWidget* widget() override { return this; }
    int dragLabelWidth() const override;

    // "topLeft", "topRight", "bottomLeft" or "bottomRight".
    void setCorner(const QString& corner) { corner_ = corner; }
    void setEmbedded(bool embedded) { isEmbedded_ = embedded; }
    void setExportOnly(bool exportOnly);

    std::function<void()> onPreview;
    std::function<void()> onOpen;
    std::function<void()> onDismiss;
    std::function<void()> onExportBegan;
    std::function<void()> onExportCancelled;
    std::function<void()> onExportAccepted;
    // Offset toward the edge (0 or more) and the seconds over which it changes (0 = at once).
    std::function<void(double distance, double duration)> onEdgeMotion;
    // Whether a vertical swipe may fold the shelf's stack, and the collapse swipe's reports.
    std::function<bool()> canCollapse;
    std::function<void(const ShotPreviewSwipeSession::Feedback&)> onCollapseFeedback;
    // A press asks for the keyboard, with the press's server time: the tile takes it through
    // the panel focus.
    std::function<void(std::uint32_t eventTime)> takeKeyFocus;
    // The picture at most twice the largest drag image, for the tile to draw without
    // scaling a 5K capture on the main thread; `onThumbnail` says when it changes.
    const QImage& thumbnail() const { return thumbnail_.image(); }
    std::function<void()> onThumbnail;
    // Called whenever the layer presents something new: the tile moves and fades its container.
    std::function<void(double translationX, double opacity)> applyLayer;

    // The host's layer (tile and export-only mode) or the window's (window mode).
    PreviewLayer& layer() { return layer_; }
    const std::optional<ShotDragPayload>& payload() const { return preparation_.payload(); }
    const std::string& revision() const { return preparation_.revision(); }
    bool isPreparing() const { return preparation_.isPreparing(); }
    // Stops the drag file's preparation; the next press starts it again.
    void cancelPreparation();
    // Forgets the prepared drag file's bytes, and stops a preparation under way, while nobody
    // can drag (its editor closed): the next press prepares it again.
    void releasePayload();
    bool isDraggingImage() const { return isDraggingImage_; }
    bool hasImage() const { return !image_.isNull(); }
    bool isTracking() const { return edge_.isTracking(); }
    bool exitPending() const { return edge_.exitPending(); }
    QPixmap dragPixmap(QSize limit) const;

    // Limits of the drag image: the view's size up to these in a tile, these on the handle.
    static constexpr QSize dragImageLimit { 260, 196 };

    // The edge gesture; the swipe tracker drives it too.
    void beginEdgeTracking();
    void applyEdgeOffset(double edgeDistance);
    void finishEdgeGesture(bool commit, double velocity);
    // A wheel or touchpad scroll over the view (or routed to it by the shelf's panel): true when
    // the swipe took it, false when the stack should scroll.
    bool handleScroll(const QWheelEvent& event);
    void handleSwipeFeedback(const ShotPreviewSwipeSession::Feedback& feedback);
    // Escape: springs a gesture back, or sends a resting tile off the edge.
    void cancelOperation();
    void resetMotion();

    // Where the last drag session ended (global coordinates); none before the first.
    const std::optional<QPoint>& dropPoint() const { return dropPoint_; }
    // Ends a drag session the way a finished QDrag reports it; `screen` is the geometry of the
    // screen the view's window is on.
    void finishDragSession(const ShotDragOutcome& outcome, const QRect& screen);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::optional<QPoint> dropPoint_;
    struct Press {
        QPoint local;
        QPointF global;
    };
    struct Guard { };

    bool inControlRegion(QPoint local) const;
    void pressed(QMouseEvent* event, bool doubleClick);
    double now() const;
    bool leftCorner() const { return corner_.endsWith(QStringLiteral("Left")); }
    void applyPresented();
    void setDragAlpha(double alpha);

    ShotImageDragEnvironment environment_;
    PreviewLayer layer_;
    QImage image_;
    // A copy at most twice the drag image limit, made off the main thread.
    ShotDragThumbnail thumbnail_;
    QString corner_ = QStringLiteral("bottomRight");
    bool isEmbedded_ = false;
    bool exportOnly_ = false;
    std::function<void()> commitEditing_;

    ShotDragPreparation preparation_;
    bool isDraggingImage_ = false;
    std::string draggedRevision_;

    std::optional<Press> down_;
    bool doubleClicked_ = false;
    QPointF dragStart_;
    QPoint restingPosition_;
    bool isDismissing_ = false;
    ShotDismissMotion motion_;
    ShotEdgeDismissal edge_;

    ShotPreviewSwipeSession swipeSession_;
    base::Uuid swipeID_ = base::Uuid::random();

    std::shared_ptr<Guard> guard_ = std::make_shared<Guard>();
};

} // namespace quillarbor
