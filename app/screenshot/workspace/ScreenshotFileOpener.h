#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "base/Scheduler.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>
#endif

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quillarbor {

class AppModel;
class ScreenshotEditorState;
class ScreenshotRepositoryActor;

// Opens the files people hand the screenshot side: a project package as its document, image
// files as one new document, or into an editor's document when one is given; nothing of a list
// opens unless all of it can. After a moment without an editor, a panel says files are being
// opened until the last of them has opened or failed. Main thread; the files are read off it.
class ScreenshotFileOpener {
public:
    using Completion = std::function<void(std::expected<void, QString>)>;
    using Composed = std::function<void(std::expected<ScreenshotEditorState*, QString>)>;

    struct Services {
        AppModel& model;
        ScreenshotRepositoryActor& repository;
        std::function<void(std::function<void()>)> background;
        // A document read from a project, in an editor of its own, opened.
        std::function<void(ScreenshotDocument)> editDocument;
        // A new document of the entries' images side by side.
        std::function<void(std::vector<ClipboardEntry>, Composed)> compose;
        std::function<void(ScreenshotEditorState&)> openEditor;
        // An entry built for a file that is not kept: its originals go back.
        std::function<void(const ClipboardEntry&)> returnUnkept;
        std::function<void(const QString&)> failed;
    };

    explicit ScreenshotFileOpener(Services services);
    ~ScreenshotFileOpener();
    ScreenshotFileOpener(const ScreenshotFileOpener&) = delete;
    ScreenshotFileOpener& operator=(const ScreenshotFileOpener&) = delete;

    // The files opened, into `target`'s document when one is given.
    void open(const std::vector<std::filesystem::path>& files, QPointer<ScreenshotEditorState> target);
    // History entries as one new document, or into `target`'s document.
    void openEntries(std::vector<ClipboardEntry> entries, QPointer<ScreenshotEditorState> target);
    // The entries' stored originals inserted into the editor's document, as one edit once they
    // are among its materials.
    void insert(std::vector<ClipboardEntry> entries, ScreenshotEditorState& into, Completion completion);
    // The open dialog over the active window; the files chosen in it open as new documents.
    void chooseAndOpen();
    // The newest live images of the history, for an editor to insert, newest first.
    std::vector<ClipboardEntry> recentImageEntries() const;

private:
    void beginProgress(const QString& text);
    void endProgress();

    Services services_;
    // The files being opened, and the panel that shows once they take a moment.
    int openings_ = 0;
    base::Scheduler::Token progressTask_ = 0;
    std::unique_ptr<QWidget> progress_;
    // Replies of work handed elsewhere check it: none reaches an opener that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
