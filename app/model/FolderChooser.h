#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace quillarbor {

// How a folder is asked for: `done` hears the folder later, on the main thread, or none when
// cancelled; never through a nested event loop.
using FolderChooser = std::function<void(QWidget* parent, const std::string& title,
    std::function<void(std::optional<std::filesystem::path>)> done)>;

// The folder dialog behind AppModel::folderChooser: `done` hears the folder, or none when
// cancelled, once the dialog closes.
void openFolderChooser(QWidget* parent, const std::string& title,
    std::function<void(std::optional<std::filesystem::path>)> done);

} // namespace quillarbor
