#pragma once

#include <QTextEdit>

#include <functional>

namespace quillarbor {

// The plain-text editor laid over a text annotation while it is typed in place. It commits
// once, when it gives up the keyboard: Escape (unless an input method is composing) and
// Ctrl+Return hand the focus back to the canvas. Losing the focus to another window or to a
// popup keeps it open, so switching away never ends an edit.
class ShotInlineTextEdit final : public QTextEdit {
    Q_OBJECT

public:
    explicit ShotInlineTextEdit(QWidget* parent = nullptr);

    // Run after each change of the text.
    std::function<void()> onChange;
    // Run at most once, when the edit ends; cleared before it runs.
    std::function<void()> onCommit;

    // Ends the edit now: runs the commit hook once.
    void commit();
    bool composing() const { return composing_; }
    // The space between the editor's edge and its text, as the drawn annotation keeps it.
    void setTextMargins(int horizontal, int vertical) { setViewportMargins(horizontal, vertical, 0, 0); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool composing_ = false;
};

} // namespace quillarbor
