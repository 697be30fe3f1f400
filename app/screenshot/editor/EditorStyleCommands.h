#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotTool.h"
#include "app/screenshot/editor/EditorSelection.h"
#include "app/screenshot/editor/EditorToolbox.h"
#include "app/screenshot/editor/ShotToolStyles.h"

#include <functional>
#include <span>

namespace quillarbor {

// The toolbar's and the inspector's style controls over the toolbox and the selection
// together: what a control shows, for the active tool or for what is selected, and changes
// that reach both the defaults new annotations get and the unlocked selected annotations,
// those through the editor's commit path.
class EditorStyleCommands {
public:
    using Edit = std::function<void(ScreenshotDocument&)>;
    using Commit = std::function<void(const Edit&)>;

    // All of these are the editor's and outlive the commands.
    EditorStyleCommands(const ScreenshotDocument& document, EditorToolbox& tools,
        const EditorSelection& selection, Commit commit)
        : document_(document), tools_(tools), selection_(selection), commit_(std::move(commit))
    { }

    // The member a group button shows: the active tool, the selection's tool, or the member
    // chosen last.
    ShotTool displayedTool(std::span<const ShotTool> group) const;
    // How a tool's button shows: nothing is active while the background panel is open.
    ShotToolFeedback toolFeedback(ShotTool tool, bool showsBackground) const;
    // The inspector sections for the tool, or those every selected annotation offers.
    ShotStyleControls styleControls() const { return selection_.styleControls(document_, tools_.tool()); }
    ShotArrowStyle displayedArrowStyle() const
    {
        return selection_.arrowStyle(document_).value_or(tools_.arrowStyle());
    }

    // The default, and the selected arrows unless none can change.
    void setArrowStyle(ShotArrowStyle style);
    void applyArrowStyle(ShotArrowStyle style, const ShotSelection& ids);
    // The counters' size and the texts' size are separate defaults: each one the selection
    // (or, without one, the active tool) holds changes.
    void setFontSize(double size);
    // Without a selection the active tool's default; else the default of each fillable
    // selected tool and the selected annotations.
    void setFilled(bool filled);

private:
    const ScreenshotDocument& document_;
    EditorToolbox& tools_;
    const EditorSelection& selection_;
    Commit commit_;
};

} // namespace quillarbor
