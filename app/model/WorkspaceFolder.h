#pragma once

#include "app/model/FolderChooser.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// The folder agents' source files are copied into ("defaultWorkspacePath"), and how it is
// asked for. Bound to the main thread; the settings must outlive it.
class WorkspaceFolder {
public:
    // `say` tells the person the folder was changed.
    WorkspaceFolder(base::Settings& settings, std::function<void(std::string)> say);
    ~WorkspaceFolder();
    WorkspaceFolder(const WorkspaceFolder&) = delete;
    WorkspaceFolder& operator=(const WorkspaceFolder&) = delete;

    // None when missing or empty.
    std::optional<std::string> stored() const;
    // The stored folder when it exists and `force` is not set; otherwise `chooser` asks and
    // `done` hears the chosen folder, stored and announced, or none when cancelled (or when
    // there is no chooser, or this is gone by the time it answers).
    void choose(bool force, QWidget* parent, const FolderChooser& chooser,
        std::function<void(std::optional<std::filesystem::path>)> done);

private:
    base::Settings& settings_;
    std::function<void(std::string)> say_;
    // The chooser's answer holds this weakly: it finds it empty once the folder is gone.
    std::shared_ptr<WorkspaceFolder*> self_;
};

} // namespace quillarbor
