#pragma once

#include <QObject>
#include <QString>

namespace quillarbor {

// The application's in-process notifications ("Quillarbor.toggleQuickPanel",
// "Quillarbor.shortcutConfigurationChanged"): one process-wide sender, so the code that
// posts them need not know who listens. Main thread.
class ShellNotifications final : public QObject {
    Q_OBJECT
public:
    static ShellNotifications& instance();

    void postToggleQuickPanel() { Q_EMIT toggleQuickPanel(); }
    void postShortcutConfigurationChanged(const QString& action)
    {
        Q_EMIT shortcutConfigurationChanged(action);
    }

    // "Quillarbor.screenshotShelfDockDidChange" with the number of previews in the dock.
    void postScreenshotShelfDockDidChange(int count) { Q_EMIT screenshotShelfDockDidChange(count); }
    // "Quillarbor.systemPermissionDidChange".
    void postSystemPermissionDidChange() { Q_EMIT systemPermissionDidChange(); }

Q_SIGNALS:
    void toggleQuickPanel();
    void screenshotShelfDockDidChange(int count);
    void systemPermissionDidChange();
    // The raw value of the action whose shortcut was saved.
    void shortcutConfigurationChanged(const QString& action);
};

} // namespace quillarbor
