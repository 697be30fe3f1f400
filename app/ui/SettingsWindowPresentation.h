#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace quillarbor {

// The one way code opens the settings window. Settings are usually asked for while the
// application is in the background (tray menu, an editor's link): the request activates the
// application, runs the opener at the next turn of the event loop, and hands the window to
// WindowPresentation once it is known and showing. A request ends unraised when the opener
// fails, the application loses activation, the window closes, or a newer request starts.
// Process-wide; main thread.
class SettingsWindowPresentation final : public QObject {
    Q_OBJECT
public:
    // Creates the settings window when needed and shows it; false when it could not.
    using Opener = std::function<bool()>;

    static SettingsWindowPresentation& instance();

    // The program installs the opener that builds the settings window; without one a request
    // ends at once.
    void setDefaultOpener(Opener opener) { defaultOpener_ = std::move(opener); }
    // Callers that want a particular page select it in the settings navigation first.
    void present(Opener opener = {});
    bool pendingPresentation() const { return pendingPresentation_; }
    std::int64_t generation() const { return generation_; }
    QWidget* window() const { return window_; }

    // The settings window announces itself when it is shown; a pending request is then raised
    // at the next turn, even if the window manager has not mapped it yet.
    void registerWindow(QWidget* window);
    void raiseIfPending(bool force);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SettingsWindowPresentation();
    void applicationStateChanged(Qt::ApplicationState state);

    Opener defaultOpener_;
    QPointer<QWidget> window_;
    bool pendingPresentation_ = false;
    std::int64_t generation_ = 0;
};

// The settings window's frame: a normal top-level window titled "Settings", 840 x 620 at
// first, that registers itself with SettingsWindowPresentation and the task-bar presence, and
// closes on Escape or Ctrl+W when no control takes the key. The settings area puts its root view
// in with setContent().
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize defaultSize { 840, 620 };

    explicit SettingsWindow(QWidget* parent = nullptr);
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* content_ = nullptr;
};

} // namespace quillarbor
