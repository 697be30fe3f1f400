// The tool and style layer of the editor state and the visibility of its two side panels.

#include "app/screenshot/editor/ScreenshotEditorState.h"

#include <algorithm>
#include <set>

namespace quillarbor {

using enum ShotStyleControl;

ShotStyleControls styleControls(ShotTool tool)
{
    switch (tool) {
    case ShotTool::select:
    case ShotTool::crop:
        return {};
    case ShotTool::arrow:
    case ShotTool::curvedArrow:
    case ShotTool::doubleArrow:
    case ShotTool::line:
    case ShotTool::pencil:
    case ShotTool::highlighter:
        return { color, stroke, opacity };
    case ShotTool::rectangle:
    case ShotTool::ellipse:
        return { color, stroke, fill, opacity };
    case ShotTool::text:
        return { color, size, fill, opacity };
    case ShotTool::counter:
        return { color, size, opacity };
    case ShotTool::spotlight:
        return { opacity };
    case ShotTool::blur:
    case ShotTool::pixelate:
        return { strength };
    case ShotTool::redact:
        return { color };
    }
    return {};
}

bool isFillable(ShotTool tool)
{
    return tool == ShotTool::rectangle || tool == ShotTool::ellipse || tool == ShotTool::text;
}

bool isRedactionTool(ShotTool tool)
{
    return tool == ShotTool::spotlight || tool == ShotTool::blur || tool == ShotTool::pixelate
        || tool == ShotTool::redact;
}

bool ScreenshotEditorState::storedInspectorVisible(const base::Settings* settings)
{
    if (!settings) {
        return true;
    }
    return settings->optionalBoolean(inspectorVisibleKey).value_or(true);
}

void ScreenshotEditorState::selectTool(ShotTool tool)
{
    if (auto finish = finishInlineEditing) {
        finish();
    }
    setTool(tool);
    setShowsBackground(false);
    if (tool == ShotTool::crop) {
        beginCropDraft();
    }
    if (usesArrowGeometry(tool)) {
        setLastArrowTool(tool);
    }
    if (isRedactionTool(tool)) {
        setLastRedactionTool(tool);
    }
    setSelectedIDs({});
    if (tool == ShotTool::highlighter) {
        refreshTextGuides();
    }
}

ShotTool ScreenshotEditorState::displayedTool(std::span<const ShotTool> group) const
{
    if ((std::ranges::find(group, tool_) != group.end())) {
        return tool_;
    }
    if (auto selected = selectedObjectTool();
        selected && (std::ranges::find(group, *selected) != group.end())) {
        return *selected;
    }
    return (std::ranges::find(group, ShotTool::arrow) != group.end()) ? lastArrowTool_ : lastRedactionTool_;
}

ShotToolFeedback ScreenshotEditorState::toolFeedback(ShotTool tool) const
{
    if (showsBackground_) {
        return ShotToolFeedback::inactive;
    }
    if (tool_ == ShotTool::select) {
        if (auto selected = selectedObjectTool()) {
            return *selected == tool ? ShotToolFeedback::selection : ShotToolFeedback::inactive;
        }
    }
    return tool_ == tool ? ShotToolFeedback::active : ShotToolFeedback::inactive;
}

ShotStyleControls ScreenshotEditorState::styleControls() const
{
    if (selectedIDs_.empty()) {
        return quillarbor::styleControls(tool_);
    }
    std::size_t count = 0;
    ShotStyleControls shared(0xFF);
    for (const ShotObject& object : document_.objects) {
        if (selectedIDs_.contains(object.id)) {
            ++count;
            shared = shared.intersection(quillarbor::styleControls(object.tool));
        }
    }
    // An image, or an id that names nothing, has no style sections to share.
    if (count == 0 || count < selectedIDs_.size()) {
        return {};
    }
    return shared;
}

ShotArrowStyle ScreenshotEditorState::displayedArrowStyle() const
{
    for (const ShotObject& object : document_.objects) {
        if (selectedIDs_.contains(object.id) && usesArrowGeometry(object.tool)) {
            return object.arrowStyle.value_or(ShotArrowStyle::classic);
        }
    }
    return arrowStyle_;
}

void ScreenshotEditorState::setArrowStyle(ShotArrowStyle style)
{
    setArrowStyleDefault(style);
    const ShotSelection ids = selectedIDs_;
    const bool restyles = std::ranges::any_of(document_.objects, [&ids](const ShotObject& object) {
        return ids.contains(object.id) && !object.locked && usesArrowGeometry(object.tool);
    });
    if (restyles) {
        applyArrowStyleToSelection(style, ids);
    }
}

double ScreenshotEditorState::currentFontSize(ShotTool tool) const
{
    return tool == ShotTool::counter ? counterFontSize_ : fontSize_;
}

void ScreenshotEditorState::setFontSize(double size)
{
    std::set<ShotTool> targets;
    if (selectedIDs_.empty()) {
        targets.insert(tool_);
    } else {
        for (const ShotObject& object : document_.objects) {
            if (selectedIDs_.contains(object.id) && !object.locked) {
                targets.insert(object.tool);
            }
        }
    }
    if (targets.contains(ShotTool::counter)) {
        setCounterFontSize(size);
    }
    if (std::ranges::any_of(targets, [](ShotTool tool) { return tool != ShotTool::counter; })) {
        setFontSizeDefault(size);
    }
    updateSelectedObjects([size](ShotObject& object) {
        if (object.tool == ShotTool::text || object.tool == ShotTool::counter) {
            object.fontSize = size;
        }
    });
}

bool ScreenshotEditorState::currentFill() const
{
    if (auto found = fillDefaults_.find(tool_); found != fillDefaults_.end()) {
        return found->second;
    }
    return tool_ == ShotTool::text;
}

// Remembering a fill always notifies, so a panel showing it refreshes even on an equal write.
void ScreenshotEditorState::setFillDefault(bool filled)
{
    fillDefaults_[tool_] = filled;
    Q_EMIT fillDefaultsChanged();
}

void ScreenshotEditorState::setFilled(bool filled)
{
    if (selectedIDs_.empty()) {
        setFillDefault(filled);
        return;
    }
    std::set<ShotTool> tools;
    for (const ShotObject& object : document_.objects) {
        if (selectedIDs_.contains(object.id) && !object.locked && isFillable(object.tool)) {
            tools.insert(object.tool);
        }
    }
    for (ShotTool tool : tools) {
        fillDefaults_[tool] = filled;
        Q_EMIT fillDefaultsChanged();
    }
    updateSelectedObjects([filled](ShotObject& object) {
        if (isFillable(object.tool)) {
            object.filled = filled;
        }
    });
}

void ScreenshotEditorState::toggleInspector()
{
    if (showsInspector_ && showsBackground_) {
        setShowsBackground(false);
        setShowsInspector(false);
    } else {
        showsInspector_ = !showsInspector_;
        Q_EMIT showsInspectorChanged();
    }
    setInspectorAutoOpenSuppressed(!showsInspector_);
    if (services_.settings) {
        (void)services_.settings->setBoolean(inspectorVisibleKey, showsInspector_);
    }
}

void ScreenshotEditorState::autoShowInspector()
{
    if (inspectorAutoOpenSuppressed_ || showsInspector_ || crop_.isActive()) {
        return;
    }
    setShowsBackground(false);
    setShowsInspector(true);
}

void ScreenshotEditorState::toggleBackgroundPanel()
{
    if (auto finish = finishInlineEditing) {
        finish();
    }
    if (crop_.isActive()) {
        setTool(ShotTool::select);
    }
    if (showsBackground_ && showsInspector_) {
        hideBackgroundPanel();
        return;
    }
    if (!showsBackground_) {
        setInspectorBeforeBackground(showsInspector_);
    }
    setShowsBackground(true);
    setShowsInspector(true);
}

void ScreenshotEditorState::hideBackgroundPanel()
{
    setShowsBackground(false);
    setShowsInspector(inspectorBeforeBackground_);
}

} // namespace quillarbor
