#pragma once

#include "app/screenshot/previews/ShotPinEnvironment.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace quillarbor {

class ShotPinSettings;

// The pin's top-level window: frameless, managed, above other windows, kept off the task bar
// and pager, never given the input focus by the window manager. Escape hides it (also when
// locked); arrow keys move it 1, with Shift 10, unless it is locked.
class ShotPinPanel final : public QWidget {
    Q_OBJECT
public:
    ShotPinPanel(ShotPinSettings& settings, const ShotPinEnvironment& environment);
    ~ShotPinPanel() override;

    static constexpr int arrowStep = 1;
    static constexpr int shiftArrowStep = 10;

    bool isMovable() const { return movable_; }
    void setMovable(bool movable) { movable_ = movable; }
    bool isResizable() const { return resizable_; }
    void setResizable(bool resizable) { resizable_ = resizable; }
    void setOnAllDesktops(bool all);

    // Maps the panel with its desktop hints in place; a mapped panel is only raised.
    void orderFront();
    // Unmaps the panel, handing the keyboard back when it had it.
    void orderOut();
    // Gives the panel the keyboard after a press at `eventTime`.
    void takeKeyboard(std::uint32_t eventTime);

    // The proportions and least size the pointer keeps when resizing.
    QSizeF contentAspect;
    QSizeF minimumContentSize;
    // Called when the user moves the panel by pointer or keys.
    std::function<void()> onUserMoved;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class ShotPinMoveView;

    QPointer<ShotPinSettings> settings_;
    ShotPinEnvironment environment_;
    bool movable_ = true;
    bool resizable_ = true;
    bool hasKeyboard_ = false;
    bool systemMoving_ = false;
};

} // namespace quillarbor
