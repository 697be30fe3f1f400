#pragma once

#include <QObject>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/model/AppModel.h"
#include "app/screenshot/canvas/ScreenshotImagePasteboard.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotPreset.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/previews/ScreenshotPreviewHost.h"
#include "app/screenshot/previews/ShotImageDragView.h"
#include "app/screenshot/previews/ShotPinController.h"
#include "app/screenshot/workspace/ScreenshotAlerts.h"
#include "app/screenshot/workspace/ScreenshotCaptureReceiver.h"
#include "app/screenshot/workspace/ScreenshotDocumentComposer.h"
#include "app/screenshot/workspace/ScreenshotEditorOutput.h"
#include "app/screenshot/workspace/ScreenshotEditorRegistry.h"
#include "app/screenshot/workspace/ScreenshotEditorStateFactory.h"
#include "app/screenshot/workspace/ScreenshotEditorWindows.h"
#include "app/screenshot/workspace/ScreenshotExportDrags.h"
#include "app/screenshot/workspace/ScreenshotFileOpener.h"
#include "app/screenshot/workspace/ScreenshotHandoffFlights.h"
#include "app/screenshot/workspace/ScreenshotHistoryEditing.h"
#include "app/screenshot/workspace/ScreenshotHistoryRecorder.h"
#include "app/screenshot/workspace/ScreenshotImagePaster.h"
#include "app/screenshot/workspace/ScreenshotLaunchHousekeeping.h"
#include "app/screenshot/workspace/ScreenshotPinBoard.h"
#include "app/screenshot/workspace/ScreenshotPresetStore.h"
#include "app/screenshot/workspace/ScreenshotShelfPort.h"
#include "app/screenshot/workspace/ScreenshotStyleFiles.h"
#include "app/screenshot/workspace/ScreenshotTiles.h"
#include "app/screenshot/workspace/ScrollCaptureLauncher.h"
#include "app/screenshot/workspace/ShotSharePicker.h"
#include "base/Scheduler.h"
#include "base/Uuid.h"
#include "platform/Screens.h"
#include "platform/SessionState.h"
#include "platform/Workspace.h"

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>
#endif

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <QWidget>

namespace quillarbor::base {
class SerialQueue;
}

namespace quillarbor::platform {
class TaskbarHints;
class TextRecognizer;
} // namespace quillarbor::platform

namespace quillarbor::imagehosting {
class ImageUploadCoordinator;
}

