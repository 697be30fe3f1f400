#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"

#include "base/Settings.h"

namespace quillarbor {

ScreenshotAfterCaptureActions ScreenshotAfterCaptureActions::stored(const base::Settings& settings)
{
    return ScreenshotAfterCaptureActions {
        settings.optionalInteger(afterCaptureActionsKey).value_or(preview | copy)
    };
}

bool saveToHistoryEnabled(const base::Settings& settings)
{
    return settings.optionalBoolean(saveToHistoryKey).value_or(true);
}

std::vector<std::int64_t> afterCaptureActionList(ScreenshotAfterCaptureActions actions)
{
    std::vector<std::int64_t> list;
    for (std::int64_t option :
        { ScreenshotAfterCaptureActions::preview, ScreenshotAfterCaptureActions::editor,
            ScreenshotAfterCaptureActions::copy, ScreenshotAfterCaptureActions::pin }) {
        if (actions.contains(option)) {
            list.push_back(option);
        }
    }
    return list;
}

} // namespace quillarbor
