#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/quickpanel/QuickPanelPreviewController.h"
#include "app/quickpanel/QuickPanelPreviewSessionState.h"
#include "app/quickpanel/preview/PreviewEngineWarmUp.h"
#include "app/quickpanel/preview/QuickPanelPreviewGeometry.h"
#include "base/Scheduler.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#endif

class QKeyEvent;
class QVariantAnimation;
class QWidget;

namespace quillarbor {

class PreviewEngineWarmUp;
class PreviewTask;
class QuickPanelPreviewContent;
class QuickPanelPreviewModel;
class QuickPanelPreviewWindow;

namespace platform {
class PanelFocus;
}

// The preview bubble above the Quick Panel: opens on request or by itself for large images,
// stands over the selected card with its pointer on it, follows the selection, loads the
// content (a document off the main thread; a thumbnail at once and the original after a
// short delay), routes the zoom keys and closes on Escape. Anchors and frames are in the
// desktop's bottom-up points. Main thread.
class PreviewBubbleController final : public QObject, public QuickPanelPreviewController {
    Q_OBJECT

public:
    struct Environment {
        base::Scheduler* scheduler = nullptr;
        // Read at every use.
        std::function<bool()> reduceMotion;
        std::function<bool()> isDark;
        bool compositing = true;
        // The visible frame of the screen showing the parent, in bottom-up points.
        std::function<std::optional<QRectF>(QWidget* parent)> visibleFrame;
        // The parent window's frame in bottom-up points.
        std::function<QRectF(QWidget* parent)> parentFrame;
        // Bottom-up points to Qt's global coordinates.
        std::function<QRectF(const QRectF&)> toTopLeft;
        // The entry's thumbnail, if one is at hand.
        std::function<QImage(const ClipboardEntry&)> thumbnail;
        // Gives the bubble the keyboard when it is clicked, and the Quick Panel after
        // Escape; without it Qt's activation is used.
        platform::PanelFocus* focus = nullptr;
        // Documents are rendered by the web engine; off, they show as plain text.
        bool rendersDocuments = true;
        // Loads the graphics driver the engine draws with, on a worker thread, ahead of the
        // engine's start; none: the start loads it.
        std::function<void()> loadGraphicsDriver;
        // The image-hosting control of an image preview; none leaves its slot empty.
        std::function<QWidget*(
            const std::string& key, std::function<void(std::optional<base::Uuid>)> action, QWidget* parent)>
            makeUploadControl;
    };

    explicit PreviewBubbleController(Environment environment, QObject* parent = nullptr);
    ~PreviewBubbleController() override;

    QWidget* panel() const override;
    QuickPanelPreviewWindow* window() const { return panel_; }
    QuickPanelPreviewModel& model() const { return *model_; }
    QuickPanelPreviewContent* content() const { return content_; }

    const QuickPanelPreviewSessionState& sessionState() const override { return sessionState_; }
    void setSessionState(QuickPanelPreviewSessionState state) override { sessionState_ = state; }
    bool holdsAutomaticPreview() const override { return holdsAutomaticPreview_; }
    void setHoldsAutomaticPreview(bool holds) override { holdsAutomaticPreview_ = holds; }

    void selectionDidChange(const ClipboardEntry& entry, std::optional<QRectF> anchor, QWidget* parent,
        bool automaticPreview) override;
    void toggle(const ClipboardEntry& entry, std::optional<QRectF> anchor, QWidget* parent) override;
    bool handleZoomKey(const QKeyEvent& event) override;
    void close(bool animated, bool resettingSession) override;
    void releaseHeldAutomaticPreview() override;
    void prepare() override;

    // Content loading: the thumbnail at once, the original after `delay`.
    void loadImage(const ClipboardEntry& entry, std::chrono::milliseconds delay);
    void apply(const ClipboardEntry& entry, const QImage& image);
    static QImage previewImage(const QImage& thumbnail, const ClipboardEntry& entry);

    std::optional<base::Uuid> entryID() const { return entryID_; }
    bool isAutomaticPreview() const { return isAutomaticPreview_; }
    bool isVisible() const;
    bool hasLoadTask() const { return loadTimer_ != 0 || static_cast<bool>(loadTask_); }
    // Code of the engine is being loaded on a worker while the panel is readied.
    bool isLoadingEngineCode() const;
    int transitionGeneration() const { return transitionGeneration_; }

Q_SIGNALS:
    // A content load finished and its result reached the model.
    void contentLoaded();

private:
    struct HeldPreview {
        ClipboardEntry entry;
        std::optional<QRectF> anchor;
        QPointer<QWidget> parent;
    };

    void present(const ClipboardEntry& entry, std::optional<QRectF> anchor, QWidget* parent);
    void reposition(std::optional<QRectF> anchor, QWidget* parent, bool animated);
    PreviewPanelPlacement placement(std::optional<QRectF> anchor, QWidget* parent) const;
    void cancelLoad();
    void loadText(const ClipboardEntry& entry);
    void loadOriginal(const ClipboardEntry& entry, const QString& path, std::chrono::milliseconds delay);
    void attachTo(QWidget* parent);
    void animate(const QRectF& from, const QRectF& to, double fromOpacity, double toOpacity, int milliseconds,
        bool easeIn, std::function<void()> finished);
    bool reduceMotion() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    Environment environment_;
    QuickPanelPreviewSessionState sessionState_;
    bool holdsAutomaticPreview_ = false;
    std::unique_ptr<QuickPanelPreviewModel> model_;
    QuickPanelPreviewWindow* panel_ = nullptr;
    QuickPanelPreviewContent* content_ = nullptr;
    std::optional<base::Uuid> entryID_;
    QPointer<QWidget> parentWindow_;
    base::Scheduler::Token loadTimer_ = 0;
    std::shared_ptr<PreviewTask> loadTask_;
    std::unique_ptr<PreviewEngineWarmUp> warmUp_;
    std::optional<base::Uuid> lastSelectionID_;
    std::optional<base::Uuid> suppressedAutomaticPreviewEntryID_;
    int transitionGeneration_ = 0;
    int positionGeneration_ = 0;
    bool isAutomaticPreview_ = false;
    std::optional<HeldPreview> heldAutomaticPreview_;
    QPointer<QVariantAnimation> animation_;
};

} // namespace quillarbor
