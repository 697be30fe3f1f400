#include "app/quickpanel/QuickPanelShownList.h"

#include "app/model/AppModel.h"
#include "app/quickpanel/QuickPanelView.h"

#include <utility>

namespace quillarbor {

QuickPanelShownList::QuickPanelShownList(QuickPanelView& view)
    : view_(view), ids_(view.sharedEntryIDs()), revision_(view.entryIDsRevision()),
      generation_(view.model().historyGeneration()), selection_(view.selection()),
      primary_(view.primarySelection())
{ }

bool QuickPanelShownList::isBehind() const
{
    return view_.entryIDsRevision() != revision_;
}

bool QuickPanelShownList::takeGeneration()
{
    const std::uint64_t generation = view_.model().historyGeneration();
    return std::exchange(generation_, generation) != generation;
}

std::shared_ptr<const std::vector<Uuid>> QuickPanelShownList::takeList()
{
    if (!isBehind()) {
        return nullptr;
    }
    revision_ = view_.entryIDsRevision();
    if (view_.entryIDs() == *ids_) {
        return nullptr;
    }
    return std::exchange(ids_, view_.sharedEntryIDs());
}

bool QuickPanelShownList::takeSelection()
{
    if (selection_ == view_.selection() && primary_ == view_.primarySelection()) {
        return false;
    }
    selection_ = view_.selection();
    primary_ = view_.primarySelection();
    return true;
}

} // namespace quillarbor
