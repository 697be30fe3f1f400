#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotOutput.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#endif

class QWidget;

namespace quillarbor::base {
class Scheduler;
class Settings;
} // namespace quillarbor::base
namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotRepositoryActor;

// The export under way of one editor, kept in its state's `exportTask`; cancelling it stops
// the renderer and the outside encoder.
class ScreenshotExportTask {
public:
    void cancel() { stop_.request_stop(); }
    bool isCancelled() const { return stop_.stop_requested(); }
    std::stop_token token() const { return stop_.get_token(); }

private:
    std::stop_source stop_;
};

// What a confirmed save dialog asks for.
struct ShotExportRequest {
    std::filesystem::path destination;
    bool asProject = false;
    ShotOutputFormat format = ShotOutputFormat::png;
    double quality = 0.9;
    double width = 0; // output pixels; 0: the document's own width
    bool lossless = true;
};

enum class ShotExportOutcome { saved, cancelled, failed };

// Save As of the editors: the save dialog (opening in the folder last saved to, its size
// estimate running while it is up), then one export per editor at a time. While an
// editor exports, its Save As opens nothing and a dialog confirmed meanwhile starts nothing;
// the ending of an export that is no longer the editor's changes nothing. An image is
// rendered at the chosen width and written off the main thread (the outside WebP encoder
// within a minute); a project package is written by the repository, and an export cancelled
// before that write writes nothing. What was written says "Saved", also when the cancel came
// during the write; a cancelled export says "Export cancelled"; a failure goes to the editor's
// error. Main thread.
class ScreenshotExporter final : public QObject {
    Q_OBJECT
public:
    struct Services {
        ScreenshotRepositoryActor& repository;
        platform::MainThread& mainThread;
        // Times the size estimate of the image dialog.
        base::Scheduler& scheduler;
        // Remembers the folder of the last export; kept for this run only without it.
        base::Settings* settings = nullptr;
        // Runs image work off the main thread; Qt's global thread pool without it.
        std::function<void(std::function<void()>)> runInBackground;
        std::filesystem::path webpEncoder = bundledWebPEncoder();
        std::chrono::duration<double> encoderTimeLimit = std::chrono::seconds(60);
    };

    explicit ScreenshotExporter(Services services, QObject* parent = nullptr);

    // The image dialog with the export settings, or the project dialog, window-modal over the
    // editor's window. False, and nothing shown, while the editor exports.
    bool saveAs(ScreenshotEditorState& state, bool asProject, QWidget* window);
    // Starts exporting the editor's current document. False, and nothing started, while
    // another export of the editor runs. `finished` (for callers that wait) runs at the end.
    bool exportDocument(ScreenshotEditorState& state, const ShotExportRequest& request,
        std::function<void(ShotExportOutcome)> finished = {});

    static constexpr const char* projectExtension = "quillarborshot";
    static constexpr const char* folderKey = "screenshot.export.folder";

    // Where the next save dialog opens: the folder of the last export while it still exists,
    // else the pictures folder, else home.
    QString dialogFolder() const;

private:
    void finish(const QPointer<ScreenshotEditorState>& state,
        const std::shared_ptr<ScreenshotExportTask>& task, ShotExportOutcome outcome, const QString& error,
        const std::function<void(ShotExportOutcome)>& finished);

    void rememberFolder(const std::filesystem::path& destination);

    Services services_;
    QString lastFolder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
