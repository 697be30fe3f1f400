#include "app/screenshot/editor/EditorStyleCommands.h"

#include <algorithm>
#include <set>

namespace quillarbor {

ShotTool EditorStyleCommands::displayedTool(std::span<const ShotTool> group) const
{
    return tools_.displayedTool(group, selection_.sharedTool(document_));
}

ShotToolFeedback EditorStyleCommands::toolFeedback(ShotTool tool, bool showsBackground) const
{
    if (showsBackground) {
        return ShotToolFeedback::inactive;
    }
    if (tools_.tool() == ShotTool::select) {
        if (auto selected = selection_.sharedTool(document_)) {
            return *selected == tool ? ShotToolFeedback::selection : ShotToolFeedback::inactive;
        }
    }
    return tools_.tool() == tool ? ShotToolFeedback::active : ShotToolFeedback::inactive;
}

void EditorStyleCommands::setArrowStyle(ShotArrowStyle style)
{
    tools_.setArrowStyle(style);
    const ShotSelection ids = selection_.ids();
    const bool restyles = std::ranges::any_of(document_.objects, [&ids](const ShotObject& object) {
        return ids.contains(object.id) && !object.locked && usesArrowGeometry(object.tool);
    });
    if (restyles) {
        applyArrowStyle(style, ids);
    }
}

void EditorStyleCommands::applyArrowStyle(ShotArrowStyle style, const ShotSelection& ids)
{
    commit_([&ids, style](ScreenshotDocument& document) {
        for (ShotObject& object : document.objects) {
            if (ids.contains(object.id) && !object.locked && usesArrowGeometry(object.tool)) {
                object.arrowStyle = style;
            }
        }
    });
}

void EditorStyleCommands::setFontSize(double size)
{
    const std::set<ShotTool> targets = selection_.ids().empty()
        ? std::set<ShotTool> { tools_.tool() }
        : selection_.unlockedTools(document_, [](ShotTool) { return true; });
    if (targets.contains(ShotTool::counter)) {
        tools_.setCounterFontSize(size);
    }
    if (std::ranges::any_of(targets, [](ShotTool tool) { return tool != ShotTool::counter; })) {
        tools_.setFontSize(size);
    }
    commit_(selection_.transforming([size](ShotObject& object) {
        if (object.tool == ShotTool::text || object.tool == ShotTool::counter) {
            object.fontSize = size;
        }
    }));
}

void EditorStyleCommands::setFilled(bool filled)
{
    if (selection_.ids().empty()) {
        tools_.rememberFill(tools_.tool(), filled);
        return;
    }
    for (ShotTool tool : selection_.unlockedTools(document_, isFillable)) {
        tools_.rememberFill(tool, filled);
    }
    commit_(selection_.transforming([filled](ShotObject& object) {
        if (isFillable(object.tool)) {
            object.filled = filled;
        }
    }));
}

} // namespace quillarbor
