#include "app/quickpanel/QuickPanelPreviewSessionState.h"

#include <algorithm>

namespace quillarbor {

bool QuickPanelPreviewSessionState::allowsPreview(const base::Uuid& selectedID)
{
    if (!suppressesInitialSelection) {
        return true;
    }
    if (!initialSelectionID) {
        initialSelectionID = selectedID;
        return false;
    }
    if (*initialSelectionID == selectedID) {
        return false;
    }
    suppressesInitialSelection = false;
    initialSelectionID.reset();
    return true;
}

std::set<int> QuickPanelRangeSelection::indices(int target, bool extending, int current)
{
    if (!extending) {
        anchor.reset();
        return { target };
    }
    if (!anchor) {
        anchor = current;
    }
    std::set<int> result;
    for (int index = std::min(*anchor, target); index <= std::max(*anchor, target); ++index) {
        result.insert(index);
    }
    return result;
}

} // namespace quillarbor
