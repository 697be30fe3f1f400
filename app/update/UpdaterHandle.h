#pragma once

#include <optional>
#include <string>

namespace quillarbor {

// The update checker as the shell drives it (launch, the status menu's and the library
// window's "Check for Updates"); the updater implements it.
class UpdaterHandle {
public:
    virtual ~UpdaterHandle() = default;
    // Launch step; does nothing in test mode or without a built-in feed.
    virtual void start() = 0;
    // Whether a user-initiated check can start now; the menu rows are disabled otherwise.
    virtual bool canCheckForUpdates() const = 0;
    // Why no check can start while there is no running updater, said beside every disabled
    // "Check for Updates" (a build without a feed runs without one); none while it runs or may
    // still start.
    virtual std::optional<std::string> unavailableReason() const = 0;
    // A check the user asked for: starts the updater if needed, then checks and shows the
    // result in the update window.
    virtual void checkForUpdates() = 0;
};

} // namespace quillarbor
