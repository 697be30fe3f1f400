#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace quillarbor {

// Whether Ctrl is held for the panel, which shows the quick-choice badges while it is: Ctrl
// held and the panel holding the keyboard. While it watches, every key event of the
// application passes here: Ctrl may be pressed while the search field has the focus, and its
// release may go anywhere. Another window taking the keyboard lets go of it, watched or not.
class QuickPanelCommandKey final : public QObject {
public:
    // `strip`: a widget of the panel; `held` is told the state at every key event, at the
    // start of a watch and (false) when the keyboard goes to another window.
    QuickPanelCommandKey(const QWidget& strip, std::function<void(bool held)> held);
    ~QuickPanelCommandKey() override;
    QuickPanelCommandKey(const QuickPanelCommandKey&) = delete;
    QuickPanelCommandKey& operator=(const QuickPanelCommandKey&) = delete;

    // Watches the application's key events and tells the state of this moment.
    void start();
    void stop();
    bool panelHasKeyboard() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& strip_;
    std::function<void(bool)> held_;
    bool filtering_ = false;
};

} // namespace quillarbor
