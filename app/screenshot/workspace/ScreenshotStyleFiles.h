#pragma once

#include "base/Uuid.h"

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotPresetStore;
class ScreenshotRepositoryActor;

// The files an editor's styles come from and go to: preset archives, chosen over the editor's
// window and read into or written from the shared preset store, and pictures that become a
// document's backdrop, stored among the materials on the repository's thread. A choice or a
// file read that ends after its editor has gone does nothing. Main thread.
class ScreenshotStyleFiles {
public:
    // Asks for a preset archive to write (`saving`) or read, over `window`; `chosen` hears the
    // file, never a cancel.
    using ArchiveChooser = std::function<void(
        QWidget* window, bool saving, std::function<void(std::filesystem::path)> chosen)>;

    struct Services {
        ScreenshotPresetStore& presets;
        ScreenshotRepositoryActor& repository;
        // Qt's file dialog, opened with open(), without it.
        ArchiveChooser chooseArchive;
        // The window of a document's editor; null when it has none.
        std::function<QWidget*(const base::Uuid&)> window;
    };

    explicit ScreenshotStyleFiles(Services services);
    ~ScreenshotStyleFiles();
    ScreenshotStyleFiles(const ScreenshotStyleFiles&) = delete;
    ScreenshotStyleFiles& operator=(const ScreenshotStyleFiles&) = delete;

    void importPresets(ScreenshotEditorState& into) { chooseArchiveFor(into, false); }
    void exportPresets(ScreenshotEditorState& from) { chooseArchiveFor(from, true); }
    // Only a picture becomes a backdrop: any other file is the editor's error and stays out of
    // the materials.
    void setBackgroundImage(const std::filesystem::path& file, ScreenshotEditorState& state);

    // Qt's file dialog over `window` (application-modal without one).
    static void chooseWithDialog(
        QWidget* window, bool saving, std::function<void(std::filesystem::path)> chosen);

private:
    // The archive chosen over the state's window is written from its list (`saving`) or read
    // into the store.
    void chooseArchiveFor(ScreenshotEditorState& state, bool saving);

    Services services_;
    // Choices made after the style files are gone reach nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
