#pragma once

#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotPreviewHost.h"

#include <string>
#include <vector>

namespace quillarbor::testing {

// The workspace as the previews see it: every call written down as "<operation> <title>".
class PreviewHostRecorder final : public ScreenshotPreviewHost {
public:
    void copy(ScreenshotEditorState& state) override { note("copy", state); }
    void openEditor(ScreenshotEditorState& state) override { note("openEditor", state); }
    void pin(ScreenshotEditorState& state) override { note("pin", state); }
    void upload(ScreenshotEditorState& state, std::optional<QString> profileID) override
    {
        note(profileID ? "upload " + profileID->toStdString() : std::string("upload"), state);
    }
    void saveAs(ScreenshotEditorState& state) override { note("saveAs", state); }
    void dismissPreview(ScreenshotEditorState& state, bool animated) override
    {
        note(animated ? "dismissPreview animated" : "dismissPreview", state);
    }
    void showLargePreview(ScreenshotEditorState& state) override { note("showLargePreview", state); }
    void presentPreview(ScreenshotEditorState& state) override { note("presentPreview", state); }
    std::vector<ScreenshotEditorState*> recentEditors() override { return recent; }

    std::vector<std::string> calls;
    std::vector<ScreenshotEditorState*> recent;

private:
    void note(const std::string& operation, ScreenshotEditorState& state)
    {
        calls.push_back(operation + " " + state.document().title.toStdString());
    }
};

} // namespace quillarbor::testing
