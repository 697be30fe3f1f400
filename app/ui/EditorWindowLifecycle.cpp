#include "app/ui/EditorWindowLifecycle.h"

#include "app/ui/AppAppearance.h"
#include "app/ui/SettingsWindowPresentation.h"
#include "app/ui/TaskbarPresence.h"
#include "app/ui/WindowPresentation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace quillarbor {

EditorWindowLifecycle& EditorWindowLifecycle::instance()
{
    static EditorWindowLifecycle* lifecycle = new EditorWindowLifecycle;
    return *lifecycle;
}

EditorWindowLifecycle::EditorWindowLifecycle()
{
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(
            application, &QGuiApplication::applicationStateChanged, this, &EditorWindowLifecycle::activated);
    }
}

void EditorWindowLifecycle::prune(QWidget* window)
{
    std::erase_if(
        recent_, [window](const QPointer<QWidget>& known) { return known.isNull() || known == window; });
}

void EditorWindowLifecycle::registerWindow(QWidget* window)
{
    prune(window);
    if (window) {
        recent_.insert(recent_.begin(), QPointer<QWidget>(window));
        window->installEventFilter(this);
    }
    refreshDockPresence();
}

void EditorWindowLifecycle::unregisterWindow(QWidget* window)
{
    prune(window);
    if (window) {
        window->removeEventFilter(this);
    }
    refreshDockPresence();
}

void EditorWindowLifecycle::refreshDockPresence()
{
    TaskbarPresence::instance().editorWindowsKeepInDock = std::any_of(
        recent_.begin(), recent_.end(), [](const QPointer<QWidget>& window) { return !window.isNull(); });
    updateActivationPolicy(settings_ ? showInDockSetting(*settings_) : true, false);
}

bool EditorWindowLifecycle::eventFilter(QObject* watched, QEvent* event)
{
    // Only listed windows move; focus changes of other windows change nothing.
    if (event->type() == QEvent::WindowActivate) {
        auto* window = qobject_cast<QWidget*>(watched);
        const bool listed = std::any_of(recent_.begin(), recent_.end(),
            [window](const QPointer<QWidget>& known) { return known == window; });
        if (listed) {
            prune(window);
            recent_.insert(recent_.begin(), QPointer<QWidget>(window));
        }
    }
    return QObject::eventFilter(watched, event);
}

bool EditorWindowLifecycle::presentRecentWindow()
{
    if (WindowPresentation::instance().pending()
        || SettingsWindowPresentation::instance().pendingPresentation()
        || QApplication::activeModalWidget()) {
        return false;
    }
    for (QWidget* window : recentWindows()) {
        if (window->isVisible() || window->isMinimized()) {
            WindowPresentation::instance().present(window);
            return true;
        }
    }
    return false;
}

std::vector<QWidget*> EditorWindowLifecycle::recentWindows() const
{
    std::vector<QWidget*> windows;
    for (const QPointer<QWidget>& window : recent_) {
        if (window) {
            windows.push_back(window);
        }
    }
    return windows;
}

void EditorWindowLifecycle::activated(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive) {
        return;
    }
    QPointer<EditorWindowLifecycle> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && QGuiApplication::applicationState() == Qt::ApplicationActive
            && !QApplication::activeWindow()) {
            self->presentRecentWindow();
        }
    });
}

} // namespace quillarbor

#include "moc_EditorWindowLifecycle.cpp"
