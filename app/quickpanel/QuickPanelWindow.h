#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QKeyEvent;

namespace quillarbor::platform {
class PanelFocus;
}

namespace quillarbor {

// The Quick Panel's top-level window: frameless and override-redirect, so the window manager
// neither moves it nor activates it, keeps the previous application active, and shows it on
// every virtual desktop. It takes and gives back the X input focus itself. Main thread.
class QuickPanelWindow final : public QWidget {
    Q_OBJECT
public:
    explicit QuickPanelWindow(platform::PanelFocus* focus);

    // Key presses that no child consumed.
    std::function<bool(QKeyEvent* event)> onPanelKeyEvent;
    // A drag of cards out of the panel began; it ended with this action (Qt::IgnoreAction:
    // nothing was dropped).
    std::function<void()> onContentDragBegan;
    std::function<void(Qt::DropAction action)> onContentDragEnded;
    // The X focus left the panel's windows.
    std::function<void()> onKeyboardFocusLost;

    bool allowsKeyboardFocus() const { return allowsKeyboardFocus_; }
    // Counts every change; deferred focus requests carry the value they were made under.
    std::int64_t keyboardFocusGeneration() const { return keyboardFocusGeneration_; }
    void setAllowsKeyboardFocus(bool allows);

    // Takes the X input focus (at show), stamped with the desktop's time of the user event that
    // opened the panel; 0 when unknown.
    void takeKeyboardFocus(std::uint32_t eventTime = 0);
    // Hands the focus back to the window that had it and makes the panel input-transparent,
    // while it stays on screen for its closing animation.
    void relinquishKeyboardFocus();
    // Whether the panel holds the keyboard (automatic paste waits while it does).
    bool hasKeyboard() const;

    // Sets the frame in Qt's global top-left coordinates.
    void applyFrame(const QRect& frame);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyInputAcceptance(bool accepts);

    platform::PanelFocus* focus_;
    bool allowsKeyboardFocus_ = true;
    std::int64_t keyboardFocusGeneration_ = 0;
};

} // namespace quillarbor
