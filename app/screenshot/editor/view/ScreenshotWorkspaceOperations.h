#pragma once

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "base/Uuid.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>
#endif

#include <QString>
#include <QUuid>

namespace quillarbor {

class ScreenshotEditorState;

// What the editor window asks of the workspace that owns it. The editor lives below the
// workspace, so it reaches it only through this interface; the workspace implements it and
// tests use a recorder. A control whose operation the workspace does not support is shown
// disabled rather than offering a command that does nothing.
enum class ShotWorkspaceOperation {
    copy,
    saveAs,
    saveProject,
    upload,
    share,
    print,
    pin,
    copyImageReference,
    copyOriginal,
    makeIndependentCopy,
    openFiles,
    recentImages,
    savePreset,
    backgroundImage,
    imageHostingSettings,
    presetFiles,
};

class ScreenshotWorkspaceOperations {
public:
    using Completion = std::function<void(std::expected<void, QString>)>;

    virtual ~ScreenshotWorkspaceOperations();

    virtual bool supports(ShotWorkspaceOperation operation) const = 0;

    // Output of the edited image. Each first ends text editing and commits a pending crop.
    virtual void copy(ScreenshotEditorState& state) = 0;
    virtual void saveAs(ScreenshotEditorState& state, bool project) = 0;
    // No profile means the default image host.
    virtual void upload(ScreenshotEditorState& state, std::optional<QUuid> profileID) = 0;
    virtual void shareImage(ScreenshotEditorState& state) = 0;
    virtual void printImage(ScreenshotEditorState& state) = 0;
    virtual void pin(ScreenshotEditorState& state) = 0;
    virtual void copyImageReference(ScreenshotEditorState& state) = 0;
    virtual void copyOriginal(ScreenshotEditorState& state) = 0;
    virtual void makeIndependentCopy(ScreenshotEditorState& state) = 0;

    // Image files and projects: inserted into the given editor's document.
    virtual void open(const std::vector<std::filesystem::path>& files, ScreenshotEditorState& into) = 0;
    // The history's image entries, newest first, and one of them added to an editor's document;
    // a failure's text is for the editor's error line.
    virtual std::vector<ClipboardEntry> recentImageEntries() = 0;
    virtual void insertImage(const ClipboardEntry& entry, ScreenshotEditorState& into, Completion completion)
        = 0;

    virtual void savePreset(const QString& name, ScreenshotEditorState& from) = 0;
    // The presets live in one store the workspace shares with every editor; it shows the
    // store's list in each editor's `presets`. Deleting writes the store and reports whether
    // that worked; importing and exporting ask for the archive file and report their own
    // failures in the editor's error.
    virtual void deletePreset(const base::Uuid& id, ScreenshotEditorState& from, Completion completion);
    virtual void importPresets(ScreenshotEditorState& into);
    virtual void exportPresets(ScreenshotEditorState& from);
    // Stores a chosen image file as the document's background; failures go to the editor's error.
    virtual void setBackgroundImage(const std::filesystem::path& file, ScreenshotEditorState& state) = 0;
    virtual void openImageHostingSettings() = 0;
};

} // namespace quillarbor
