#include "app/screenshot/editor/ScreenshotEditorState.h"

#include "app/screenshot/document/DocumentValidation.h"
#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/editor/ChangeNotifying.h"

#include <utility>

namespace quillarbor {

ScreenshotEditorState::ScreenshotEditorState(ScreenshotDocument document, Services services, QObject* parent)
    : QObject(parent), services_(services), document_(std::move(document)), feedback_(services.scheduler),
      backgrounds_(services.settings,
          [this](const Edit& edit, const QString& command) { commitDocumentEdit(edit, command); }),
      render_({ document_, viewport_.canvasTranslation(), saveDocument, didSave, onRenderPublished },
          services.scheduler, services.mainThread, services.renderer),
      text_({ document_, onCopyRecognizedText, onRenderPublished },
          { services.scheduler, services.mainThread, services.renderer, services.settings,
              services.recognizer }),
      crop_({ document_, onRenderPublished }, services.mainThread, services.renderer),
      tools_(document_.canvasSize.width()), panels_(services.settings),
      analysis_(document_, services.mainThread, services.renderer, services.recognizer),
      commands_(document_, [this](const Edit& edit) { commitDocumentEdit(edit); }),
      styles_(document_, tools_, selection_, [this](const Edit& edit) { commitDocumentEdit(edit); })
{
    using State = ScreenshotEditorState;
    connect(&viewport_, &EditorViewport::zoomChanged, this, &State::zoomChanged);
    connect(&viewport_, &EditorViewport::fitCanvasChanged, this, &State::fitCanvasChanged);
    connect(&viewport_, &EditorViewport::viewportResetChanged, this, &State::viewportResetChanged);
    connect(&viewport_, &EditorViewport::canvasTranslationChanged, this, &State::canvasTranslationChanged);
    connect(&viewport_, &EditorViewport::canvasExpansionRevisionChanged, this,
        &State::canvasExpansionRevisionChanged);
    connect(&feedback_, &EditorFeedback::statusChanged, this, &State::statusChanged);
    connect(&feedback_, &EditorFeedback::errorChanged, this, &State::errorChanged);
    connect(&feedback_, &EditorFeedback::notificationChanged, this, &State::notificationChanged);
    connect(&tools_, &EditorToolbox::toolChanged, this, &State::toolChanged);
    connect(&tools_, &EditorToolbox::lastArrowToolChanged, this, &State::lastArrowToolChanged);
    connect(&tools_, &EditorToolbox::arrowStyleChanged, this, &State::arrowStyleChanged);
    connect(&tools_, &EditorToolbox::fillDefaultsChanged, this, &State::fillDefaultsChanged);
    connect(&tools_, &EditorToolbox::snapHighlightToTextChanged, this, &State::snapHighlightToTextChanged);
    connect(&tools_, &EditorToolbox::textGuidesChanged, this, &State::textGuidesChanged);
    connect(&tools_, &EditorToolbox::colorChanged, this, &State::colorChanged);
    connect(&tools_, &EditorToolbox::lineWidthChanged, this, &State::lineWidthChanged);
    connect(&tools_, &EditorToolbox::fontSizeChanged, this, &State::fontSizeChanged);
    connect(&tools_, &EditorToolbox::counterFontSizeChanged, this, &State::counterFontSizeChanged);
    connect(&tools_, &EditorToolbox::opacityChanged, this, &State::opacityChanged);
    connect(&tools_, &EditorToolbox::presetsChanged, this, &State::presetsChanged);
    connect(&tools_, &EditorToolbox::screenshotPaletteChanged, this, &State::screenshotPaletteChanged);
    connect(&panels_, &EditorPanels::showsRecentChanged, this, &State::showsRecentChanged);
    connect(
        &panels_, &EditorPanels::showsKeyboardShortcutsChanged, this, &State::showsKeyboardShortcutsChanged);
    connect(&panels_, &EditorPanels::showsInspectorChanged, this, &State::showsInspectorChanged);
    connect(&panels_, &EditorPanels::inspectorBeforeBackgroundChanged, this,
        &State::inspectorBeforeBackgroundChanged);
    connect(&panels_, &EditorPanels::inspectorAutoOpenSuppressedChanged, this,
        &State::inspectorAutoOpenSuppressedChanged);
    connect(&panels_, &EditorPanels::showsBackgroundChanged, this, &State::showsBackgroundChanged);
    connect(&selection_, &EditorSelection::changed, this, &State::selectedIDsChanged);
    using Analysis = EditorDocumentAnalysis;
    connect(&analysis_, &Analysis::sensitiveRegionsChanged, this, &State::sensitiveRegionsChanged);
    connect(&analysis_, &Analysis::statusRequested, this, &State::setStatus);
    connect(&analysis_, &Analysis::failed, this, [this](const QString& message) { setError(message); });
    connect(&analysis_, &Analysis::textGuidesFound, this, &State::setTextGuides);
    connect(&analysis_, &Analysis::balancedCropFound, this, &State::applyBalancedSpacing);
    connect(
        &analysis_, &Analysis::backgroundColorSuggested, this, [this](const Analysis::ImageAnalysis& found) {
            commitDocumentEdit([&found](ScreenshotDocument& document) {
                ScreenshotImageAnalysis::applySuggestedBackgroundColor(document, found);
            });
        });
    connect(
        &analysis_, &Analysis::insetColorFound, this, [this](std::int64_t revision, const ShotColor& color) {
            // Written outside the commit path: a derived colour is no edit of the user's.
            if (RememberedBackgrounds::applyAutomaticInsetColor(document_, revision, color)) {
                Q_EMIT documentChanged();
                scheduleRender();
            }
        });
    connect(&analysis_, &Analysis::paletteFound, &tools_, &EditorToolbox::setScreenshotPalette);
    using Pipeline = EditorRenderPipeline;
    connect(&render_, &Pipeline::canvasRenderedRectChanged, this,
        &ScreenshotEditorState::canvasRenderedRectChanged);
    connect(&render_, &Pipeline::previewChanged, this, &ScreenshotEditorState::previewChanged);
    connect(&render_, &Pipeline::canvasPreviewChanged, this, &ScreenshotEditorState::canvasPreviewChanged);
    connect(
        &render_, &Pipeline::canvasVectorBaseChanged, this, &ScreenshotEditorState::canvasVectorBaseChanged);
    connect(&render_, &Pipeline::canvasVectorStartChanged, this,
        &ScreenshotEditorState::canvasVectorStartChanged);
    connect(&render_, &Pipeline::isRenderingChanged, this, &ScreenshotEditorState::isRenderingChanged);
    connect(&render_, &Pipeline::failed, this, [this](const QString& message) { setError(message); });
    if (!document_.crop) {
        normalizeDocument(document_, {}, true);
    }
    sharedObjects_ = shareObjects(document_.objects);
    connect(&crop_, &EditorCropSession::draftChanged, this, &ScreenshotEditorState::cropDraftChanged);
    connect(&crop_, &EditorCropSession::previewChanged, this, &ScreenshotEditorState::cropPreviewChanged);
    connect(&crop_, &EditorCropSession::failed, this, [this](const QString& message) { setError(message); });
    connect(&text_, &EditorTextRecognition::ocrResultChanged, this, &ScreenshotEditorState::ocrResultChanged);
    connect(&text_, &EditorTextRecognition::isRecognizingTextChanged, this,
        &ScreenshotEditorState::isRecognizingTextChanged);
    connect(&text_, &EditorTextRecognition::statusRequested, this, &ScreenshotEditorState::setStatus);
    connect(
        &text_, &EditorTextRecognition::failed, this, [this](const QString& message) { setError(message); });
    connect(&text_, &EditorTextRecognition::notified, this,
        [this](const QString& text) { showNotification(text); });
    connect(&text_, &EditorTextRecognition::recognized, this, &ScreenshotEditorState::setRecognizedText);
    backgroundCommitHook
        = [this](const ScreenshotDocument& previous) { rememberBackgroundAfterCommit(previous); };
}

ScreenshotEditorState::~ScreenshotEditorState()
{
    // A throttled render, or one made for display only, still owes the last edit its save.
    render_.finishGesture();
}

// MARK: setters

void ScreenshotEditorState::setTool(ShotTool tool)
{
    tools_.setTool(tool);
    if (tool != ShotTool::crop && crop_.isActive()) {
        discardCropDraft();
    }
}

void ScreenshotEditorState::setIsExporting(bool exporting)
{
    storeNotifying(*this, isExporting_, exporting, &ScreenshotEditorState::isExportingChanged);
}

void ScreenshotEditorState::setPasteboardHasImages(bool has)
{
    storeNotifying(*this, pasteboardHasImages_, has, &ScreenshotEditorState::pasteboardHasImagesChanged);
}

void ScreenshotEditorState::adjustDocument(const Edit& edit)
{
    ScreenshotDocument adjusted = document_;
    edit(adjusted);
    setDocument(std::move(adjusted));
}

void ScreenshotEditorState::setDocument(ScreenshotDocument document)
{
    if (document_ == document) {
        document_ = std::move(document);
        return;
    }
    document_ = std::move(document);
    Q_EMIT documentChanged();
}

void ScreenshotEditorState::updateUndoAvailability()
{
    storeNotifying(*this, canUndo_, !history_.past().empty(), &ScreenshotEditorState::canUndoChanged);
    storeNotifying(*this, canRedo_, !history_.future().empty(), &ScreenshotEditorState::canRedoChanged);
}

void ScreenshotEditorState::beginCropDraft()
{
    if (crop_.begin()) {
        fitToWindow();
    }
}

void ScreenshotEditorState::discardCropDraft()
{
    crop_.discard();
    fitToWindow();
}

void ScreenshotEditorState::commitCropDraft()
{
    if (auto finish = finishInlineEditing) {
        finish();
    }
    if (const std::optional<QRectF> crop = crop_.committedCrop()) {
        setTool(ShotTool::select);
        applyCrop(*crop);
    }
}

// MARK: commit path

void ScreenshotEditorState::commitDocumentEdit(const Edit& edit, const QString& command)
{
    if (crop_.isActive()) {
        setTool(ShotTool::select);
    }
    auto prepared = DocumentCommit::prepare(document_, sharedObjects_, edit);
    if (!prepared) {
        setError(prepared.error());
        return;
    }
    if (!*prepared) {
        return;
    }
    DocumentCommit& commit = **prepared;
    const QPointF offset = commit.offset;
    const base::Scheduler::TimePoint now = services_.scheduler.now();
    const bool coalesces = history_.coalesces(command, now);
    ScreenshotDocument previous = std::exchange(document_, std::move(commit.document));
    SharedShotObjects previousShared = std::exchange(sharedObjects_, std::move(commit.objects));
    Q_EMIT documentChanged();
    // The published edit is the fix for whatever an earlier refused one reported.
    setError(std::nullopt);

    viewport_.followContent(offset);

    if (commit.expanded) {
        viewport_.noteExpansion();
    } else if (commit.visibleChanged) {
        viewport_.resetView();
    }

    history_.recordCommit(
        DocumentSnapshot(std::move(previous), std::move(previousShared)), coalesces, command, now);

    ++document_.revision;
    Q_EMIT documentChanged();

    updateUndoAvailability();
    scheduleRender();
    if (backgroundCommitHook && !history_.inGesture()) {
        backgroundCommitHook(history_.past().back().header());
    }
}

void ScreenshotEditorState::beginCoalescedEdit(const QString& key)
{
    if (history_.inGesture()) {
        endCoalescedEdit();
    }
    history_.beginGesture(key);
}

void ScreenshotEditorState::endCoalescedEdit()
{
    if (!history_.inGesture()) {
        return;
    }
    const std::optional<ScreenshotDocument> start = history_.endGesture();
    if (render_.owesRender()) {
        feedback_.keepNotification();
    }
    render_.finishGesture();
    if (start && backgroundCommitHook) {
        backgroundCommitHook(*start);
    }
}

void ScreenshotEditorState::undo()
{
    stepHistory(false);
}

void ScreenshotEditorState::redo()
{
    stepHistory(true);
}

void ScreenshotEditorState::stepHistory(bool redo)
{
    if (crop_.isActive()) {
        setTool(ShotTool::select);
        return;
    }
    std::optional<DocumentSnapshot> step = history_.takeStep(redo);
    if (!step) {
        return;
    }
    DocumentSnapshot target = std::move(*step);
    if (target.effectiveCrop() != document_.effectiveCrop()) {
        viewport_.resetView();
    }
    ScreenshotDocument restored = target.document();
    restored.revision = document_.revision + 1;
    SharedShotObjects restoredShared = target.objects();
    history_.keepStepped(redo,
        DocumentSnapshot(std::exchange(document_, std::move(restored)),
            std::exchange(sharedObjects_, std::move(restoredShared))));
    Q_EMIT documentChanged();
    setSelectedIDs({});
    updateUndoAvailability();
    scheduleRender();
}

// MARK: render path

void ScreenshotEditorState::scheduleRender()
{
    render_.schedule(history_.inGesture());
}

bool ScreenshotEditorState::releaseRenders(bool keepPreview)
{
    if (!render_.releaseCanvas()) {
        return false;
    }
    setCropPreview(QImage());
    if (!keepPreview) {
        render_.releasePreview();
    }
    return true;
}

// MARK: tools and panels

void ScreenshotEditorState::selectTool(ShotTool tool)
{
    if (auto finish = finishInlineEditing) {
        finish();
    }
    setTool(tool);
    setShowsBackground(false);
    if (tool == ShotTool::crop) {
        beginCropDraft();
    }
    tools_.rememberGroupMember(tool);
    setSelectedIDs({});
    if (tool == ShotTool::highlighter) {
        refreshTextGuides();
    }
}

void ScreenshotEditorState::toggleBackgroundPanel()
{
    if (auto finish = finishInlineEditing) {
        finish();
    }
    if (crop_.isActive()) {
        setTool(ShotTool::select);
    }
    panels_.toggleBackgroundPanel();
}

void ScreenshotEditorState::chooseBackground(const ShotBackground& chosen)
{
    if (auto finish = finishInlineEditing) {
        finish();
    }
    backgrounds_.chooseBackground(chosen);
}

// MARK: analyses

void ScreenshotEditorState::refreshTextGuides()
{
    if (snapHighlightToText()) {
        analysis_.findTextGuides();
    }
}

void ScreenshotEditorState::rememberBackgroundAfterCommit(const ScreenshotDocument& previous)
{
    const RememberedBackgrounds::CommitEffects effects
        = RememberedBackgrounds::commitEffects(previous, document_);
    if (effects.styleToSave) {
        backgrounds_.saveLastBackgroundStyle(effects.styleToSave);
    }
    if (effects.refreshInsetColor) {
        analysis_.findInsetColor(document_);
    }
}

// MARK: selection commands

ShotSelection ScreenshotEditorState::duplicateSelection()
{
    ShotSelection copies;
    commitDocumentEdit(selection_.duplicating(copies));
    setSelectedIDs(copies);
    return copies;
}

bool ScreenshotEditorState::insertImages(std::vector<ShotImage> images)
{
    if (crop_.isActive()) {
        return false;
    }
    const ShotSelection inserted = commands_.insertImages(std::move(images));
    if (inserted.empty()) {
        return false;
    }
    setTool(ShotTool::select);
    setShowsBackground(false);
    setSelectedIDs(inserted);
    fitToWindow();
    return true;
}

} // namespace quillarbor

#include "moc_ScreenshotEditorState.cpp"
