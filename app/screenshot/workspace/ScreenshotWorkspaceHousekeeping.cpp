// The launch's housekeeping, started once the history's entries are in.

#include "app/screenshot/workspace/ScreenshotWorkspace.h"

#include "app/screenshot/editor/ScreenshotEditorState.h"

#include <utility>

namespace quillarbor {

void ScreenshotWorkspace::startHousekeeping()
{
    housekeeping_ = std::make_unique<ScreenshotLaunchHousekeeping>(
        ScreenshotLaunchHousekeeping::Services { .model = model_,
            .repository = *repository_,
            .whenHistoryLoaded
            = [this](std::function<void()> then) { historyEditing_->whenHistoryLoaded(std::move(then)); },
            .makeEditorState = [this](ScreenshotDocument document) -> ScreenshotEditorState& {
                return makeEditorState(std::move(document));
            },
            .editor = [this](const base::Uuid& id) -> const ScreenshotEditorState* { return editor(id); },
            .recentIDs = [this] { return recentIDs(); },
            .setRecentIDs = [this](std::vector<base::Uuid> ids) { setRecentIDs(std::move(ids)); } });
    housekeeping_->start();
}

} // namespace quillarbor
