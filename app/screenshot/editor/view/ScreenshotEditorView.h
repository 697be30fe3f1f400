#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotBackgroundCatalogue.h"
#include "app/screenshot/editor/view/ScreenshotEditorViewServices.h"
#include "app/screenshot/editor/view/ShotChromeMotion.h"
#include "base/Uuid.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#endif

class QVariantAnimation;

namespace quillarbor {

class ScreenshotCanvas;
class ScreenshotEditorState;
class ScreenshotWorkspaceOperations;
class ShotEditorTopBar;
class ShotEditorFooter;
class ScreenshotEditorToolbar;
class ShotMenuAnchor;
class ShotPresetNamePrompt;
class ShotAnnotationInspector;
class ShotBackgroundPanel;
class ShotOriginalImageOverlay;
class ShotEditorSidePanel;

// The content of one editor window: the canvas under floating chrome. The top bar (tool and
// action strips) is the first row; below it the side panel at the trailing edge and, at the
// bottom, the crop bar or feedback strip, the recent-images strip and the footer. The view
// keeps only what belongs to this one window (View Original, the preset prompt, the
// background panel's page); everything else lives in the editor state.
class ScreenshotEditorView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int topBarHeight = 56;
    static constexpr int bottomInset = 60;
    static constexpr int sidePanelWidth = 256;
    static constexpr int edgePadding = 12;

    ScreenshotEditorView(ScreenshotEditorState& state, ScreenshotWorkspaceOperations& workspace,
        ScreenshotEditorViewServices services, QWidget* parent = nullptr);
    ~ScreenshotEditorView() override;

    ScreenshotEditorState& state() const { return *state_; }
    ScreenshotWorkspaceOperations& workspace() const { return workspace_; }
    ImageHostingStore* imageHosting() const { return services_.imageHosting; }
    const ScreenshotEditorViewServices& services() const { return services_; }
    ShotCanvasView& canvas() const { return *canvas_; }
    ShotEditorTopBar& topBar() const { return *topBar_; }
    ScreenshotEditorToolbar& toolbar() const { return *toolbar_; }
    // The image menu under the toolbar's "…" button.
    ShotMenuAnchor& imageMenu() const { return *imageMenu_; }
    bool showImageMenu();
    QWidget& sidePanel() const;

    // The side panel shows while the inspector is on and no crop is being chosen.
    bool showsInspectorPanel() const;
    // Width the side panel and its padding take from the canvas's trailing edge.
    double trailingObstruction() const { return showsInspectorPanel() ? sidePanelWidth + edgePadding : 0; }

    // Slots for the parts other views fill. Each widget becomes the view's child; a null one
    // empties the slot.
    void setSidePanelContent(QWidget* content);
    // The side panel's content while the background panel is closed.
    ShotAnnotationInspector* annotationInspector() const;
    // The side panel's content while the state's showsBackground is on.
    ShotBackgroundPanel* backgroundPanel() const;
    void setCropBar(QWidget* bar); // shown exactly while a crop is chosen
    void setFeedbackStrip(QWidget* strip); // shown whenever no crop is chosen
    void setRecentStrip(QWidget* strip); // shown while the state's showsRecent is on
    void setFooter(QWidget* footer);

    // View-local values.
    QString presetName;
    bool showsPresetName = false;
    ShotBackgroundTab backgroundTab = ShotBackgroundTab::gradient;
    std::optional<QString> hoveredBackgroundRow;
    bool showsMoreBackground = false;
    std::optional<base::Uuid> autoApplyPresetID;
    bool imageAspectLocked = true;
    bool footerHovered = false;

    bool showsOriginal() const { return showsOriginal_; }
    void setShowsOriginal(bool shows);
    const QImage& originalImage() const;
    // Whether the original covers the canvas now: shown, loaded and no crop being chosen.
    bool originalVisible() const;

    // Shows or hides the keyboard shortcut guide above the footer.
    void toggleKeyboardShortcuts();
    ShotEditorFooter* footer() const;
    QWidget* cropBar() const { return cropBar_.data(); }
    QWidget* feedbackStrip() const { return feedbackStrip_.data(); }
    QWidget* recentStrip() const { return recentStrip_.data(); }
    // Asks for a name and saves the document's background as a preset under it (the background
    // panel's Save Preset entry).
    ShotPresetNamePrompt& presetPrompt() const { return *presetPrompt_; }

    // Ends typing in place, committing the text; the window runs it before it closes.
    void finishInlineEditing();
    // Runs a background command, then opens the background panel.
    void performBackgroundAction(const std::function<void(ScreenshotEditorState&)>& command);
    // View Original / Hide Original: turning it on loads the document's first image.
    void toggleOriginal();
    // Decodes the original at most 2400 pixels long off the main thread; a failure keeps the
    // image shown before.
    void loadOriginalImage(const QString& path);
    // Add Images: the chooser offers image files only and takes several.
    void addImages();
    // Files the chooser or a drop gave, inserted into this editor's document.
    void insertChosenImages(const std::vector<std::filesystem::path>& files);
    // An edit for the inspector's image size fields: each given, finite side clamped to 1 to
    // 20000, the other following when the aspect is locked (the height decides when both are
    // given); the canvas grows to cover the frame, never shrinks.
    std::function<void(ScreenshotDocument&)> resizeImage(
        const base::Uuid& id, std::optional<double> width, std::optional<double> height) const;
    static void resizeImage(ScreenshotDocument& document, const base::Uuid& id, std::optional<double> width,
        std::optional<double> height, bool aspectLocked);

    // Whether layout changes animate (not while Reduce Motion is on).
    bool animates() const;
    // The slide of the side panel from the trailing edge and of the recent-images strip from
    // the bottom edge as they come and go: 0.18 s, eased in and out, none with Reduce Motion.
    // Null until the first change of each.
    QVariantAnimation* sidePanelMotion() const { return sideMotion_.animation(); }
    QVariantAnimation* recentStripMotion() const { return recentMotion_.animation(); }

Q_SIGNALS:
    void showsOriginalChanged();
    void originalImageChanged();
    // After each placement of the chrome.
    void laidOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chromeMoved();
    void placeChrome();
    void updateCanvasParameters();
    void setSlot(QPointer<QWidget>& slot, QWidget* widget);
    void updateTabOrder();
    static std::vector<std::filesystem::path> localFiles(const QMimeData* data);

    QPointer<ScreenshotEditorState> state_;
    ScreenshotWorkspaceOperations& workspace_;
    ScreenshotEditorViewServices services_;
    ShotCanvasView* canvas_ = nullptr;
    std::unique_ptr<ScreenshotCanvas> host_;
    ShotOriginalImageOverlay* originalOverlay_ = nullptr;
    ShotEditorTopBar* topBar_ = nullptr;
    ScreenshotEditorToolbar* toolbar_ = nullptr;
    ShotMenuAnchor* imageMenu_ = nullptr;
    std::unique_ptr<ShotEditorSidePanel> side_;
    QPointer<QWidget> cropBar_;
    QPointer<QWidget> feedbackStrip_;
    QPointer<QWidget> recentStrip_;
    QPointer<QWidget> footer_;
    ShotPresetNamePrompt* presetPrompt_ = nullptr;
    bool showsOriginal_ = false;
    bool placing_ = false;
    ShotChromeMotion sideMotion_;
    ShotChromeMotion recentMotion_;
    std::size_t imageCount_ = 0;
};

} // namespace quillarbor
