#pragma once

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace quillarbor {

class ShotPinSettings;
class ShotPinView;

// Above the move view: the controls, taking the pointer only in the close button's 42 × 42
// square at the top right and the bar's 220 × 52 band at the bottom, and only while the pin is
// hovered; elsewhere presses fall through to the move view.
class ShotPinHostingView final : public QWidget {
    Q_OBJECT
public:
    ShotPinHostingView(ShotPinSettings& settings, bool translucent, std::function<bool()> reduceMotion,
        QWidget* parent = nullptr);

    static constexpr QSizeF closeRegion { 42, 42 };
    static constexpr QSizeF barRegion { 220, 52 };
    // Where a press reaches the controls while hovered, in the view's coordinates.
    static bool takesPointerAt(QSizeF size, QPointF point);

    ShotPinView& view() const { return *view_; }
    double controlsOpacity() const { return controlsOpacity_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncHover();
    void setControlsOpacity(double opacity);

    QPointer<ShotPinSettings> settings_;
    std::function<bool()> reduceMotion_;
    ShotPinView* view_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
    double controlsOpacity_ = 0.0;
};

} // namespace quillarbor
