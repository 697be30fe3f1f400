#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "base/Scheduler.h"
#include "base/Uuid.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#endif

#include <QImage>
#include <QString>

namespace quillarbor {

class AppModel;
class ScreenshotEditorState;
class ShotMaterials;
struct PreparedCaptureImage;

// Keeps the history entry of each document up to date with its rendering: after a pause in
// the saves of an editor, the entry's record gets the new image and revision (or, when the
// entry is gone, a new entry is made of the document's originals). The finished image is
// encoded while the edits settle, so only its files and the entry wait for the quiet. Main
// thread; rendering and encoding run on the background executor.
class ScreenshotHistoryRecorder {
public:
    using Recorded = std::function<void(std::expected<void, QString>)>;

    struct Services {
        AppModel& model;
        const ShotMaterials& materials;
        std::function<void(std::function<void()>)> background;
        // The editor state of a document; a recording whose editor is gone or has moved past its
        // revision writes nothing.
        std::function<const ScreenshotEditorState*(const base::Uuid&)> editor;
        // A record written: the history now holds the documents it shows.
        std::function<void()> stored;
    };

    // What of a saved document its history record follows: not the document whole, which a
    // save's reply would otherwise copy (10,000 notes take milliseconds of the main thread).
    struct SavedDocument {
        base::Uuid id;
        std::optional<base::Uuid> historyEntryID;
        std::int64_t revision = 0;
        QString title;
    };

    explicit ScreenshotHistoryRecorder(Services services);
    ~ScreenshotHistoryRecorder();
    ScreenshotHistoryRecorder(const ScreenshotHistoryRecorder&) = delete;
    ScreenshotHistoryRecorder& operator=(const ScreenshotHistoryRecorder&) = delete;

    static base::Uuid historyKey(const ScreenshotDocument& document)
    {
        return document.historyEntryID.value_or(document.id);
    }
    // The history entry whose id is `key`; none when the history has none.
    const ClipboardEntry* historyEntry(const base::Uuid& key) const;

    // The document's rendering into its entry. A document kept out of the history is recorded
    // only when forced or when it already has an entry. `rendered`, when given, is the
    // document's finished image for its revision; `prepared`, when given, that image already
    // encoded, and only its files are written. `done` hears the failure of rendering, storing
    // or saving.
    void record(ScreenshotDocument document, bool force, Recorded done, QImage rendered = {},
        std::shared_ptr<PreparedCaptureImage> prepared = nullptr);
    // A save of an editor's document: its history record's document revision follows.
    void noteSaved(const SavedDocument& document);
    // After a save, the entry's image follows the document once the edits settle; each save
    // replaces the recording the one before it asked for.
    void recordAfterSave(const ScreenshotDocument& document, QImage rendered);
    // Whether a save's recording waits for the edits to settle.
    bool isPending(const base::Uuid& id) const { return recordings_.contains(id); }
    // The waiting recording of a document dropped, with the encoding made ahead of it.
    void cancelPending(const base::Uuid& id);

private:
    struct ImagePreparation;

    void recordRendered(const ScreenshotDocument& document,
        std::expected<std::optional<ClipboardEntry>, QString> made, Recorded done);
    void saveRecord(const ScreenshotDocument& document, ClipboardEntry entry,
        const ClipboardRepresentation& image, Recorded done);
    void supersedePreparation(const base::Uuid& id);

    Services services_;
    // The recordings a save asked for, by document, until they run.
    std::map<base::Uuid, base::Scheduler::Token> recordings_;
    // The encodings of the editor's finished images that those recordings will store, by
    // document, until the recording takes them or a later save supersedes them.
    std::map<base::Uuid, std::shared_ptr<ImagePreparation>> preparations_;
    // Replies of work handed elsewhere check it: none reaches a recorder that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
