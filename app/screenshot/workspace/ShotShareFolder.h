#pragma once

#include "base/Error.h"

#include <QString>

#include <filesystem>
#include <string_view>

namespace quillarbor {

// Where shared screenshots wait for the application they were handed to: the owner-only
// folder "Quillarbor-Share" in the session's runtime folder ($XDG_RUNTIME_DIR, which only the
// user can enter and which the session's end clears), each shared PNG in a subfolder of its
// own so a later share never replaces a file another program still reads. The workspace
// empties it when the application quits. Without a runtime folder, "Quillarbor-Share-<uid>"
// in the temporary folder; a folder of that name that is not the user's own, or not a real
// folder, is refused rather than written into.
class ShotShareFolder {
public:
    static constexpr std::string_view folderName = "Quillarbor-Share";

    explicit ShotShareFolder(std::filesystem::path parent);
    // In $XDG_RUNTIME_DIR, else the temporary folder.
    static ShotShareFolder forSession();

    const std::filesystem::path& path() const { return path_; }

    // Writes the PNG as "<title>.png" (a safe file name made of it) and answers its path. Any
    // thread.
    base::Result<std::filesystem::path> write(std::string_view png, const QString& title) const;
    // Removes what was shared; the folder itself stays.
    void empty() const;

    // A file name of the title: no folder separators, no leading dot, at most 100 characters.
    static QString fileNameOf(const QString& title);

private:
    base::Result<void> prepare() const;

    std::filesystem::path path_;
};

} // namespace quillarbor
