#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QTimer;

namespace quillarbor {

namespace platform {
class WindowList;
class Workspace;
} // namespace platform

// Brings the application's windows (library, settings, editors, text recognition) to the
// front, also when another application holds the focus: it asks for activation, shows and
// raises the window after the current event, waits a bounded time for the window manager to
// give the focus, and then keeps the window visible where it is. The completion reports
// whether the window ended up visible. One process-wide instance; main thread.
class WindowPresentation final : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool visible)>;

    // Activation checks while waiting: at most 10, 50 ms apart.
    static constexpr int activationChecks = 10;
    static constexpr int activationCheckIntervalMs = 50;

    static WindowPresentation& instance();

    // Ends a presentation under way with false first.
    void present(QWidget* window, Completion completion = {});
    // Where the memory of a window about to show is readied (platform::startBackgroundWork);
    // until set, a window's first paint takes that memory page by page itself.
    void setBackground(std::function<void(std::function<void()>)> background)
    {
        background_ = std::move(background);
    }
    // Ends the presentation of this window with false; other windows change nothing.
    void cancel(QWidget* window);
    QWidget* pending() const { return pending_; }
    std::int64_t generation() const { return generation_; }

    // The desktop through which activation is handed to other applications, and this
    // process's id, whose windows are never handed it; until set, yieldActivation() only
    // completes.
    void setDesktop(platform::WindowList* windows, platform::Workspace* workspace, std::int64_t ownProcess);
    // Hands activation to the application that owns the topmost window under `point` (Qt's
    // global coordinates), as after a drop onto it, when this application is active and a
    // point is given: the window manager is asked on the user's behalf with `serverTime` (the
    // drop's X time; 0 for the current time). `completion` runs once this application is no
    // longer active or the activation checks ran out, and at once when nothing can be handed
    // over: on every path, exactly once.
    void yieldActivation(
        std::optional<QPoint> point, std::uint32_t serverTime, std::function<void()> completion);

    // Asks for activation, then runs the action at the next turn of the event loop.
    void activateApplicationThenPerform(std::function<void()> action);

    // Shows the library window: runs `opening` (which creates the window or brings it
    // forward) at the next turn, then presents the window once it is known; a window that is
    // still being created is presented when it registers.
    void requestLibrary(std::function<void()> opening);
    // The library window announces itself when it is created; it is forgotten when destroyed.
    void registerLibraryWindow(QWidget* window);
    QWidget* libraryWindow() const { return library_; }
    bool libraryRequested() const { return libraryRequested_; }

private:
    WindowPresentation();
    void bringToFront(std::int64_t generation);
    void checkActivation(std::int64_t generation, int checksLeft);
    void finishAfterDisplay();
    void finish(bool visible);
    void prepareSurface(QWidget& window);
    void applicationStateChanged(Qt::ApplicationState state);
    void awaitDeactivation(std::shared_ptr<std::function<void()>> completion, int checksLeft);

    QPointer<QWidget> pending_;
    // The pending window has been shown and raised: until then a deactivation must not end
    // its presentation, or the window asked for would never show.
    bool pendingShown_ = false;
    QPointer<QWidget> library_;
    bool libraryRequested_ = false;
    Completion completion_;
    std::function<void(std::function<void()>)> background_;
    platform::WindowList* windows_ = nullptr;
    platform::Workspace* workspace_ = nullptr;
    std::int64_t ownProcess_ = -1;
    std::int64_t generation_ = 0;
};

// Whether a key press that no control of a window took asks to close that window: Escape, or
// the desktop's close key (Ctrl+W).
bool closesWindow(const QKeyEvent& event);

} // namespace quillarbor
