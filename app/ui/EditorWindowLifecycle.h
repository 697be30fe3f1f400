#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// Keeps track of the screenshot editor windows, most recently used first, without keeping
// them alive; keeps the application in the task bar while one is open; and brings the most
// recent one back when the application is reopened or activated without an active window.
// Process-wide; main thread.
class EditorWindowLifecycle final : public QObject {
    Q_OBJECT
public:
    static EditorWindowLifecycle& instance();

    // The "showInDock" wish comes from these settings; without them it counts as true.
    void setSettings(const base::Settings* settings) { settings_ = settings; }

    // The workspace registers each editor window it opens or raises, before presenting it.
    void registerWindow(QWidget* window);
    // The editor window unregisters itself when it closes.
    void unregisterWindow(QWidget* window);
    // Hands the most recent visible or minimized editor window to WindowPresentation; false
    // while another presentation is pending, a modal window is open, or none qualifies.
    bool presentRecentWindow();

    // Live windows, most recent first.
    std::vector<QWidget*> recentWindows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorWindowLifecycle();
    void prune(QWidget* window);
    void refreshDockPresence();
    void activated(Qt::ApplicationState state);

    std::vector<QPointer<QWidget>> recent_;
    const base::Settings* settings_ = nullptr;
};

} // namespace quillarbor
