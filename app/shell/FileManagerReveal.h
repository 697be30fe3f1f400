#pragma once

#include <filesystem>

namespace quillarbor {

// Shows a file or folder selected in the desktop's file manager
// (org.freedesktop.FileManager1.ShowItems); without that service, opens the folder (or the
// file's folder) with the desktop's handler. Asynchronous; main thread.
void revealInFileManager(const std::filesystem::path& item);

} // namespace quillarbor
