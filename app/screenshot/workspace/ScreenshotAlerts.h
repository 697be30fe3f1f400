#pragma once

#ifndef Q_MOC_RUN
#include <functional>
#include <optional>
#endif

#include <QString>

class QWidget;

namespace quillarbor::platform {
class TaskbarHints;
}

namespace quillarbor {

// The screenshot side's failures: the last one's text, kept for whoever shows it, and an
// alert for the user. Without an alert service of its own it shows a message box where the
// user is: over the active window when it is on the desktop they look at, else on its own on
// every desktop, so a switch of desktop never hides what waits for an answer. Never runs a
// nested event loop. Main thread.
class ScreenshotAlerts {
public:
    struct Services {
        // Shows a failure (title, text); none: the message box of show().
        std::function<void(const QString&, const QString&)> alert {};
        // Which desktop each window shows on; without it every window counts as on the one the
        // user looks at.
        platform::TaskbarHints* desktops = nullptr;
        // Whether a window shows on the desktop the user is on.
        std::function<bool(const QWidget&)> onActiveDesktop {};
        // The last failure's text changed.
        std::function<void()> errorChanged {};
    };

    explicit ScreenshotAlerts(Services services);

    const std::optional<QString>& error() const { return error_; }
    // Keeps the text as the last failure and shows the alert.
    void present(const QString& message);
    void show(const QString& title, const QString& text);
    // The window an alert attaches to: the active one, unless it is on another desktop.
    QWidget* window() const;

private:
    Services services_;
    std::optional<QString> error_;
};

} // namespace quillarbor
