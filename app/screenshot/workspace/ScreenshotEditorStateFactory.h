#pragma once

#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"

#include <functional>
#include <memory>
#endif

namespace quillarbor {

class AppModel;
class ScreenshotHistoryRecorder;
class ScreenshotPresetStore;
class ScreenshotRepositoryActor;
class ScreenshotWorkspaceOperations;

// Makes the editor state of a document with the hooks that lead it into the rest of the
// screenshot side: its saves go to the repository and then into the history, its own keys
// and buttons to the workspace's copy, export, upload and paste, recognised text to the
// clipboard, and it shows the shared presets. Hooks that outlive the factory do nothing, save
// for a save's own reply. Main thread.
class ScreenshotEditorStateFactory {
public:
    struct Services {
        // What every state is made with.
        ScreenshotEditorState::Services editing;
        AppModel& model;
        ScreenshotRepositoryActor& repository;
        ScreenshotHistoryRecorder& history;
        ScreenshotPresetStore& presets;
        ScreenshotWorkspaceOperations& operations;
        std::function<void(ScreenshotEditorState&)> pasteImages;
    };

    explicit ScreenshotEditorStateFactory(Services services);
    ~ScreenshotEditorStateFactory();
    ScreenshotEditorStateFactory(const ScreenshotEditorStateFactory&) = delete;
    ScreenshotEditorStateFactory& operator=(const ScreenshotEditorStateFactory&) = delete;

    std::unique_ptr<ScreenshotEditorState> make(ScreenshotDocument document) const;

private:
    Services services_;
    // Hooks check it: none reaches a factory that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
