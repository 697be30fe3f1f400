#pragma once

#include <functional>

class QMenuBar;
class QWidget;

namespace quillarbor {

class UpdaterHandle;

// What the application's commands reach; each may be missing, and its item is then disabled.
struct ApplicationCommandTargets {
    std::function<void()> openLibrary;
    std::function<void()> openSettings;
    UpdaterHandle* updater = nullptr;
    std::function<void()> quit;
};

// The desktop has no application-wide menu, so the library window's menu bar carries the
// application's commands: File "Manage History" (Ctrl+Shift+L, reachable from every window of
// the application), "Settings" (Ctrl+,), "Quit Quillarbor" (Ctrl+Q); Edit "Open Quick Panel";
// Help "Check for Updates", enabled while the updater can check and otherwise saying why in its
// tool tip. Titles carry no trailing ellipsis, as the application's menus show them. Opening
// goes through the presenters.
void installApplicationMenuBar(QMenuBar& bar, ApplicationCommandTargets targets);

} // namespace quillarbor
