#pragma once

#include "base/Scheduler.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

namespace quillarbor {

// A short line at the bottom of the screen the panel was on, shown when a paste that the user
// asked for did not happen: the user is looking at the place the panel left, not at the
// library window that keeps the message too. It takes neither the focus nor the pointer away
// from the application below and goes by itself. Main thread.
class QuickPanelPasteNotice final : public QWidget {
    Q_OBJECT
public:
    static constexpr base::Scheduler::Duration shownFor { 4'500 };

    // Without a compositor the window takes the capsule's shape instead of being see-through,
    // where its corners would be painted black.
    QuickPanelPasteNotice(base::Scheduler& scheduler, bool compositing);
    ~QuickPanelPasteNotice() override;

    // Shows the text centred above the bottom edge of `screenFrame` (Qt's global top-left
    // coordinates), replacing a notice still shown.
    void present(const QString& text, const QRect& screenFrame);
    void withdraw();
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    base::Scheduler& scheduler_;
    bool compositing_;
    QString text_;
    std::optional<base::Scheduler::Token> timer_;
};

} // namespace quillarbor
