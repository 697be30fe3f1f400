#pragma once

#include <QLineEdit>

#include <functional>

namespace quillarbor {

// The Quick Panel's search field. It hands Return, keypad Enter, Tab, Escape, Down Arrow and
// Ctrl+F to the panel's key hook, never while an input method composes text, and keeps
// every other key for editing.
class QuickPanelSearchField final : public QLineEdit {
    Q_OBJECT
public:
    explicit QuickPanelSearchField(QWidget* parent = nullptr);

    std::function<bool(QKeyEvent* event)> onKeyEvent;
    // Focus with the whole text selected, or with the caret after it.
    void focusSelectingAll(bool selectAll);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTransparentBase();
    bool routes(const QKeyEvent& event) const;
    bool composing_ = false;
};

} // namespace quillarbor
