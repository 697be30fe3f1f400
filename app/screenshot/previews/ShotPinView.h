#pragma once

#include <QPointer>
#include <QWidget>

class QActionGroup;
class QMenu;
class QSlider;
class QToolButton;

namespace quillarbor {

class ShotPinSettings;

// The controls of a pin over its image: the close button at the top right and, at the bottom,
// the bar of opacity slider, lock and all-desktops buttons, or on a pin narrower than 196 the
// one "More Actions" menu with the same three. The opacity control is disabled and says why
// when no compositor can show the windows behind the image.
class ShotPinView final : public QWidget {
    Q_OBJECT
public:
    ShotPinView(ShotPinSettings& settings, bool translucent, QWidget* parent = nullptr);

    static constexpr double menuOpacities[] = { 1.0, 0.75, 0.5, 0.25 };
    static constexpr int sliderSteps = 100;

    QToolButton* closeButton() const { return close_; }
    QWidget* bar() const { return bar_; }
    QSlider* opacitySlider() const { return slider_; }
    QToolButton* lockButton() const { return lock_; }
    QToolButton* allSpacesButton() const { return allSpaces_; }
    QToolButton* menuButton() const { return menuButton_; }
    QMenu* menu() const { return menu_; }
    // The menu's opacity choices, in the order of menuOpacities.
    QMenu* opacityMenu() const { return opacityMenu_; }
    // Places the controls for the view's size now, also while it is hidden.
    void relayout();
    // Where the controls shown at this size lie.
    QRegion controlsRegion() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void sync();
    QToolButton* symbolButton(QWidget* parent, const char* symbol, QSize size);

    QPointer<ShotPinSettings> settings_;
    bool translucent_ = false;
    QWidget* closeBackdrop_ = nullptr;
    QToolButton* close_ = nullptr;
    QWidget* bar_ = nullptr;
    QSlider* slider_ = nullptr;
    QToolButton* lock_ = nullptr;
    QToolButton* allSpaces_ = nullptr;
    QWidget* menuBackdrop_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QMenu* menu_ = nullptr;
    QMenu* opacityMenu_ = nullptr;
    QActionGroup* opacityChoices_ = nullptr;
    QAction* lockToggle_ = nullptr;
    QAction* allSpacesToggle_ = nullptr;
};

} // namespace quillarbor
