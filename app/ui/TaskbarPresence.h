#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace quillarbor::platform {
class TaskbarHints;
}

namespace quillarbor {

// The application's presence in the task bar. "Regular": its windows show in the task bar
// and pager; "accessory": the library and settings windows stay out of both and the tray icon
// is the way in. Editor windows are never hidden (they are documents).
enum class ActivationPolicy { regular, accessory };

// The task-bar presence of the library and settings windows. Process-wide; main thread.
// Without hints installed (tests of other areas) the policy is still kept, nothing is sent.
class TaskbarPresence final : public QObject {
    Q_OBJECT
public:
    static TaskbarPresence& instance();

    void setHints(platform::TaskbarHints* hints) { hints_ = hints; }
    // With no tray to come back through, the application must stay reachable: the policy
    // stays regular whatever is asked.
    void setTrayAvailable(bool available);
    bool trayAvailable() const { return trayAvailable_; }

    ActivationPolicy policy() const { return policy_; }
    // Applies the policy to every registered window at once; a window shown later gets it
    // before it is mapped.
    void setPolicy(ActivationPolicy policy);

    // A window whose presence follows the policy; forgotten when it is destroyed.
    void registerWindow(QWidget* window);

    // True while at least one screenshot editor window is open; written only by the editor
    // window lifecycle.
    bool editorWindowsKeepInDock = false;

Q_SIGNALS:
    void policyChanged(ActivationPolicy policy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TaskbarPresence() = default;
    void apply(QWidget* window, bool mapped);

    platform::TaskbarHints* hints_ = nullptr;
    bool trayAvailable_ = true;
    ActivationPolicy policy_ = ActivationPolicy::regular;
    std::vector<QPointer<QWidget>> windows_;
};

// Regular when `keepInDock` or an editor window asks for it, accessory otherwise; nothing
// happens when that is the policy already. With `reactivate`, a window that was active before
// the change is raised and activated again afterwards (a window manager may drop the focus
// when a window's task-bar state changes).
void updateActivationPolicy(bool keepInDock, bool reactivate);

} // namespace quillarbor