namespace quillarbor {

class CaptureCoordinator;
class CaptureHandoffAnimator;
class EditorRenderer;
class ScreenTextRecognitionController;
class ScreenshotEditorState;
class ScreenshotLargePreviewController;
class ScreenshotRepositoryActor;
class ShotCanvasView;
struct PreparedCaptureImage;

// The one object of the screenshot side: it receives the capture coordinator's reports, turns
// every capture into a history entry and an editable document, runs the after-capture actions
// (shelf, editor, copy, pin), keeps one editor state per document in use and the windows
// around them, and serves the shell, the editor and the previews through their interfaces.
// Main thread; file work goes through the one repository actor, encoding to the background
// executor, and every reply comes back to the main thread while the workspace exists.
class ScreenshotWorkspace final : public QObject,
                                  public ScreenshotWorkspaceHandle,
                                  public ScreenshotWorkspaceOperations,
                                  public ScreenshotPreviewHost {
    Q_OBJECT
public:
    // Builds the window of an editor state (the editor view inside, reaching the workspace
    // through `operations`); null when none can be made.
    using EditorWindowFactory
        = std::function<std::unique_ptr<QWidget>(ScreenshotEditorState&, ScreenshotWorkspaceOperations&)>;
    // Shows a window and reports whether it ended up visible.
    using WindowPresenter = std::function<void(QWidget*, std::function<void(bool)>)>;

    struct Services {
        AppModel& model;
        CaptureCoordinator& capture;
        CaptureHandoffAnimator& handoff;
        // Renders editor documents; null: a thread-pool renderer over the repository's materials.
        EditorRenderer* renderer = nullptr;
        platform::TextRecognizer* recognizer = nullptr;
        // Runs work off the main thread (PNG encoding, the capture's files, pasteboard reads).
        std::function<void(std::function<void()>)> background {};
        // Seconds of system uptime.
        std::function<double()> uptime {};
        // The modifier keys held right now (Shift at commit skips the automatic preset).
        std::function<Qt::KeyboardModifiers()> keyboardModifiers {};
        // The shelf, made with the first tile; without it captures show no tile.
        std::function<std::unique_ptr<ScreenshotShelfPort>()> makeShelf {};
        EditorWindowFactory makeEditorWindow {};
        WindowPresenter presentWindow {};
        std::function<void(QWidget*)> cancelPresentation {};
        // A text window for each text region; without it text regions are not read.
        std::function<std::unique_ptr<ScreenTextRecognitionController>()> makeTextRecognition {};
        // The capture's regions (bottom-up points) in the windows' top-left space.
        std::function<QRectF(const QRectF&)> toTopLeft {};
        // And back: the shelf's places (top-left space) as the hand-off card's bottom-up points.
        // Without it the card fades where it was lifted and the tile shows at once.
        std::function<QRectF(const QRectF&)> toBottomUp {};
        // The desktop's reduced-motion preference: the card settles into an editor sooner.
        std::function<bool()> reduceMotion {};
        // The scrolling captures; without it scroll regions start nothing.
        std::unique_ptr<ScrollCaptureLauncher> scrolling {};
        // Shows a failure (title, text); by default a message box over the active window.
        std::function<void(const QString&, const QString&)> alert {};
        // Asks for a preset archive to write (`saving`) or read, over the editor's window;
        // `chosen` hears the file, never a cancel. By default Qt's file dialog, opened with open().
        std::function<void(QWidget* window, bool saving, std::function<void(std::filesystem::path)> chosen)>
            choosePresetArchive {};
        // The application's one upload coordinator (the library's and the Quick Panel's too);
        // without it there is no upload.
        imagehosting::ImageUploadCoordinator* uploads = nullptr;
        // Where shared images wait for the application they go to, emptied at quit; by default
        // the session's runtime folder.
        std::optional<ShotShareFolder> shareFolder {};
        // What the share menu hands the file to.
        ShotSharePicker::Services sharing {};
        // The desktop services of pinned images; none: pins without window-manager hints.
        ShotPinEnvironment pinEnvironment {};
        // Sleep, a sleeping display, lock and session switches pause the tiles' countdowns;
        // absent in most tests.
        platform::SessionState* session = nullptr;
        // The displays and the pointer the shelf follows, and the desktop naming the frontmost
        // application; without screens the shelf stays on the display it was made on.
        platform::Screens* screens = nullptr;
        platform::Workspace* desktop = nullptr;
        // What the "Drag Image" handle of each editor drags the edited image out with (without
        // a renderer: one over the repository's materials); without it the handle stays off.
        std::optional<ShotImageDragEnvironment> exportDrag {};
        // Which desktop each window shows on; without it every window counts as on the one the
        // user looks at.
        platform::TaskbarHints* desktops = nullptr;
    };

    explicit ScreenshotWorkspace(Services services, QObject* parent = nullptr);
    ~ScreenshotWorkspace() override;
    ScreenshotWorkspace(const ScreenshotWorkspace&) = delete;
    ScreenshotWorkspace& operator=(const ScreenshotWorkspace&) = delete;

    // The editor state of a document: the one already held for its id, else a new one with
    // the workspace's hooks, registered and moved to the front of the recent documents.
    ScreenshotEditorState& makeEditorState(ScreenshotDocument document)
    {
        return editorStates_->make(std::move(document));
    }
    ScreenshotEditorState* editor(const base::Uuid& id) const { return editorStates_->find(id); }
    const std::map<base::Uuid, std::unique_ptr<ScreenshotEditorState>>& editors() const
    {
        return editorStates_->states();
    }
    const std::vector<base::Uuid>& recentIDs() const { return editorStates_->recentIDs(); }
    const std::optional<QString>& error() const { return alerts_->error(); }
    std::optional<double> handoffStarted() const { return receiver_->handoffStarted(); }
    bool captureSkipsAutoStyle() const { return receiver_->captureSkipsAutoStyle(); }
    std::optional<QSizeF> handoffLiftedPixels() const { return receiver_->handoffLiftedPixels(); }
    const std::set<base::Uuid>& openEditorIDs() const { return editorWindows_->openIDs(); }
    // For a new editor's document, the open editors its window takes the place of once shown.
    const std::map<base::Uuid, std::vector<base::Uuid>>& pendingReplacements() const
    {
        return editorWindows_->pendingReplacements();
    }
    const std::set<QUuid>& editorHandoffs() const { return receiver_->editorHandoffs(); }
    const std::map<QUuid, base::Uuid>& handoffDocuments() const { return receiver_->handoffDocuments(); }
    const std::vector<base::Uuid>& overlayOrder() const { return tiles_->order(); }
    ScreenshotShelfPort* shelf() const { return tiles_->shelf(); }
    ScreenshotRepositoryActor& repository() const { return *repository_; }
    ScreenshotPresetStore& presetStore() const { return *presets_; }
    ScreenTextRecognitionController* textRecognition() const { return receiver_->textRecognition(); }
    QWidget* window(const base::Uuid& id) const { return editorWindows_->window(id); }
    // The pinned images by the id of the document they show.
    const std::map<base::Uuid, std::unique_ptr<ShotPinController>>& pins() const { return pinBoard_->pins(); }
    ScreenshotLargePreviewController* largePreview() const { return tiles_->largePreview(); }
    // The export-only drag view of a document's editor, for its "Drag Image" handle and its
    // canvas; null when there is none.
    ShotImageDragView* exportDragView(const base::Uuid& id) const { return exportDrags_->view(id); }
    // Why the countdowns wait ("sleep", "display", "lock", "session"); empty when nothing holds
    // them.
    const std::set<std::string>& autoHideSuspensions() const { return tiles_->follower().suspensions(); }
    // One pass of the follow loop, which runs every 250 ms while the shelf has tiles: the
    // shelf's countdown step with what must not hide and whether anything holds every countdown.
    void followShelf() { tiles_->follower().follow(); }
    // Moves the shelf to the display the user works on: the one the pointer moved to, else the
    // one of the application that came to the front. Nothing moves while the user or an
    // animation is busy with the stack, a capture or hand-off runs, or a mouse button is held.
    void followActiveScreen() { tiles_->follower().followActiveScreen(); }
    std::set<base::Uuid> protectedPreviewIDs() const { return tiles_->protectedIDs(); }
    bool previewsSuspended() const { return tiles_->follower().holdsCountdowns(); }
    // Where, inside `shown` (a rectangle showing the state's whole output, bottom-up), the
    // captured pixels themselves are drawn, so the card lands on them and not on the frame
    // around them; `shown` itself when that cannot be told.
    QRectF handoffContentFrame(const ScreenshotEditorState& state, const QRectF& shown) const
    {
        return receiver_->flights().contentFrame(state, shown);
    }
    // The first canvas among a view and its child views, depth first in their order.
    static ShotCanvasView* findCanvasView(QWidget* view)
    {
        return ScreenshotHandoffFlights::findCanvasView(view);
    }

    // A finished capture (the coordinator's or a stitched scrolling capture) into the
    // after-capture pipeline.
    void handleCaptureResult(const CaptureResult& result) { receiver_->handleCaptureResult(result); }
    // A new document from history image entries, laid side by side; `image`, the captured
    // bitmap, shows at once. `done` hears the registered editor state or the failure's text.
    using Composed = std::function<void(std::expected<ScreenshotEditorState*, QString>)>;
    void composeDocument(std::vector<ClipboardEntry> entries, bool isCapture, QImage image, Composed done)
    {
        composer_->compose(std::move(entries), isCapture, std::move(image), std::move(done));
    }
    // The open editors a new editor window for document `id` takes the place of: none while
    // "screenshot.editor.separateWindows" is on; else every other editor whose window the user
    // sees on this desktop and could close now (no dialog over it, not dragged out, not
    // exporting or uploading).
    std::vector<base::Uuid> replaceableEditorIDs(const base::Uuid& id) const
    {
        return editorWindows_->replaceableIDs(id);
    }
    bool isReplaceableEditor(const base::Uuid& candidate, const base::Uuid& id) const
    {
        return editorWindows_->isReplaceable(candidate, id);
    }
    // The new editor's window has been shown (or failed to be): the editors planned for
    // replacement that are still replaceable close, their pending crop committed first. Only
    // the first call for an id does anything.
    void finishPendingReplacement(const base::Uuid& id, bool presented)
    {
        editorWindows_->finishReplacement(id, presented);
    }
    // Pastes the clipboard's images into the state's document, as one edit once they are
    // stored; the reasons it cannot go to the editor's error.
    void pasteImages(ScreenshotEditorState& into) { paster_->paste(into); }
    // Opens the state's editor window, or raises it; `done` hears whether it was presented.
    void openEditor(ScreenshotEditorState& state, bool, bool landsCapture, std::function<void(bool)> done)
    {
        editorWindows_->open(state, landsCapture, std::move(done));
    }
    void beginCapture(bool repeatingLastArea, ScreenshotCaptureMode mode, bool translates)
    {
        receiver_->beginCapture(repeatingLastArea, mode, translates);
    }

    // Sets `error` and shows the alert.
    void presentError(const QString& message) { alerts_->present(message); }
    // The alert's own showing (without an `alert` service): over the active window when the
    // user sees it on this desktop, else on its own where the user is, following them to
    // another desktop until it is answered. Never runs a nested event loop.
    void showAlert(const QString& title, const QString& text) { alerts_->show(title, text); }
    // The window an alert attaches to: the active one, unless it is on another desktop.
    QWidget* alertWindow() const { return alerts_->window(); }

    // Brings the history entry of a document up to date with its rendering: the entry's
    // record gets the new image and revision, or, when the entry is gone, a new entry is made
    // with one item per image of the document. A document kept out of the history is recorded
    // only when forced or when it already has an entry. Nothing is written when its editor
    // state is gone or has moved past the document's revision meanwhile. `done` hears the
    // failure of rendering, storing or saving. `rendered`, when given, is the document's
    // finished image already rendered for its revision (the editor's), used instead of a new one;
    // `prepared`, when given, is that image already encoded, and only its files are written.
    using Recorded = std::function<void(std::expected<void, QString>)>;
    void recordInHistory(ScreenshotDocument document, bool force, Recorded done, QImage rendered = {},
        std::shared_ptr<PreparedCaptureImage> prepared = nullptr);
    // The editor's document recorded (forced), then `use` with its history entry (none when it
    // is gone), the recorded document and the editor; a failure goes to the editor, and a
    // workspace or editor gone meanwhile gets nothing.
    using AfterRecording = std::function<void(
        const ClipboardEntry* entry, const ScreenshotDocument& recorded, ScreenshotEditorState& target)>;
    void recordThen(ScreenshotEditorState& state, AfterRecording use)
    {
        output_->recordThen(state, std::move(use));
    }
    // The history entry whose id is `key`; none when the history has none.
    const ClipboardEntry* historyEntry(const base::Uuid& key) const { return history_->historyEntry(key); }
    static base::Uuid historyKey(const ScreenshotDocument& document)
    {
        return ScreenshotHistoryRecorder::historyKey(document);
    }
    // "Capture handoff <stage>: <ms> ms" in the capture log, whole milliseconds since `since`.
    void logHandoffStage(std::string_view stage, double since) const
    {
        receiver_->logHandoffStage(stage, since);
    }

    // ScreenshotWorkspaceHandle
    void perform(ShortcutAction action) override;
    void open(const std::vector<std::filesystem::path>& files) override { opener_->open(files, nullptr); }
    bool performs(ShortcutAction action) const override;
    bool opensFiles() const override { return true; }
    void chooseImagesToOpen() override { opener_->chooseAndOpen(); }
    bool keepsPreviews() const override { return true; }
    bool pinsImages() const override { return true; }
    // The newest tile shown again, and the docked stack brought out of the edge.
    void restoreRecentPreview() override;
    void showRecentScreenshots() override { tiles_->unfold(); }
    // The newest live image of the history in the editor; without one the open dialog.
    void editRecentImage() { historyEditing_->editRecentImage(); }
    // A screenshot entry reopens its document (its open editor, else its saved file); other
    // images, or several entries, become one new document of their originals.
    bool canEdit() const override { return true; }
    void edit(const std::vector<ClipboardEntry>& entries) override { historyEditing_->edit(entries); }
    bool acceptsHistoryImages() const override { return true; }
    // One pin per document (or per plain image), made or refitted in the list's order; trashed
    // entries and entries without an image are passed over.
    void pin(const std::vector<ClipboardEntry>& entries) override { historyEditing_->pin(entries); }
    // A screenshot entry uploads its document under the document's id (the open editor's edits
    // when it is open); any other image its stored original under the entry's id.
    void upload(const ClipboardEntry& entry, std::optional<Uuid> profileID) override
    {
        output_->upload(entry, profileID);
    }
    void togglePinnedImages() override { pinBoard_->toggle(); }
    void unlockPinnedImages() override { pinBoard_->unlockAll(); }
    void closePinnedImages() override { pinBoard_->closeAll(); }
    void prepareForTermination(std::function<void(std::optional<std::string> failure)> completion) override;

    // ScreenshotWorkspaceOperations and ScreenshotPreviewHost
    bool supports(ShotWorkspaceOperation operation) const override;
    void copy(ScreenshotEditorState& state) override { output_->copy(state); }
    void saveAs(ScreenshotEditorState& state, bool project) override { output_->saveAs(state, project); }
    void saveAs(ScreenshotEditorState& state) override { saveAs(state, false); }
    void upload(ScreenshotEditorState& state, std::optional<QUuid> profileID) override
    {
        output_->upload(state, profileID);
    }
    void upload(ScreenshotEditorState& state, std::optional<QString> profileID) override
    {
        output_->upload(state, std::move(profileID));
    }
    void shareImage(ScreenshotEditorState& state) override { output_->shareImage(state); }
    void printImage(ScreenshotEditorState& state) override { output_->printImage(state); }
    void pin(ScreenshotEditorState& state) override { pinBoard_->pin(state); }
    void copyImageReference(ScreenshotEditorState& state) override { output_->copyImageReference(state); }
    void copyOriginal(ScreenshotEditorState& state) override { output_->copyOriginal(state); }
    void makeIndependentCopy(ScreenshotEditorState& state) override
    {
        openEditor(editorStates_->makeIndependentCopy(state), false, false, {});
    }
    void open(const std::vector<std::filesystem::path>& files, ScreenshotEditorState& into) override
    {
        opener_->open(files, &into);
    }
    std::vector<ClipboardEntry> recentImageEntries() override { return opener_->recentImageEntries(); }
    void insertImage(const ClipboardEntry& entry, ScreenshotEditorState& into, Completion completion) override
    {
        opener_->insert({ entry }, into, std::move(completion));
    }
    void savePreset(const QString& name, ScreenshotEditorState& from) override
    {
        presets_->savePreset(name, from);
    }
    void deletePreset(const base::Uuid& id, ScreenshotEditorState& from, Completion completion) override
    {
        presets_->deletePreset(id, from, std::move(completion));
    }
    void importPresets(ScreenshotEditorState& into) override { styleFiles_->importPresets(into); }
    void exportPresets(ScreenshotEditorState& from) override { styleFiles_->exportPresets(from); }
    void setBackgroundImage(const std::filesystem::path& file, ScreenshotEditorState& state) override
    {
        styleFiles_->setBackgroundImage(file, state);
    }
    void openImageHostingSettings() override { output_->openImageHostingSettings(); }
    void openEditor(ScreenshotEditorState& state) override { openEditor(state, false, false, {}); }
    void dismissPreview(ScreenshotEditorState& state, bool animated) override;
    void showLargePreview(ScreenshotEditorState& state) override { tiles_->showLarge(state); }
    void presentPreview(ScreenshotEditorState& state) override { tiles_->present(state); }
    std::vector<ScreenshotEditorState*> recentEditors() override { return editorStates_->recentCaptures(); }

Q_SIGNALS:
    void editorsChanged();
    void recentIDsChanged();
    void errorChanged();
    void textRecognitionChanged();
    void handoffStartedChanged();
    void captureSkipsAutoStyleChanged();
    void pendingReplacementsChanged();
    void handoffLiftedPixelsChanged();

private:
    void setRecentIDs(std::vector<base::Uuid> ids) { editorStates_->setRecentIDs(std::move(ids)); }
    void trimRecentEditors() { editorStates_->trim(); }
    // Whether an upload of the document (its key is the id) is still running.
    bool isUploading(const base::Uuid& id) const { return output_->isUploading(id); }

    // The launch's housekeeping, once the history's entries are in: old documents nothing
    // refers to go, history images behind their documents are rendered again, and the
    // captures of the last days come back as editor states.
    void startHousekeeping();

    // An entry built for a capture that the history never took: its originals go back.
    void returnUnkeptEntry(const ClipboardEntry& entry);

    Services services_;
    // Fields, in the order the rest of the workspace reads them.
    CaptureCoordinator& capture_;
    CaptureHandoffAnimator& handoff_;
    std::unique_ptr<ScreenshotRepositoryActor> repository_;
    std::unique_ptr<ScreenshotPresetStore> presets_;
    std::unique_ptr<ScreenshotStyleFiles> styleFiles_;
    std::unique_ptr<EditorRenderer> ownRenderer_;
    EditorRenderer* renderer_ = nullptr;
    AppModel& model_;
    std::unique_ptr<ScreenshotEditorStateFactory> stateFactory_;
    std::unique_ptr<ScreenshotEditorRegistry> editorStates_;
    std::unique_ptr<ScreenshotEditorWindows> editorWindows_;
    std::unique_ptr<ScreenshotAlerts> alerts_;
    std::unique_ptr<ScreenshotTiles> tiles_;
    std::unique_ptr<ScreenshotExportDrags> exportDrags_;
    std::unique_ptr<ScreenshotDocumentComposer> composer_;
    std::unique_ptr<ScreenshotFileOpener> opener_;
    std::unique_ptr<ScreenshotHistoryRecorder> history_;
    std::unique_ptr<ScreenshotHistoryEditing> historyEditing_;
    std::unique_ptr<ScreenshotEditorOutput> output_;
    std::unique_ptr<ScreenshotCaptureReceiver> receiver_;
    std::unique_ptr<ScreenshotPinBoard> pinBoard_;
    std::unique_ptr<ScreenshotImagePaster> paster_;
    std::unique_ptr<ScreenshotLaunchHousekeeping> housekeeping_;
};

} // namespace quillarbor
