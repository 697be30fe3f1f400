#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ScreenshotDocument.h"

#include <functional>
#include <memory>
#endif

namespace quillarbor {

class AppModel;
class ScreenshotEditorState;
class ScreenshotHistoryRecorder;

// The copies an editor makes of its document: the edited image, its stored originals, or a
// reference to the edited image. Each records the document in the history first, so the
// clipboard gets the entry the history shows; the originals are read off the main thread and
// written on it. Main thread.
class ScreenshotEditorCopies {
public:
    // The editor's document recorded, then `use` with its history entry (none when it is gone),
    // the recorded document and the editor.
    using AfterRecording = std::function<void(
        const ClipboardEntry* entry, const ScreenshotDocument& recorded, ScreenshotEditorState& target)>;

    struct Services {
        AppModel& model;
        ScreenshotHistoryRecorder& history;
        std::function<void(std::function<void()>)> background;
        // A copy of the edited image made with the preview's dismissal asked for.
        std::function<void(ScreenshotEditorState&)> dismissPreview;
    };

    explicit ScreenshotEditorCopies(Services services);
    ~ScreenshotEditorCopies();
    ScreenshotEditorCopies(const ScreenshotEditorCopies&) = delete;
    ScreenshotEditorCopies& operator=(const ScreenshotEditorCopies&) = delete;

    // Text typed in place and a crop being chosen become part of the document.
    static void endPendingEdits(ScreenshotEditorState& state);
    // The edited image; one copy or export per editor at a time.
    void copyImage(ScreenshotEditorState& state, bool dismissingPreview);
    void copyOriginal(ScreenshotEditorState& state);
    void copyImageReference(ScreenshotEditorState& state);
    // A failure goes to the editor; an editor gone meanwhile gets nothing.
    void recordThen(ScreenshotEditorState& state, AfterRecording use);

private:
    // Reads the entry's originals off the main thread, writes them here and announces the copy;
    // `copied` hears whether the pasteboard took it.
    void copyEntry(ClipboardEntry entry, std::function<void(bool copied)> copied);

    Services services_;
    // Replies of work handed elsewhere check it: none reaches copies that are gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
