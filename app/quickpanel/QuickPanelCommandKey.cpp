#include "app/quickpanel/QuickPanelCommandKey.h"

#include "app/quickpanel/QuickPanelWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace quillarbor {

QuickPanelCommandKey::QuickPanelCommandKey(const QWidget& strip, std::function<void(bool)> held)
    : strip_(strip), held_(std::move(held))
{
    // The badges belong to the panel holding the keyboard; another window taking it hides them.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (!panelHasKeyboard()) {
            held_(false);
        }
    });
}

QuickPanelCommandKey::~QuickPanelCommandKey()
{
    stop();
}

void QuickPanelCommandKey::start()
{
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    held_(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) && panelHasKeyboard());
}

void QuickPanelCommandKey::stop()
{
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
}

bool QuickPanelCommandKey::panelHasKeyboard() const
{
    if (const auto* panel = qobject_cast<const QuickPanelWindow*>(strip_.window())) {
        return panel->hasKeyboard();
    }
    return strip_.window()->isActiveWindow();
}

bool QuickPanelCommandKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        bool held = key->modifiers().testFlag(Qt::ControlModifier);
        // The modifier's own press and release report the state before them.
        if (key->key() == Qt::Key_Control) {
            held = event->type() == QEvent::KeyPress;
        }
        held_(held && panelHasKeyboard());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillarbor
