#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace quillarbor {

class ScreenshotEditorState;

// What a preview tile, the large preview and a pin ask of the screenshot workspace above
// them. The workspace implements it; every call runs on the main thread with an editor state
// the workspace still holds.
class ScreenshotPreviewHost {
public:
    virtual ~ScreenshotPreviewHost();

    virtual void copy(ScreenshotEditorState& state) = 0;
    virtual void openEditor(ScreenshotEditorState& state) = 0;
    virtual void pin(ScreenshotEditorState& state) = 0;
    // `profileID`: the image host chosen in the upload button's menu, or the default one.
    virtual void upload(ScreenshotEditorState& state, std::optional<QString> profileID) = 0;
    // Offers the image formats, never the editable project.
    virtual void saveAs(ScreenshotEditorState& state) = 0;
    // `animated` false when the tile has already slid away by itself.
    virtual void dismissPreview(ScreenshotEditorState& state, bool animated) = 0;
    virtual void showLargePreview(ScreenshotEditorState& state) = 0;
    virtual void presentPreview(ScreenshotEditorState& state) = 0;
    // The editor states of the recent captures still open, most recent first.
    virtual std::vector<ScreenshotEditorState*> recentEditors() = 0;
};

} // namespace quillarbor
