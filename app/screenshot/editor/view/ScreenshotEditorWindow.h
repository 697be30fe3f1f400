#pragma once

#include <QKeyCombination>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace quillarbor::base {
class Scheduler;
}
namespace quillarbor::platform {
class Screens;
class TaskbarHints;
} // namespace quillarbor::platform

namespace quillarbor {

class ScreenshotEditorView;

// The window of one screenshot editor: an ordinary window that the window manager frames,
// hosting one ScreenshotEditorView. It knows nothing of the editor state; the workspace
// reaches it through the closures below, and a missing closure that answers counts as false.
class ScreenshotEditorWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ScreenshotEditorWindow(QWidget* parent = nullptr);
    ~ScreenshotEditorWindow() override;

    // Pastes the clipboard's images into the document.
    std::function<void()> onPasteImages;
    // Whether the clipboard holds images; enables the paste commands only.
    std::function<bool()> canPasteImages;
    // Whether the editor takes pasted images at this moment (not while a crop is chosen).
    std::function<bool()> allowsImagePaste;
    // Shows or hides the keyboard shortcut guide; absent: the view's own guide.
    std::function<void()> onShowKeyboardShortcuts;
    // Runs once when the window closes, after the editor has finished typing in place.
    std::function<void()> onClose;

    // The editor view becomes the window's whole content; the window owns it.
    void setEditorView(ScreenshotEditorView* view);
    ScreenshotEditorView* editorView() const { return view_.data(); }

    // What a key does in the window. Ctrl+V pastes images unless a text field has the keyboard
    // (the text takes the paste); Ctrl+W closes unless a dialog of the window is open;
    // Ctrl+Shift+/ (Ctrl+? where the layout types it unshifted) toggles the guide, also over a
    // dialog. Any other modifier held makes the key none of these.
    enum class KeyCommand { none, paste, close, keyboardGuide };
    static KeyCommand keyCommand(QKeyCombination keys, bool textHasKeyboard, bool dialogOpen);

    // The window's first frame for content of `pixelSize` device pixels on a screen whose
    // available area is `available` (logical pixels) at `scale` device pixels per logical one
    // (below 1 counts as 1): the content at most at its natural size with 80 × 174 points of
    // chrome around it, at least 960 × 440, inside the area less a margin, centred there.
    static QRect initialFrame(QSize pixelSize, const QRect& available, double scale);

    // What following the user to another desktop needs; without it the window stays on the
    // desktop it opened on. The window keeps a desktop observer of its own (`makeScreens` runs
    // once, at the first follow) so that each window's observers stay its own.
    struct DesktopFollowing {
        std::function<std::unique_ptr<platform::Screens>()> makeScreens;
        platform::TaskbarHints* hints = nullptr;
        const base::Scheduler* clock = nullptr;
    };
    void setDesktopFollowing(DesktopFollowing following);
    // For `interval` from now, a switch to another desktop brings the window along and to the
    // front, so a window opened or raised just as the user switched is not left behind. A later
    // call moves the end; switches after it leave the window where it is.
    void followActiveDesktop(std::chrono::milliseconds interval);
    // The desktop observer's step: the window comes to the current desktop while it follows.
    void activeDesktopChanged();

    // Whether a window-modal dialog or an application-modal window is up.
    bool hasDialogOpen() const;
    // Whether the paste commands are enabled: no dialog, the editor takes images and the
    // clipboard holds some.
    bool canPaste() const;
    // Runs onPasteImages when no dialog is up and the editor takes images; the clipboard is
    // not consulted, so Ctrl+V over an empty clipboard still reaches the editor's message.
    void pasteImagesIfAllowed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool textHasKeyboard() const;

    QPointer<ScreenshotEditorView> view_;
    bool closed_ = false;
    DesktopFollowing following_;
    std::unique_ptr<platform::Screens> desktopObserver_;
    std::chrono::steady_clock::time_point followsDesktopUntil_ {};
};

} // namespace quillarbor
