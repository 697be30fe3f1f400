#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotColor.h"
#include "app/screenshot/document/ShotPreset.h"
#include "app/screenshot/document/ShotTool.h"
#include "app/screenshot/editor/DocumentCommit.h"
#include "app/screenshot/editor/DocumentSnapshot.h"
#include "app/screenshot/editor/EditorBackgroundCommands.h"
#include "app/screenshot/editor/EditorCropSession.h"
#include "app/screenshot/editor/EditorDocumentAnalysis.h"
#include "app/screenshot/editor/EditorDocumentCommands.h"
#include "app/screenshot/editor/EditorFeedback.h"
#include "app/screenshot/editor/EditorPanels.h"
#include "app/screenshot/editor/EditorRenderPipeline.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/EditorSelection.h"
#include "app/screenshot/editor/EditorStyleCommands.h"
#include "app/screenshot/editor/EditorTextRecognition.h"
#include "app/screenshot/editor/EditorToolbox.h"
#include "app/screenshot/editor/EditorUndoHistory.h"
#include "app/screenshot/editor/EditorViewport.h"
#include "app/screenshot/editor/ShotToolStyles.h"
#include "base/Scheduler.h"
#include "base/Settings.h"
#include "base/Uuid.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <unordered_set>
#endif

namespace quillarbor::platform {
class MainThread;
class TextRecognizer;
} // namespace quillarbor::platform

