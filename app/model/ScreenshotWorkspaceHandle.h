#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/model/ShortcutAction.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {

// The screenshot side as the model holds it and the launch calls it; the screenshot
// workspace implements it.
class ScreenshotWorkspaceHandle {
public:
    virtual ~ScreenshotWorkspaceHandle() = default;
    // Starts the screenshot command of a global shortcut.
    virtual void perform(ShortcutAction action) = 0;
    // Opens image files and screenshot projects, each as a new document.
    virtual void open(const std::vector<std::filesystem::path>& files) = 0;
    // What the workspace can do. The tray, the global shortcuts, the settings and the command
    // line show what it cannot as unavailable, rather than offering commands that do nothing.
    virtual bool performs(ShortcutAction action) const
    {
        (void)action;
        return true;
    }
    virtual bool opensFiles() const { return true; }
    virtual bool keepsPreviews() const { return true; }
    virtual bool pinsImages() const { return true; }
    // The status menu's screenshot commands; a workspace without the feature ignores them.
    virtual void chooseImagesToOpen() { }
    virtual void restoreRecentPreview() { }
    virtual void showRecentScreenshots() { }
    virtual void togglePinnedImages() { }
    virtual void unlockPinnedImages() { }
    virtual void closePinnedImages() { }
    // Opens the entries' images for editing, several as one combined document. Only called
    // while canEdit() holds; the library hides its editing commands otherwise.
    virtual bool canEdit() const { return false; }
    virtual void edit(const std::vector<ClipboardEntry>& entries) { (void)entries; }
    // The Quick Panel's image actions on history entries; a workspace that does not take history
    // images answers false and the panel offers none of them.
    virtual bool acceptsHistoryImages() const { return false; }
    virtual void pin(const std::vector<ClipboardEntry>& entries) { (void)entries; }
    // Uploads an image entry to a host profile (none: the default host).
    virtual void upload(const ClipboardEntry& entry, std::optional<Uuid> profileID)
    {
        (void)entry;
        (void)profileID;
    }
    // Before the application quits: saves what open editors hold, then calls `completion` on
    // the main thread with nothing, or with the message of the first save that failed (the
    // editors after it are left as they are). A workspace with nothing to save completes at once.
    virtual void prepareForTermination(std::function<void(std::optional<std::string> failure)> completion)
    {
        completion(std::nullopt);
    }
};

} // namespace quillarbor
