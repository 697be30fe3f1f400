#include "app/ui/TaskbarPresence.h"

#include "platform/TaskbarHints.h"

#include <QApplication>
#include <QEvent>

namespace quillarbor {

TaskbarPresence& TaskbarPresence::instance()
{
    static TaskbarPresence* presence = new TaskbarPresence;
    return *presence;
}

void TaskbarPresence::setTrayAvailable(bool available)
{
    trayAvailable_ = available;
    if (!available) {
        setPolicy(ActivationPolicy::regular);
    }
}

void TaskbarPresence::setPolicy(ActivationPolicy policy)
{
    if (!trayAvailable_) {
        policy = ActivationPolicy::regular;
    }
    if (policy == policy_) {
        return;
    }
    policy_ = policy;
    std::erase_if(windows_, [](const QPointer<QWidget>& window) { return window.isNull(); });
    for (const QPointer<QWidget>& window : windows_) {
        if (window->testAttribute(Qt::WA_WState_Created)) {
            apply(window, window->isVisible());
        }
    }
    Q_EMIT policyChanged(policy_);
}

void TaskbarPresence::registerWindow(QWidget* window)
{
    if (!window) {
        return;
    }
    for (const QPointer<QWidget>& known : windows_) {
        if (known == window) {
            return;
        }
    }
    windows_.emplace_back(window);
    window->installEventFilter(this);
    if (window->testAttribute(Qt::WA_WState_Created)) {
        apply(window, window->isVisible());
    }
}

bool TaskbarPresence::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before Qt maps the window, and Qt keeps states it does not manage
    // when it writes _NET_WM_STATE at mapping.
    if (event->type() == QEvent::Show) {
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
            apply(window, false);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TaskbarPresence::apply(QWidget* window, bool mapped)
{
    if (hints_) {
        hints_->setSkipTaskbar(
            static_cast<std::uint64_t>(window->winId()), policy_ == ActivationPolicy::accessory, mapped);
    }
}

void updateActivationPolicy(bool keepInDock, bool reactivate)
{
    TaskbarPresence& presence = TaskbarPresence::instance();
    const ActivationPolicy wanted = keepInDock || presence.editorWindowsKeepInDock
        ? ActivationPolicy::regular
        : ActivationPolicy::accessory;
    if (presence.policy() == wanted) {
        return;
    }
    QWidget* keyWindow = QApplication::activeWindow();
    const bool wasActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    presence.setPolicy(wanted);
    if (reactivate && wasActive && keyWindow && keyWindow->isVisible()) {
        keyWindow->raise();
        keyWindow->activateWindow();
    }
}

} // namespace quillarbor

#include "moc_TaskbarPresence.cpp"