namespace quillarbor {

// Made and driven by the output side of the canvas; the state only keeps them.
class ScreenshotImagePasteQueue;
class ScreenshotExportTask;

using OptionalRect = std::optional<QRectF>;
using OptionalText = std::optional<QString>;
using ShotTextGuides = QList<QRectF>;
using OptionalShotObjects = std::optional<std::vector<ShotObject>>;
using ShotColors = std::vector<ShotColor>;
using ShotPresets = std::vector<ShotPreset>;

// The editing session of one screenshot document, on the main thread. It holds the document
// and its one commit path, and coordinates the parts that own the rest: the undo history,
// the renders, text recognition, the analyses with their redaction suggestions, the crop
// session, the toolbox, the selection, the panels, the viewport, the feedback, and the
// document, background and style commands whose edits take that path. Views bind to the
// change signals here, which the parts' signals feed; every setter emits only when the value
// changes, while in-place increments (counters, `canvasTranslation`, the document's
// `revision`) always emit.
class ScreenshotEditorState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(quillarbor::ScreenshotDocument document READ document NOTIFY documentChanged)
    Q_PROPERTY(quillarbor::ShotTool tool READ tool WRITE setTool NOTIFY toolChanged)
    Q_PROPERTY(quillarbor::OptionalRect cropDraft READ cropDraft WRITE setCropDraft NOTIFY cropDraftChanged)
    Q_PROPERTY(QImage cropPreview READ cropPreview WRITE setCropPreview NOTIFY cropPreviewChanged)
    Q_PROPERTY(
        quillarbor::ShotSelection selectedIDs READ selectedIDs WRITE setSelectedIDs NOTIFY selectedIDsChanged)
    Q_PROPERTY(quillarbor::ShotTool lastArrowTool READ lastArrowTool WRITE setLastArrowTool NOTIFY
            lastArrowToolChanged)
    Q_PROPERTY(quillarbor::ShotColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(quillarbor::ShotArrowStyle arrowStyle READ arrowStyle WRITE setArrowStyleDefault NOTIFY
            arrowStyleChanged)
    Q_PROPERTY(quillarbor::ShotFillDefaults fillDefaults READ fillDefaults WRITE setFillDefaults NOTIFY
            fillDefaultsChanged)
    Q_PROPERTY(bool snapHighlightToText READ snapHighlightToText WRITE setSnapHighlightToText NOTIFY
            snapHighlightToTextChanged)
    Q_PROPERTY(
        quillarbor::ShotTextGuides textGuides READ textGuides WRITE setTextGuides NOTIFY textGuidesChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSizeDefault NOTIFY fontSizeChanged)
    Q_PROPERTY(
        double counterFontSize READ counterFontSize WRITE setCounterFontSize NOTIFY counterFontSizeChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(bool fitCanvas READ fitCanvas WRITE setFitCanvas NOTIFY fitCanvasChanged)
    Q_PROPERTY(qint64 viewportReset READ viewportReset NOTIFY viewportResetChanged)
    Q_PROPERTY(QPointF canvasTranslation READ canvasTranslation WRITE setCanvasTranslation NOTIFY
            canvasTranslationChanged)
    Q_PROPERTY(
        qint64 canvasExpansionRevision READ canvasExpansionRevision NOTIFY canvasExpansionRevisionChanged)
    Q_PROPERTY(QRectF canvasRenderedRect READ canvasRenderedRect NOTIFY canvasRenderedRectChanged)
    Q_PROPERTY(QImage preview READ preview NOTIFY previewChanged)
    Q_PROPERTY(QImage canvasPreview READ canvasPreview NOTIFY canvasPreviewChanged)
    Q_PROPERTY(QImage canvasVectorBase READ canvasVectorBase NOTIFY canvasVectorBaseChanged)
    Q_PROPERTY(qint64 canvasVectorStart READ canvasVectorStart NOTIFY canvasVectorStartChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(quillarbor::OptionalText error READ error WRITE setError NOTIFY errorChanged)
    Q_PROPERTY(bool isRendering READ isRendering NOTIFY isRenderingChanged)
    Q_PROPERTY(quillarbor::OptionalText ocrResult READ ocrResult WRITE setOcrResult NOTIFY ocrResultChanged)
    Q_PROPERTY(bool isRecognizingText READ isRecognizingText NOTIFY isRecognizingTextChanged)
    Q_PROPERTY(bool isExporting READ isExporting WRITE setIsExporting NOTIFY isExportingChanged)
    Q_PROPERTY(bool pasteboardHasImages READ pasteboardHasImages WRITE setPasteboardHasImages NOTIFY
            pasteboardHasImagesChanged)
    Q_PROPERTY(quillarbor::OptionalShotObjects sensitiveRegions READ sensitiveRegions WRITE
            setSensitiveRegions NOTIFY sensitiveRegionsChanged)
    Q_PROPERTY(quillarbor::ShotPresets presets READ presets WRITE setPresets NOTIFY presetsChanged)
    Q_PROPERTY(
        quillarbor::ShotColors screenshotPalette READ screenshotPalette NOTIFY screenshotPaletteChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
    Q_PROPERTY(
        bool showsBackground READ showsBackground WRITE setShowsBackground NOTIFY showsBackgroundChanged)
    Q_PROPERTY(bool showsRecent READ showsRecent WRITE setShowsRecent NOTIFY showsRecentChanged)
    Q_PROPERTY(bool showsKeyboardShortcuts READ showsKeyboardShortcuts WRITE setShowsKeyboardShortcuts NOTIFY
            showsKeyboardShortcutsChanged)
    Q_PROPERTY(bool showsInspector READ showsInspector WRITE setShowsInspector NOTIFY showsInspectorChanged)
    Q_PROPERTY(bool inspectorBeforeBackground READ inspectorBeforeBackground WRITE
            setInspectorBeforeBackground NOTIFY inspectorBeforeBackgroundChanged)
    Q_PROPERTY(bool inspectorAutoOpenSuppressed READ inspectorAutoOpenSuppressed WRITE
            setInspectorAutoOpenSuppressed NOTIFY inspectorAutoOpenSuppressedChanged)

public:
    using Completion = EditorRenderPipeline::Completion;
    using SaveDocumentHook = EditorRenderPipeline::SaveDocumentHook;
    using DidSaveHook = EditorRenderPipeline::DidSaveHook;
    using Edit = std::function<void(ScreenshotDocument&)>;

    struct Services {
        base::Scheduler& scheduler; // the clock of coalesced edits and the render throttle
        platform::MainThread& mainThread; // where renders hand their results back
        EditorRenderer& renderer; // runs the rendering steps off the main thread
        // The user's settings: the inspector's visibility; absent in tests that need none.
        base::Settings* settings = nullptr;
        // On-device text recognition for text guides, sensitive text and copied text.
        platform::TextRecognizer* recognizer = nullptr;
    };

    // Shared by every editor window: whether the inspector column is shown.
    static constexpr std::string_view inspectorVisibleKey = EditorPanels::inspectorVisibleKey;

    // Inside a coalesced gesture, renders start at most this often.
    static constexpr base::Scheduler::Duration gestureRenderInterval
        = EditorRenderPipeline::gestureRenderInterval;

    ScreenshotEditorState(ScreenshotDocument document, Services services, QObject* parent = nullptr);
    ~ScreenshotEditorState() override;

    // Hooks the workspace installs; each may be absent.
    SaveDocumentHook saveDocument;
    DidSaveHook didSave;
    std::function<void()> onRenderPublished;
    // Puts recognised or translated text on the clipboard; false when that failed.
    std::function<bool(const QString&)> onCopyRecognizedText;
    // Installed by the canvas: ends inline text editing, committing its text.
    std::function<void()> finishInlineEditing;
    // The workspace's commands, which the canvas's keys and context menu call: copy the
    // rendered image, open the save dialog, upload to the default host, paste the clipboard's
    // images into this document.
    std::function<void()> onCopy;
    std::function<void()> onExport;
    std::function<void()> onUpload;
    std::function<void()> onPasteImages;
    // The editor's pasted-image jobs, run one at a time in order, and the export under way;
    // the output side creates and ends both.
    std::shared_ptr<ScreenshotImagePasteQueue> imagePasteQueue;
    std::shared_ptr<ScreenshotExportTask> exportTask;
    // Runs after each published commit (once per coalesced gesture) with the document before
    // it, its annotations left out. The state installs its own, which remembers backgrounds.
    std::function<void(const ScreenshotDocument&)> backgroundCommitHook;

    const ScreenshotDocument& document() const { return document_; }
    // The tool, the style defaults for new annotations and the tools each group button remembers.
    const EditorToolbox& tools() const { return tools_; }
    ShotTool tool() const { return tools_.tool(); }
    // Setting a tool other than crop ends a pending crop draft.
    void setTool(ShotTool tool);
    const OptionalRect& cropDraft() const { return crop_.draft(); }
    void setCropDraft(const OptionalRect& draft) { crop_.setDraft(draft); }
    const QImage& cropPreview() const { return crop_.preview(); }
    void setCropPreview(const QImage& image) { crop_.setPreview(image); }
    const ShotSelection& selectedIDs() const { return selection_.ids(); }
    void setSelectedIDs(const ShotSelection& ids) { selection_.setIDs(ids); }
    ShotTool lastArrowTool() const { return tools_.lastArrowTool(); }
    void setLastArrowTool(ShotTool tool) { tools_.setLastArrowTool(tool); }
    ShotArrowStyle arrowStyle() const { return tools_.arrowStyle(); }
    void setArrowStyleDefault(ShotArrowStyle style) { tools_.setArrowStyle(style); }
    const ShotFillDefaults& fillDefaults() const { return tools_.fillDefaults(); }
    void setFillDefaults(const ShotFillDefaults& defaults) { tools_.setFillDefaults(defaults); }
    bool snapHighlightToText() const { return tools_.snapHighlightToText(); }
    void setSnapHighlightToText(bool snaps) { tools_.setSnapHighlightToText(snaps); }
    const ShotTextGuides& textGuides() const { return tools_.textGuides(); }
    void setTextGuides(const ShotTextGuides& guides) { tools_.setTextGuides(guides); }
    bool showsRecent() const { return panels_.showsRecent(); }
    void setShowsRecent(bool shows) { panels_.setShowsRecent(shows); }
    bool showsKeyboardShortcuts() const { return panels_.showsKeyboardShortcuts(); }
    void setShowsKeyboardShortcuts(bool shows) { panels_.setShowsKeyboardShortcuts(shows); }
    bool showsInspector() const { return panels_.showsInspector(); }
    void setShowsInspector(bool shows) { panels_.setShowsInspector(shows); }
    bool inspectorBeforeBackground() const { return panels_.inspectorBeforeBackground(); }
    void setInspectorBeforeBackground(bool shown) { panels_.setInspectorBeforeBackground(shown); }
    bool inspectorAutoOpenSuppressed() const { return panels_.inspectorAutoOpenSuppressed(); }
    void setInspectorAutoOpenSuppressed(bool suppressed)
    {
        panels_.setInspectorAutoOpenSuppressed(suppressed);
    }
    const ShotColor& color() const { return tools_.color(); }
    void setColor(const ShotColor& color) { tools_.setColor(color); }
    double lineWidth() const { return tools_.lineWidth(); }
    void setLineWidth(double width) { tools_.setLineWidth(width); }
    double fontSize() const { return tools_.fontSize(); }
    void setFontSizeDefault(double size) { tools_.setFontSize(size); }
    double counterFontSize() const { return tools_.counterFontSize(); }
    void setCounterFontSize(double size) { tools_.setCounterFontSize(size); }
    double opacity() const { return tools_.opacity(); }
    void setOpacity(double opacity) { tools_.setOpacity(opacity); }
    double zoom() const { return viewport_.zoom(); }
    void setZoom(double zoom) { viewport_.setZoom(zoom); }
    bool fitCanvas() const { return viewport_.fitCanvas(); }
    void setFitCanvas(bool fit) { viewport_.setFitCanvas(fit); }
    std::int64_t viewportReset() const { return viewport_.viewportReset(); }
    QPointF canvasTranslation() const { return viewport_.canvasTranslation(); }
    void setCanvasTranslation(QPointF translation) { viewport_.setCanvasTranslation(translation); }
    std::int64_t canvasExpansionRevision() const { return viewport_.canvasExpansionRevision(); }
    // The renders and the bitmaps they published.
    const EditorRenderPipeline& renders() const { return render_; }
    QRectF canvasRenderedRect() const { return render_.canvasRenderedRect(); }
    const QImage& preview() const { return render_.preview(); }
    // The preview when it is the finished image of the document as it stands (rendered whole,
    // at full size), else a null image.
    QImage finishedImage() const
    {
        return render_.finishedRevision() == document_.revision ? render_.preview() : QImage();
    }
    const QImage& canvasPreview() const { return render_.canvasPreview(); }
    // Every placed image of the rendered document, decoded at full size, by its id.
    const ShotCanvasImages& canvasImages() const { return render_.canvasImages(); }
    // The content made of the images and the annotations before `canvasVectorStart`; the
    // canvas draws it, then the annotations from that index on as vectors.
    const QImage& canvasVectorBase() const { return render_.canvasVectorBase(); }
    std::int64_t canvasVectorStart() const { return render_.canvasVectorStart(); }
    // The document `canvasVectorBase` was made of; a later render reuses the base while the
    // document below the split point stays equal to it.
    const ScreenshotDocument* vectorBaseDocument() const { return render_.vectorBaseDocument(); }
    const QString& status() const { return feedback_.status(); }
    void setStatus(const QString& status) { feedback_.setStatus(status); }
    const OptionalText& error() const { return feedback_.error(); }
    void setError(const OptionalText& error) { feedback_.setError(error); }
    bool isRendering() const { return render_.isRendering(); }
    // Why the last render of the edited document made no image (a document too large to
    // render); empty once a render succeeds. Announced with isRenderingChanged.
    const QString& renderFailure() const { return render_.renderFailure(); }
    const OptionalText& notification() const { return feedback_.notification(); }
    // Shows a transient notice for 2 seconds; a newer one replaces it and restarts the time.
    // A failure (its reason) is marked as one and stays 4 seconds, long enough to be read.
    void showNotification(const QString& text, bool failure = false)
    {
        feedback_.showNotification(text, failure);
    }
    bool notificationIsFailure() const { return feedback_.notificationIsFailure(); }
    // The recognised text the recognized-text card shows; absent: no card.
    const OptionalText& ocrResult() const { return text_.ocrResult(); }
    void setOcrResult(const OptionalText& text) { text_.setOcrResult(text); }
    bool isRecognizingText() const { return text_.isRecognizingText(); }
    TextRecognitionSession& textRecognition() { return text_.session(); }
    TextTranslationModel& translation() { return text_.translation(); }
    void setTranslationModel(std::unique_ptr<TextTranslationModel> model)
    {
        text_.setTranslationModel(std::move(model));
    }

    static constexpr std::string_view showResultWindowKey = EditorTextRecognition::showResultWindowKey;
    // Text recognition of the document: see EditorTextRecognition.
    void recognizeText(bool translate) { text_.recognizeText(translate); }
    void cancelTextRecognition() { text_.cancel(); }
    void copyRecognizedText(const QString& text) { text_.copyRecognizedText(text); }
    void translateRecognizedText() { text_.translateRecognizedText(); }

    bool isExporting() const { return isExporting_; }
    void setIsExporting(bool exporting);
    bool pasteboardHasImages() const { return pasteboardHasImages_; }
    void setPasteboardHasImages(bool has);
    // Redactions the sensitive-text search proposes, while the user reviews them.
    const OptionalShotObjects& sensitiveRegions() const { return analysis_.sensitiveRegions(); }
    void setSensitiveRegions(const OptionalShotObjects& regions) { analysis_.setSensitiveRegions(regions); }
    const ShotPresets& presets() const { return tools_.presets(); }
    void setPresets(const ShotPresets& presets) { tools_.setPresets(presets); }
    // Vivid colours of the screenshot for the background panel's swatches.
    const ShotColors& screenshotPalette() const { return tools_.screenshotPalette(); }

    bool canUndo() const { return canUndo_; }
    bool canRedo() const { return canRedo_; }
    bool showsBackground() const { return panels_.showsBackground(); }
    void setShowsBackground(bool shows) { panels_.setShowsBackground(shows); }

    // Undo entries, oldest first, and redo entries, most recently undone last.
    const std::deque<DocumentSnapshot>& history() const { return history_.past(); }
    const std::deque<DocumentSnapshot>& future() const { return history_.future(); }

    // The one way an edit reaches the document: applied to a copy, checked, laid out and
    // normalised, and published as one undo step only when the document really changed. A
    // refused edit leaves everything as it was and shows the model's message in `error`.
    // Commits with the same non-empty `command` less than the history's coalescing window
    // apart, and all commits of a gesture, are one undo step.
    void commitDocumentEdit(const Edit& edit, const QString& command = {});
    // Changes the document outside the edit history, before the user has touched it: the
    // style preset and the captured application of a fresh capture. No undo step, no render.
    void adjustDocument(const Edit& edit);
    // Slider drags: commits until endCoalescedEdit() replace the gesture's undo step, renders
    // are throttled and the background hook runs once at the end.
    void beginCoalescedEdit(const QString& key);
    void endCoalescedEdit();

    void undo();
    void redo();
    void fitToWindow() { viewport_.fitToWindow(); }

    // Crop sessions: the draft moves freely and the document changes once, on commit.
    // Starts a session (draft = the crop or the whole canvas) and renders the uncropped
    // preview; a running session continues unchanged.
    void beginCropDraft();
    // Ends the session without an edit; any tool other than crop does this.
    void discardCropDraft();
    void resetCropDraft() { crop_.reset(); }
    // Ends inline text editing, then commits the draft rounded outward to whole points and
    // clipped to the canvas.
    void commitCropDraft();

    // Tools, style defaults and panels. Plain setters change only what new annotations get;
    // these carry a change over to the selection as well.
    // Ends inline editing, switches the tool, closes the background panel, clears the
    // selection and remembers the tool for its group; also when it is the active tool.
    void selectTool(ShotTool tool);
    // The member a group button shows: the active tool, the selection's tool, or the member
    // chosen last.
    ShotTool displayedTool(std::span<const ShotTool> group) const { return styles_.displayedTool(group); }
    ShotToolFeedback toolFeedback(ShotTool tool) const
    {
        return styles_.toolFeedback(tool, showsBackground());
    }
    // The inspector sections for the tool, or those every selected annotation offers.
    ShotStyleControls styleControls() const { return styles_.styleControls(); }
    ShotArrowStyle displayedArrowStyle() const { return styles_.displayedArrowStyle(); }
    void setArrowStyle(ShotArrowStyle style) { styles_.setArrowStyle(style); }
    double currentFontSize(ShotTool tool) const { return tools_.fontSizeFor(tool); }
    void setFontSize(double size) { styles_.setFontSize(size); }
    bool currentFill() const { return tools_.currentFill(); }
    void setFilled(bool filled) { styles_.setFilled(filled); }
    // Shows or hides the inspector (with the background panel) and remembers the choice.
    void toggleInspector() { panels_.toggleInspector(); }
    // Opens the inspector for a fresh selection unless the user hid it or a crop is pending.
    void autoShowInspector() { panels_.autoShowInspector(crop_.isActive()); }
    void toggleBackgroundPanel();
    void hideBackgroundPanel() { panels_.hideBackgroundPanel(); }
    // Recognises the text lines of the document for snapping highlighter strokes, while
    // `snapHighlightToText` is on; a failure keeps the guides as they are.
    void refreshTextGuides();

    // Starts a render of the current document, cancelling the one still running.
    void scheduleRender();
    // The longest side, in device pixels, at which the canvas shows the document; 0 when it
    // shows none. Renders inside a gesture make their framed output no larger, and the exact
    // one follows when the gesture ends.
    void setDisplayPixelSize(int longestSide) { render_.setDisplayPixelSize(longestSide); }
    int displayPixelSize() const { return render_.displayPixelSize(); }
    // Shows a freshly captured image at once, before the first render of a document of that
    // one image and no annotations; does nothing for any other document.
    void primeCanvas(const QImage& image) { render_.primeCanvas(image); }
    // Gives back the bitmaps made to show the document while nobody looks at it (its editor
    // closed): the canvas's layers, decoded images and shadow, the crop picture and, unless
    // `keepPreview`, the finished image. Nothing while a render runs, whose save and history
    // image must still come; the next render makes them again.
    bool releaseRenders(bool keepPreview);
    // Renders were given back and none was published since.
    bool rendersReleased() const { return render_.rendersReleased(); }

    // Document commands: see EditorDocumentCommands.
    void rotateRight() { commands_.rotateRight(); }
    void flipHorizontally() { commands_.flipHorizontally(); }
    void flipVertically() { commands_.flipVertically(); }
    void resetCrop() { commands_.resetCrop(); }
    void applyCrop(const QRectF& rect) { commands_.applyCrop(rect); }
    void setRecognizedText(const QString& text) { commands_.setRecognizedText(text); }
    std::int64_t nextCounterNumber() const { return commands_.nextCounterNumber(); }
    // The tool all selected annotations share; absent when the selection is empty, holds an
    // image or an id that matches nothing, or mixes tools.
    std::optional<ShotTool> selectedObjectTool() const { return selection_.sharedTool(document_); }
    // Copies the selected annotations 20 points down and right above everything else, selects
    // the copies and returns their ids (the selection is written even when the edit is refused).
    ShotSelection duplicateSelection();
    // Lays the images out to the right of the canvas, 24 points apart, and selects them. False
    // when nothing changed: no images, a crop being dragged, or a refused edit.
    bool insertImages(std::vector<ShotImage> images);

    // Image arrangements, 24 points apart, without margin, each one undo step: a grid of
    // equal cells, one row on y = 0, one column on x = 0. They clear the crop; without images
    // they change nothing.
    void tileImages() { commands_.tileImages(); }
    void arrangeImagesHorizontally() { commands_.arrangeImagesInLine(true); }
    void arrangeImagesVertically() { commands_.arrangeImagesInLine(false); }

    // Selection commands below leave `selectedIDs` alone.
    void updateSelectedObjects(const std::function<void(ShotObject&)>& transform)
    {
        commitDocumentEdit(selection_.transforming(transform));
    }
    void moveSelection(double dx, double dy) { commitDocumentEdit(selection_.moving(dx, dy)); }
    void deleteSelection() { commitDocumentEdit(selection_.deleting()); }
    void arrangeSelection(bool forward) { commitDocumentEdit(selection_.arranging(forward)); }
    void setSelectionLocked(bool locked) { commitDocumentEdit(selection_.locking(locked)); }
    void applyArrowStyleToSelection(ShotArrowStyle style, const ShotSelection& ids)
    {
        styles_.applyArrowStyle(style, ids);
    }
    void applySuggestedRedactions(const std::vector<ShotObject>& suggestions)
    {
        commands_.applySuggestedRedactions(suggestions);
    }
    void addObject(const ShotObject& object) { commands_.addObject(object); }

    // Background commands: see EditorBackgroundCommands.
    EditorBackgroundCommands& backgrounds() { return backgrounds_; }
    void setBackgroundNoise(double percent) { backgrounds_.setBackgroundNoise(percent); }
    void setBackgroundInset(double points) { backgrounds_.setBackgroundInset(points); }
    void setBackgroundRadius(double points) { backgrounds_.setBackgroundRadius(points); }
    void setBackgroundShadowStyle(double style) { backgrounds_.setBackgroundShadowStyle(style); }
    void setBackgroundShadow(double percent) { backgrounds_.setBackgroundShadow(percent); }
    void setBackgroundGradientStyle(ShotBackground::GradientStyle style)
    {
        backgrounds_.setBackgroundGradientStyle(style);
    }
    void setBackgroundAngle(double degrees) { backgrounds_.setBackgroundAngle(degrees); }
    void shuffleMesh() { backgrounds_.shuffleMesh(); }
    void setBackgroundFillColor(const ShotColor& color) { backgrounds_.setBackgroundFillColor(color); }
    void setBackgroundColor(const ShotColor& color) { backgrounds_.setBackgroundColor(color); }
    void setPaletteColor(std::ptrdiff_t index, const ShotColor& color)
    {
        backgrounds_.setPaletteColor(index, color);
    }
    void setBackgroundAlignment(double x, double y) { backgrounds_.setBackgroundAlignment(x, y); }
    void applyBalancedSpacing(const QRectF& crop) { backgrounds_.applyBalancedSpacing(crop); }
    void setBackgroundAspect(double aspect) { backgrounds_.setBackgroundAspect(aspect); }
    void setBackgroundImage(const QString& path) { backgrounds_.setBackgroundImage(path); }
    void commitChosenBackground(const ShotBackground& chosen) { backgrounds_.commitChosenBackground(chosen); }
    std::vector<ShotBackground> recentBackgrounds() const { return backgrounds_.recentBackgrounds(); }
    std::optional<base::Uuid> autoApplyPresetID() const { return backgrounds_.autoApplyPresetID(); }
    void setAutoApplyPresetID(const std::optional<base::Uuid>& id) { backgrounds_.setAutoApplyPresetID(id); }
    // The background panel's choice: ends inline editing, commits it and, unless it is no
    // background, puts it at the front of the recent list.
    void chooseBackground(const ShotBackground& chosen);

    // Analyses of a snapshot of the document, applied only while it is still current.
    // Remembers a new background as the last style and renews the automatic inset colour
    // when the content changed; the commit path runs it with the document before the commit.
    void rememberBackgroundAfterCommit(const ScreenshotDocument& previous);
    // Applies even when the document changed meanwhile: the colours only offer choices.
    void refreshScreenshotPalette(const ScreenshotDocument& snapshot) { analysis_.findPalette(snapshot); }
    // Proposes a redaction for each line holding an e-mail or IP address, a token or a
    // phone number, in `sensitiveRegions`.
    void findSensitiveText() { analysis_.findSensitiveText(); }
    // Crops to the content with an even margin and centres it in the frame.
    void balanceSpacing() { analysis_.balanceSpacing(); }
    // A gradient tinted after the content.
    void suggestBackgroundColor() { analysis_.suggestBackgroundColor(); }
    // Aligns ("left", "center", "right", "top", "middle", "bottom") or distributes
    // ("horizontal", "vertical") the movable selected elements; one undo step.
    void alignSelection(const QString& mode) { commands_.align(mode, selectedIDs()); }

Q_SIGNALS:
    void documentChanged();
    void toolChanged();
    void cropDraftChanged();
    void cropPreviewChanged();
    void selectedIDsChanged();
    void lastArrowToolChanged();
    void arrowStyleChanged();
    void fillDefaultsChanged();
    void snapHighlightToTextChanged();
    void textGuidesChanged();
    void showsRecentChanged();
    void showsKeyboardShortcutsChanged();
    void showsInspectorChanged();
    void inspectorBeforeBackgroundChanged();
    void inspectorAutoOpenSuppressedChanged();
    void colorChanged();
    void lineWidthChanged();
    void fontSizeChanged();
    void counterFontSizeChanged();
    void opacityChanged();
    void zoomChanged();
    void fitCanvasChanged();
    void viewportResetChanged();
    void canvasTranslationChanged();
    void canvasExpansionRevisionChanged();
    void canvasRenderedRectChanged();
    void previewChanged();
    void canvasPreviewChanged();
    void canvasVectorBaseChanged();
    void canvasVectorStartChanged();
    void statusChanged();
    void errorChanged();
    void isRenderingChanged();
    void ocrResultChanged();
    void isRecognizingTextChanged();
    void isExportingChanged();
    void pasteboardHasImagesChanged();
    void sensitiveRegionsChanged();
    void presetsChanged();
    void screenshotPaletteChanged();
    void canUndoChanged();
    void canRedoChanged();
    void showsBackgroundChanged();
    void notificationChanged();

private:
    void setDocument(ScreenshotDocument document);
    void updateUndoAvailability();
    void stepHistory(bool redo);

    Services services_;

    ScreenshotDocument document_;
    // The annotations of `document_` as the shared values the undo entries hold.
    SharedShotObjects sharedObjects_;
    EditorUndoHistory history_;

    EditorSelection selection_;
    EditorViewport viewport_;
    EditorFeedback feedback_;
    bool isExporting_ = false;
    bool pasteboardHasImages_ = false;
    EditorBackgroundCommands backgrounds_;
    bool canUndo_ = false;
    bool canRedo_ = false;

    // Last: it reads the document, the pan and the hooks above.
    EditorRenderPipeline render_;
    EditorTextRecognition text_;
    EditorCropSession crop_;
    EditorToolbox tools_;
    EditorPanels panels_;
    EditorDocumentAnalysis analysis_;
    EditorDocumentCommands commands_;
    EditorStyleCommands styles_;
};

} // namespace quillarbor

Q_DECLARE_METATYPE(quillarbor::ScreenshotDocument)
Q_DECLARE_METATYPE(quillarbor::ShotTool)
Q_DECLARE_METATYPE(quillarbor::OptionalRect)
Q_DECLARE_METATYPE(quillarbor::ShotSelection)
Q_DECLARE_METATYPE(quillarbor::ShotColor)
Q_DECLARE_METATYPE(quillarbor::OptionalText)
Q_DECLARE_METATYPE(quillarbor::ShotArrowStyle)
Q_DECLARE_METATYPE(quillarbor::ShotFillDefaults)
Q_DECLARE_METATYPE(quillarbor::OptionalShotObjects)
Q_DECLARE_METATYPE(quillarbor::ShotColors)
Q_DECLARE_METATYPE(quillarbor::ShotPresets)
