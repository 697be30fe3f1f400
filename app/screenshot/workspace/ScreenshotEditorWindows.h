#pragma once

#ifndef Q_MOC_RUN
#include "base/Uuid.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>
#endif

class QWidget;

namespace quillarbor::base {
class Settings;
}

namespace quillarbor::platform {
class TaskbarHints;
}

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotEditorWindow;

// The editor windows of the documents, one per document, kept when closed and shown again,
// and which editors are open. A new window takes the place of the open editors the user sees
// on this desktop and could close now, once it shows; the plan is checked again then. A closed
// editor gives back the bitmaps made to show it. Main thread.
class ScreenshotEditorWindows {
public:
    struct Services {
        // "screenshot.editor.separateWindows": new windows open beside the others.
        base::Settings& settings;
        // Builds a document's window; null when none can be made.
        std::function<std::unique_ptr<QWidget>(ScreenshotEditorState&)> make;
        // Shows a window and reports whether it ended up visible; none: windows never show.
        std::function<void(QWidget*, std::function<void(bool)>)> present;
        // Which desktop each window shows on; without it every window counts as on the one the
        // user looks at.
        platform::TaskbarHints* desktops = nullptr;
        std::function<ScreenshotEditorState*(const base::Uuid&)> editor;
        // Whether an upload of the document still runs: its window stays.
        std::function<bool(const base::Uuid&)> isUploading;
        // Whether the clipboard holds images an editor could paste.
        std::function<bool()> canPasteImages;
        // Whether any editor is open now (`force`: said again even when unchanged).
        std::function<void(bool editing, bool force)> editing;
        std::function<void()> replacementsChanged;
        // Whether a tile, a pin or the large preview shows the document's finished image.
        std::function<bool(const base::Uuid&)> shownElsewhere;
        // A closed editor's drag gives back its image.
        std::function<void(const base::Uuid&)> releaseDrag;
        // Runs work off the main thread.
        std::function<void(std::function<void()>)> background;
    };

    explicit ScreenshotEditorWindows(Services services);
    ~ScreenshotEditorWindows();
    ScreenshotEditorWindows(const ScreenshotEditorWindows&) = delete;
    ScreenshotEditorWindows& operator=(const ScreenshotEditorWindows&) = delete;

    QWidget* window(const base::Uuid& id) const;
    const std::set<base::Uuid>& openIDs() const { return openIDs_; }
    // For a new editor's document, the open editors its window takes the place of once shown.
    const std::map<base::Uuid, std::vector<base::Uuid>>& pendingReplacements() const { return pending_; }

    // Opens the state's window, or raises it; `done` hears whether it was presented. A window
    // the capture's card lands in shows transparent and replaces the others only when told.
    void open(ScreenshotEditorState& state, bool landsCapture, std::function<void(bool)> done);
    // An editor counted open before its window exists (the capture's), and its failure to come.
    void opening(const base::Uuid& id);
    void failed(const base::Uuid& id);
    // Closes an editor's window; a window not of the editor's own class is forgotten here, as
    // its closing runs none of the editor's hooks.
    void close(const base::Uuid& id, QWidget& shown);
    // Closes and drops a document's window.
    void forget(const base::Uuid& id);
    // Every window goes.
    void clear() { windows_.clear(); }

    // The open editors a new editor window for document `id` takes the place of: none while
    // separate windows are chosen; else every other editor whose window the user sees on this
    // desktop and could close now (no dialog over it, not dragged out, not exporting or
    // uploading).
    std::vector<base::Uuid> replaceableIDs(const base::Uuid& id) const;
    bool isReplaceable(const base::Uuid& candidate, const base::Uuid& id) const;
    // The new editor's window has been shown (or failed to be): the editors planned for
    // replacement that are still replaceable close, their pending crop committed first. Only
    // the first call for an id does anything.
    void finishReplacement(const base::Uuid& id, bool presented);
    // Whether the window shows on the desktop the user is on (or on all of them); true when
    // that cannot be told.
    bool onActiveDesktop(const QWidget& shown) const;

private:
    // The window's closures: keys, paste, and its closing, which frees the shelf's editing state.
    void installHooks(ScreenshotEditorWindow& window, ScreenshotEditorState& state);
    // A closed editor keeps its document and window but gives back the bitmaps made to show
    // it; the finished image stays while a tile, a pin or the large preview shows it. Waits
    // for a render under way, whose save and history image still come.
    void releaseClosed(const base::Uuid& id);
    // What the last editor's close leaves unused: full-size decodes, the image library's cache
    // and the heap's free pages.
    void releaseIdleImageMemory();
    // The editor's window centred over the first replaced window on its screen.
    void placeOverReplaced(QWidget& made, const std::vector<base::Uuid>& replaced) const;

    Services services_;
    std::map<base::Uuid, std::unique_ptr<QWidget>> windows_;
    std::set<base::Uuid> openIDs_;
    std::map<base::Uuid, std::vector<base::Uuid>> pending_;
    // Replies of work handed elsewhere check it: none reaches windows that are gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
