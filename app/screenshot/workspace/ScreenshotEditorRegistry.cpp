#include "app/screenshot/workspace/ScreenshotEditorRegistry.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"

#include <algorithm>
#include <utility>

namespace quillarbor {

ScreenshotEditorRegistry::ScreenshotEditorRegistry(Services services) : services_(std::move(services))
{ }

ScreenshotEditorRegistry::~ScreenshotEditorRegistry() = default;

ScreenshotEditorState* ScreenshotEditorRegistry::find(const base::Uuid& id) const
{
    auto found = states_.find(id);
    return found == states_.end() ? nullptr : found->second.get();
}

void ScreenshotEditorRegistry::setRecentIDs(std::vector<base::Uuid> ids)
{
    // Only a real change is published.
    if (recentIDs_ == ids) {
        return;
    }
    recentIDs_ = std::move(ids);
    if (services_.recentChanged) {
        services_.recentChanged();
    }
}

ScreenshotEditorState& ScreenshotEditorRegistry::make(ScreenshotDocument document)
{
    if (!document.historyEntryID) {
        document.historyEntryID = document.id;
    }
    const base::Uuid id = document.id;
    std::vector<base::Uuid> recent = recentIDs_;
    std::erase(recent, id);
    recent.insert(recent.begin(), id);

    // One state per document: a second request (the history's editing of an entry whose
    // editor is open, say) gets the state that holds the edits, never a rival copy.
    if (ScreenshotEditorState* known = find(id)) {
        setRecentIDs(std::move(recent));
        return *known;
    }

    std::unique_ptr<ScreenshotEditorState> state = services_.make(std::move(document));
    ScreenshotEditorState& made = *state;
    states_[id] = std::move(state);
    if (services_.statesChanged) {
        services_.statesChanged();
    }
    setRecentIDs(std::move(recent));
    trim();
    return made;
}

ScreenshotEditorState& ScreenshotEditorRegistry::makeIndependentCopy(ScreenshotEditorState& source)
{
    source.commitCropDraft();
    // Everything drawn stays; only what ties it to the original goes: a new id, its own
    // history key, a fresh revision count and a title that tells the two apart.
    ScreenshotDocument copy = source.document();
    copy.id = base::Uuid::random();
    copy.historyEntryID = copy.id;
    copy.createdAt = shotDateNow();
    copy.revision = 0;
    copy.title = copy.title + QStringLiteral(" \u2014 ") + localizedText("Copy");
    return make(std::move(copy));
}

bool ScreenshotEditorRegistry::isInUse(const base::Uuid& id) const
{
    if (services_.heldElsewhere && services_.heldElsewhere(id)) {
        return true;
    }
    const ScreenshotEditorState* state = find(id);
    // Without a rendered image the tile and recent lists would show nothing for it yet; one
    // given back at its editor's closing is made again when it is shown.
    if (!state || state->isRendering() || (state->preview().isNull() && !state->rendersReleased())) {
        return true;
    }
    // An export still running reports to this state and its controls follow it: released
    // now, its "Saved" would reach nobody.
    return state->isExporting();
}

void ScreenshotEditorRegistry::trim()
{
    if (recentIDs_.size() <= keptRecent) {
        return;
    }
    bool released = false;
    for (std::size_t index = keptRecent; index < recentIDs_.size(); ++index) {
        const base::Uuid id = recentIDs_[index];
        if (!find(id) || isInUse(id)) {
            continue;
        }
        if (services_.releasing) {
            services_.releasing(id);
        }
        states_.erase(id);
        released = true;
    }
    if (released && services_.statesChanged) {
        services_.statesChanged();
    }
}

std::vector<ScreenshotEditorState*> ScreenshotEditorRegistry::recentCaptures() const
{
    std::vector<ScreenshotEditorState*> states;
    for (const base::Uuid& id : recentIDs_) {
        if (ScreenshotEditorState* state = find(id); state && state->document().isCapture) {
            states.push_back(state);
        }
    }
    return states;
}

} // namespace quillarbor
