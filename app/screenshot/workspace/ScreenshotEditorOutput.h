#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/workspace/ScreenshotEditorCopies.h"
#include "app/screenshot/workspace/ShotShareFolder.h"
#include "app/screenshot/workspace/ShotSharePicker.h"
#include "base/Uuid.h"

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#endif

#include <QImage>
#include <QPointer>
#include <QString>
#include <QUuid>

class QWidget;

namespace quillarbor::imagehosting {
class ImageUploadCoordinator;
}

namespace quillarbor {

class AppModel;
class ScreenshotEditorState;
class ScreenshotExporter;
class ScreenshotHistoryRecorder;
class ScreenshotRepositoryActor;

// What leaves an editor: its document copied, saved as a file, uploaded, printed or shared,
// each after the edits still pending in it are ended; and, at quit, every document written
// and the share folder emptied. Rendering runs off the main thread and every reply comes
// back to it while the output exists; a reply for an editor gone meanwhile goes nowhere.
// Main thread.
class ScreenshotEditorOutput {
public:
    using Rendered = std::function<void(std::expected<QImage, QString>)>;
    using Loaded = std::function<void(std::expected<ScreenshotDocument, QString>)>;

    struct Services {
        AppModel& model;
        ScreenshotRepositoryActor& repository;
        ScreenshotHistoryRecorder& history;
        std::function<void(std::function<void()>)> background;
        // The modifier keys held right now (Alt at a copy keeps the floating preview).
        std::function<Qt::KeyboardModifiers()> keyboardModifiers;
        // Without it there is no upload.
        imagehosting::ImageUploadCoordinator* uploads = nullptr;
        // Where shared images wait; by default the session's runtime folder.
        std::optional<ShotShareFolder> shareFolder;
        ShotSharePicker::Services sharing;
        // The window of a document's editor; null when it has none.
        std::function<QWidget*(const base::Uuid&)> window;
        // The open editor of a document; null when there is none.
        std::function<ScreenshotEditorState*(const base::Uuid&)> editor;
        // A saved document read on the repository's thread.
        std::function<void(const base::Uuid&, Loaded)> loadDocument;
        // A copy of the edited image made with the preview's dismissal asked for.
        std::function<void(ScreenshotEditorState&)> dismissPreview;
    };

    explicit ScreenshotEditorOutput(Services services);
    ~ScreenshotEditorOutput();
    ScreenshotEditorOutput(const ScreenshotEditorOutput&) = delete;
    ScreenshotEditorOutput& operator=(const ScreenshotEditorOutput&) = delete;

    bool uploads() const { return services_.uploads != nullptr; }
    // Whether an upload of the document (its key is the id) is still running.
    bool isUploading(const base::Uuid& id) const;

    void copy(ScreenshotEditorState& state);
    void copyOriginal(ScreenshotEditorState& state);
    void copyImageReference(ScreenshotEditorState& state);
    void recordThen(ScreenshotEditorState& state, ScreenshotEditorCopies::AfterRecording use);
    // One export per editor: while it exports (or copies) nothing opens.
    void saveAs(ScreenshotEditorState& state, bool project);
    void upload(ScreenshotEditorState& state, std::optional<QUuid> profileID);
    // Uploaded from a tile, the large preview or a pin: how it ended shows as the document's
    // notice, as none of them has an upload control.
    void upload(ScreenshotEditorState& state, std::optional<QString> profileID);
    // A screenshot entry uploads its document under the document's id (the open editor's
    // edits when it is open); any other image its stored original under the entry's id.
    void upload(const ClipboardEntry& entry, std::optional<base::Uuid> profileID);
    void openImageHostingSettings();
    void printImage(ScreenshotEditorState& state);
    void shareImage(ScreenshotEditorState& state);

    // The document at full size with its background, rendered off the main thread.
    void renderFullSize(const ScreenshotDocument& document, Rendered done);
    // Every document as it stands, after the saves already under way, and the history images
    // that are behind them; the share folder goes once they are written. `completion` hears
    // the first failure of a save.
    void finishForQuit(std::vector<ScreenshotDocument> documents,
        std::function<void(std::optional<std::string>)> completion);

private:
    using OverEditor
        = std::function<void(QImage bitmap, QWidget& window, QPointer<ScreenshotEditorState> target)>;
    // The editor's document rendered at full size, then handed with the editor's window to
    // `use`; a failure goes to the editor, and an editor closed meanwhile gets nothing.
    void renderOverEditor(ScreenshotEditorState& state, OverEditor use);
    // The window an editor's print dialog or share menu opens over; none once it is closed.
    QWidget* visibleWindow(const base::Uuid& id) const;

    Services services_;
    std::unique_ptr<ScreenshotExporter> exporter_;
    ScreenshotEditorCopies copies_;
    // Replies of work handed elsewhere check it: none reaches an output that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
