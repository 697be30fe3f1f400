// The history's loading as the workspace waits for it, and the launch's housekeeping started
// once it is in.

#include "app/screenshot/workspace/ScreenshotWorkspace.h"

#include "app/screenshot/editor/ScreenshotEditorState.h"

#include <utility>

namespace quillarbor {

void ScreenshotWorkspace::whenHistoryLoaded(std::function<void()> then)
{
    if (model_.history().hasEntries()) {
        then();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection
        = connect(&model_, &AppModel::historyChanged, this, [this, connection, then = std::move(then)] {
              if (!model_.history().hasEntries()) {
                  return;
              }
              std::function<void()> run = then;
              disconnect(*connection);
              run();
          });
}

void ScreenshotWorkspace::startHousekeeping()
{
    housekeeping_ = std::make_unique<ScreenshotLaunchHousekeeping>(
        ScreenshotLaunchHousekeeping::Services { .model = model_,
            .repository = *repository_,
            .whenHistoryLoaded = [this](std::function<void()> then) { whenHistoryLoaded(std::move(then)); },
            .makeEditorState = [this](ScreenshotDocument document) -> ScreenshotEditorState& {
                return makeEditorState(std::move(document));
            },
            .editor = [this](const base::Uuid& id) -> const ScreenshotEditorState* { return editor(id); },
            .recentIDs = [this] { return recentIDs_; },
            .setRecentIDs = [this](std::vector<base::Uuid> ids) { setRecentIDs(std::move(ids)); } });
    housekeeping_->start();
}

} // namespace quillarbor
