#pragma once

#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "base/Uuid.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#endif

namespace quillarbor {

class ScreenshotEditorState;

// The editor states of the documents in use, one per document, and the order the documents
// were last asked for, newest first. Past the most recent few, a state that nothing shows or
// waits on is released: its document stays saved and its id among the recent, and asking for
// it again makes a new state. Main thread.
class ScreenshotEditorRegistry {
public:
    using States = std::map<base::Uuid, std::unique_ptr<ScreenshotEditorState>>;

    // More recent documents than this keep their editor states whatever their state.
    static constexpr std::size_t keptRecent = 8;

    struct Services {
        // A new state for the document, with its hooks into the rest of the workspace.
        std::function<std::unique_ptr<ScreenshotEditorState>(ScreenshotDocument)> make;
        // Whether a window, a tile or a pin shows the document, or an upload of it still runs.
        std::function<bool(const base::Uuid&)> heldElsewhere;
        // A released document's window, tile and drag go; its state is still there.
        std::function<void(const base::Uuid&)> releasing;
        std::function<void()> statesChanged;
        std::function<void()> recentChanged;
    };

    explicit ScreenshotEditorRegistry(Services services);
    ~ScreenshotEditorRegistry();
    ScreenshotEditorRegistry(const ScreenshotEditorRegistry&) = delete;
    ScreenshotEditorRegistry& operator=(const ScreenshotEditorRegistry&) = delete;

    // The state of a document: the one already held for its id, else a new one; either way
    // the document moves to the front of the recent. A document without a history entry is
    // linked to the one of its own id.
    ScreenshotEditorState& make(ScreenshotDocument document);
    ScreenshotEditorState* find(const base::Uuid& id) const;
    // A new document of everything the state's document shows, its pending crop committed
    // first, and its state; nothing ties it to the original.
    ScreenshotEditorState& makeIndependentCopy(ScreenshotEditorState& source);
    const States& states() const { return states_; }
    const std::vector<base::Uuid>& recentIDs() const { return recentIDs_; }
    void setRecentIDs(std::vector<base::Uuid> ids);
    // The captures among the recent documents whose states are held, newest first.
    std::vector<ScreenshotEditorState*> recentCaptures() const;
    // Releases the states past the most recent few that are not in use.
    void trim();
    // Every state goes, after whatever shows them.
    void clear() { states_.clear(); }

private:
    bool isInUse(const base::Uuid& id) const;

    Services services_;
    States states_;
    std::vector<base::Uuid> recentIDs_;
};

} // namespace quillarbor
